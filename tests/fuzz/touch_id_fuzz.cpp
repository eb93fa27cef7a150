// The text form of a touch identity. Input: any bytes, used as a typed text
// and as an identity. Properties: a typed text reads as its first twelve
// characters filled up with "0", where "0"-"9" and "A"-"F" are digits,
// ":"-"?" count as "A"-"F" and every other character as "0"; an identity shows
// as two upper-case digits per byte of its first six and reads back to them.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_support.h"
#include "touch/touch_reader.h"

namespace quorim::fuzz {
namespace {

// The digit a typed character stands for.
char Normal(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) return c;
  if (c >= ':' && c <= '?') return static_cast<char>('A' + (c - ':'));
  return '0';
}

bool UpperHex(const std::string& t) {
  return t.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

}  // namespace
}  // namespace quorim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim;
  using namespace quorim::fuzz;
  const std::string input(AsText(data, size));

  const std::string identity = TouchIdFromText(input);
  FUZZ_REQUIRE(identity.size() == 6);
  std::string want = input.substr(0, 12);
  for (char& c : want) c = Normal(c);
  want.resize(12, '0');
  FUZZ_REQUIRE(TouchIdText(identity) == want);
  if (input.size() >= 12 && UpperHex(input.substr(0, 12))) {
    FUZZ_REQUIRE(TouchIdText(identity) == input.substr(0, 12));
  }

  const std::string shown = TouchIdText(input);
  const std::size_t bytes = std::min<std::size_t>(input.size(), 6);
  FUZZ_REQUIRE(shown.size() == 2 * bytes && UpperHex(shown));
  std::string back = input.substr(0, 6);
  back.resize(6, '\0');
  FUZZ_REQUIRE(TouchIdFromText(shown) == back);
  return 0;
}
