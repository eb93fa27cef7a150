/*
 * Builds each request as a letter followed by fields and closes it with WithCrc, which must come
 * last because the CRC covers everything before it. Fixed-width fields keep the lengths by which
 * the receiver cuts the stream. Storing a member is passed on to EncodeMemberMessage, which adds
 * its own CRC.
 */
#include "wire/request_texts.h"

#include "wire/crc.h"
#include "wire/hex_fields.h"
#include "wire/member_message.h"

namespace quorim {
namespace {

constexpr const char* kClientVersion = "0098";
constexpr std::size_t kDateWidth = 10;
constexpr std::size_t kEventMessageWidth = 30;

}  // namespace

std::string DateTimeRequestText(bool managementEnabled) {
  std::string out = "T";
  out += kClientVersion;
  out += managementEnabled ? '8' : '2';
  // 1 + 4 + 1 + 64 characters and the CRC make 74.
  out += std::string(64, ' ');
  return WithCrc(std::move(out));
}

std::string ReservationRequestText(const std::string& dayFirst, int16 member, int16 slot, int16 action,
                                   int16 court) {
  // Fitted, so a malformed date can never change the length the server cuts by.
  std::string out = "R" + FitText(dayFirst, kDateWidth);
  // The order of the list is the order on the wire; 1 + 10 + 4 * 4 + 4 = 31.
  for (int16 v : {member, slot, action, court}) out += HexField16(v, 4);
  return WithCrc(std::move(out));
}

std::string DayRequestText(const std::string& monthFirst) {
  return WithCrc("D" + FitText(monthFirst, kDateWidth));
}

std::string MemberLockRequestText(int16 member, bool lock) {
  // The member must not be negative: widened to 32 bits, -1 would take eight digits and break the
  // length of 9.
  return WithCrc((lock ? "K" : "U") + HexField32(member, 4));
}

std::string EventReportRequestText(int16 level, int16 number, const std::string& date,
                                   const std::string& time, const std::string& message,
                                   const std::string& extra) {
  // Date, time and extra go in as given, so the total length varies with them; only the message is
  // fitted.
  std::string out = "I" + HexField32(level, 4) + HexField32(number, 4) + date + time +
                    FitText(message, kEventMessageWidth) + extra;
  return WithCrc(std::move(out));
}

std::string StoreMemberRequestText(int16 member, const MemberRecord& record, bool inUse) {
  return EncodeMemberMessage('N', member, record, inUse);
}

std::string MemberRequestText(int16 member) { return WithCrc("L" + HexField32(member, 4)); }

std::string PlayChangeRequestText(const std::string& monthFirst, int16 slot, int16 court,
                                  const std::array<int16, 4>& players, int16 status) {
  std::string out = "P" + FitText(monthFirst, kDateWidth) + HexField16(slot, 4) + HexField16(court, 4);
  // Four players of 4 digits each bring the text to 35 characters; status and CRC complete the 43.
  for (int16 player : players) out += HexField16(player, 4);
  return WithCrc(out + HexField16(status, 4));
}

}  // namespace quorim
