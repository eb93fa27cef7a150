// The touch-key library over the kernel's 1-Wire folders. Input: the bus's
// slave list; optionally a NUL, a family byte (0xFF: two more bytes give any
// 16-bit family) and then the id files of the listed devices, each a length
// byte and that many bytes (without them a device gets a proper 8-byte id of
// its own family). Every listed name of the form "ff-" + lower-case hex gets a
// device folder. Properties: a family search finds, in list order, exactly the
// listed devices whose name and whose 8-byte id file are of the family asked
// for, hands out their id bytes, and then finds nothing more.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "touch/sysfs_touch_library.h"

namespace quorim::fuzz {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "ff-" and 1 to 29 lower-case hexadecimal digits, as the kernel names slaves.
bool DeviceName(const std::string& name) {
  if (name.size() < 4 || name.size() > 32 || name[2] != '-') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i != 2 && Hex(name[i]) < 0) return false;
  }
  return true;
}

int NameFamily(const std::string& name) { return Hex(name[0]) * 16 + Hex(name[1]); }

// The reader tolerates carriage returns and blanks at the end of a line.
std::string Stripped(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

struct Bus {
  std::string list;
  int family = 1;
  std::vector<std::string> names;  // folders, in list order, each once
  std::vector<std::string> ids;
};

Bus ReadInput(std::string_view input) {
  Bus bus;
  std::size_t nul = input.find('\0');
  bus.list = std::string(input.substr(0, nul));
  std::string_view blob = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  auto take = [&blob]() {
    unsigned char c = static_cast<unsigned char>(blob[0]);
    blob.remove_prefix(1);
    return c;
  };
  if (!blob.empty()) {
    bus.family = take();
    if (bus.family == 0xFF && blob.size() >= 2) {
      int lo = take();
      bus.family = static_cast<short>(lo | (take() << 8));
    }
  }
  std::set<std::string> seen;
  for (const std::string& line : SplitLines(bus.list)) {
    std::string name = Stripped(line);
    if (!DeviceName(name) || !seen.insert(name).second) continue;
    std::string id;
    if (!blob.empty()) {
      std::size_t length = take() % 12;
      id = std::string(blob.substr(0, length));
      blob.remove_prefix(id.size());
    } else {
      id = std::string(1, static_cast<char>(NameFamily(name))) + "\x4A\x33\x00\x00\x0C\x7E\x5D";
      id.resize(8, '\0');
    }
    bus.names.push_back(name);
    bus.ids.push_back(id);
  }
  return bus;
}

void Build(const std::string& root, const Bus& bus) {
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  std::filesystem::create_directories(root + "/w1_bus_master1");
  WriteWholeFile(root + "/w1_bus_master1/w1_master_slaves", bus.list);
  for (std::size_t i = 0; i < bus.names.size(); ++i) {
    std::filesystem::create_directory(root + "/" + bus.names[i]);
    WriteWholeFile(root + "/" + bus.names[i] + "/id", bus.ids[i]);
  }
}

std::vector<std::string> Expected(const Bus& bus) {
  std::vector<std::string> found;
  for (const std::string& line : SplitLines(bus.list)) {
    std::string name = Stripped(line);
    for (std::size_t i = 0; i < bus.names.size(); ++i) {
      if (bus.names[i] != name) continue;
      const std::string& id = bus.ids[i];
      if (NameFamily(name) == bus.family && id.size() == 8 &&
          static_cast<unsigned char>(id[0]) == bus.family) {
        found.push_back(id);
      }
    }
  }
  return found;
}

}  // namespace
}  // namespace quorim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim;
  using namespace quorim::fuzz;
  const Bus bus = ReadInput(AsText(data, size));
  const std::string root = ScratchFolder() + "w1";
  Build(root, bus);

  SysfsTouchLibrary lib(root);
  const int32 session = lib.TMExtendedStartSession(1, 1);
  FUZZ_REQUIRE(session >= 1 && lib.TMSetup(session) == kTouchOk);
  TouchSearchBuffer state{};
  FUZZ_REQUIRE(lib.TMFamilySearchSetup(session, state, static_cast<int16>(bus.family)) == kTouchOk);
  const std::vector<std::string> want = Expected(bus);
  std::vector<std::string> found;
  while (lib.TMNext(session, state) == kTouchOk) {
    FUZZ_REQUIRE(found.size() < want.size());
    TouchRomBuffer rom{};
    FUZZ_REQUIRE(lib.TMRom(session, state, rom) == kTouchOk);
    std::string id;
    for (int i = 0; i < 8; ++i) {
      FUZZ_REQUIRE(rom[i] >= 0 && rom[i] <= 255);
      id += static_cast<char>(rom[i]);
    }
    FUZZ_REQUIRE(rom[8] == 0);
    found.push_back(id);
  }
  FUZZ_REQUIRE(found == want);
  TouchRomBuffer rom{};
  FUZZ_REQUIRE(lib.TMNext(session, state) != kTouchOk && lib.TMRom(session, state, rom) != kTouchOk);
  FUZZ_REQUIRE(lib.TMEndSession(session) == kTouchOk);
  return 0;
}
