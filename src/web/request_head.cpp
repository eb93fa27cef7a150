/*
 * Judges the first bytes of a connection as an HTTP request head. No state is kept between calls,
 * so ReadRequestHead can be called again with a longer prefix whenever more arrives. It looks for
 * the empty line, then checks the request line and each header in turn, and the first rule that
 * fails decides the status. The answer is Incomplete, Refused with 400 or 405, or Whole with the
 * method and target copied out.
 */
#include "web/request_head.h"

#include <algorithm>
#include <cctype>

namespace quorim {
namespace {

RequestHead Refuse(int status) {
  RequestHead head;
  head.state = RequestHead::Refused;
  head.status = status;
  return head;
}

bool IsTokenChar(char c) {
  // isalnum is undefined for a negative char, hence the cast.
  const auto u = static_cast<unsigned char>(c);
  if (std::isalnum(u)) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsVisible(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7F;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "GET /path HTTP/1.1": false when it is not of that form.
bool ReadRequestLine(std::string_view line, RequestHead& head) {
  // Exactly two spaces are allowed. In "GET /x HTTP/1.1" they are at 3 and 6, so the target is the
  // 2 characters from 4; a doubled space makes three and fails.
  const auto first = line.find(' ');
  const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) return false;
  const std::string_view method = line.substr(0, first);
  const std::string_view target = line.substr(first + 1, second - first - 1);
  const std::string_view version = line.substr(second + 1);
  if (method.empty() || method.size() > 16 ||
      !std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    return false;
  }
  if (target.empty() || target.front() != '/' || target.size() > kMaxTargetBytes ||
      !std::all_of(target.begin(), target.end(), IsVisible)) {
    return false;
  }
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
  // Written only after every check, so a false return leaves head untouched.
  head.method = method;
  head.target = target;
  return true;
}

// A header that is malformed, or asks for a body or another protocol, none
// of which a page that only shows needs.
bool HeaderRefused(std::string_view line) {
  const auto colon = line.find(':');
  // A continuation line that starts with a space fails here or in the name check, as a space is no
  // token character.
  if (colon == 0 || colon == std::string_view::npos) return true;
  const std::string_view name = line.substr(0, colon);
  if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return true;
  const std::string_view value = Trim(line.substr(colon + 1));
  // Tab is the one control character let through; bytes from 0x80 up pass as well.
  if (std::any_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t') || u == 0x7F;
      })) {
    return true;
  }
  // Compared as text: "0" passes, "00" is refused.
  if (EqualsNoCase(name, "Content-Length")) return value != "0";
  return EqualsNoCase(name, "Transfer-Encoding") || EqualsNoCase(name, "Upgrade") ||
         EqualsNoCase(name, "Expect");
}

}  // namespace

RequestHead ReadRequestHead(std::string_view received) {
  if (received.size() > kMaxHeadBytes) received = received.substr(0, kMaxHeadBytes);
  // The head ends at an empty line; bare line feeds are taken as CR LF.
  std::size_t end = received.find("\r\n\r\n");
  const std::size_t bare = received.find("\n\n");
  // The earlier end wins, so nothing after the first empty line is read as a header.
  if (bare != std::string_view::npos && (end == std::string_view::npos || bare < end)) end = bare;
  if (end == std::string_view::npos) {
    // At 8192 bytes without an end no further byte would be looked at, so waiting is pointless;
    // below that more may still come.
    return received.size() >= kMaxHeadBytes ? Refuse(400) : RequestHead{};
  }
  std::string_view rest = received.substr(0, end);
  // Cuts at the line feed and drops one CR before it. An empty line left inside the head, as from
  // "\n\r\n", has no colon and is refused as a header.
  auto nextLine = [&rest]() {
    const auto lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  };

  RequestHead head;
  if (!ReadRequestLine(nextLine(), head)) return Refuse(400);
  // Form is judged before method: "get" already failed with 400 for its lower case, while "POST"
  // gets here and gives 405.
  if (head.method != "GET") return Refuse(405);
  int lines = 0;
  while (!rest.empty()) {
    const std::string_view line = nextLine();
    // The count goes up first, so 64 header lines pass and the 65th is refused.
    if (++lines > kMaxHeaderLines || HeaderRefused(line)) return Refuse(400);
  }
  head.state = RequestHead::Whole;
  return head;
}

}  // namespace quorim
