// Changes of two files killed at random moments: a child process books,
// joins, leaves, cancels with a ban, saves the member screen, books and
// releases a fixed hour, for several members, through the board's own
// routines, and reports each change that returned; the parent kills it
// (SIGKILL) again and again. After each start's replay every member's
// booking and the week file agree both ways, and the files are exactly those
// a run without kills leaves after the acknowledged changes, or after one
// more: every change whole, none acknowledged lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "admin/member_screen.h"
#include "board/court_taps.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/save_journal.h"
#include "reservation/booking_fixture.h"
#include "support/killed_child.h"
#include "terminal/menu_actions.h"

namespace quorim {
namespace {

using testing::BookingTerminal;
using testing::ReadFileBytes;

constexpr int kKills = 120;
constexpr auto kTimeLimit = std::chrono::seconds(40);
constexpr const char* kWednesday = "04-10-2013";
constexpr int kBookers[] = {11, 12, 13, 14};  // each books court 1..4 at 10:00
constexpr int kJoiners[] = {21, 22};
constexpr int kFixed = 31;  // fixed hour Wednesday 12:00, court 1
constexpr int kTen = 20, kNoon = 24;
constexpr int kPhases = 7;

// The board from 08:00 in hour rows: the button of a slot and court.
int Button(int slot, int court) { return (slot - 16) / 2 * 4 + court; }

// The calls of a terminal that need not survive a power cut: the run the
// killed one is compared with.
class NoSyncFiles : public PosixFileOps {
 public:
  int Sync(int) override { return 0; }
  int SyncData(int) override { return 0; }
};

struct Files {
  std::string members, week;
  friend bool operator==(const Files&, const Files&) = default;
};

Files Read(const std::string& folder) {
  return {ReadFileBytes(folder + kMemberFileName), ReadFileBytes(folder + "week1315.dat")};
}

struct Fixture {
  explicit Fixture(const std::string& folder, FileOps* files = nullptr) : b(files) {
    t().settings.DataDirectory = folder;
    std::string problem;
    ReplayJournal(folder, problem, t().files());
    PrepareJournal(folder, problem, t().files());
    LoadMembers(t());
    b.Board(kWednesday, 16, false);
    LoadDay(t(), kWednesday);
  }
  Terminal& t() { return b.t(); }
  BookingTerminal b;
};

void MakeMembers(BookingTerminal& b) {
  for (int n : {11, 12, 13, 14, 21, 22, 31}) b.Member(n);
  b.t().Members[kFixed].FixedDay = 4;
  b.t().Members[kFixed].FixedSlot = kNoon;
}

// Change number `seq`, by the board's routines; false when it did not do
// what it should.
bool Perform(Terminal& t, int seq) {
  const int phase = seq % kPhases;
  const int booker = kBookers[(seq / kPhases) % 4];
  const int court = (seq / kPhases) % 4;
  const int joiner = kJoiners[(seq / kPhases) % 2];
  SessionState& s = t.session;
  s.ReservationType = kReserveOrdinary;
  t.ui().Hide(Dialog::Menu);
  switch (phase) {
    case 0:  // booked 10:00, near: confirmed at once, the play recorded
      s.CurrentMember = static_cast<int16>(booker);
      s.BoardClickMode = kClickReserve;
      ClickCourt(t, Button(kTen, court));
      return t.Members[booker].HasReservation == 1;
    case 1:  // another member joins: the day and the joiner's play record
    case 2:  // and leaves again
      s.CurrentMember = static_cast<int16>(joiner);
      s.BoardClickMode = kClickPlay;
      ClickCourt(t, Button(kTen, court));
      return (t.Day[kTen].Players[court * 4 + 1] == joiner) == (phase == 1);
    case 3:  // cancelled less than two hours ahead: freed, and a week's ban
      s.CurrentMember = static_cast<int16>(booker);
      ClickMenuAction(t, 2);
      return t.Members[booker].HasReservation == 0 && t.Day[kTen].Status[court] == 0;
    case 4:  // the manager lifts the ban on the member screen
      t.admin.ShownMember = static_cast<int16>(booker);
      SetField(t.Members[booker].ValidFrom, "01-01-2013");
      ClickOpslaan(t);
      return t.Members[booker].ValidFrom == FitText("01-01-2013", 10);
    case 5:  // a fixed hour, the day only
    case 6:  // and its release
      s.CurrentMember = kFixed;
      s.BoardClickMode = phase == 5 ? kClickReserve : kClickCancel;
      s.ReservationType = kReserveFixedHour;
      ClickCourt(t, Button(kNoon, 0));
      return (t.Day[kNoon].Status[0] == 5) == (phase == 5);
  }
  return false;
}

[[noreturn]] void PerformForever(Terminal& t, int first, int reportFd) {
  for (int seq = first;; ++seq) {
    if (!Perform(t, seq)) _exit(3);
    testing::ReportDone(reportFd, seq);
  }
}

// Every member's booking stands on the day, and every ordinary booking of
// the day is its holder's.
void ExpectBookingsAgree(const std::string& folder, const std::string& at) {
  MemberTable members;
  DayBoard day;
  std::string error;
  ASSERT_TRUE(ReadMemberFile(folder + kMemberFileName, members, error)) << error;
  ASSERT_TRUE(ReadDayFromDirectory(folder, kWednesday, day, error)) << error;
  for (int n : kBookers) {
    const MemberRecord& m = members[n];
    if (m.HasReservation == 0) continue;
    ASSERT_EQ(m.ReservationSlot, kTen) << at;
    EXPECT_EQ(day[kTen].Players[(m.ReservationCourt - 1) * 4], n) << at << ": member " << n << "'s court";
  }
  for (int c = 0; c < 4; ++c) {
    const int holder = day[kTen].Players[c * 4];
    if (holder == 0) continue;
    EXPECT_EQ(members[holder].HasReservation, 1) << at << ": court " << c + 1 << " of nobody's booking";
    EXPECT_EQ(members[holder].ReservationCourt, c + 1) << at;
  }
}

TEST(ChangeCrash, KilledChangesOfTwoFilesAreWholeAndAgreeAndKeepEveryAcknowledgedOne) {
  testing::TempDir victimDir, referenceDir;
  NoSyncFiles noSync;
  Fixture reference(referenceDir.path(), &noSync);
  MakeMembers(reference.b);
  for (int n : {11, 12, 13, 14, 21, 22, 31}) ASSERT_TRUE(SaveMember(reference.t(), n));
  testing::WriteFileBytes(victimDir.File(kMemberFileName), ReadFileBytes(referenceDir.File(kMemberFileName)));
  // The reference's files after each number of changes it has made (the
  // victim may be one behind it).
  std::map<int, Files> after = {{0, Read(referenceDir.path())}};
  auto referenceAfter = [&](int count) {
    for (int made = after.rbegin()->first; made < count; ++made) {
      EXPECT_TRUE(Perform(reference.t(), made)) << made;
      after[made + 1] = Read(referenceDir.path());
    }
    after.erase(after.begin(), after.lower_bound(count - 1));
    return after.at(count);
  };

  std::mt19937 random(20130410);
  std::uniform_int_distribution<int> changesFirst(0, 3);
  std::uniform_int_distribution<int> pause(0, 3000);  // microseconds
  const auto start = std::chrono::steady_clock::now();
  int next = 0;  // the first change the next child makes
  int kills = 0, landedInFlight = 0;
  for (; kills < kKills && std::chrono::steady_clock::now() - start < kTimeLimit; ++kills) {
    std::vector<int> reported;
    {
      Fixture victim(victimDir.path());
      ASSERT_TRUE(testing::RunUntilKilled([&](int fd) { PerformForever(victim.t(), next, fd); },
                                          changesFirst(random), pause(random), reported));
    }
    const int lastAck = reported.empty() ? next - 1 : reported.back();

    // The start's replay; then the files are the run's after the
    // acknowledged changes, or after the one in flight as well.
    std::string problem;
    ASSERT_TRUE(ReplayJournal(victimDir.path(), problem, PosixFiles())) << problem;
    const std::string at = "kill " + std::to_string(kills) + " after change " + std::to_string(lastAck);
    ExpectBookingsAgree(victimDir.path(), at);
    const Files acknowledged = referenceAfter(lastAck + 1);
    const Files inFlight = referenceAfter(lastAck + 2);
    const Files found = Read(victimDir.path());
    // Where the files part from either: the byte of the member file, the week file.
    auto from = [](const Files& a, const Files& b) {
      auto first = [](const std::string& x, const std::string& y) {
        return std::mismatch(x.begin(), x.end(), y.begin(), y.end()).first - x.begin();
      };
      return std::to_string(first(a.members, b.members)) + ", " + std::to_string(first(a.week, b.week));
    };
    ASSERT_TRUE(found == acknowledged || found == inFlight)
        << at << ": a change torn or lost; differs from the acknowledged files at "
        << from(found, acknowledged) << ", from those of the change in flight at " << from(found, inFlight);
    next = found == inFlight ? lastAck + 2 : lastAck + 1;
    if (found == inFlight && !(inFlight == acknowledged)) ++landedInFlight;
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(next, kills) << "too few changes between the kills to mean anything";
  EXPECT_GT(landedInFlight, 0) << "no kill fell between a commit and its acknowledgement";
  EXPECT_GE(kills, kKills / 4) << "the time ran out";
}

}  // namespace
}  // namespace quorim
