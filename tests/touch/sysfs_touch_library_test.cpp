/*
 * Runs the sysfs touch library against a fake bus folder that each test rewrites. A session is
 * started for a bus master number, a family search is set up on it, and then TMNext steps to a
 * device and TMRom gives its eight bytes, until TMNext finds no more. The Search helper walks this
 * path and returns the ROMs in order, with the search state kept in the fixture's buffer. Tests
 * change the slave list or id files between searches to see what counts as a key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_w1_tree.h"
#include "touch/sysfs_touch_library.h"

namespace quorim::testing {
namespace {

const std::string kKey = RomBytes({0x01, 0x4A, 0x33, 0x00, 0x00, 0x0C, 0x7E, 0x5D});
const std::string kOtherKey = RomBytes({0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x99});
// The low seven bits equal those of family 01, so only a comparison of the whole byte keeps this
// chip out of a search for keys.
const std::string kProbeChip = RomBytes({0x81, 0x6F, 0x2B, 0x1A, 0x00, 0x00, 0x00, 0x3C});
const std::string kFamily02 = RomBytes({0x02, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70});

// Appends exactly eight bytes one by one, so zero bytes in the serial are kept and the result
// compares equal to the constants above.
std::string RomText(const TouchRomBuffer& rom) {
  std::string out;
  for (int i = 0; i < 8; ++i) out += static_cast<char>(rom[i]);
  return out;
}

class SysfsTouchLibraryTest : public ::testing::Test {
 protected:
  // The bus master is added after the library was built, so the library must look for it when a
  // session starts and not in its constructor.
  SysfsTouchLibraryTest() : tree(dir.path() + "w1"), lib(tree.root()) { tree.AddMaster(1); }

  // Every device a family search finds, in order.
  std::vector<std::string> Search(int32 session, int16 family) {
    std::vector<std::string> found;
    // A failed set-up gives the same empty list as a bus without a match; tests that care about
    // the difference call the set-up themselves.
    if (lib.TMFamilySearchSetup(session, state, family) != kTouchOk) return found;
    // The limit of ten ends the loop even if TMNext keeps reporting the same device.
    while (lib.TMNext(session, state) == kTouchOk && found.size() < 10) {
      // A new zeroed buffer each round, so bytes of the device before cannot pass for this one.
      TouchRomBuffer rom{};
      EXPECT_EQ(lib.TMRom(session, state, rom), kTouchOk);
      found.push_back(RomText(rom));
    }
    return found;
  }
  int32 Start(int16 port = 1) { return lib.TMExtendedStartSession(port, 1); }

  // The order matters: tree is built inside dir and lib on the root of tree, and they are
  // destroyed the other way round.
  TempDir dir;
  FakeW1Tree tree;
  SysfsTouchLibrary lib;
  TouchSearchBuffer state{};
};

// Only master 1 exists. 0 means no session, so real session numbers start at 1.
TEST_F(SysfsTouchLibraryTest, SessionOnlyForAnExistingBusMaster) {
  EXPECT_GE(Start(1), 1);
  EXPECT_EQ(Start(2), 0);
  EXPECT_EQ(Start(0), 0);
  EXPECT_EQ(Start(-1), 0);
  SysfsTouchLibrary nowhere(dir.path() + "missing");
  EXPECT_EQ(nowhere.TMExtendedStartSession(1, 1), 0);
}

// Losing the slave list makes the set-up fail but does not end the session, so TMEndSession still
// works once; the second call finds nothing to end.
TEST_F(SysfsTouchLibraryTest, SetupNeedsAReadableSlaveListAndALiveSession) {
  int32 session = Start();
  EXPECT_EQ(lib.TMSetup(session), kTouchOk);
  EXPECT_NE(lib.TMSetup(session + 1), kTouchOk);
  std::filesystem::remove(tree.MasterFolder(1) + "/w1_master_slaves");
  EXPECT_NE(lib.TMSetup(session), kTouchOk);
  EXPECT_EQ(lib.TMEndSession(session), kTouchOk);
  EXPECT_NE(lib.TMSetup(session), kTouchOk);
  EXPECT_NE(lib.TMEndSession(session), kTouchOk);
}

// Each master lists its own key, so finding kOtherKey shows that the list of master 3 was read and
// not that of master 1.
TEST_F(SysfsTouchLibraryTest, PortNumberIsTheBusMasterNumber) {
  tree.AddMaster(3);
  tree.SetSlaves(1, {tree.AddDevice(kKey)});
  tree.SetSlaves(3, {tree.AddDevice(kOtherKey)});
  int32 session = Start(3);
  ASSERT_GE(session, 1);
  EXPECT_EQ(Search(session, 1), std::vector<std::string>{kOtherKey});
}

// The number must be a new one, otherwise a caller with the old session would work on the second
// without noticing.
TEST_F(SysfsTouchLibraryTest, SecondSessionReplacesTheFirst) {
  int32 first = Start();
  int32 second = Start();
  ASSERT_GE(second, 1);
  EXPECT_NE(first, second);
  EXPECT_NE(lib.TMSetup(first), kTouchOk);
  EXPECT_EQ(lib.TMSetup(second), kTouchOk);
}

struct BusCase {
  const char* what;
  std::vector<std::string> devices;  // id files written under their kernel names
  std::vector<std::string> list;     // extra raw lines of the slave list, first
  std::vector<std::string> found;    // family 01 search
  friend void PrintTo(const BusCase& c, std::ostream* os) { *os << c.what; }
};

class SysfsBusTest : public SysfsTouchLibraryTest, public ::testing::WithParamInterface<BusCase> {};

// The raw lines go in front of the devices, so a search that stops at the first bad line would
// miss the key behind it.
TEST_P(SysfsBusTest, FamilySearchFindsExactlyTheKeysOfFamily01) {
  const BusCase& c = GetParam();
  std::vector<std::string> names = c.list;
  for (const auto& rom : c.devices) names.push_back(tree.AddDevice(rom));
  tree.SetSlaves(1, names);
  int32 session = Start();
  EXPECT_EQ(Search(session, 1), c.found);
}

// The name in "listed without folder" is the one kKey would have, but no id file was written for
// it. An empty bus gets the text "not found." in its list, which must not count as a device.
INSTANTIATE_TEST_SUITE_P(
    Buses, SysfsBusTest,
    ::testing::Values(
        BusCase{"empty", {}, {}, {}},
        BusCase{"key", {kKey}, {}, {kKey}},
        BusCase{"probe chip alone", {kProbeChip}, {}, {}},
        BusCase{"probe chip and key", {kProbeChip, kKey}, {}, {kKey}},
        BusCase{"family 02", {kFamily02}, {}, {}},
        BusCase{"two keys in list order", {kOtherKey, kKey}, {}, {kOtherKey, kKey}},
        BusCase{"listed without folder", {}, {"01-7e0c0000334a"}, {}},
        BusCase{"garbage lines", {kKey}, {"", "not found.", "../../etc", "01-../x", "zz-0000", "01"}, {kKey}}),
    [](const auto& row) {
      std::string name = row.param.what;
      // GoogleTest takes only letters, digits and underscores in a name, so "family 02" becomes
      // "family_02".
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The ids have 5, 9, 11, 0 and 8 bytes. The last has the right length but family 02 under an 01
// name, so the family must come from the file. The good id at the end is found in the same
// session.
TEST_F(SysfsTouchLibraryTest, BadIdFilesAreNoKey) {
  const std::string name = "01-7e0c0000334a";
  tree.SetSlaves(1, {name});
  int32 session = Start();
  for (const std::string& id : {kKey.substr(0, 5), kKey + "\n", std::string("hello there"),
                                std::string(), kFamily02}) {
    tree.WriteId(name, id);
    EXPECT_TRUE(Search(session, 1).empty()) << id.size();
  }
  tree.WriteId(name, kKey);
  EXPECT_EQ(Search(session, 1), std::vector<std::string>{kKey});
}

// A carriage return left on the name would point to a folder that does not exist. The list is
// written raw because SetSlaves ends each name with a plain line break.
TEST_F(SysfsTouchLibraryTest, CarriageReturnsAndNoFinalLineBreakAreTolerated) {
  tree.AddDevice(kKey);
  tree.WriteSlaveList(1, FakeW1Tree::NameOf(kKey) + "\r\n");
  int32 session = Start();
  EXPECT_EQ(Search(session, 1).size(), 1u);
  tree.WriteSlaveList(1, FakeW1Tree::NameOf(kKey));
  EXPECT_EQ(Search(session, 1).size(), 1u);
}

TEST_F(SysfsTouchLibraryTest, FamilyIsComparedInFull) {
  tree.SetSlaves(1, {tree.AddDevice(kProbeChip), tree.AddDevice(kKey)});
  int32 session = Start();
  EXPECT_EQ(Search(session, 0x81), std::vector<std::string>{kProbeChip});
  // Cut to one byte, 0x181 would be 0x81 and find the probe chip.
  EXPECT_TRUE(Search(session, 0x181).empty());
  EXPECT_TRUE(Search(session, -1).empty());
}

// One session serves all the searches, so each set-up must read the slave list again.
TEST_F(SysfsTouchLibraryTest, TouchingAndLiftingAKey) {
  std::string name = tree.AddDevice(kKey);
  int32 session = Start();
  EXPECT_TRUE(Search(session, 1).empty());
  tree.SetSlaves(1, {name});
  EXPECT_EQ(Search(session, 1).size(), 1u);
  tree.SetSlaves(1, {});
  EXPECT_TRUE(Search(session, 1).empty());
  // a bus master that went away finds nothing
  std::filesystem::remove_all(tree.MasterFolder(1));
  EXPECT_TRUE(Search(session, 1).empty());
}

TEST_F(SysfsTouchLibraryTest, RomAndNextNeedASearchThatFoundSomething) {
  int32 session = Start();
  TouchRomBuffer rom{};
  rom[0] = 0;
  // A marker: a TMRom that fails must leave the caller's buffer as it was.
  rom[3] = 77;
  EXPECT_NE(lib.TMNext(session, state), kTouchOk);  // no set-up yet
  EXPECT_NE(lib.TMRom(session, state, rom), kTouchOk);
  // An empty bus is no error for the set-up; it is TMNext that reports that nothing was found.
  ASSERT_EQ(lib.TMFamilySearchSetup(session, state, 1), kTouchOk);
  EXPECT_NE(lib.TMNext(session, state), kTouchOk);
  EXPECT_NE(lib.TMRom(session, state, rom), kTouchOk);
  EXPECT_EQ(rom[3], 77);
  EXPECT_NE(lib.TMFamilySearchSetup(session + 1, state, 1), kTouchOk);
}

TEST_F(SysfsTouchLibraryTest, VersionTextsAreTerminatedWithinTheirBuffer) {
  TouchVersionText text;
  text.fill('x');
  EXPECT_EQ(lib.Get_Version(text), kTouchOk);
  EXPECT_EQ(text.back(), '\0');
  // Filled again, so the zero left by the first call cannot satisfy the second check.
  text.fill('x');
  EXPECT_EQ(lib.TMGetTypeVersion(1, text), kTouchOk);
  EXPECT_EQ(text.back(), '\0');
}

}  // namespace
}  // namespace quorim::testing
