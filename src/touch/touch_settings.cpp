#include "touch/touch_settings.h"

#include "core/ini_file.h"
#include "core/numbers.h"
#include "touch/sysfs_touch_library.h"

namespace quorim {

namespace {

// No line of an ini file can hold a line break, so this tells "absent" from
// an empty value.
const std::string kAbsent = "\n";

void ReadPortValue(const IniValues& ini, const char* key, int16& value) {
  std::string text = ini.Value(kTouchSettingsSection, key, kAbsent);
  if (text == kAbsent) return;
  text = text.substr(0, text.find('\0'));
  long long number = LeadingWhole(text);
  if (number < -32768 || number > 32767) return;  // would not fit: keep the default
  value = static_cast<int16>(number);
}

}  // namespace

std::string TouchSettingsPath(const std::string& dataDirectory) {
  if (dataDirectory.empty() || dataDirectory.back() == '/') return dataDirectory + kTouchSettingsFileName;
  return dataDirectory + "/" + kTouchSettingsFileName;
}

void ReadTouchPortSettings(const std::string& path, int16& portNumber, int16& portType) {
  IniValues ini;
  ini.Load(path);
  ReadPortValue(ini, "DefaultPortNum", portNumber);
  ReadPortValue(ini, "DefaultPortType", portType);
}

std::string ReadTouchSysfsRoot(const std::string& path) {
  std::string root = ReadIniValue(path, kTouchSettingsSection, "SysfsRoot", kDefaultW1Root);
  return root.empty() ? std::string(kDefaultW1Root) : root;
}

}  // namespace quorim
