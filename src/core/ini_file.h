#pragma once
// Initialization-file reader and writer that behaves as the Windows profile
// functions do: names match case-insensitively, blanks around names and values
// are ignored, a write replaces one value and keeps every other line.
#include <string>
#include <vector>

namespace quorim {

// Every key of a file from one reading of it, for reading several keys.
class IniValues {
 public:
  // False when the file exists but cannot be read; a missing file has no keys.
  bool Load(const std::string& path);
  // As ReadIniValue: the value cut to 255 characters, or the default.
  std::string Value(const std::string& section, const std::string& key, const std::string& defaultText) const;
  // Where else a key of this name stands, never to be read: each other
  // section as written ("[Datum]"), or "" for a line before any section.
  std::vector<std::string> SectionsOtherThan(const std::string& key, const std::string& section) const;

 private:
  struct Entry {
    std::string section, key, value;
    bool inSection = true;  // false: before the first section, never read
  };
  std::vector<Entry> entries_;  // in the order of the file
};

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// The stored value cut to 255 characters, or the default when absent.
std::string ReadIniValue(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& defaultText);
// False when the file cannot be written.
bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value);

}  // namespace quorim
