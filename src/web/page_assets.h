#pragma once
// The page itself, compiled into the program: one HTML page, its style
// (the board's own colours of the kinds) and its script. Nothing is loaded
// from anywhere else.
#include <string>

namespace quorim {

// Today (YYYY-MM-DD) and the time (hh:mm) are what the script starts from.
std::string PageHtml(const std::string& todayIso, const std::string& time);
std::string PageStyle();
const char* PageScript();
// The legend's caption of a booking kind ("Vrij" for 0), "Bezet" when unknown.
const char* KindCaption(int kind);

}  // namespace quorim
