#pragma once
// Dates typed or configured, made into stored day-first dates, and the three
// buttons of the member screen that copy a configured season date.
#include <string>

namespace quorim {

struct AdminTerminal;

// dd-mm-yyyy with day 1..31, month 1..12, year 2002..2030; pieces out of
// range become 01, 01 and 2002.
std::string NormalizeDate(const std::string& text);

enum class SeasonButton {
  Begin,      // Cmdbegin: SeasonBeginDate into ValidFrom
  SeasonEnd,  // CmdEind1: SeasonEndDate into ValidUntil
  YearEnd     // CmdEind2: YearEndDate into ValidUntil
};
inline constexpr const char* kCaptionBegin = "   Herstel begindatum";
inline constexpr const char* kCaptionSeasonEnd = "  Eind seizoen";
inline constexpr const char* kCaptionYearEnd = "Eind jaar";

// Changes the shown member in memory only; "&Opslaan" saves it.
void ClickSeasonButton(AdminTerminal& t, SeasonButton button);

}  // namespace quorim
