#include "core/event_log.h"

#include <cstdio>
#include <iostream>

#include "core/core_terminal.h"
#include "core/record_file.h"

namespace quorim {
namespace {

// "00#": at least three digits.
std::string NumberField(int number) {
  char buf[16];
  std::snprintf(buf, sizeof buf, number < 0 ? "-%03d" : "%03d", number < 0 ? -number : number);
  return buf;
}

// "#": no digit at all for 0.
std::string LevelField(int level) { return level == 0 ? std::string() : std::to_string(level); }

}  // namespace

std::string FormatLogEntry(int16 level, int16 number, const std::string& date,
                           const std::string& time, const std::string& message,
                           const std::string& extra) {
  std::string text = message.substr(0, 30);
  text.resize(30, ' ');
  std::string line = NumberField(number) + " " + LevelField(level) + " " + date + " " + time +
                     " " + text;
  if (!extra.empty()) line += " " + extra;
  line += "\r\n";
  return line;
}

void WriteLog(CoreTerminal& t, int16 level, int16 number, const std::string& date,
              const std::string& time, const std::string& message, const std::string& extra) {
  if (t.settings.ClientMode) {
    t.remote().SendLogLine(level, number, date, time, message, extra);
    return;
  }
  if (level >= t.settings.LogLevel) return;
  std::string error;
  // The log must never disturb a member's dialog: standard error only.
  if (!AppendLine(t.settings.DataDirectory + kLogFileName,
                  FormatLogEntry(level, number, date, time, message, extra), error)) {
    std::cerr << "quorim: " << error << '\n';
  }
}

}  // namespace quorim
