#pragma once
// Hand-made member records and files for the backup and restore tests: the
// 133-byte layout written byte by byte, not through the packer under test.
#include <string>

#include "support/bytes.h"

namespace quorim::testing {

inline constexpr int kRecord = 133;

inline void PutText(std::string& record, int offset, int width, const std::string& text) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  record.replace(offset, width, field);
}

// Every byte of every record differs, so a record in the wrong place shows.
inline std::string PatternedMemberFile(int records) {
  std::string bytes(static_cast<std::size_t>(records) * kRecord, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>((i * 7 + i / kRecord) % 251);
  return bytes;
}

struct Booking {
  int kind = 3;
  int turnLimit = -1;
  int hasReservation = 1;
  std::string date;  // day-first, as stored
  int slot = 0;
  int court = 1;
};

inline std::string MemberWithBooking(const std::string& name, const Booking& b) {
  std::string r(kRecord, ' ');
  PutText(r, 0, 16, name);
  for (int offset : {32, 36, 38}) PutInt16(r, offset, 0);
  PutInt16(r, 34, b.turnLimit);
  PutText(r, 40, 10, "01-01-2013");
  PutText(r, 50, 10, "31-12-2013");
  PutInt16(r, 60, b.kind);
  PutInt16(r, 62, b.hasReservation);
  PutText(r, 64, 10, b.date);
  PutInt16(r, 74, b.slot);
  PutInt16(r, 76, b.court);
  for (int offset : {83, 85, 87, 99, 101}) PutInt16(r, offset, 0);
  return r;
}

}  // namespace quorim::testing
