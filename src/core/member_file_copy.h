#pragma once
// The member file's records as this program last read or wrote them, so that
// saving a record whose bytes the file already holds writes and syncs nothing.
// A record the program never read nor wrote is not known: it is written.
#include <bitset>
#include <vector>

#include "core/member_record.h"

namespace quorim {

class MemberFileCopy {
 public:
  MemberFileCopy() : bytes_(static_cast<std::size_t>(kSpareMember + 1) * kMemberRecordSize) {}

  bool Holds(int n, const unsigned char* record) const;
  // The record's bytes into `record`, when known.
  bool Get(int n, unsigned char* record) const;
  void Remember(int n, const unsigned char* record);
  void Forget(int n);
  void ForgetAll() { known_.reset(); }

 private:
  std::vector<unsigned char> bytes_;
  std::bitset<kSpareMember + 1> known_;
};

}  // namespace quorim
