// A booking and a play tap whose two files do not both take their writes: a
// change that cannot be committed is not booked anywhere, in memory, in
// either file or after the next start (a full disk included); one whose
// write in place fails after the commit is done, shown as done, and there
// after the next start.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "board/court_taps.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/save_journal.h"
#include "reservation/board_render.h"
#include "reservation/booking_fixture.h"
#include "support/journal_files.h"

namespace quorim {
namespace {

using testing::BookingTerminal;
using testing::ReadFileBytes;

// Where in a save the refusal falls: the tests expect the first two to undo the change, and
// WriteInPlace to come after the commit and leave it standing.
enum class Call { OpenToWrite, Reserve, WriteInPlace };

// The real calls, except that one file refuses one kind of call once armed.
class OneFileRefuses : public PosixFileOps {
 public:
  OneFileRefuses(std::string name, Call call, int error)
      : name_(std::move(name)), call_(call), error_(error) {}
  // Off while ChangeBench saves its first files through these same calls; a test arms it just
  // before the tap.
  bool armed = false;

  int Open(const std::string& path, int flags, unsigned mode) override {
    // The access mode is a field, not a flag, so it is masked and compared; write-only and
    // read-write both count as writing.
    const bool writing = (flags & O_ACCMODE) != O_RDONLY && Names(path);
    if (writing && Refuses(Call::OpenToWrite)) return -1;
    const int fd = PosixFileOps::Open(path, flags, mode);
    // Later calls carry only a descriptor, so the named file's writers are remembered here, armed
    // or not. One opened before arming is then refused too.
    if (writing && fd >= 0) writers_.insert(fd);
    return fd;
  }
  int Reserve(int fd, long long offset, long long length) override {
    if (writers_.count(fd) != 0 && Refuses(Call::Reserve)) return -1;
    return PosixFileOps::Reserve(fd, offset, length);
  }
  long long WriteAt(int fd, const void* bytes, std::size_t size, long long offset) override {
    if (writers_.count(fd) != 0 && Refuses(Call::WriteInPlace)) return -1;
    return PosixFileOps::WriteAt(fd, bytes, size, offset);
  }
  int Close(int fd) override {
    // Forgotten before closing, because the system may give the same number to the next file
    // opened.
    writers_.erase(fd);
    return PosixFileOps::Close(fd);
  }

 private:
  bool Names(const std::string& path) const {
    // Compares the end of the path, so the temporary folder need not be known. The size check
    // comes first to keep the subtraction from wrapping below zero.
    return path.size() >= name_.size() && path.compare(path.size() - name_.size(), name_.size(), name_) == 0;
  }
  bool Refuses(Call call) {
    if (!armed || call != call_) return false;
    errno = error_;
    return true;
  }
  std::string name_;
  Call call_;
  int error_;
  std::set<int> writers_;
};

struct Refusal {
  const char* name;
  const char* file;
  Call call;
  int error;
  bool weekFileMissing;  // the booking needs a new week file
};

// gtest picks this up when it prints a parameter; otherwise it would show the struct's raw bytes,
// pointers included.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

constexpr const char* kWednesday = "04-10-2013";

struct ChangeBench {
  explicit ChangeBench(const Refusal& r) : files(r.file, r.call, r.error), b(&files) {
    b.Member(7);
    b.Member(9);
    EXPECT_TRUE(SaveMember(t(), 7));
    EXPECT_TRUE(SaveMember(t(), 9));
    // When the week file is left unmade, the booking itself has to create it.
    if (!r.weekFileMissing) {
      LoadDay(t(), kWednesday);
      t().Day[30].Status[3] = 4;  // another booking of the day: the file exists
      // Four places per court: 12 is 3 * 4, the first place of the court with index 3.
      t().Day[30].Players[12] = 9;
      EXPECT_TRUE(SaveDay(t(), kWednesday));
    }
    b.Board(kWednesday, 16, false);
    LoadDay(t(), kWednesday);
    // Listens only once the set-up is done, so the count covers just what the test does.
    t().dayChanges.Listen([this](const std::string&) { ++notices; });
  }
  Terminal& t() { return b.t(); }
  // What the files hold now, as every reader and the next start see them.
  std::pair<DayBoard, MemberTable> Stored() {
    DayBoard day;
    MemberTable members;
    std::string error;
    EXPECT_TRUE(ReadDayFromDirectory(b.dir.path(), kWednesday, day, error)) << error;
    EXPECT_TRUE(ReadMemberFile(b.dir.File("leden.dat"), members, error)) << error;
    return {day, members};
  }
  // Replays the journal through the real calls, not the refusing ones. The terminal in memory is
  // untouched, so the effect is seen through Stored.
  void Restart() {
    std::string problem;
    EXPECT_TRUE(ReplayJournal(b.dir.path(), problem, PosixFiles())) << problem;
  }
  // Declared before b, which is given its address: it is built first and destroyed last.
  OneFileRefuses files;
  BookingTerminal b;
  int notices = 0;  // of a changed day
};

// Slots are half hours, so 08:00 is 16 and 10:00 is 20: (20 - 16) / 2 rows of four courts, plus
// court index 1, makes 9. The tests find this booking at Day[20].Status[1], with its first player
// in Players[4].
constexpr int kTenOnCourtTwo = 9;  // board from 08:00 in hour rows: row 2, court 2 is 10:00

class BookingRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(BookingRefused, IsNotBookedInMemoryInEitherFileOrAfterTheNextStart) {
  const Refusal& r = GetParam();
  ChangeBench c(r);
  const std::string members = ReadFileBytes(c.b.dir.File("leden.dat"));
  c.b.LoggedIn(7, kClickReserve);
  c.files.armed = true;
  ClickCourt(c.t(), kTenOnCourtTwo);
  ASSERT_EQ(c.b.ui.messages.size(), 1u);
  // rfind from position 0 only matches at the start, so the rest of the message may vary.
  EXPECT_EQ(c.b.ui.messages[0].rfind("Wijziging niet bewaard:", 0), 0u) << c.b.ui.messages[0];
  EXPECT_EQ(c.t().Members[7].HasReservation, 0);
  EXPECT_EQ(c.t().Day[20].Status[1], 0);
  EXPECT_EQ(c.t().board.face.CmdTerrein[kTenOnCourtTwo].colour, kFreeCourtColour);
  EXPECT_EQ(c.notices, 0) << "nothing of the day changed";
  c.files.armed = false;
  // The second round catches a refused change that was left committed in the journal: the files
  // would look right until a replay brought the booking back.
  for (const bool restarted : {false, true}) {
    if (restarted) c.Restart();
    const auto [day, stored] = c.Stored();
    EXPECT_EQ(day[20].Players[4], 0) << restarted;
    EXPECT_EQ(stored[7].HasReservation, 0) << restarted;
  }
  EXPECT_EQ(ReadFileBytes(c.b.dir.File("leden.dat")), members);
  EXPECT_EQ(std::filesystem::exists(c.b.dir.File("week1315.dat")), !r.weekFileMissing)
      << "a week file made for the booking is gone again";
  // Booked once the disk takes it.
  ClickCourt(c.t(), kTenOnCourtTwo);
  // The second tap had no new login, so this also shows that the refusal left the session able to
  // try again.
  EXPECT_EQ(c.t().Members[7].HasReservation, 1);
  EXPECT_EQ(c.Stored().first[20].Players[4], 7);
}

INSTANTIATE_TEST_SUITE_P(
    OneOfTwoFiles, BookingRefused,
    ::testing::Values(
        Refusal{"the member file refuses its write", "leden.dat", Call::OpenToWrite, EROFS, false},
        Refusal{"the week file refuses its write", "week1315.dat", Call::OpenToWrite, EIO, false},
        Refusal{"a full disk has no room for a new week file", "week1315.dat", Call::Reserve, ENOSPC, true},
        Refusal{"a full disk has no room in the member file", "leden.dat", Call::Reserve, ENOSPC, false}),
    [](const auto& row) {
      std::string name = row.param.name;
      // gtest takes only letters, digits and underscores in a name, so each space becomes "_".
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(BookingRefused, ByAFullDiskLeavesNothingCommittedInTheJournal) {
  ChangeBench c({"", "week1315.dat", Call::Reserve, ENOSPC, true});
  c.b.LoggedIn(7, kClickReserve);
  c.files.armed = true;
  ClickCourt(c.t(), kTenOnCourtTwo);
  for (const JournalChange& change :
       testing::CommittedChanges(ReadFileBytes(c.b.dir.File(kJournalFileName)))) {
    // The journal may hold the member saves of the set-up, so it need not be empty. No week file
    // was saved there, so an entry for one could only come from the refused booking.
    for (const JournalEntry& e : change) EXPECT_NE(e.name, "week1315.dat");
  }
}

TEST(BookingInPlace, ThatFailsAfterTheCommitIsDoneShownAsDoneAndThereAfterTheNextStart) {
  // Each file fails in turn on a new bench, since the booking writes both and either may be the
  // one left behind.
  for (const char* file : {"week1315.dat", "leden.dat"}) {
    ChangeBench c({"", file, Call::WriteInPlace, EIO, false});
    c.b.LoggedIn(7, kClickReserve);
    c.files.armed = true;
    ClickCourt(c.t(), kTenOnCourtTwo);
    EXPECT_TRUE(c.b.ui.messages.empty())
        << file << ": " << (c.b.ui.messages.empty() ? "" : c.b.ui.messages[0]);
    EXPECT_TRUE(c.b.ui.problems.empty()) << file;
    EXPECT_EQ(c.t().Members[7].HasReservation, 1) << file;
    EXPECT_NE(c.t().board.face.CmdTerrein[kTenOnCourtTwo].colour, kFreeCourtColour) << file;
    EXPECT_EQ(c.notices, 1) << file;
    c.files.armed = false;
    // In the first round nothing has been replayed and the write in place was refused, yet readers
    // must already find the booking.
    for (const bool restarted : {false, true}) {
      if (restarted) c.Restart();
      const auto [day, stored] = c.Stored();
      EXPECT_EQ(day[20].Players[4], 7) << file << restarted;
      EXPECT_EQ(stored[7].HasReservation, 1) << file << restarted;
      EXPECT_EQ(stored[7].ReservationSlot, 20) << file << restarted;
    }
  }
}

TEST(JoinRefused, LeavesTheCourtAndThePlayRecordAsTheyWereEverywhere) {
  ChangeBench c({"", "leden.dat", Call::OpenToWrite, EIO, false});
  c.t().Day[20].Status[1] = 4;
  // Member 9 holds the first place of the court at 10:00, which leaves Players[5] for the joiner.
  // Saved before arming, so the file has this state to fall back on.
  c.t().Day[20].Players[4] = 9;
  ASSERT_TRUE(SaveDay(c.t(), kWednesday));
  // The whole record is kept, because a join changes the play record and not the reservation;
  // comparing all of it shows any trace left behind.
  const MemberRecord before = c.t().Members[7];
  c.b.LoggedIn(7, kClickPlay);
  c.b.At(kWednesday, "09:55");
  c.files.armed = true;
  ClickCourt(c.t(), kTenOnCourtTwo);  // joins member 9's court: the day and 7's play record
  ASSERT_FALSE(c.b.ui.messages.empty());
  EXPECT_EQ(c.b.ui.messages.back().rfind("Wijziging niet bewaard:", 0), 0u);
  EXPECT_EQ(c.t().Members[7], before);
  EXPECT_EQ(c.t().Day[20].Players[5], 0);
  c.files.armed = false;
  c.Restart();
  const auto [day, stored] = c.Stored();
  EXPECT_EQ(day[20].Players[5], 0) << "the week file took nothing of the refused change";
  EXPECT_EQ(stored[7], before);
}

}  // namespace
}  // namespace quorim
