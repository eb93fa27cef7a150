/*
 * Finds the first and last record that differ, packs that whole stretch and hands it to
 * WriteFileAt in one call.
 */
#include "core/record_file.h"
#include "tools/member_import.h"

namespace quorim {

bool WriteChangedMembers(const std::string& memberFile, const MemberTable& before, const MemberTable& after,
                         std::string& error, FileOps& files) {
  int first = 0, last = 0;
  for (int n = 1; n <= kMaxMember; ++n) {
    if (before[n] == after[n]) continue;
    if (first == 0) first = n;
    last = n;
  }
  if (first == 0) return true;
  // The unchanged records between go along with their own bytes: one entry.
  std::string bytes(static_cast<std::size_t>(last - first + 1) * kMemberRecordSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  for (int n = first; n <= last; ++n) {
    PackMemberRecord(after[n], out + static_cast<std::size_t>(n - first) * kMemberRecordSize);
  }
  // Member 1 lies at offset 0: changes to members 5 and 9 write five records from 4 *
  // kMemberRecordSize.
  return WriteFileAt(memberFile, static_cast<long long>(first - 1) * kMemberRecordSize, bytes, error, files);
}

}  // namespace quorim
