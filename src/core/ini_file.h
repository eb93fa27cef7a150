#pragma once
// Initialization-file reader and writer that behaves as the Windows profile
// functions do: names match case-insensitively, blanks around names and values
// are ignored, a write replaces one value and keeps every other line.
#include <string>

namespace quorim {

bool FileExists(const std::string& path);
// The stored value cut to 255 characters, or the default when absent.
std::string ReadIniValue(const std::string& path, const std::string& section,
                         const std::string& key, const std::string& defaultText);
// False when the file cannot be written.
bool WriteIniValue(const std::string& path, const std::string& section,
                   const std::string& key, const std::string& value);

}  // namespace quorim
