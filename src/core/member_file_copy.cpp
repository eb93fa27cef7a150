/*
 * Keeps packed records in one flat buffer with a bit per record telling whether its bytes are
 * known: Remember sets the bit, and without it Holds and Get answer false.
 */
#include "core/member_file_copy.h"

#include <cstring>

namespace quorim {

namespace {

// The buffer has a place for number 0, while in the member file record n starts at n - 1.
std::size_t At(int n) { return static_cast<std::size_t>(n) * kMemberRecordSize; }
bool InTable(int n) { return n >= 0 && n <= kSpareMember; }

}  // namespace

bool MemberFileCopy::Holds(int n, const unsigned char* record) const {
  if (!InTable(n) || !known_.test(static_cast<std::size_t>(n))) return false;
  return std::memcmp(bytes_.data() + At(n), record, kMemberRecordSize) == 0;
}

bool MemberFileCopy::Get(int n, unsigned char* record) const {
  if (!InTable(n) || !known_.test(static_cast<std::size_t>(n))) return false;
  std::memcpy(record, bytes_.data() + At(n), kMemberRecordSize);
  return true;
}

void MemberFileCopy::Remember(int n, const unsigned char* record) {
  if (!InTable(n)) return;
  std::memcpy(bytes_.data() + At(n), record, kMemberRecordSize);
  known_.set(static_cast<std::size_t>(n));
}

void MemberFileCopy::Forget(int n) {
  if (InTable(n)) known_.reset(static_cast<std::size_t>(n));
}

}  // namespace quorim
