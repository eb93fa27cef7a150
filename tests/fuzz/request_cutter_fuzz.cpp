// The serving side's request cutter and request readers. Input: arrivals cut
// at every 0xFF byte. Properties: the buffer stays within its limit; every
// request cut out starts with a request letter, ends in a right CRC and has
// its letter's length ("T" and "I" at least their shortest); the requests
// stand in what arrived in their order, each whole, and what stays in the
// buffer is the end of it (bytes of requests cut short or damaged are
// dropped, never made up or moved); the readers take only members 1..1000,
// real dates, slots 0..47 and courts 0..3.
#include <string>

#include "core/calendar.h"
#include "fuzz/fuzz_support.h"
#include "wire/crc.h"
#include "wire/request_cutter.h"
#include "wire/served_requests.h"

namespace {

std::size_t FixedLength(char letter) {
  switch (letter) {
    case 'L':
    case 'K':
    case 'U':
      return 9;
    case 'D':
      return 15;
    case 'R':
      return 31;
    case 'P':
      return 43;
    case 'N':
      return 168;
    default:
      return 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim;
  std::string_view rest = fuzz::AsText(data, size);
  std::string buffer;
  while (true) {
    const std::size_t cut = rest.find('\xFF');
    const std::string_view arrival = rest.substr(0, cut);
    const std::string before = buffer;
    const std::vector<std::string> requests = CutRequests(buffer, arrival);
    FUZZ_REQUIRE(buffer.size() <= kConnectionBufferLimit);
    for (const std::string& r : requests) {
      FUZZ_REQUIRE(!r.empty() && std::string("LKUDRPNTI").find(r[0]) != std::string::npos);
      FUZZ_REQUIRE(r.size() >= 5 && r.substr(r.size() - 4) == CrcText(r, static_cast<int16>(r.size() - 4)));
      const std::size_t fixed = FixedLength(r[0]);
      if (fixed) FUZZ_REQUIRE(r.size() == fixed);
      if (r[0] == 'I') FUZZ_REQUIRE(r.size() >= 43);
      if (auto n = RequestedMember(r)) FUZZ_REQUIRE(*n >= 1 && *n <= 1000);
      if (auto d = RequestedDay(r)) FUZZ_REQUIRE(IsRealMonthFirstDate(*d));
      if (auto b = DecodeReservationRequest(r)) {
        FUZZ_REQUIRE(b->Member >= 1 && b->Member <= 1000 && b->Slot >= 0 && b->Slot <= 47);
        FUZZ_REQUIRE(b->Court >= 0 && b->Court <= 3 && IsRealMonthFirstDate(SwapDayMonth(b->DayFirst)));
      }
      if (auto p = DecodePlayChangeRequest(r)) {
        FUZZ_REQUIRE(IsRealMonthFirstDate(p->MonthFirst) && p->Slot >= 0 && p->Slot <= 47);
        for (int16 player : p->Players) FUZZ_REQUIRE(player >= 0 && player <= 1000);
      }
      DecodeEventReportRequest(r);
      DecodeDateTimeRequest(r);
    }
    // Nothing is made up or moved: the requests are pieces of what was
    // waiting and what arrived, in order, and the rest is its end.
    const std::string whole = before + std::string(arrival);
    std::size_t at = 0;
    for (const std::string& r : requests) {
      const std::size_t found = whole.find(r, at);
      FUZZ_REQUIRE(found != std::string::npos);
      at = found + r.size();
    }
    FUZZ_REQUIRE(buffer.size() <= whole.size() - at);
    FUZZ_REQUIRE(whole.compare(whole.size() - buffer.size(), buffer.size(), buffer) == 0);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return 0;
}
