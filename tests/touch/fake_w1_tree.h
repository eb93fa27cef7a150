#pragma once
// A folder that looks like the kernel's /sys/bus/w1/devices: bus masters with
// their slave list, and one folder per slave with its 8-byte id file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_terminal.h"

namespace quorim::testing {

// ROM bytes in wire order: family, six serial bytes, CRC.
inline std::string RomBytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

class FakeW1Tree {
 public:
  explicit FakeW1Tree(std::string root) : root_(std::move(root)) {
    std::filesystem::create_directories(root_);
  }
  const std::string& root() const { return root_; }

  std::string MasterFolder(int n) const { return root_ + "/w1_bus_master" + std::to_string(n); }

  void AddMaster(int n) {
    std::filesystem::create_directories(MasterFolder(n));
    SetSlaves(n, {});
  }
  // No names: the kernel's "not found." of an empty bus.
  void SetSlaves(int n, const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += name + "\n";
    WriteSlaveList(n, names.empty() ? "not found.\n" : text);
  }
  void WriteSlaveList(int n, const std::string& text) {
    WriteFileBytes(MasterFolder(n) + "/w1_master_slaves", text);
  }
  // The slave's folder with its id file; returns the slave name.
  std::string AddDevice(const std::string& rom) {
    std::string name = NameOf(rom);
    WriteId(name, rom);
    return name;
  }
  void WriteId(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(root_ + "/" + name);
    WriteFileBytes(root_ + "/" + name + "/id", bytes);
  }

  // The kernel's name: family, "-", the serial as a 48-bit number (byte 6 first).
  static std::string NameOf(const std::string& rom) {
    char name[32];
    std::snprintf(name, sizeof name, "%02x-", static_cast<unsigned char>(rom[0]));
    std::string out = name;
    for (int i = 6; i >= 1; --i) {
      std::snprintf(name, sizeof name, "%02x", static_cast<unsigned char>(rom[i]));
      out += name;
    }
    return out;
  }

 private:
  std::string root_;
};

}  // namespace quorim::testing
