#pragma once
// The event log "Quorim.log" (local mode) or event reports to the server.
#include <string>

#include "core/types.h"

namespace quorim {

struct CoreTerminal;

inline constexpr const char* kLogFileName = "Quorim.log";

void WriteLog(CoreTerminal& t, int16 level, int16 number, const std::string& date,
              const std::string& time, const std::string& message, const std::string& extra);
// The entry as one line for the journal: UTF-8, the message's padding
// dropped, control characters as blanks, no line ending.
std::string JournalLine(int16 level, int16 number, const std::string& date, const std::string& time,
                        const std::string& message, const std::string& extra);
// The line as written, CR LF included.
std::string FormatLogEntry(int16 level, int16 number, const std::string& date,
                           const std::string& time, const std::string& message,
                           const std::string& extra);

}  // namespace quorim
