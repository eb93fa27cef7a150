// The club key's text form and fresh keys from the kernel.
#include "tools/link_key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/base64.h"

namespace quorim {
namespace {

// The flag picks the form expected below: minus and underscore as the last two letters, and no
// equals signs at the end.
std::string Encode(const std::string& bytes) { return Base64(bytes, true); }

TEST(LinkKey, Base64UrlWithoutPaddingAsRfc4648Gives) {
  struct Case {
    const char* name;
    // A std::string, because a C string would end at the first byte of the row of zeros.
    std::string bytes;
    const char* text;
  };
  const Case cases[] = {
      {"nothing gives nothing", "", ""},
      {"one byte gives two characters", "f", "Zg"},
      {"two bytes give three", "fo", "Zm8"},
      {"three bytes give four", "foo", "Zm9v"},
      {"six bytes give eight", "foobar", "Zm9vYmFy"},
      {"the two last letters are minus and underscore", std::string("\xfb\xff\xbf", 3), "-_-_"},
      {"zero bytes are the letter A", std::string("\0\0\0", 3), "AAAA"},
  };
  // The bytes FB FF BF cut into groups of six bits are 62, 63, 62, 63, which gives "-_-_".
  for (const Case& c : cases) EXPECT_EQ(Encode(c.bytes), c.text) << c.name;
}

TEST(LinkKey, FreshKeysAreThirtyTwoCharactersLongEnoughAndNeverRepeat) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string key, error;
    ASSERT_TRUE(MakeLinkKey(key, error)) << error;
    // At six bits a character, 32 characters carry 24 bytes.
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    seen.insert(key);
  }
  // A repeated key would be stored once and leave the set below 50.
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
}  // namespace quorim
