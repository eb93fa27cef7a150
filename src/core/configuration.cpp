/*
 * Moves settings between quorim.ini and the Settings struct, and fills the table that translates
 * key codes. ReadConfiguration loads the file once and looks up each key in that copy, while
 * WriteConfiguration passes a smaller set of keys to WriteIniValue one by one. Both build the path
 * from DataDirectory, which must be set beforehand and end in a separator, since the file name is
 * joined straight onto it.
 */
#include "core/configuration.h"

#include <limits>

#include "core/ini_file.h"
#include "core/numbers.h"

namespace quorim {
namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kDatum = "Datum";
constexpr const char* kDefaultBackupDirectory = "/media/usb/";

// Only the exact capitals count: "true", "1" or an empty value are all false.
bool IsTrue(const std::string& value) { return value == "TRUE"; }

}  // namespace

long long LeadingNumber(const std::string& text) { return RoundHalfEven(LeadingValue(text)); }

int32 PortNumber(const std::string& portText) {
  // Anything that is not a usable TCP port means no port at all.
  long long port = LeadingNumber(portText);
  // 65535 is kept and 65536 becomes 0, so the narrowing to 32 bits cannot lose anything.
  return port >= 1 && port <= 65535 ? static_cast<int32>(port) : 0;
}

// An empty key means that none is set and is not reported as short; lengths 1 to 15 are.
bool LinkKeyTooShort(const Settings& s) { return !s.LinkKey.empty() && s.LinkKey.size() < kMinLinkKeyLength; }

bool ReadConfiguration(Settings& s, std::vector<SettingName>* keysRead) {
  const std::string path = s.DataDirectory + kIniFileName;
  // Leaves both `s` and keysRead untouched when there is no file.
  if (!FileExists(path)) return false;
  // One reading of the file for all keys; a file that cannot be read gives the defaults.
  IniValues ini;
  ini.Load(path);
  // Notes the name before the lookup, so keysRead also lists keys that the file does not contain.
  auto read = [&](const char* section, const char* key, const char* fallback = "") {
    if (keysRead) keysRead->emplace_back(section, key);
    return ini.Value(section, key, fallback);
  };
  s.KeyboardVariant = read(kSettings, "KEYBOARD") == "KWIX" ? 1 : 0;
  s.ServerHost = read(kSettings, "HOST");
  s.ClientMode = IsTrue(read(kSettings, "CLIENT"));
  s.ManagementEnabled = IsTrue(read(kSettings, "ENABLE_MANAGMENT", "FALSE"));
  s.ServerPort = read(kSettings, "PORT");
  // A level beyond 16 bits is held at the nearest 16-bit value rather than wrapped.
  s.LogLevel = static_cast<int16>(LeadingWhole(read(kSettings, "LOGLEVEL"), std::numeric_limits<int16>::min(),
                                               std::numeric_limits<int16>::max()));
  s.TouchDisabled = IsTrue(read(kSettings, "DISABLE_TOUCH"));
  s.SeasonBeginDate = read(kDatum, "SEIZOEN_BEGIN");
  s.SeasonEndDate = read(kDatum, "SEIZOEN_EINDE");
  s.YearEndDate = read(kDatum, "JAAR_EINDE");
  s.InternetEnabled = IsTrue(read(kSettings, "INTERNET"));
  s.AllowList = read(kSettings, "ALLOW");
  s.PlaySync = IsTrue(read(kSettings, "PLAY_SYNC", "FALSE"));
  s.BackupDirectory = read(kSettings, "BACKUP_DIR");
  // Must come before the next line, as back() on an empty string is undefined. The default
  // directory already ends in a slash; "/mnt/stick" gets one added.
  if (s.BackupDirectory.empty()) s.BackupDirectory = kDefaultBackupDirectory;
  if (s.BackupDirectory.back() != '/') s.BackupDirectory += '/';
  s.LinkKey = read(kSettings, "LINK_KEY");
  // An empty value is the default, as a missing one.
  auto readOr = [&](const char* key, const std::string& fallback) {
    const std::string value = read(kSettings, key);
    return value.empty() ? fallback : value;
  };
  // A fresh Settings supplies the fallbacks, so they come from the struct's own defaults and not
  // from what `s` held before this reading.
  const Settings defaults;
  s.LightsMqtt = read(kSettings, "LIGHTS_MQTT");
  s.LightsTopic = readOr("LIGHTS_TOPIC", defaults.LightsTopic);
  s.LightsOn = readOr("LIGHTS_ON", defaults.LightsOn);
  s.LightsOff = readOr("LIGHTS_OFF", defaults.LightsOff);
  s.LightsLatitude = read(kSettings, "LIGHTS_LAT");
  s.LightsLongitude = read(kSettings, "LIGHTS_LON");
  s.LightsGrace = readOr("LIGHTS_GRACE", defaults.LightsGrace);
  s.HttpPort = read(kSettings, "HTTP_PORT");
  s.HttpNames = IsTrue(read(kSettings, "HTTP_NAMES", "FALSE"));
  s.HttpAllow = read(kSettings, "HTTP_ALLOW");
  s.CardReader = read(kSettings, "CARD_READER");
  s.CardReaderName = read(kSettings, "CARD_READER_NAME");
  s.CardNumber = read(kSettings, "CARD_NUMBER");
  s.CardWithCode = IsTrue(read(kSettings, "CARD_WITH_CODE", "FALSE"));
  s.Scale = read(kSettings, "SCALE", "1");
  // The keys that decide who gets in are read from [Settings] only: one
  // written elsewhere would leave the link open while looking closed.
  s.ConfigurationWarnings.clear();
  for (const char* key : {"LINK_KEY", "ALLOW"}) {
    // Each stray place gives its own warning; an empty section name stands for lines above the
    // first section header.
    for (const std::string& where : ini.SectionsOtherThan(key, kSettings)) {
      s.ConfigurationWarnings.push_back(std::string(key) + " staat in quorim.ini " +
                                        (where.empty() ? "voor de eerste sectie" : "onder " + where) +
                                        " en wordt niet gelezen: zet het onder [Settings]");
    }
  }
  return true;
}

bool WriteConfiguration(const Settings& s) {
  const std::string path = s.DataDirectory + kIniFileName;
  bool ok = true;
  auto write = [&](const char* section, const char* key, const std::string& value) {
    // The write stands before `&& ok` so that it still runs after an earlier one has failed; the
    // other way round, one failure would skip all the keys that follow. Some keys may therefore be
    // saved although the result is false.
    ok = WriteIniValue(path, section, key, value) && ok;
  };
  // "BE" is read back as variant 0, as is any value other than "KWIX".
  write(kSettings, "KEYBOARD", s.KeyboardVariant == 1 ? "KWIX" : "BE");
  write(kSettings, "LOGLEVEL", std::to_string(s.LogLevel));
  write(kSettings, "DISABLE_TOUCH", s.TouchDisabled ? "TRUE" : "FALSE");
  write(kDatum, "SEIZOEN_BEGIN", s.SeasonBeginDate);
  write(kDatum, "SEIZOEN_EINDE", s.SeasonEndDate);
  write(kDatum, "JAAR_EINDE", s.YearEndDate);
  write(kSettings, "INTERNET", s.InternetEnabled ? "TRUE" : "FALSE");
  return ok;
}

// Starts with every code mapped to itself and then overwrites the exceptions, so the first loop
// has to stay first. KeyboardVariant is not looked at here.
void BuildKeyTranslation(Settings& s) {
  auto& table = s.KeyTranslation;
  for (int i = 0; i < 256; ++i) table[i] = static_cast<int16>(i);
  // These codes translate to 0 instead of a character.
  for (int c : {33, 34, 38, 41, 163, 167, 176, 181, 232, 233}) table[c] = 0;
  // 13 is carriage return; the targets further down are ASCII too: 64 is '@', 45 is '-', 53 is
  // '5', 58 is ':', 46 is '.' and 44 is ','.
  for (int c : {36, 42, 231}) table[c] = 13;
  for (int c : {37, 224, 249}) table[c] = 64;
  for (int c : {40, 95}) table[c] = 45;
  for (int c : {43, 61}) table[c] = 53;
  table[47] = 58;
  table[59] = 46;
  table[63] = 44;
  // Swaps the rows 1-2-3 and 7-8-9, while 4, 5, 6 and 0 keep their own codes. Fixed values are
  // assigned, not table entries, so the second half of the swap does not undo the first.
  table['1'] = '7';
  table['2'] = '8';
  table['3'] = '9';
  table['7'] = '1';
  table['8'] = '2';
  table['9'] = '3';
  table[178] = '0';
  table[179] = '0';
}

}  // namespace quorim
