/*
 * Keeps the one table of member columns and turns a column of a record into text. Names are looked
 * up through MemberColumnNamed, values are read through MemberColumnText, and the table's order is
 * the order in which MembersCsv prints. The secret code stands outside the table: it can be found
 * by name, but is neither listed nor given out as text.
 */
#include "tools/member_columns.h"

#include <cctype>

#include "cards/card_text.h"
#include "core/calendar.h"

namespace quorim {
namespace {

// NUL bytes are dropped before trimming, so that blanks standing in front of them become trailing
// ones and go too.
std::string Printable(const std::string& stored) {
  std::string kept;
  for (char c : stored) {
    if (c != '\0') kept += c;
  }
  return TrimRight(kept);
}

// Taking each char as unsigned matters: std::tolower is undefined for negative values, which
// accented bytes could otherwise give.
std::string Lower(std::string_view text) {
  std::string out;
  for (unsigned char c : text) out += static_cast<char>(std::tolower(c));
  return out;
}

}  // namespace

const std::vector<MemberColumnInfo>& PrintedMemberColumns() {
  using C = MemberColumn;
  // Built once at the first call, so the returned reference stays valid. The number must stay
  // first, as MembersCsv writes it itself and starts its own loop at the second entry.
  static const std::vector<MemberColumnInfo> columns = {
      {C::Number, "number", false},
      {C::Kind, "kind", false},
      {C::Name, "name", false},
      {C::ValidFrom, "valid_from", false},
      {C::ValidUntil, "valid_until", false},
      {C::TurnLimit, "turn_limit", false},
      {C::TurnsUsed, "turns_used", true},
      {C::PlayDays, "play_days", false},
      {C::HasReservation, "has_reservation", true},
      {C::ReservationDate, "reservation_date", true},
      {C::ReservationSlot, "reservation_slot", true},
      {C::ReservationCourt, "reservation_court", true},
      {C::TouchId, "touch_id", false},
      {C::TouchRequired, "touch_required", false},
      {C::FixedDay, "fixed_day", false},
      {C::FixedSlot, "fixed_slot", false},
      {C::PlayDate, "play_date", true},
      {C::PlaySlot, "play_slot", true},
      {C::PlayState, "play_state", true},
  };
  return columns;
}

std::optional<MemberColumnInfo> MemberColumnNamed(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // Case and surrounding spaces do not count: " Valid_From " finds valid_from. Tabs are not
  // trimmed.
  const std::string wanted = Lower(name);
  // Checked apart because the table deliberately lacks it, which keeps it out of every printed
  // list.
  if (wanted == "code") return MemberColumnInfo{MemberColumn::Code, "code", false};
  for (const MemberColumnInfo& c : PrintedMemberColumns()) {
    if (wanted == c.name) return c;
  }
  return std::nullopt;
}

std::string MemberColumnText(const MemberRecord& m, MemberColumn column) {
  using C = MemberColumn;
  auto num = [](int v) { return std::to_string(v); };
  switch (column) {
    case C::Kind:
      return num(m.Kind);
    case C::Name:
      return Printable(m.Name);
    case C::ValidFrom:
      return Printable(m.ValidFrom);
    case C::ValidUntil:
      return Printable(m.ValidUntil);
    case C::TurnLimit:
      return num(m.TurnLimit);
    case C::TurnsUsed:
      return num(m.TurnsUsed);
    case C::PlayDays:
      return num(m.PlayDays);
    case C::HasReservation:
      return num(m.HasReservation);
    case C::ReservationDate:
      return Printable(m.ReservationDate);
    case C::ReservationSlot:
      return num(m.ReservationSlot);
    case C::ReservationCourt:
      return num(m.ReservationCourt);
    case C::TouchId:
      // The stored key is raw bytes, so it goes through its own formatter instead of Printable.
      return KeyOrCardText(m.TouchId);
    case C::TouchRequired:
      return num(m.TouchRequired);
    case C::FixedDay:
      return num(m.FixedDay);
    case C::FixedSlot:
      return num(m.FixedSlot);
    case C::PlayDate:
      return Printable(m.PlayDate);
    case C::PlaySlot:
      return num(m.PlaySlot);
    case C::PlayState:
      return num(m.PlayState);
    // Both give an empty text: the number is the record's place in the table, which the caller
    // knows, and the code is not to be shown.
    case C::Number:
    case C::Code:
      break;
  }
  return {};
}

}  // namespace quorim
