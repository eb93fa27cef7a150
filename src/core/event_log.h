#pragma once
// The event log "Quorim.log" (local mode) or event reports to the server.
#include <string>

#include "core/types.h"

namespace quorim {

struct CoreTerminal;

inline constexpr const char* kLogFileName = "Quorim.log";

void WriteLog(CoreTerminal& t, int16 level, int16 number, const std::string& date, const std::string& time,
              const std::string& message, const std::string& extra);
// The entry stamped with this moment: the software clock's date and time, the
// computer's before the clock has started (a reader or a refused peer may
// speak before the board's first tick).
void WriteLogNow(CoreTerminal& t, int16 level, int16 number, const std::string& message,
                 const std::string& extra);
// Whether an entry of this level also reaches standard error (the journal):
// what says so itself need not say it twice.
bool LogEchoes(const CoreTerminal& t, int16 level);
// A text of the terminal (Windows-1252) as one line for standard error and
// the journal: UTF-8, control characters (the CR of two-line texts) as blanks.
std::string JournalText(const std::string& cp1252);
// The entry as one line for the journal: JournalText of it without the
// message's padding, no line ending.
std::string JournalLine(int16 level, int16 number, const std::string& date, const std::string& time,
                        const std::string& message, const std::string& extra);
// The line as written, CR LF included.
std::string FormatLogEntry(int16 level, int16 number, const std::string& date, const std::string& time,
                           const std::string& message, const std::string& extra);

}  // namespace quorim
