#include "core/event_log.h"

#include <cstdio>
#include <iostream>
#include <ostream>

#include "core/core_terminal.h"
#include "core/cp1252.h"
#include "core/record_file.h"
#include "core/software_clock.h"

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

// The fields of an entry as one line, `text` the message as the line shows it.
std::string EntryLine(int16 level, int16 number, const std::string& date, const std::string& time,
                      const std::string& text, const std::string& extra) {
  std::string line = NumberField(number) + " " + LevelField(level) + " " + date + " " + time + " " + text;
  if (!extra.empty()) line += " " + extra;
  return line;
}

// Every control character (0..31 and 127) of the text as `with`.
void ReplaceControlCharacters(std::string& text, char with) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = with;
  }
}

// Whether an entry of this level is written (the file, the echo).
bool Logged(const CoreTerminal& t, int16 level) { return level < t.settings.LogLevel; }

}  // namespace

std::string FormatLogEntry(int16 level, int16 number, const std::string& date, const std::string& time,
                           const std::string& message, const std::string& extra) {
  std::string text = message.substr(0, 30);
  text.resize(30, ' ');
  return EntryLine(level, number, date, time, text, extra) + "\r\n";
}

std::string JournalText(const std::string& cp1252) {
  // One entry, one line: a CR would split it, and any control byte or a
  // byte that is no UTF-8 makes the journal show the line as binary.
  std::string line = cp1252;
  ReplaceControlCharacters(line, ' ');
  return Cp1252ToUtf8(line);
}

std::string JournalLine(int16 level, int16 number, const std::string& date, const std::string& time,
                        const std::string& message, const std::string& extra) {
  std::string text = message.substr(0, 30);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return JournalText(EntryLine(level, number, date, time, text, extra));
}

void WriteLogNow(CoreTerminal& t, int16 level, int16 number, const std::string& message,
                 const std::string& extra) {
  if (t.clock.ClockStarted) {
    WriteLog(t, level, number, ClockDateDayFirst(t), ClockHourMinute(t), message, extra);
    return;
  }
  const DateTimeParts now = t.computerClock().Now();
  char date[32], time[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.day, now.month, now.year);
  std::snprintf(time, sizeof time, "%02d:%02d", now.hour, now.minute);
  WriteLog(t, level, number, date, time, message, extra);
}

bool LogEchoes(const CoreTerminal& t, int16 level) { return Logged(t, level) && t.logEcho(); }

void WriteLog(CoreTerminal& t, int16 level, int16 number, const std::string& date, const std::string& time,
              const std::string& message, const std::string& extra) {
  const bool logged = Logged(t, level);
  if (logged && t.logEcho()) {
    *t.logEcho() << "log: " << JournalLine(level, number, date, time, message, extra) << std::endl;
  }
  if (t.settings.ClientMode) {
    t.remote().SendLogLine(level, number, date, time, message, extra);
    return;
  }
  if (!logged) return;
  std::string error;
  // The log must never disturb a member's dialog: standard error only.
  if (!AppendLine(t.settings.DataDirectory + kLogFileName,
                  FormatLogEntry(level, number, date, time, message, extra), error)) {
    std::cerr << "quorim: " << error << '\n';
  }
}

}  // namespace quorim
