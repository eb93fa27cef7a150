/*
 * Polls the touch reader against a scripted key source and checks what reaches the session, member
 * records, log, sound and timers. A key read on the member screen is stored for the shown member;
 * elsewhere it starts a login, known or unknown, as long as the board is in mode 0. The fixture
 * joins the scripted library to a terminal, so a test enrols members, touches a key, polls and
 * reads the state back. The last test uses the sysfs library on a fake bus folder instead, so that
 * a slave list line travels the whole way to a login.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_w1_tree.h"
#include "touch/sysfs_touch_library.h"
#include "touch/touch_reader.h"
#include "touch_fakes.h"

namespace quorim::testing {
namespace {

// The two zero bytes inside the serial show that an identity is handled by length: cut at the
// first zero, it would end after 4A 33.
const std::string kKey = RomBytes({0x01, 0x4A, 0x33, 0x00, 0x00, 0x0C, 0x7E, 0x5D});
// Bytes 1 to 6, without family and CRC. This is the part a member record holds in its first six
// characters.
const std::string kKeyId = kKey.substr(1, 6);
const std::string kOtherKey = RomBytes({0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x99});
// Tests compare the whole command list with this pair, so a sound played twice fails as well as a
// missing one.
const std::vector<std::string> kTouchSound = {"Prev", "Play"};

class ReadTouchKeyTest : public ::testing::Test {
 protected:
  // The session number is set by hand, so the tests can poll without OpenTouchReader.
  ReadTouchKeyTest() : tt(&lib) {
    t().touch.TouchSession = 1;
    t().board.SoundAvailable = true;
    tt.StartClock();
  }
  Terminal& t() { return tt.t(); }
  // Six identity characters and a tail of ten fill the 16 characters of TouchId.
  void Enrol(int member, const std::string& identity, const std::string& tail = std::string(10, ' ')) {
    t().Members[member].Kind = kMember;
    t().Members[member].TouchId = identity + tail;
  }
  // Asks count first, so that a timer that was never set does not get an entry just by being
  // looked up.
  bool LoginStarted() { return tt.ui.timers.count(TimerId::TouchLogin) && tt.ui.timers[TimerId::TouchLogin]; }
  std::string Log() { return ReadFileBytes(tt.dir.File("Quorim.log")); }
  // The poll while the member screen is shown.
  void PollOnMemberScreen() {
    // The poll has to run inside ShowModal: the same key read with no member screen shown would
    // start a login instead of being stored.
    tt.ui.whileShown[Dialog::MemberScreen].push_back([this] { PollTouchReader(t()); });
    tt.ui.ShowModal(Dialog::MemberScreen);
  }

  // Declared before tt, which takes its address in the constructor and is destroyed first.
  ScriptedTouchLibrary lib;
  TouchTerminal tt;
};

// Level 6 is the lowest that writes the login line; the next test shows that 5 does not.
TEST_F(ReadTouchKeyTest, KnownKeyStartsTheLoginAndIsLogged) {
  t().settings.LogLevel = 6;
  // Starts as true, so the false below proves that a known key clears it.
  t().session.UnknownKey = true;
  Enrol(7, kKeyId);
  lib.Touch(kKey);
  PollTouchReader(t());
  EXPECT_EQ(lib.searchedFamily, 1);
  EXPECT_EQ(t().session.BoardClickMode, 5);
  EXPECT_EQ(t().session.CurrentMember, 7);
  EXPECT_FALSE(t().session.UnknownKey);
  EXPECT_TRUE(LoginStarted());
  EXPECT_EQ(tt.sound.commands, kTouchSound);
  // rfind from position 0 can match only at the start, so this checks a prefix and leaves the rest
  // of the line open.
  EXPECT_EQ(Log().rfind("007 5 10-04-2013 09:05 Login with Touchkey", 0), 0u) << Log();
}

TEST_F(ReadTouchKeyTest, LoginBelowTheLogLevelIsNotWritten) {
  t().settings.LogLevel = 5;
  Enrol(7, kKeyId);
  lib.Touch(kKey);
  PollTouchReader(t());
  EXPECT_EQ(t().session.CurrentMember, 7);
  EXPECT_EQ(Log(), "");
}

// CurrentMember keeps its old 12 here, so UnknownKey is what tells this login from one of member
// 12.
TEST_F(ReadTouchKeyTest, UnknownKeyIsHandedOnAsUnknown) {
  // High enough for a login line, so the empty log comes from the key being unknown and not from
  // the level.
  t().settings.LogLevel = 9;
  t().session.CurrentMember = 12;
  Enrol(3, kOtherKey.substr(1, 6));
  Enrol(kSpareMember, kKeyId);  // the spare entry is never a member
  lib.Touch(kKey);
  PollTouchReader(t());
  EXPECT_EQ(t().session.BoardClickMode, 5);
  EXPECT_TRUE(t().session.UnknownKey);
  EXPECT_EQ(t().session.CurrentMember, 12);
  EXPECT_TRUE(LoginStarted());
  EXPECT_EQ(tt.sound.commands, kTouchSound);
  EXPECT_EQ(Log(), "");
}

// Member 30 is enrolled first, so the result follows the member number and not the order of
// enrolment.
TEST_F(ReadTouchKeyTest, LowestMemberWithTheKeyWins) {
  Enrol(30, kKeyId);
  Enrol(12, kKeyId, "whatever10");  // only the first six characters count
  lib.Touch(kKey);
  PollTouchReader(t());
  EXPECT_EQ(t().session.CurrentMember, 12);
}

// The serials end in 7E and 7F and the last ROM byte is the same, so a comparison of five bytes
// would pick member 3 for both keys.
TEST_F(ReadTouchKeyTest, KeysDifferingOnlyInTheSixthSerialByteAreTwoKeys) {
  const std::string nextKey = RomBytes({0x01, 0x4A, 0x33, 0x00, 0x00, 0x0C, 0x7F, 0x5D});
  Enrol(3, kKeyId);
  Enrol(7, nextKey.substr(1, 6));
  lib.Touch(nextKey);
  PollTouchReader(t());
  EXPECT_EQ(t().session.CurrentMember, 7);
  EXPECT_FALSE(t().session.UnknownKey);

  // The first login left mode 5, in which a key is ignored; without this reset the second poll
  // would do nothing.
  t().session.BoardClickMode = 0;
  lib.Touch(kKey);
  PollTouchReader(t());
  EXPECT_EQ(t().session.CurrentMember, 3);
}

// The search for the member must include the upper end of the range.
TEST_F(ReadTouchKeyTest, KeyOfMember1000LogsIn) {
  Enrol(kMaxMember, kKeyId);
  lib.Touch(kKey);
  PollTouchReader(t());
  EXPECT_EQ(t().session.CurrentMember, kMaxMember);
  EXPECT_FALSE(t().session.UnknownKey);
  EXPECT_TRUE(LoginStarted());
}

// Nobody is enrolled, so this is the login of an unknown key; it must not depend on the sound.
TEST_F(ReadTouchKeyTest, NoSoundWithoutSoundDevice) {
  t().board.SoundAvailable = false;
  lib.Touch(kKey);
  PollTouchReader(t());
  EXPECT_TRUE(LoginStarted());
  EXPECT_TRUE(tt.sound.commands.empty());
}

class BusyBoardTest : public ReadTouchKeyTest, public ::testing::WithParamInterface<int16> {};

// Member 7 holds the key and would be logged in from mode 0. The 4 is a marker that shows
// CurrentMember was not touched.
TEST_P(BusyBoardTest, KeyIgnoredWhileALoginOrSelectionIsUnderWay) {
  t().session.BoardClickMode = GetParam();
  t().session.CurrentMember = 4;
  Enrol(7, kKeyId);
  lib.Touch(kKey);
  PollTouchReader(t());
  EXPECT_EQ(t().session.BoardClickMode, GetParam());
  EXPECT_EQ(t().session.CurrentMember, 4);
  EXPECT_FALSE(LoginStarted());
  EXPECT_TRUE(tt.sound.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, BusyBoardTest, ::testing::Values(1, 2, 3, 5),
                         [](const auto& row) -> std::string {
                           switch (row.param) {
                             case 1: return "WhileReserving";
                             case 2: return "WhilePlaying";
                             case 3: return "WhileCancelling";
                             case 5: return "WhileLoggingIn";
                             default: return "InMode" + std::to_string(row.param);
                           }
                         });

// The text in what is also used as the test name, so it may hold only letters, digits and
// underscores.
struct RomCase {
  const char* what;
  std::string rom;
  bool login;
  friend void PrintTo(const RomCase& c, std::ostream* os) { *os << c.what; }
};

class FamilyCheckTest : public ReadTouchKeyTest, public ::testing::WithParamInterface<RomCase> {};

// 0x81 without its top bit is 0x01 and logs in, while 0x02 stays 0x02 and is ignored. An accepted
// key shows as a login though no member has it.
TEST_P(FamilyCheckTest, OnlyTheLowSevenBitsOfTheFamilyCount) {
  lib.Touch(GetParam().rom);
  PollTouchReader(t());
  EXPECT_EQ(LoginStarted(), GetParam().login);
  EXPECT_EQ(t().session.BoardClickMode, GetParam().login ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Families, FamilyCheckTest,
    ::testing::Values(RomCase{"Family01IsAKey", kKey, true},
                      RomCase{"Family81CountsAs01", RomBytes({0x81, 1, 2, 3, 4, 5, 6, 7}), true},
                      RomCase{"Family02IsIgnored", RomBytes({0x02, 1, 2, 3, 4, 5, 6, 7}), false},
                      RomCase{"Family00IsIgnored", RomBytes({0x00, 1, 2, 3, 4, 5, 6, 7}), false}),
    [](const auto& row) { return std::string(row.param.what); });

// nextCalls tells where the poll stopped: 0 after a failed set-up, 1 when the set-up worked but no
// key was there.
TEST_F(ReadTouchKeyTest, FailedSearchSetupOrNoKeyDoesNothing) {
  lib.familySetupResult = 0;
  lib.Touch(kKey);
  PollTouchReader(t());
  EXPECT_EQ(lib.nextCalls, 0);
  EXPECT_FALSE(LoginStarted());
  lib.familySetupResult = 1;
  lib.Lift();
  PollTouchReader(t());
  EXPECT_EQ(lib.nextCalls, 1);
  EXPECT_FALSE(LoginStarted());
  EXPECT_EQ(t().session.BoardClickMode, 0);
}

class EnrolmentTest : public ReadTouchKeyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EnrolmentTest, KeyStoredForTheShownMemberOnce) {
  t().admin.ShownMember = 9;
  // A blank record differs from the key; a record that already held it would leave the box and the
  // sound alone.
  Enrol(9, std::string(6, ' '));
  t().admin.lid.TxtTouch = GetParam();
  lib.Touch(kKey);
  PollOnMemberScreen();
  EXPECT_EQ(t().Members[9].TouchId, kKeyId + std::string(10, ' '));
  // The six serial bytes in wire order as hex: 4A 33 00 00 0C 7E.
  EXPECT_EQ(t().admin.lid.TxtTouch, "4A3300000C7E");
  EXPECT_EQ(tt.ui.refreshes[Surface::MemberScreen], 1);
  EXPECT_EQ(tt.sound.commands, kTouchSound);
  EXPECT_EQ(t().session.BoardClickMode, 0);
  EXPECT_FALSE(LoginStarted());

  // The box now shows a key, so another one must not replace it; refreshes and sounds stay at one
  // round.
  lib.Touch(kOtherKey);
  PollOnMemberScreen();
  EXPECT_EQ(t().Members[9].TouchId, kKeyId + std::string(10, ' '));
  EXPECT_EQ(t().admin.lid.TxtTouch, "4A3300000C7E");
  EXPECT_EQ(tt.ui.refreshes[Surface::MemberScreen], 1);
  EXPECT_EQ(tt.sound.commands, kTouchSound);
}

INSTANTIATE_TEST_SUITE_P(EmptyBoxes, EnrolmentTest,
                         ::testing::Values("202020202020", "000000000000", ""),
                         [](const auto& row) -> std::string {
                           // Held as a string so that == compares the text and not two pointers.
                           const std::string box = row.param;
                           if (box.empty()) return "EmptyBox";
                           return box == "202020202020" ? "SixBlanksShown" : "SixZerosShown";
                         });

// Nobody is enrolled here, so the record must still be the 16 zero characters it began with.
TEST_F(ReadTouchKeyTest, MemberScreenKeepsAKeyAlreadyShown) {
  t().admin.ShownMember = 9;
  t().admin.lid.TxtTouch = "112233445566";
  lib.Touch(kKey);
  PollOnMemberScreen();
  EXPECT_EQ(t().Members[9].TouchId, std::string(16, '\0'));
  EXPECT_EQ(t().admin.lid.TxtTouch, "112233445566");
  EXPECT_TRUE(tt.sound.commands.empty());
}

// An empty box alone would let the key in, so it is the comparison with the record that stops it.
TEST_F(ReadTouchKeyTest, SameKeyAsStoredIsNoNews) {
  // TxtTouch cleared by hand while the record still holds the key
  t().admin.ShownMember = 9;
  Enrol(9, kKeyId);
  t().admin.lid.TxtTouch = "";
  lib.Touch(kKey);
  PollOnMemberScreen();
  EXPECT_EQ(t().admin.lid.TxtTouch, "");
  EXPECT_EQ(tt.ui.refreshes[Surface::MemberScreen], 0);
  EXPECT_TRUE(tt.sound.commands.empty());
}

// The key is touched once and stays on the reader, so the last poll still finds it. The spare
// entry can be given a key here although a login never matches it.
TEST_F(ReadTouchKeyTest, EnrolmentOnlyIntoMembersOfTheScreen) {
  t().admin.lid.TxtTouch = "202020202020";
  lib.Touch(kKey);
  for (int16 shown : {int16(0), int16(1002), int16(-1)}) {
    t().admin.ShownMember = shown;
    PollOnMemberScreen();
  }
  EXPECT_EQ(t().admin.lid.TxtTouch, "202020202020");
  EXPECT_TRUE(tt.sound.commands.empty());
  t().admin.ShownMember = kSpareMember;
  PollOnMemberScreen();
  EXPECT_EQ(t().Members[kSpareMember].TouchId.substr(0, 6), kKeyId);
}

// The whole road: a slave name written into the fake bus logs the member in.
TEST(TouchReaderOnFakeBus, WritingTheSlaveListTouchesAKey) {
  TempDir bus;
  FakeW1Tree tree(bus.path() + "w1");
  tree.AddMaster(1);
  // The name has the serial reversed: 4A 33 00 00 0C 7E becomes 01-7e0c0000334a.
  std::string name = tree.AddDevice(kKey);
  tree.AddDevice(RomBytes({0x81, 9, 9, 9, 9, 9, 9, 9}));
  SysfsTouchLibrary lib(tree.root());
  TouchTerminal tt(&lib);
  tt.t().Members[5].TouchId = kKeyId + std::string(10, ' ');
  OpenTouchReader(tt.t());
  ASSERT_TRUE(tt.ui.timers[TimerId::TouchPoll]);

  // The poll's own check would let family 81 pass as 01. The library compares the full byte, so
  // this chip never gets that far.
  tree.SetSlaves(1, {"81-090909090909"});
  PollTouchReader(tt.t());
  EXPECT_EQ(tt.t().session.BoardClickMode, 0);

  // The key is second in the list, so the search has to go on past the other chip.
  tree.SetSlaves(1, {"81-090909090909", name});
  PollTouchReader(tt.t());
  EXPECT_EQ(tt.t().session.BoardClickMode, 5);
  EXPECT_EQ(tt.t().session.CurrentMember, 5);
  EXPECT_TRUE(tt.ui.timers[TimerId::TouchLogin]);
  CloseTouchReader(tt.t());
  EXPECT_FALSE(tt.ui.timers[TimerId::TouchPoll]);
}

}  // namespace
}  // namespace quorim::testing
