#pragma once
// "touch.ini" in the data directory: the touch reader's own settings, in place
// of the port values a Windows terminal keeps in the registry.
//
//   [TMEX]
//   DefaultPortNum=1            bus master number (w1_bus_masterN)
//   DefaultPortType=1           kept for the library; not used on Linux
//   SysfsRoot=/sys/bus/w1/devices
#include <string>

#include "core/types.h"

namespace quorim {

inline constexpr const char* kTouchSettingsFileName = "touch.ini";
inline constexpr const char* kTouchSettingsSection = "TMEX";

// dataDirectory with or without its closing "/".
std::string TouchSettingsPath(const std::string& dataDirectory);
// Each value present in the file replaces its default: the characters up to the
// first zero byte, their leading numeric value as a 16-bit number. A missing
// file or key, or a value beyond 16 bits, keeps what is passed in.
void ReadTouchPortSettings(const std::string& path, int16& portNumber, int16& portType);
// The folder that holds the w1 bus; the kernel's when not set.
std::string ReadTouchSysfsRoot(const std::string& path);

}  // namespace quorim
