#pragma once
// The touch-key library over the Linux kernel's 1-Wire bus in sysfs.
//
//   <root>/w1_bus_masterN/w1_master_slaves  one slave name per line
//                                           ("01-7e0c0000334a"), "not found."
//                                           when the bus is empty
//   <root>/<slave name>/id                  the 8 ROM bytes in wire order
//
// Port number N is bus master N; the port type is not used (one kind of
// adapter). A family search returns only devices whose family byte equals the
// family asked for, so the USB probe's own chip (family 0x81) is never taken
// for a key of family 01. One poll reads the small slave list, and an id file
// only for a slave of the family.
#include <string>

#include "touch/tmex.h"

namespace quorim {

inline constexpr const char* kDefaultW1Root = "/sys/bus/w1/devices";

class SysfsTouchLibrary : public TouchLibrary {
 public:
  explicit SysfsTouchLibrary(std::string root = kDefaultW1Root);

  const std::string& Root() const { return root_; }

  int16 Get_Version(TouchVersionText& text) override;
  int16 TMGetTypeVersion(int16 portType, TouchVersionText& text) override;
  int32 TMExtendedStartSession(int16 portNumber, int16 portType) override;
  int16 TMSetup(int32 session) override;
  int16 TMFamilySearchSetup(int32 session, TouchSearchBuffer& state, int16 family) override;
  int16 TMNext(int32 session, TouchSearchBuffer& state) override;
  int16 TMRom(int32 session, TouchSearchBuffer& state, TouchRomBuffer& rom) override;
  int16 TMEndSession(int32 session) override;

 private:
  bool ValidSession(int32 session) const { return session >= 1 && session == session_; }
  std::string MasterFolder() const;
  bool ReadSlaveList(std::string& out) const;
  // The id file of a slave, when it holds exactly 8 bytes of the given family.
  bool ReadRom(const std::string& slave, int family, unsigned char (&rom)[8]) const;

  std::string root_;
  int32 session_ = 0;  // the one granted handle, 0 when none
  int32 lastHandle_ = 0;
  int busMaster_ = 0;
};

}  // namespace quorim
