#pragma once
// "quorim.ini": reading the eleven settings, writing back the changeable ones,
// and the key translation of the alternative keyboard.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "core/types.h"

namespace quorim {

struct CoreTerminal;

inline constexpr const char* kIniFileName = "quorim.ini";
// A shorter club key is refused at start rather than used.
inline constexpr std::size_t kMinLinkKeyLength = 16;
inline constexpr const char* kLinkKeyTooShortFirst = "LINK_KEY in quorim.ini is te kort:";
inline constexpr const char* kLinkKeyTooShortSecond = "minstens 16 tekens";

// Section and key of a setting.
using SettingName = std::pair<std::string, std::string>;

// False when "quorim.ini" does not exist in DataDirectory (nothing read then).
// keysRead, when given, gets every key asked for, in order.
bool ReadConfiguration(Settings& settings, std::vector<SettingName>* keysRead = nullptr);
// Writes the seven changeable keys; false when the file could not be written.
bool WriteConfiguration(const Settings& settings);
void BuildKeyTranslation(Settings& settings);
// Leading numeric value of a text as the terminal takes it (0 when none).
long long LeadingNumber(const std::string& text);
// Port number of a PORT text: its leading numeric value when it is a TCP port
// (1..65535), otherwise 0 (no port).
int32 PortNumber(const std::string& portText);
// LINK_KEY is set but too short to be used.
bool LinkKeyTooShort(const Settings& settings);

}  // namespace quorim
