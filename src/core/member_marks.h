#pragma once
// Per member: the in-use mark (one place at a time works on a member), who
// holds it, and whether the server's copy has arrived (client mode).
#include <array>

#include "core/member_record.h"
#include "core/types.h"

namespace quorim {

inline constexpr int16 kOwnerThisBoard = 999;

struct MemberMarks {
  std::array<bool, kSpareMember + 1> MemberInUse{};
  std::array<int16, kSpareMember + 1> MemberInUseOwner = [] {
    std::array<int16, kSpareMember + 1> owners{};
    owners.fill(kOwnerThisBoard);
    return owners;
  }();
  std::array<bool, kSpareMember + 1> MemberFetched{};
};

struct CoreTerminal;

// Claims (the first owner keeps it) or releases (only its owner) member's mark.
void MarkMemberInUse(CoreTerminal& t, int member, int16 owner, bool claim);

}  // namespace quorim
