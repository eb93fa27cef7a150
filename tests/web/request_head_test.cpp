// The head of a request as the page reads it before Qt does: only a whole,
// well-formed GET without a body passes; what is too big, malformed, another
// method or asks for a body is refused with its status.
#include "web/request_head.h"

#include <gtest/gtest.h>

#include <string>

#include "support/row_names.h"

namespace quorim {
namespace {

// status is 0 unless the head is refused; a whole or incomplete head has no answer of its own yet.
struct HeadCase {
  const char* name;
  std::string bytes;
  RequestHead::State state;
  int status;
};

class RequestHeads : public ::testing::TestWithParam<HeadCase> {};

// State and status are checked together, so a refusal with the wrong status fails as surely as a
// head wrongly let through.
TEST_P(RequestHeads, AreReadAsTheyMust) {
  const HeadCase& c = GetParam();
  const RequestHead head = ReadRequestHead(c.bytes);
  EXPECT_EQ(head.state, c.state);
  EXPECT_EQ(head.status, c.status);
}

// Ends after a complete header line but without the blank line that closes a head. Rows can thus
// append headers to it, and one more CR LF makes it whole.
const std::string kGet = "GET /api/day/2013-04-10 HTTP/1.1\r\nHost: club\r\nAccept: */*\r\n";

// An endless head is refused once past the limit instead of staying incomplete, so it cannot grow
// without bound. A well-formed method other than GET gives 405, even with a body, but a lower-case
// one counts as malformed and gives 400. A Content-Length of 0 passes where 5 does not. The long
// target is one byte over, counting its slash. The control character's literal is split because b
// would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestHeads,
    ::testing::Values(
        HeadCase{"a whole get", kGet + "\r\n", RequestHead::Whole, 0},
        HeadCase{"a get with bare line feeds", "GET / HTTP/1.0\nHost: club\n\n", RequestHead::Whole, 0},
        HeadCase{"a get with an empty body", kGet + "Content-Length: 0\r\n\r\n", RequestHead::Whole, 0},
        HeadCase{"a head still arriving", kGet, RequestHead::Incomplete, 0},
        HeadCase{"nothing yet", "", RequestHead::Incomplete, 0},
        HeadCase{"eight kilobytes without an end", kGet + "X-Big: " + std::string(kMaxHeadBytes, 'a'),
                 RequestHead::Refused, 400},
        HeadCase{"a whole head past eight kilobytes",
                 kGet + "X-Big: " + std::string(kMaxHeadBytes, 'a') + "\r\n\r\n", RequestHead::Refused, 400},
        HeadCase{"a post", "POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nx=1", RequestHead::Refused, 405},
        HeadCase{"a head request", "HEAD / HTTP/1.1\r\n\r\n", RequestHead::Refused, 405},
        HeadCase{"a request line of two words", "GET /\r\n\r\n", RequestHead::Refused, 400},
        HeadCase{"another protocol", "GET / HTTP/2.0\r\n\r\n", RequestHead::Refused, 400},
        HeadCase{"a lower case method", "get / HTTP/1.1\r\n\r\n", RequestHead::Refused, 400},
        HeadCase{"a target that is no path", "GET http://club/ HTTP/1.1\r\n\r\n", RequestHead::Refused, 400},
        HeadCase{"a target past its limit", "GET /" + std::string(kMaxTargetBytes, 'a') + " HTTP/1.1\r\n\r\n",
                 RequestHead::Refused, 400},
        HeadCase{"a header without a colon", kGet + "Broken\r\n\r\n", RequestHead::Refused, 400},
        HeadCase{"a folded header", kGet + " continued\r\n\r\n", RequestHead::Refused, 400},
        HeadCase{"a header with a control character",
                 kGet + "X-A: a\x01"
                        "b\r\n\r\n",
                 RequestHead::Refused, 400},
        HeadCase{"a get with a body", kGet + "Content-Length: 5\r\n\r\nhello", RequestHead::Refused, 400},
        HeadCase{"a chunked get", kGet + "Transfer-Encoding: chunked\r\n\r\n", RequestHead::Refused, 400},
        HeadCase{"a websocket upgrade", kGet + "Connection: Upgrade\r\nUpgrade: websocket\r\n\r\n",
                 RequestHead::Refused, 400},
        HeadCase{"too many headers",
                 [] {
                   std::string head = kGet;
                   // kGet already brings two headers, Host and Accept, so adding kMaxHeaderLines
                   // more ends two above the limit.
                   for (int i = 0; i < kMaxHeaderLines; ++i) head += "X-" + std::to_string(i) + ": 1\r\n";
                   return head + "\r\n";
                 }(),
                 RequestHead::Refused, 400}),
    testing::NameOfRow());

// The query stays part of the target: the reader neither cuts off nor interprets what follows the
// question mark.
TEST(RequestHead, KeepsTheMethodAndTheTargetOfAWholeGet) {
  const RequestHead head = ReadRequestHead("GET /api/day/2013-04-10?x=1 HTTP/1.1\r\nHost: club\r\n\r\n");
  EXPECT_EQ(head.method, "GET");
  EXPECT_EQ(head.target, "/api/day/2013-04-10?x=1");
}

}  // namespace
}  // namespace quorim
