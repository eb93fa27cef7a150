// The live page's reading of a request head, and its answer to the target of
// a head that passed. Input: the bytes a peer sends. Properties: a head is
// refused only with 400 or 405; one that passed is a GET of a path within its
// limit, all visible characters; a head still awaited has no end within the
// limit; the answer to any target is a whole response of 200, 400 or 404 (a
// stream only for the live path) whose Content-Length is its body.
#include <string>

#include "core/computer_clock.h"
#include "fuzz/fuzz_support.h"
#include "web/board_site.h"
#include "web/request_head.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim;
  const std::string_view bytes = fuzz::AsText(data, size);
  const RequestHead head = ReadRequestHead(bytes);
  const std::string_view looked = bytes.substr(0, kMaxHeadBytes);
  if (head.state == RequestHead::Refused) FUZZ_REQUIRE(head.status == 400 || head.status == 405);
  if (head.state == RequestHead::Incomplete) {
    FUZZ_REQUIRE(looked.size() < kMaxHeadBytes);
    FUZZ_REQUIRE(looked.find("\r\n\r\n") == std::string_view::npos &&
                 looked.find("\n\n") == std::string_view::npos);
  }
  if (head.state != RequestHead::Whole) return 0;
  FUZZ_REQUIRE(head.method == "GET");
  FUZZ_REQUIRE(!head.target.empty() && head.target[0] == '/' && head.target.size() <= kMaxTargetBytes);
  for (char c : head.target) FUZZ_REQUIRE(c > 0x20 && c < 0x7F);

  static const ManualClock clock({2013, 4, 10, 9, 5, 0});
  static const DayBoard day = [] {
    DayBoard d;
    for (auto& r : d.records) r = WeekSlotRecord::Free();
    d[20].Status[0] = 4;
    d[20].Players[0] = 4;
    return d;
  }();
  PageSources sources;
  sources.day = [](const std::string&, std::string&) { return &day; };
  sources.name = [](int) { return std::string("Marc Lid"); };
  sources.clock = &clock;
  BoardSite site(sources, true, LoopbackOnly());
  const std::string path = head.target.substr(0, head.target.find('?'));
  const WebReply reply = site.Answer(head.method, path);
  FUZZ_REQUIRE(reply.live == (path == "/api/live"));
  const std::size_t end = reply.bytes.find("\r\n\r\n");
  FUZZ_REQUIRE(end != std::string::npos);
  const std::string status = reply.bytes.substr(9, 3);
  FUZZ_REQUIRE(status == "200" || status == "400" || status == "404");
  if (!reply.live) {
    const std::string length = "Content-Length: " + std::to_string(reply.bytes.size() - end - 4) + "\r\n";
    FUZZ_REQUIRE(reply.bytes.find(length) < end);
  }
  return 0;
}
