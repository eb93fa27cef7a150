/*
 * Answers the touch library's calls by reading small text and id files that the kernel keeps for a
 * 1-Wire bus. A caller starts a session, prepares a family search, then calls TMNext for each
 * device and TMRom for its bytes. The object holds just the current session and its bus; the place
 * in a search lives in the caller's buffer. TMNext reads the slave list anew each time, so a
 * search goes on by line number in whatever the list then holds.
 */
#include "touch/sysfs_touch_library.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <utility>

namespace quorim {

namespace {

// Where the search keeps its position in the caller's state buffer.
constexpr std::size_t kPrepared = 0;   // kPreparedMark after a family set-up
constexpr std::size_t kFamilyLo = 1;   // asked family, 16 bits
constexpr std::size_t kFamilyHi = 2;
constexpr std::size_t kNextLo = 3;     // index of the next line to look at
constexpr std::size_t kNextHi = 4;
constexpr std::size_t kFound = 5;      // 1 when kRom holds a found device
// Takes bytes 6 to 13, so the caller's buffer must have at least 14.
constexpr std::size_t kRom = 6;        // 8 bytes
constexpr unsigned char kPreparedMark = 0xA5;

// A bus listing is one short line per slave; anything far larger is not one.
constexpr std::size_t kMaxListBytes = 64 * 1024;

// Whole file up to a limit. sysfs files report no useful size, so read until
// end of file.
bool ReadSmallFile(const std::string& path, std::size_t limit, std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[4096];
  bool ok = true;
  // The size is tested before each read, so the text can pass the limit by up to one buffer, and
  // going over is not reported as a failure. For an id file ReadRom's own length test turns such a
  // text down.
  while (out.size() <= limit) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal broke off the read before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ok;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Family byte of a slave name "ff-ssssssssssss", or -1 when the line is no
// such name (e.g. "not found."). Only such names become paths.
int SlaveFamily(const std::string& name) {
  // The shortest name accepted is two family digits, the dash and one more digit. As all the rest
  // must be hex digits, no slash or dot can get into the path that ReadRom builds.
  if (name.size() < 4 || name.size() > 32 || name[2] != '-') return -1;
  for (std::size_t i = 3; i < name.size(); ++i)
    if (HexDigit(name[i]) < 0) return -1;
  int hi = HexDigit(name[0]), lo = HexDigit(name[1]);
  if (hi < 0 || lo < 0) return -1;
  // "01-7e0c0000334a" gives 0 * 16 + 1 = 1, and a name starting with "81" gives 8 * 16 + 1 = 129.
  return hi * 16 + lo;
}

void CopyText(TouchVersionText& text, const char* value) {
  text.fill('\0');
  // One byte is held back, so a value that is too long is cut and still ends in a zero.
  std::size_t n = std::min(std::strlen(value), text.size() - 1);
  std::memcpy(text.data(), value, n);
}

int GetWord(const TouchSearchBuffer& s, std::size_t lo, std::size_t hi) {
  return s[lo] | (s[hi] << 8);
}

// Stores the low byte first, as GetWord reads it; only the lower 16 bits of the value are kept.
void PutWord(TouchSearchBuffer& s, std::size_t lo, std::size_t hi, int value) {
  s[lo] = static_cast<unsigned char>(value & 0xFF);
  s[hi] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

}  // namespace

SysfsTouchLibrary::SysfsTouchLibrary(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  if (root_.empty()) root_ = kDefaultW1Root;
}

int16 SysfsTouchLibrary::Get_Version(TouchVersionText& text) {
  CopyText(text, "Quorim 1-Wire layer over Linux w1 sysfs");
  return kTouchOk;
}

int16 SysfsTouchLibrary::TMGetTypeVersion(int16, TouchVersionText& text) {
  CopyText(text, "Linux w1 bus master");
  return kTouchOk;
}

std::string SysfsTouchLibrary::MasterFolder() const {
  return root_ + "/w1_bus_master" + std::to_string(busMaster_);
}

// Returns the new handle, or 0 when the port is below 1 or has no bus folder. Such a failure comes
// before any field changes, so a session already running stays valid. Handles start again at 1
// before they could overflow and so are never 0.
int32 SysfsTouchLibrary::TMExtendedStartSession(int16 portNumber, int16) {
  if (portNumber < 1) return 0;
  std::error_code ec;
  std::string folder = root_ + "/w1_bus_master" + std::to_string(portNumber);
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  // One session at a time: a new one replaces the old.
  lastHandle_ = lastHandle_ >= INT32_MAX - 1 ? 1 : lastHandle_ + 1;
  // From here ValidSession refuses the earlier handle, and MasterFolder leads to the new bus.
  session_ = lastHandle_;
  busMaster_ = portNumber;
  return session_;
}

bool SysfsTouchLibrary::ReadSlaveList(std::string& out) const {
  return ReadSmallFile(MasterFolder() + "/w1_master_slaves", kMaxListBytes, out);
}

int16 SysfsTouchLibrary::TMSetup(int32 session) {
  if (!ValidSession(session)) return kTouchBadSession;
  std::string list;
  // Succeeds when the list can be read, even if no device is on the bus.
  return ReadSlaveList(list) ? kTouchOk : kTouchFailed;
}

int16 SysfsTouchLibrary::TMFamilySearchSetup(int32 session, TouchSearchBuffer& state,
                                             int16 family) {
  if (!ValidSession(session)) return kTouchBadSession;
  // TMNext and TMRom refuse a buffer without this mark. Calling the set-up again on a used buffer
  // starts the search over from the first line.
  state[kPrepared] = kPreparedMark;
  PutWord(state, kFamilyLo, kFamilyHi, static_cast<unsigned short>(family));
  PutWord(state, kNextLo, kNextHi, 0);
  state[kFound] = 0;
  return kTouchOk;
}

bool SysfsTouchLibrary::ReadRom(const std::string& slave, int family,
                                unsigned char (&rom)[8]) const {
  std::string bytes;
  if (!ReadSmallFile(root_ + "/" + slave + "/id", 64, bytes)) return false;
  if (bytes.size() != 8) return false;
  // The family was first taken from the name; the id itself must agree with it. `rom` is written
  // only after all the tests have passed.
  if (static_cast<unsigned char>(bytes[0]) != family) return false;
  std::memcpy(rom, bytes.data(), 8);
  return true;
}

int16 SysfsTouchLibrary::TMNext(int32 session, TouchSearchBuffer& state) {
  if (!ValidSession(session)) return kTouchBadSession;
  if (state[kPrepared] != kPreparedMark) return kTouchFailed;
  // Cleared before anything can fail, so that TMRom cannot hand out the previous device after a
  // search that found none.
  state[kFound] = 0;
  std::string list;
  if (!ReadSlaveList(list)) return kTouchFailed;

  int family = static_cast<short>(GetWord(state, kFamilyLo, kFamilyHi));
  int next = GetWord(state, kNextLo, kNextHi);
  int line = 0;
  std::size_t pos = 0;
  // The position is kept in 16 bits, so no line number beyond that is reached.
  while (pos < list.size() && line < 0xFFFF) {
    std::size_t end = list.find('\n', pos);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(pos, end - pos);
    pos = end + 1;
    int index = line++;
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    if (index < next || SlaveFamily(name) != family) continue;
    unsigned char rom[8];
    // A device taken away after the list was read has no id file to open any more; the search
    // passes over it and tries the next line.
    if (!ReadRom(name, family, rom)) continue;
    PutWord(state, kNextLo, kNextHi, line);
    std::memcpy(&state[kRom], rom, 8);
    state[kFound] = 1;
    return kTouchOk;
  }
  // The end of the list is stored too, so further calls find nothing unless lines are added; to
  // see the earlier ones again the caller must repeat TMFamilySearchSetup.
  PutWord(state, kNextLo, kNextHi, line);
  return kTouchFailed;
}

// Copies what TMNext left in the buffer without reading the bus, so it can be repeated until the
// next search call.
int16 SysfsTouchLibrary::TMRom(int32 session, TouchSearchBuffer& state, TouchRomBuffer& rom) {
  if (!ValidSession(session)) return kTouchBadSession;
  if (state[kPrepared] != kPreparedMark || state[kFound] != 1) return kTouchFailed;
  for (int i = 0; i < 8; ++i) rom[i] = state[kRom + i];
  return kTouchOk;
}

int16 SysfsTouchLibrary::TMEndSession(int32 session) {
  if (!ValidSession(session)) return kTouchBadSession;
  // No handle is 0, so every call that takes a session now fails until a new one is started.
  // lastHandle_ is kept, so that the next session gets a different number.
  session_ = 0;
  busMaster_ = 0;
  return kTouchOk;
}

}  // namespace quorim
