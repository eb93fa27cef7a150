/*
 * Turns a loosely typed date into a ten-character dd-mm-yyyy text, and lets the season buttons put
 * a configured date through that same step into the shown member's record. A click fills the
 * screen box from the settings, stores the normalized text in the record, then copies the record
 * back to the box. Nothing happens when no member is shown.
 */
#include "admin/season_dates.h"

#include <cstdio>

#include "admin/admin_terminal.h"
#include "admin/member_screen.h"
#include "core/numbers.h"

namespace quorim {

namespace {

// Piece of `count` characters from 1-based `position`; shortened or empty
// beyond the end.
std::string Piece(const std::string& s, std::size_t position, std::size_t count) {
  if (position < 1 || position > s.size()) return "";
  return s.substr(position - 1, count);
}

bool CharAt(const std::string& s, std::size_t position, char c) {
  return position >= 1 && position <= s.size() && s[position - 1] == c;
}

std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string NormalizeDate(const std::string& text) {
  const std::string s = TrimBlanks(text.substr(0, 10));
  long long day = LeadingWhole(Piece(s, 1, 2));
  if (day <= 0 || day > 31) day = 1;
  // k counts the digits left out so far, which moves the later pieces to the left: in "5-3-2024"
  // the dash at 2 gives k = 1 and a month from 3, the dash at 4 gives k = 2 and a year from 5.
  std::size_t k = CharAt(s, 2, '-') ? 1 : 0;
  long long month = LeadingWhole(Piece(s, 4 - k, 2));
  if (month <= 0 || month > 12) month = 1;
  if (CharAt(s, 5 - k, '-')) ++k;
  long long year = LeadingWhole(Piece(s, 7 - k, 4));
  if (year < 2002 || year > 2030) year = 2002;
  char out[16];
  std::snprintf(out, sizeof out, "%02d-%02d-%04d", static_cast<int>(day), static_cast<int>(month),
                static_cast<int>(year));
  return out;
}

void ClickSeasonButton(AdminTerminal& t, SeasonButton button) {
  MemberRecord* m = ShownRecord(t);
  if (!m) return;
  LidFace& f = t.admin.lid;
  switch (button) {
    case SeasonButton::Begin:
      f.TxtVanaf = t.settings.SeasonBeginDate;
      SetField(m->ValidFrom, NormalizeDate(f.TxtVanaf));
      f.TxtVanaf = m->ValidFrom;
      break;
    case SeasonButton::SeasonEnd:
    case SeasonButton::YearEnd: {
      f.TxtTot = button == SeasonButton::SeasonEnd ? t.settings.SeasonEndDate : t.settings.YearEndDate;
      SetField(m->ValidUntil, NormalizeDate(f.TxtTot));
      f.TxtTot = m->ValidUntil;
      break;
    }
  }
}

}  // namespace quorim
