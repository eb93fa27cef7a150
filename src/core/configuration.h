#pragma once
// "quorim.ini": reading the eleven settings, writing back the changeable ones,
// and the key translation of the alternative keyboard.
#include <string>

#include "core/settings.h"

namespace quorim {

struct Terminal;

inline constexpr const char* kIniFileName = "quorim.ini";

// False when "quorim.ini" does not exist in DataDirectory (nothing read then).
bool ReadConfiguration(Settings& settings);
// Writes the seven changeable keys; false when the file could not be written.
bool WriteConfiguration(const Settings& settings);
void BuildKeyTranslation(Settings& settings);
// Leading numeric value of a text as the terminal takes it (0 when none).
long long LeadingNumber(const std::string& text);

}  // namespace quorim
