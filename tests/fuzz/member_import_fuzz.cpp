// The member list import on any file. Properties: the reader names real
// lines; a plan with errors changes nothing; one without changes only the
// members of its rows, never the fields the terminal keeps for itself, and
// keeps every text at its width and every kind it sets within 1..6; the
// members it leaves print and import again without any change.
#include <string>

#include "core/member_record.h"
#include "fuzz/fuzz_support.h"
#include "tools/csv_reader.h"
#include "tools/data_report.h"
#include "tools/member_import.h"

namespace quorim::fuzz {
namespace {

MemberTable Club() {
  MemberTable t;
  for (int n : {1, 2, 12, 500, 1000}) {
    MemberRecord& m = t[n];
    WipeMember(m);
    SetField(m.Name, "Lid " + std::to_string(n));
    m.Kind = static_cast<int16>(n == 500 ? 7 : 1 + n % 6);
    m.HasReservation = n == 12;
    SetField(m.ReservationDate, n == 12 ? "10-04-2013" : "");
    m.ReservationSlot = 20;
    m.TurnsUsed = 3;
  }
  return t;
}

bool TerminalFieldsKept(const MemberRecord& a, const MemberRecord& b) {
  return a.HasReservation == b.HasReservation && a.ReservationDate == b.ReservationDate &&
         a.ReservationSlot == b.ReservationSlot && a.ReservationCourt == b.ReservationCourt &&
         a.PlayDate == b.PlayDate && a.PlaySlot == b.PlaySlot && a.PlayState == b.PlayState &&
         a.SpareNumber == b.SpareNumber && a.SpareText == b.SpareText;
}

bool Widths(const MemberRecord& m) {
  return m.Name.size() == 16 && m.TouchId.size() == 16 && m.ValidFrom.size() == 10 &&
         m.ValidUntil.size() == 10 && m.ReservationDate.size() == 10 && m.SecretCode.size() == 5 &&
         m.PlayDate.size() == 10 && m.SpareText.size() == 30;
}

}  // namespace
}  // namespace quorim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim;
  using namespace quorim::fuzz;
  const std::string_view bytes = AsText(data, size);
  const CsvDocument doc = ReadCsv(bytes);
  int lines = 1;
  for (char c : bytes) lines += c == '\n' || c == '\r';
  int last = 0;
  for (const CsvRecord& r : doc.records) {
    FUZZ_REQUIRE(r.line > last && r.line <= lines);
    last = r.line;
  }
  for (const CsvProblem& p : doc.problems) FUZZ_REQUIRE(p.line >= 1 && p.line <= lines);

  static const MemberTable club = Club();
  const MemberImport plan = PlanMemberImport(club, doc);
  const MemberTable& after = *plan.members;
  bool inRows[1001] = {};
  for (const ImportedRow& r : plan.rows) {
    FUZZ_REQUIRE(r.number >= 1 && r.number <= 1000 && !inRows[r.number]);
    inRows[r.number] = true;
    if (plan.errors.empty()) {
      FUZZ_REQUIRE((r.outcome == ImportOutcome::Unchanged) == (after[r.number] == club[r.number]));
    }
  }
  for (int n = 0; n <= kSpareMember; ++n) {
    const MemberRecord& m = after[n];
    if (!plan.errors.empty() || n > 1000 || !inRows[n]) {
      FUZZ_REQUIRE(m == club[n]);
      continue;
    }
    FUZZ_REQUIRE(Widths(m));
    if (club[n].Kind != 0) FUZZ_REQUIRE(TerminalFieldsKept(m, club[n]));
    FUZZ_REQUIRE(m.Kind == club[n].Kind || (m.Kind >= 1 && m.Kind <= 6));
  }
  if (plan.errors.empty()) {
    const MemberImport again = PlanMemberImport(after, ReadCsv(MembersCsv(after)));
    FUZZ_REQUIRE(again.errors.empty());
    FUZZ_REQUIRE(again.Count(ImportOutcome::Unchanged) == static_cast<int>(again.rows.size()));
  }
  return 0;
}
