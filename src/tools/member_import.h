#pragma once
// An imported member list laid over the member table: each row creates or
// updates the member of its number, every value checked as the member screen
// checks it. All or nothing: the result may be written only when no row has
// an error. A value that reads as `members` prints the stored one is taken
// as unchanged, so that printing and importing again changes no byte.
#include <memory>
#include <string>
#include <vector>

#include "core/file_ops.h"
#include "core/member_record.h"
#include "tools/csv_reader.h"

namespace quorim {

enum class ImportOutcome { New, Changed, Unchanged };

struct ImportedRow {
  int line = 0;
  int number = 0;
  ImportOutcome outcome = ImportOutcome::Unchanged;
  std::vector<std::string> changed;  // the columns whose value changes
};

struct MemberImport {
  std::vector<ImportedRow> rows;
  // Texts in UTF-8, without the line; a secret code is never part of one.
  std::vector<CsvProblem> errors;
  std::vector<CsvProblem> warnings;
  // The table with every row applied (the current one where rows had errors).
  std::unique_ptr<MemberTable> members;

  int Count(ImportOutcome outcome) const;
};

MemberImport PlanMemberImport(const MemberTable& current, const CsvDocument& csv);

// Writes the records that differ between the two tables into the member file
// as one save through the folder's journal: the stretch from the first to
// the last changed record, whole or not at all. Nothing is written when the
// tables agree. False, and why, when the save failed.
bool WriteChangedMembers(const std::string& memberFile, const MemberTable& before, const MemberTable& after,
                         std::string& error, FileOps& files = PosixFiles());

}  // namespace quorim
