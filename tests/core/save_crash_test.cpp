// Saves killed at random moments: a child process saves members and a day in
// a loop and reports every save that returned; the parent kills it (SIGKILL)
// again and again and checks that what a reader sees at once, and the files
// after the next start's replay, hold every record whole and every reported
// save.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "support/killed_child.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::ReadFileBytes;
using testing::TestTerminal;

constexpr int kKills = 200;
constexpr int kMembers = 5;
constexpr const char* kDate = "04-10-2013";  // Wednesday: day 3 of week1315.dat

int MemberOf(int seq) { return 1 + (seq % kMembers) * 200; }

// Every field of a saved member tells its sequence number.
MemberRecord MemberFor(int seq) {
  MemberRecord m;
  const std::string tag = std::to_string(seq);
  const char fill = static_cast<char>('A' + seq % 26);
  for (std::string* text : {&m.Name, &m.TouchId, &m.ValidFrom, &m.ValidUntil, &m.ReservationDate,
                            &m.SecretCode, &m.PlayDate, &m.SpareText}) {
    text->assign(text->size(), fill);
  }
  SetField(m.Name, tag);
  const auto low = static_cast<int16>(seq & 0x7FFF);
  for (int16* number : {&m.SpareNumber, &m.TurnLimit, &m.TurnsUsed, &m.PlayDays, &m.Kind,
                        &m.HasReservation, &m.ReservationSlot, &m.ReservationCourt,
                        &m.TouchRequired, &m.FixedDay, &m.FixedSlot, &m.PlaySlot, &m.PlayState}) {
    *number = low;
  }
  return m;
}

void FillDay(DayBoard& day, int seq) {
  for (int s = 0; s < 48; ++s) {
    WeekSlotRecord r = WeekSlotRecord::Free();
    r.Players.fill(static_cast<int16>(seq & 0x7FFF));
    r.Status.fill(static_cast<int16>((seq + s) & 0x7F));
    const std::string tag = std::to_string(seq);
    for (std::size_t k = 0; k < tag.size(); ++k) r.Texts[0][k] = tag[k];
    day[s] = r;
  }
}

// The sequence number a whole record holds; none for a torn one.
std::optional<int> SeqOfMember(const std::string& bytes) {
  const MemberRecord m = UnpackMemberRecord(reinterpret_cast<const unsigned char*>(bytes.data()));
  const int seq = std::atoi(m.Name.c_str());
  if (!(m == MemberFor(seq))) return std::nullopt;
  return seq;
}

std::optional<int> SeqOfDay(const DayBoard& day) {
  const int seq = std::atoi(std::string(day[0].Texts[0].data(), 16).c_str());
  DayBoard expected;
  FillDay(expected, seq);
  for (int s = 0; s < 48; ++s) {
    if (day[s].Players != expected[s].Players || day[s].Status != expected[s].Status ||
        day[s].Texts != expected[s].Texts) {
      return std::nullopt;
    }
  }
  return seq;
}

void ExpectWholeMembers(const std::string& members, const std::array<int, kMembers>& lastAcked, int lastAck,
                        const std::string& at) {
  ASSERT_EQ(members.size() % kMemberRecordSize, 0u) << at;
  for (int k = 0; k < kMembers; ++k) {
    const int n = 1 + k * 200;
    const std::size_t from = static_cast<std::size_t>(n - 1) * kMemberRecordSize;
    const int acked = lastAcked[static_cast<std::size_t>(k)];
    if (acked < 0 && members.size() <= from) continue;
    ASSERT_GE(members.size(), from + kMemberRecordSize) << at << " member " << n;
    const std::string record = members.substr(from, kMemberRecordSize);
    if (acked < 0 && record == std::string(kMemberRecordSize, '\0')) continue;
    const std::optional<int> held = SeqOfMember(record);
    ASSERT_TRUE(held) << at << ": member " << n << " torn";
    EXPECT_GE(*held, acked) << at << ": acknowledged save of member " << n << " lost";
    EXPECT_LE(*held, lastAck + 1) << at;
  }
}

void ExpectWholeDay(const DayBoard& day, int lastAck, const std::string& at) {
  if (lastAck < 0 && day[0].Players[0] == 0) return;
  const std::optional<int> held = SeqOfDay(day);
  ASSERT_TRUE(held) << at << ": day torn";
  EXPECT_GE(*held, lastAck) << at << ": acknowledged day save lost";
  EXPECT_LE(*held, lastAck + 1) << at;
}

[[noreturn]] void SaveForever(Terminal& t, int first, int reportFd) {
  for (int seq = first;; ++seq) {
    t.Members[MemberOf(seq)] = MemberFor(seq);
    FillDay(t.Day, seq);
    if (!SaveMember(t, MemberOf(seq)) || !SaveDay(t, kDate)) _exit(3);
    testing::ReportDone(reportFd, seq);
  }
}

TEST(SaveCrash, KilledSavesLeaveWholeRecordsAndKeepEveryAcknowledgedSave) {
  TestTerminal tt;
  std::mt19937 random(20130410);
  // Killed after a few saves and a random part of the next one, however fast
  // the disk is.
  std::uniform_int_distribution<int> savesFirst(0, 2);
  std::uniform_int_distribution<int> pause(0, 4000);  // microseconds
  std::array<int, kMembers> lastAcked;
  lastAcked.fill(-1);
  int lastAck = -1;
  int acks = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    std::vector<int> reported;
    ASSERT_TRUE(testing::RunUntilKilled([&](int fd) { SaveForever(tt.t(), lastAck + 1, fd); },
                                        savesFirst(random), pause(random), reported));
    for (const int seq : reported) {
      lastAcked[static_cast<std::size_t>(seq % kMembers)] = seq;
      lastAck = seq;
      ++acks;
    }

    // A reader sees the journal over the files; a start writes it in place.
    for (const bool replayed : {false, true}) {
      if (replayed) {
        std::string problem;
        ASSERT_TRUE(ReplayJournal(tt.dir.path(), problem, PosixFiles())) << problem;
      }
      const std::string at = "kill " + std::to_string(kill) + (replayed ? " after the replay" : "");
      std::string members, error;
      ASSERT_NE(ReadFileAt(tt.dir.File(kMemberFileName), 0, kMaxMember * kMemberRecordSize, members, error),
                ReadOutcome::Failed)
          << error;
      if (replayed) {
        EXPECT_EQ(ReadFileBytes(tt.dir.File(kMemberFileName)).substr(0, members.size()), members) << at;
      }
      ExpectWholeMembers(members, lastAcked, lastAck, at);
      DayBoard day;
      ASSERT_TRUE(ReadDayFromDirectory(tt.dir.path(), kDate, day, error)) << error;
      ExpectWholeDay(day, lastAck, at);
    }
  }
  EXPECT_GT(acks, kKills / 2) << "too few saves between the kills to mean anything";

  // Nothing but the files and their journal.
  RemoveStaleTemporaryFiles(tt.dir.path());
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(tt.dir.path())) left.insert(e.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{kMemberFileName, "week1315.dat", kJournalFileName}));
}

}  // namespace
}  // namespace quorim
