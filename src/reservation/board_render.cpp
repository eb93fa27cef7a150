#include "reservation/board_render.h"

#include <array>
#include <charconv>

#include "core/board_face.h"
#include "core/calendar.h"
#include "core/day_board.h"
#include "core/kind_colours.h"
#include "core/numbers.h"
#include "core/software_clock.h"
#include "reservation/presence.h"
#include "reservation/reservation_terminal.h"

namespace quorim {

namespace {

constexpr int kCourts = 4;
constexpr int kRows = 6;
constexpr int kLastSlot = 47;

// Characters from 1-based position pos, at most len of them; empty past the end.
std::string Mid(const std::string& s, std::size_t pos, std::size_t len) {
  if (pos < 1 || pos > s.size()) return {};
  return s.substr(pos - 1, len);
}

std::string FirstFive(const std::string& s) { return s.substr(0, 5); }

// Appends a player's name as the board shows it: trailing blanks dropped. In
// client mode a member the server has not sent yet is asked for first; its
// reply fills the record.
void AppendPlayerName(ReservationTerminal& t, int member, std::string& out) {
  if (!MemberTable::Valid(member)) return;
  if (t.settings.ClientMode && member >= 1 && member <= kMaxMember &&
      !t.marks.MemberFetched[member]) {
    t.Members[member].Kind = kFree;
    t.link().RequestMember(t, static_cast<int16>(member));
  }
  const std::string& name = t.Members[member].Name;
  const std::size_t end = name.find_last_not_of(' ');
  if (end != std::string::npos) out.append(name, 0, end + 1);
}

// Built in place: a redraw reuses each caption's storage.
void SetCourtCaption(ReservationTerminal& t, const WeekSlotRecord& rec, int court, std::string& caption) {
  caption.clear();
  const int16 status = rec.Status[court];
  if (BookingKind(status) == 6) {
    caption = "Quorimles";
    const int coach = rec.Players[court * 4];
    if (coach == 0) return;
    caption += kCr;
    AppendPlayerName(t, coach, caption);
    return;
  }
  for (int pos = 0; pos < 4; ++pos) {
    const int member = rec.Players[court * 4 + pos];
    if (member == 0) continue;
    if (pos == 0) {
      AppendPlayerName(t, member, caption);
      if (IsConfirmed(status)) UpperCaseCp1252InPlace(caption);
    } else {
      caption += kCr;
      AppendPlayerName(t, member, caption);
    }
  }
}

void ClearBlinking(ReservationTerminal& t) { t.board.CourtBlinking.fill(false); }

// A row's time as BoardHourText and ":00" or ":30" give it, written into the
// label's own text: every redraw sets twelve of them.
void SetRowTime(std::string& text, int hour, bool odd) {
  text.clear();
  if (hour == 24) {
    text += "00";
  } else {
    char digits[12];
    char* end = std::to_chars(digits, digits + sizeof digits, hour).ptr;
    if (end - digits == 1) text += "  ";
    text.append(digits, static_cast<std::size_t>(end - digits));
  }
  text += odd ? ":30" : ":00";
}

}  // namespace

int CourtButtonIndex(const ReservationTerminal& t, int slot, int court) {
  if (court < 0 || court >= kCourts || slot < 0 || slot > kLastSlot) return -1;
  const int offset = slot - t.board.BoardSlot;
  if (t.board.HalfHourRows) {
    if (offset < 0 || offset >= kRows) return -1;
    return offset * 4 + court;
  }
  // Hour rows start at every second slot; the slot between two row starts
  // has no button of its own.
  if (offset < 0 || offset > 2 * (kRows - 1) || offset % 2 != 0) return -1;
  return offset * 2 + court;
}

std::string BoardHourText(int hour) {
  if (hour == 24) return "00";
  std::string text = std::to_string(hour);
  if (text.size() == 1) text = "  " + text;
  return text;
}

std::string UpperCaseCp1252(const std::string& text) {
  std::string out = text;
  UpperCaseCp1252InPlace(out);
  return out;
}

void UpperCaseCp1252InPlace(std::string& text) {
  for (char& ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    unsigned char u = c;
    if (c >= 'a' && c <= 'z') {
      u = static_cast<unsigned char>(c - 32);
    } else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {  // à..þ without ÷
      u = static_cast<unsigned char>(c - 32);
    } else if (c == 0x9A || c == 0x9C || c == 0x9E) {  // š œ ž
      u = static_cast<unsigned char>(c - 16);
    } else if (c == 0xFF) {  // ÿ
      u = 0x9F;
    }
    ch = static_cast<char>(u);
  }
}

void AlignWithFridayRule(const ReservationTerminal& t, int16& slot, const std::string& monthFirst) {
  const int result =
      AlignBoardSlot(slot, monthFirst, t.linkState.SeasonBeginDay, t.linkState.SeasonEndDay);
  if (result == 2 && slot == 0) slot = 2;
}

void RenderCourtButton(ReservationTerminal& t, int slot, int court) {
  const int index = CourtButtonIndex(t, slot, court);
  if (index < 0) return;
  const WeekSlotRecord& rec = t.Day[slot];
  ButtonFace& button = t.board.face.CmdTerrein[static_cast<std::size_t>(index)];
  // Every kind gets a colour of its own: leaving the old one showed a court
  // of an unknown kind in the colour of whatever was drawn there before.
  KindColour(BookingKind(rec.Status[court]), button.colour);
  if (t.settings.ClientMode) {
    // Asking the server for a name runs the event loop, and a push may redraw
    // this very button meanwhile: the caption is put in place whole.
    std::string caption;
    SetCourtCaption(t, rec, court, caption);
    button.caption = std::move(caption);
  } else {
    SetCourtCaption(t, rec, court, button.caption);
  }
  t.ui().Refresh(Surface::Board);
}

void SetCourtCaptions(ReservationTerminal& t) {
  for (int c = 0; c < kCourts; ++c) {
    std::string text = "Terrein " + std::to_string(c + 1);
    if (t.board.HalfHourRows) {
      text += "+" + std::to_string(c + 5);
    } else {
      text += t.board.InSeason ? "  " : " I";
    }
    t.board.face.Label4[static_cast<std::size_t>(c)].text = text;
  }
  t.ui().Refresh(Surface::Board);
}

namespace {

// DrawDay up to its court buttons: the date header and the day loaded.
void DrawDayHeader(ReservationTerminal& t) {
  ClearBlinking(t);
  t.board.face.LblDspdatum.text = LongDateText(SwapDayMonth(t.board.BoardDate));
  LoadDay(t, t.board.BoardDate);
}

}  // namespace

void DrawDay(ReservationTerminal& t) {
  DrawDayHeader(t);
  const int first = t.board.BoardSlot;
  for (int s = first; s <= first + kRows - 1; ++s) {
    for (int c = 0; c < kCourts; ++c) RenderCourtButton(t, s, c);
  }
  t.board.face.LblUur.text = FirstFive(t.clock.ClockTime);
  t.ui().Refresh(Surface::Board);
  PresenceCheckOfRedraw(t);
}

void RedrawBoard(ReservationTerminal& t) {
  if (t.settings.ClientMode) {
    // Each name drawn may wait for the server: the drawing stays as it was.
    DrawDay(t);
    DrawRows(t);
    return;
  }
  // DrawRows draws all 24 buttons again and checks presence on the same day,
  // so DrawDay's own buttons and check would only be overwritten.
  DrawDayHeader(t);
  t.board.face.LblUur.text = FirstFive(t.clock.ClockTime);
  DrawRows(t);
}

void DrawRows(ReservationTerminal& t) {
  ClearBlinking(t);
  BoardState& b = t.board;
  if (b.BoardSlot < 0) b.BoardSlot = 0;
  int step = 1;
  if (!b.HalfHourRows) {
    // Six hour rows from slot 36 end at midnight; a board left at a later
    // half-hour start would run past the day.
    if (b.BoardSlot > 36) b.BoardSlot = 36;
    AlignWithFridayRule(t, b.BoardSlot, b.BoardDate);
    step = 2;
  }
  // Rows always lie within the day.
  if (b.BoardSlot > kLastSlot - (kRows - 1)) b.BoardSlot = kLastSlot - (kRows - 1);
  for (int i = 0; i < kRows; ++i) {
    const int s = b.BoardSlot + step * i;
    const bool odd = b.HalfHourRows ? (s % 2 != 0) : (b.BoardSlot % 2 != 0);
    SetRowTime(b.face.LblTime[static_cast<std::size_t>(i)].text, s / 2, odd);
    SetRowTime(b.face.LblTime[static_cast<std::size_t>(i + 6)].text, s / 2 + 1, odd);
  }
  for (int i = 0; i < kRows; ++i) {
    for (int c = 0; c < kCourts; ++c) RenderCourtButton(t, b.BoardSlot + step * i, c);
  }
  t.ui().Refresh(Surface::Board);
  PresenceCheckOfRedraw(t);
}

void GoToToday(ReservationTerminal& t) {
  // Before the software clock has started there is no today to go to.
  if (t.clock.ClockDate.empty()) return;
  BoardState& b = t.board;
  const int d = DayOfYear(t.clock.ClockDate).day;
  const bool oldHalfHourRows = b.HalfHourRows;
  const bool oldInSeason = b.InSeason;
  b.HalfHourRows = false;
  b.InSeason = t.linkState.SeasonBeginDay <= d && d < t.linkState.SeasonEndDay;
  if (oldHalfHourRows) SetCourtCaptions(t);
  if (b.InSeason != oldInSeason) SetCourtCaptions(t);
  b.BoardDate = t.clock.ClockDate;
  int slot = 2 * ClockHour(t) - 2;
  if (slot < 0) slot = 0;
  if (slot > 36) slot = 36;
  b.BoardSlot = static_cast<int16>(slot);
  AlignWithFridayRule(t, b.BoardSlot, b.BoardDate);
  RedrawBoard(t);
  b.BoardFollowsClock = true;
}

void SetTodayButton(ReservationTerminal& t) {
  static constexpr std::array<const char*, 12> kMonths{
      "Jan.", "Feb.", "Maart", "April", "Mei", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dec."};
  const std::string& date = t.clock.ClockDate;
  const long long month = LeadingWhole(Mid(date, 1, 2), -1, 99);
  const std::string name =
      (month >= 1 && month <= 12) ? kMonths[static_cast<std::size_t>(month - 1)] : "???";
  t.board.face.CmdDo[0].caption = std::string("Vandaag") + kCr + Mid(date, 4, 2) + " " + name;
  t.ui().Refresh(Surface::Board);
}

}  // namespace quorim
