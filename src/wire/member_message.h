#pragma once
// The 168-character message that carries one member record: the "N" request,
// the "l" reply, the "m" push, on the client and on the serving side alike.
//
// Layout: letter, member number (4 hex digits), the record's fields in record
// order (texts as stored, 16-bit numbers as 4 hex digits), the in-use mark
// "L" or "U" at position 135, the first 29 characters of SpareText, the CRC.
#include <optional>
#include <string>

#include "core/member_record.h"
#include "core/types.h"

namespace quorim {

inline constexpr std::size_t kMemberMessageLength = 168;

struct MemberMessage {
  char Letter = '\0';
  int16 Number = 0;  // 1..1001
  // SpareText's 30th character is not carried; it is a blank here and
  // MergeReceivedMember keeps the receiver's own.
  MemberRecord Record;
  bool InUse = false;  // the mark was "L"
};

std::string EncodeMemberMessage(char letter, int16 number, const MemberRecord& record, bool inUse);
// Nothing unless the message has 168 characters, a right CRC and a member
// number within 1..1001. Any letter is taken; the caller knows which it wants.
std::optional<MemberMessage> DecodeMemberMessage(const std::string& message);
// Replaces every field of stored with the received one, except the last
// character of SpareText, which the message does not carry.
void MergeReceivedMember(const MemberRecord& received, MemberRecord& stored);

}  // namespace quorim
