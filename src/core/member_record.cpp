/*
 * Turns member records into fixed-width bytes and back, and loads, saves and looks them up in the
 * member file. Packer and Unpacker are both driven by ForEachMemberField, so the two directions
 * share one layout. LoadMembers fills the table and the copy of the file's bytes; SaveMember packs
 * a record, compares it with that copy and stages a write when it differs. A failed load sets
 * MemberFileProblem, and while that is set SaveMember refuses to write. In client mode loading
 * does nothing and saving goes to the remote.
 */
#include "core/member_record.h"

#include "core/core_terminal.h"
#include "core/member_fields.h"
#include "core/member_file_copy.h"
#include "core/record_file.h"
#include "core/save_transaction.h"

namespace quorim {
namespace {

// Writes fields in record order; texts are fitted so a field of the wrong
// width can never shift the ones after it.
class Packer {
 public:
  explicit Packer(unsigned char* out) : out_(out) {}
  void Text(const char*, const std::string& value, std::size_t width) {
    std::string fitted = FitText(value, width);
    for (char c : fitted) out_[at_++] = static_cast<unsigned char>(c);
  }
  void Number(const char*, int16 v) {
    // Low byte first: 999 (0x03E7) becomes E7 03. Going through unsigned keeps the bits of a
    // negative number, so -1 becomes FF FF.
    auto u = static_cast<std::uint16_t>(v);
    out_[at_++] = static_cast<unsigned char>(u & 0xFF);
    out_[at_++] = static_cast<unsigned char>(u >> 8);
  }

 private:
  unsigned char* out_;
  std::size_t at_ = 0;
};

// Checks no length, so `in` must hold a whole record. Texts keep their padding: a 16-wide field
// comes back 16 long.
class Unpacker {
 public:
  explicit Unpacker(const unsigned char* in) : in_(in) {}
  void Text(const char*, std::string& field, std::size_t width) {
    field.assign(reinterpret_cast<const char*>(in_ + at_), width);
    at_ += width;
  }
  void Number(const char*, int16& field) {
    auto u = static_cast<std::uint16_t>(in_[at_] | (in_[at_ + 1] << 8));
    at_ += 2;
    field = static_cast<int16>(u);
  }

 private:
  const unsigned char* in_;
  std::size_t at_ = 0;
};

// Records 1..1000 of a file into the table; numbers past the end stay free.
// The copy, when given, learns the records the file holds.
ReadOutcome ReadMembers(const std::string& path, MemberTable& members, std::string& error,
                        MemberFileCopy* copy = nullptr) {
  std::string bytes;
  ReadOutcome outcome =
      ReadFileAt(path, 0, static_cast<std::size_t>(kMaxMember) * kMemberRecordSize, bytes, error);
  // Any other outcome leaves before the table is touched, so the members keep what they held.
  if (outcome != ReadOutcome::Read) return outcome;
  // The division drops a torn tail: a file of two and a half records gives 2, so number 3 becomes
  // blank and the copy does not learn it.
  int whole = static_cast<int>(bytes.size()) / kMemberRecordSize;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  for (int n = 1; n <= kMaxMember; ++n) {
    const unsigned char* record = in + (n - 1) * kMemberRecordSize;
    members[n] = n <= whole ? UnpackMemberRecord(record) : MemberRecord{};
    if (copy && n <= whole) copy->Remember(n, record);
  }
  return outcome;
}

}  // namespace

std::string FitText(const std::string& value, std::size_t width) {
  // Cuts or pads to exactly `width`: "Lid" at width 5 gets two spaces, "Lesgever" becomes "Lesge".
  std::string s = value.substr(0, width);
  s.resize(width, ' ');
  return s;
}

// `out` needs room for 133 bytes: eight texts of 107 together and thirteen numbers of 2.
void PackMemberRecord(const MemberRecord& m, unsigned char* out) {
  Packer p(out);
  ForEachMemberField(m, p);
}

MemberRecord UnpackMemberRecord(const unsigned char* in) {
  Unpacker u(in);
  MemberRecord m;
  ForEachMemberField(m, u);
  return m;
}

void WipeMember(MemberRecord& m) {
  int16 fixedDay = m.FixedDay;
  int16 fixedSlot = m.FixedSlot;
  m = MemberRecord{};
  for (std::string* text : {&m.Name, &m.TouchId, &m.ReservationDate, &m.SecretCode, &m.PlayDate,
                            &m.SpareText}) {
    text->assign(text->size(), ' ');
  }
  // The period ends before it starts, so no date falls within it.
  m.ValidFrom = "31-12-2030";
  m.ValidUntil = "01-01-2002";
  m.FixedDay = fixedDay;
  m.FixedSlot = fixedSlot;
}

std::string KindCaption(int kind) {
  switch (kind) {
    case kYouth: return "Jeugd";
    case kCoach: return "Lesgever";
    case kMember: return "Lid";
    case kDayMember: return "DagLid";
    case kManager: return "Manag.";
    case kEvent: return "Event";
    default: return kind >= 7 ? "Manag." : "";
  }
}

std::string MemberFileMessage(const std::string& problem) {
  // The reason only: the path is the data folder's member file.
  const auto colon = problem.rfind(": ");
  // Keeps what follows the last ": ", so a reason that itself contains one loses its front part.
  return "Kan ledenbestand niet lezen: " + (colon == std::string::npos ? problem : problem.substr(colon + 2));
}

void LoadMembers(CoreTerminal& t) {
  if (t.settings.ClientMode) return;
  std::string error;
  // Forgotten before the read, so that after a failed load the copy cannot vouch for bytes of an
  // earlier one.
  t.memberFile.ForgetAll();
  // A missing file is a terminal without members yet: the table stays free.
  if (ReadMembers(t.settings.DataDirectory + kMemberFileName, t.Members, error, &t.memberFile) ==
      ReadOutcome::Failed) {
    t.MemberFileProblem = error;
    t.ReportProblem(error);
  }
}

bool SaveMember(CoreTerminal& t, int n) {
  if (n < 1 || n > kSpareMember) {
    RefuseChange(t);
    return false;
  }
  if (t.settings.ClientMode) {
    t.remote().StoreMember(static_cast<int16>(n));
    return true;
  }
  if (!t.MemberFileProblem.empty()) {
    // Writing into a file that was never read would replace a member with a blank.
    t.ReportWriteFailure("Ledenbestand niet gelezen, niets bewaard: " + t.MemberFileProblem);
    RefuseChange(t);
    return false;
  }
  std::string bytes(kMemberRecordSize, '\0');
  PackMemberRecord(t.Members[n], reinterpret_cast<unsigned char*>(bytes.data()));
  // Nothing changed: no write, no sync; unless the open change staged other
  // bytes of the record before.
  if (!MemberStaged(t, n) && t.memberFile.Holds(n, reinterpret_cast<const unsigned char*>(bytes.data()))) {
    return true;
  }
  // `bytes` is moved out inside, so the body can be run only once.
  return StageInChange(t, [&] {
    StageMember(
        t, n,
        FileWrite{kMemberFileName, static_cast<long long>(n - 1) * kMemberRecordSize, std::move(bytes)});
  });
}

// Answers from the copy when it knows the record, else from the file. True with a blank member
// when the file is missing or ends before the record does; a number out of range gives false and
// leaves `error` alone.
bool StoredMember(CoreTerminal& t, int n, MemberRecord& m, std::string& error) {
  if (n < 1 || n > kSpareMember) return false;
  unsigned char record[kMemberRecordSize];
  if (t.memberFile.Get(n, record)) {
    m = UnpackMemberRecord(record);
    return true;
  }
  std::string bytes;
  const ReadOutcome outcome = ReadFileAt(t.settings.DataDirectory + kMemberFileName,
                                         static_cast<long long>(n - 1) * kMemberRecordSize, kMemberRecordSize,
                                         bytes, error, t.files());
  if (outcome == ReadOutcome::Failed) return false;
  m = bytes.size() == kMemberRecordSize
          ? UnpackMemberRecord(reinterpret_cast<const unsigned char*>(bytes.data()))
          : MemberRecord{};
  return true;
}

// A missing file counts as success and leaves `members` as it was. No copy is passed, so another
// file's records never enter the terminal's.
bool ReadMemberFile(const std::string& path, MemberTable& members, std::string& error) {
  return ReadMembers(path, members, error) != ReadOutcome::Failed;
}

// Writes directly, neither staged in a change nor noted in a MemberFileCopy.
bool WriteMemberRecordToFile(const std::string& path, int n, const MemberRecord& m,
                             std::string& error, FileOps& files) {
  if (n < 1 || n > kSpareMember) {
    error = "Ongeldig lidnummer " + std::to_string(n);
    return false;
  }
  std::string bytes(kMemberRecordSize, '\0');
  PackMemberRecord(m, reinterpret_cast<unsigned char*>(bytes.data()));
  return WriteFileAt(path, static_cast<long long>(n - 1) * kMemberRecordSize, bytes, error, files);
}

}  // namespace quorim
