#pragma once
// The member record (133 bytes in the member file "leden.dat") and the table of
// all members held in memory.
#include <array>
#include <string>

#include "core/file_ops.h"
#include "core/types.h"

namespace quorim {

struct CoreTerminal;

inline constexpr int kMemberRecordSize = 133;
inline constexpr int kMaxMember = 1000;
inline constexpr int kSpareMember = 1001;

// Texts always hold exactly their width (blank-padded or NUL-filled as loaded).
struct MemberRecord {
  std::string Name = std::string(16, '\0');
  std::string TouchId = std::string(16, '\0');
  int16 SpareNumber = 0;
  int16 TurnLimit = 0;
  int16 TurnsUsed = 0;
  int16 PlayDays = 0;
  std::string ValidFrom = std::string(10, '\0');
  std::string ValidUntil = std::string(10, '\0');
  int16 Kind = 0;
  int16 HasReservation = 0;
  std::string ReservationDate = std::string(10, '\0');
  int16 ReservationSlot = 0;
  int16 ReservationCourt = 0;
  std::string SecretCode = std::string(5, '\0');
  int16 TouchRequired = 0;
  int16 FixedDay = 0;
  int16 FixedSlot = 0;
  std::string PlayDate = std::string(10, '\0');
  int16 PlaySlot = 0;
  int16 PlayState = 0;
  std::string SpareText = std::string(30, '\0');

  friend bool operator==(const MemberRecord&, const MemberRecord&) = default;
};

enum MemberKind : int16 {
  kFree = 0, kYouth = 1, kCoach = 2, kMember = 3, kDayMember = 4, kManager = 5, kEvent = 6
};

// Blank-padded or cut to width: how every text field is stored.
std::string FitText(const std::string& value, std::size_t width);
// Sets a field keeping its width.
inline void SetField(std::string& field, const std::string& value) { field = FitText(value, field.size()); }

void PackMemberRecord(const MemberRecord& m, unsigned char* out133);
MemberRecord UnpackMemberRecord(const unsigned char* in133);
// The record "&Wissen" leaves (FixedDay and FixedSlot kept).
void WipeMember(MemberRecord& m);
// Caption of a kind on the member screen ("Jeugd" .. "Event", 7+ "Manag.").
std::string KindCaption(int kind);

// Members 0..1001; any other index is refused.
class MemberTable {
 public:
  MemberRecord& operator[](int n) { return records_.at(n); }
  const MemberRecord& operator[](int n) const { return records_.at(n); }
  static bool Valid(int n) { return n >= 0 && n <= kSpareMember; }

 private:
  std::array<MemberRecord, kSpareMember + 1> records_{};
};

inline constexpr const char* kMemberFileName = "leden.dat";

// What the terminal says while the member file could not be read at start.
std::string MemberFileMessage(const std::string& problem);

// Local mode: reads records 1..1000 of the member file; missing records stay free.
void LoadMembers(CoreTerminal& t);
// Local mode: writes record n (1..1001), as part of the open change
// (SaveTransaction) or as a change of its own; client mode: StoreMember.
bool SaveMember(CoreTerminal& t, int n);
// Local mode: record n (1..1001) as the member file holds it, changes
// committed to its journal included; a record past its end is free. False
// (and the error) when it cannot be read.
bool StoredMember(CoreTerminal& t, int n, MemberRecord& m, std::string& error);

// For tools: reads a member file without a terminal. False on a read error.
bool ReadMemberFile(const std::string& path, MemberTable& members, std::string& error);
// Writes one record into a file of 133-byte records, keeping the others.
bool WriteMemberRecordToFile(const std::string& path, int n, const MemberRecord& m, std::string& error,
                             FileOps& files = PosixFiles());

}  // namespace quorim
