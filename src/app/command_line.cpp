/*
 * Reads option values, folder names and the --now time for a command line, reporting a bad one
 * through an error text instead of ending the program.
 */
#include "app/command_line.h"

#include "core/computer_clock.h"

namespace quorim {

bool TakeValue(int argc, char** argv, int& i, const std::string& name, std::optional<std::string>& value,
               std::string& error) {
  const std::string arg = argv[i];
  if (arg == name) {
    if (i + 1 >= argc) {
      error = name + " needs a value";
      return true;
    }
    value = argv[++i];
    return true;
  }
  // The "=" is part of the comparison, so --data does not match --database=x; "--data=" gives an
  // empty value.
  if (arg.rfind(name + "=", 0) == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

std::string WithTrailingSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool ParseNowOption(const std::optional<std::string>& text, std::optional<DateTimeParts>& out,
                    std::string& error) {
  if (!text) return true;
  DateTimeParts parts;
  if (!ParseDateTime(*text, parts)) {
    error = "--now expects \"YYYY-MM-DD hh:mm:ss\", not \"" + *text + "\"";
    return false;
  }
  out = parts;
  return true;
}

}  // namespace quorim
