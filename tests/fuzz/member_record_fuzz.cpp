// The member record and the member file. Input: the file's bytes. Properties:
// every whole record packs back to its own bytes; the file reads record by
// record with the numbers past its end free and entries 0 and 1001 untouched;
// texts of any length are stored fitted to their width; writing one record
// changes only its 133 bytes.
#include <algorithm>
#include <string>

#include "core/member_record.h"
#include "fuzz/fuzz_support.h"

namespace quorim::fuzz {
namespace {

constexpr int kSize = kMemberRecordSize;

const unsigned char* Bytes(std::string_view s, std::size_t at = 0) {
  return reinterpret_cast<const unsigned char*>(s.data()) + at;
}

std::string Pack(const MemberRecord& m) {
  std::string out(kSize, '\0');
  PackMemberRecord(m, reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

// A record that is not all zero, to see that the file load leaves it alone.
MemberRecord Marker() {
  MemberRecord m;
  m.Name = "untouched entry ";
  m.Kind = 7;
  return m;
}

MemberTable& Table() {
  static MemberTable table;  // 1002 records: too many to build per input
  return table;
}

void CheckFittedTexts(const MemberRecord& base, const std::string& text) {
  MemberRecord m = base;
  for (std::string* field : {&m.Name, &m.TouchId, &m.ValidFrom, &m.ValidUntil, &m.ReservationDate,
                             &m.SecretCode, &m.PlayDate, &m.SpareText}) {
    *field = text;  // not fitted: packing has to fit it
  }
  MemberRecord back = UnpackMemberRecord(Bytes(Pack(m)));
  FUZZ_REQUIRE(back.Name == FitText(text, 16));
  FUZZ_REQUIRE(back.TouchId == FitText(text, 16));
  FUZZ_REQUIRE(back.ValidFrom == FitText(text, 10));
  FUZZ_REQUIRE(back.ValidUntil == FitText(text, 10));
  FUZZ_REQUIRE(back.ReservationDate == FitText(text, 10));
  FUZZ_REQUIRE(back.SecretCode == FitText(text, 5));
  FUZZ_REQUIRE(back.PlayDate == FitText(text, 10));
  FUZZ_REQUIRE(back.SpareText == FitText(text, 30));
  FUZZ_REQUIRE(back.SpareNumber == m.SpareNumber && back.TurnLimit == m.TurnLimit &&
               back.TurnsUsed == m.TurnsUsed && back.PlayDays == m.PlayDays &&
               back.Kind == m.Kind && back.HasReservation == m.HasReservation &&
               back.ReservationSlot == m.ReservationSlot &&
               back.ReservationCourt == m.ReservationCourt && back.TouchRequired == m.TouchRequired &&
               back.FixedDay == m.FixedDay && back.FixedSlot == m.FixedSlot &&
               back.PlaySlot == m.PlaySlot && back.PlayState == m.PlayState);
}

}  // namespace
}  // namespace quorim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim;
  using namespace quorim::fuzz;
  const std::string file(AsText(data, size));
  const int whole = static_cast<int>(file.size() / kSize);

  for (int n = 0; n < whole; ++n) {
    FUZZ_REQUIRE(Pack(UnpackMemberRecord(Bytes(file, n * kSize))) == file.substr(n * kSize, kSize));
  }

  const std::string path = ScratchFolder() + kMemberFileName;
  WriteWholeFile(path, file);
  MemberTable& table = Table();
  table[0] = Marker();
  table[kSpareMember] = Marker();
  std::string error;
  FUZZ_REQUIRE(ReadMemberFile(path, table, error));
  FUZZ_REQUIRE(table[0] == Marker() && table[kSpareMember] == Marker());
  for (int n = 1; n <= whole; ++n) {
    FUZZ_REQUIRE(table[n] == UnpackMemberRecord(Bytes(file, (n - 1) * kSize)));
  }
  // Comparing all numbers past the end costs more than the load itself.
  static const MemberRecord kFree;
  for (int n : {whole + 1, whole + 2, 500, kMaxMember}) FUZZ_REQUIRE(table[n] == kFree);

  // The bytes after the last whole record serve as a text of any length.
  const std::string tail = file.substr(whole * kSize);
  CheckFittedTexts(whole > 0 ? table[1] : MemberRecord{}, tail);

  // One record written at a number chosen by the input: its slot alone changes.
  const int n = size == 0 ? 1 : data[0] % (whole + 3) - 1;  // -1 .. whole + 1
  MemberRecord m = whole > 0 ? table[whole] : Marker();
  m.Name = FitText(tail, 16);
  const bool written = WriteMemberRecordToFile(path, n, m, error);
  FUZZ_REQUIRE(written == (n >= 1 && n <= kSpareMember));
  const std::string after = ReadWholeFile(path);
  if (!written) {
    FUZZ_REQUIRE(after == file);
    return 0;
  }
  const std::size_t at = static_cast<std::size_t>(n - 1) * kSize;
  FUZZ_REQUIRE(after.size() == std::max(file.size(), at + kSize));
  FUZZ_REQUIRE(after.substr(at, kSize) == Pack(m));
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i >= at && i < at + kSize) continue;
    FUZZ_REQUIRE(after[i] == (i < file.size() ? file[i] : '\0'));
  }
  return 0;
}
