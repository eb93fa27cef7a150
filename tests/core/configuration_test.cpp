/*
 * Checks how quorim.ini becomes a Settings object and goes back to disk, along with the parsing of
 * scale and port texts and the keyboard translation table. An ini test usually writes a file into
 * a temporary folder, calls ReadConfiguration on the fixture's Settings and compares fields.
 * Several tests read again into the same object, so a value left over from the previous file shows
 * up as a failure. The write tests compare the saved file byte by byte, line ends included.
 */
#include "core/configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/screen_scale.h"
#include "core/setting_list.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// gtest builds a new fixture for each test. SetUp must point DataDirectory at the folder before a
// read or write, and a second call of Ini replaces the whole file.
class Configuration : public ::testing::Test {
 protected:
  TempDir dir;
  Settings s;
  void SetUp() override { s.DataDirectory = dir.path(); }
  void Ini(const std::string& text) { WriteFileBytes(dir.File("quorim.ini"), text); }
};

TEST_F(Configuration, ReadsTheElevenKeys) {
  Ini("[Settings]\r\nKEYBOARD=KWIX\r\nHOST=club.example\r\nCLIENT=TRUE\r\n"
      "ENABLE_MANAGMENT=TRUE\r\nPORT=4000\r\nLOGLEVEL=6\r\nDISABLE_TOUCH=TRUE\r\n"
      "INTERNET=TRUE\r\n[Datum]\r\nSEIZOEN_BEGIN=1-4-2013\r\nSEIZOEN_EINDE=30-09-2013\r\n"
      "JAAR_EINDE=31-12-2013\r\n");
  ASSERT_TRUE(ReadConfiguration(s));
  EXPECT_EQ(s.KeyboardVariant, 1);
  EXPECT_EQ(s.ServerHost, "club.example");
  EXPECT_TRUE(s.ClientMode);
  EXPECT_TRUE(s.ManagementEnabled);
  EXPECT_EQ(s.ServerPort, "4000");
  EXPECT_EQ(s.LogLevel, 6);
  EXPECT_TRUE(s.TouchDisabled);
  EXPECT_TRUE(s.InternetEnabled);
  EXPECT_EQ(s.SeasonBeginDate, "1-4-2013");
  EXPECT_EQ(s.SeasonEndDate, "30-09-2013");
  EXPECT_EQ(s.YearEndDate, "31-12-2013");
  EXPECT_EQ(s.BackupDirectory, "/media/usb/");
}

TEST_F(Configuration, OnlyExactTrueAndKwixCount) {
  Ini("[Settings]\nKEYBOARD=kwix\nCLIENT=true\nENABLE_MANAGMENT=True\nDISABLE_TOUCH=TRUE \n"
      "INTERNET=YES\n");
  ASSERT_TRUE(ReadConfiguration(s));
  EXPECT_EQ(s.KeyboardVariant, 0);
  EXPECT_FALSE(s.ClientMode);
  EXPECT_FALSE(s.ManagementEnabled);
  EXPECT_TRUE(s.TouchDisabled);  // blanks around values are not part of them
  EXPECT_FALSE(s.InternetEnabled);
}

TEST_F(Configuration, MissingKeysTakeTheirDefaults) {
  // Set away from the defaults first, so the checks prove that the read itself resets keys the
  // file lacks.
  s.ClientMode = true;
  s.LogLevel = 4;
  s.ManagementEnabled = true;
  Ini("[Settings]\n");
  ASSERT_TRUE(ReadConfiguration(s));
  EXPECT_FALSE(s.ClientMode);
  EXPECT_FALSE(s.ManagementEnabled);
  EXPECT_EQ(s.LogLevel, 0);
  EXPECT_EQ(s.ServerPort, "");
  EXPECT_EQ(PortNumber(s.ServerPort), 0);
  EXPECT_EQ(s.SeasonBeginDate, "");
}

TEST_F(Configuration, TheLivePageKeysAreReadAsStoredAndShowNamesOnlyWithTrue) {
  Ini("[Settings]\r\nHTTP_PORT=8080\r\nHTTP_NAMES=TRUE\r\nHTTP_ALLOW=192.168.10.0/24, ::1\r\n");
  ASSERT_TRUE(ReadConfiguration(s));
  EXPECT_EQ(s.HttpPort, "8080");
  EXPECT_TRUE(s.HttpNames);
  EXPECT_EQ(s.HttpAllow, "192.168.10.0/24, ::1");
  Ini("[Settings]\r\nHTTP_NAMES=true\r\n");
  ASSERT_TRUE(ReadConfiguration(s));
  EXPECT_EQ(s.HttpPort, "");  // no page
  EXPECT_FALSE(s.HttpNames);
  EXPECT_EQ(s.HttpAllow, "");
}

TEST_F(Configuration, TheClubKeyIsReadAsStoredAndAShortOneIsTooShort) {
  struct Case {
    const char* name;
    const char* ini;
    const char* key;
    bool tooShort;
  };
  const Case cases[] = {
      {"no LINK_KEY is the plain link", "[Settings]\r\nPORT=4000\r\n", "", false},
      {"an empty LINK_KEY is the plain link", "[Settings]\r\nLINK_KEY=\r\n", "", false},
      {"sixteen characters are enough", "[Settings]\r\nLINK_KEY=0123456789abcdef\r\n", "0123456789abcdef",
       false},
      {"blanks and quotes around it are not part of it",
       "[Settings]\r\nLINK_KEY = \"k-_Zq0123456789ab\" \r\n", "k-_Zq0123456789ab", false},
      {"fifteen characters are too short", "[Settings]\r\nLINK_KEY=0123456789abcde\r\n", "0123456789abcde",
       true},
      {"a key in another section is not the setting", "[Datum]\r\nLINK_KEY=0123456789abcdef\r\n", "", false},
  };
  // The cases share s, so a key from one case must be gone after reading a file without it. An
  // empty key counts as no key, not as a short one; the limit lies between 15 and 16 characters.
  for (const Case& c : cases) {
    Ini(c.ini);
    ASSERT_TRUE(ReadConfiguration(s)) << c.name;
    EXPECT_EQ(s.LinkKey, c.key) << c.name;
    EXPECT_EQ(LinkKeyTooShort(s), c.tooShort) << c.name;
  }
}

// The sample quorim.ini is made from the settings list: every key read must
// stand there, and the sample must read as a file without any key.
TEST_F(Configuration, TheSampleHoldsEveryKeyReadEachAtItsDefault) {
  Ini("[Settings]\n");
  std::vector<SettingName> read;
  ASSERT_TRUE(ReadConfiguration(s, &read));
  std::vector<SettingName> listed;
  for (const SettingEntry& e : SettingList()) listed.emplace_back(e.section, e.key);
  // The order of reading does not matter, but duplicates do: a key noted twice and listed once
  // would make the vectors differ.
  std::sort(read.begin(), read.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(read, listed) << "a key read by ReadConfiguration is missing from SettingList(), or the reverse";

  const Settings defaults = s;
  Ini(SampleIniText());
  Settings fromSample;
  fromSample.DataDirectory = dir.path();
  ASSERT_TRUE(ReadConfiguration(fromSample));
  EXPECT_TRUE(fromSample == defaults);
  const std::string sample = SampleIniText();
  for (const char* line : {"\n[Settings]\n", "\nLINK_KEY=\n", "\nALLOW=\n", "\nSCALE=1\n", "\n[Datum]\n"})
    EXPECT_NE(sample.find(line), std::string::npos) << line;
  EXPECT_LT(sample.find("ALLOW="), sample.find("[Datum]"));
}

TEST(ScreenScale, ScaleTexts) {
  struct Case {
    const char* text;
    bool ok, automatic;
    double factor;
  };
  // Empty text means factor 1. The lower bound lies above 0.2 and no higher than 0.25. A decimal
  // comma, a trailing letter, a minus sign and nan are refused, and refused text must leave factor
  // 1, not automatic, with an error text.
  const Case cases[] = {{"1", true, false, 1},       {"", true, false, 1},     {"2", true, false, 2},
                        {"1.5", true, false, 1.5},   {"AUTO", true, true, 1},  {"auto", true, true, 1},
                        {"0.25", true, false, 0.25}, {"0.2", false, false, 1}, {"17", false, false, 1},
                        {"1,5", false, false, 1},    {"2x", false, false, 1},  {"-2", false, false, 1},
                        {"nan", false, false, 1}};
  for (const Case& c : cases) {
    ScaleChoice choice;
    std::string error;
    EXPECT_EQ(ParseScale(c.text, choice, error), c.ok) << c.text;
    EXPECT_EQ(choice.automatic, c.automatic) << c.text;
    EXPECT_DOUBLE_EQ(choice.factor, c.factor) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
}

// The numbers follow from a base picture of 640 by 480. For 1920 by 1080 the two ways give
// 1920/640 = 3 and 1080/480 = 2.25, and the smaller one still fits. For 1024 by 1280 the width
// decides, 1.6 against about 2.67. A size of zero gives 1, not 0.
TEST(ScreenScale, FillingTakesTheSmallerWay) {
  EXPECT_DOUBLE_EQ(FillingScale(1280, 960), 2.0);
  EXPECT_DOUBLE_EQ(FillingScale(1920, 1080), 2.25);  // letter-boxed left and right
  EXPECT_DOUBLE_EQ(FillingScale(1024, 1280), 1.6);   // and above and below
  EXPECT_DOUBLE_EQ(FillingScale(0, 0), 1.0);
}

// The keys that decide who gets in, written where they are never read, are
// named; one in [Settings] is not, whatever its case.
TEST_F(Configuration, LinkKeyOrAllowOutsideSettingsIsNamedInAWarning) {
  // Both [Settings] blocks are read: ALLOW comes from the lower-case one and LINK_KEY from the
  // later one. The LINK_KEY above the first section and the ALLOW under [Datum] must not replace
  // them.
  Ini("LINK_KEY=0123456789abcdef\r\n[settings]\r\nallow=10.0.0.1\r\n[Datum]\r\nALLOW=10.0.0.2\r\n"
      "SEIZOEN_BEGIN=1-4-2013\r\n[Settings]\r\nLINK_KEY=fedcba9876543210\r\n");
  ASSERT_TRUE(ReadConfiguration(s));
  EXPECT_EQ(s.LinkKey, "fedcba9876543210");
  EXPECT_EQ(s.AllowList, "10.0.0.1");
  EXPECT_EQ(s.ConfigurationWarnings,
            (std::vector<std::string>{
                "LINK_KEY staat in quorim.ini voor de eerste sectie en wordt niet gelezen: zet het onder "
                "[Settings]",
                "ALLOW staat in quorim.ini onder [Datum] en wordt niet gelezen: zet het onder [Settings]"}));
  Ini("[Settings]\r\nLINK_KEY=0123456789abcdef\r\nALLOW=10.0.0.1\r\n");
  ASSERT_TRUE(ReadConfiguration(s));
  EXPECT_TRUE(s.ConfigurationWarnings.empty());
}

TEST_F(Configuration, MissingFileReadsNothing) {
  // A missing file differs from one without keys: LogLevel stays at 4 here, where a file with an
  // empty [Settings] section would set it to 0.
  s.LogLevel = 4;
  EXPECT_FALSE(ReadConfiguration(s));
  EXPECT_EQ(s.LogLevel, 4);
}

TEST_F(Configuration, LogLevelIsHeldWithinSixteenBits) {
  struct Case {
    const char* text;
    int want;
  };
  // The number at the start counts and the rest is ignored, so 9x gives 9 and abc gives 0. Halves
  // go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Values out of range stop at the
  // nearest limit, even with more digits than a 64-bit integer can hold.
  const Case cases[] = {
      {"7", 7},          {"", 0},    {"abc", 0},       {"9x", 9},        {"2.5", 2},
      {"3.5", 4},        {"-1", -1}, {"32767", 32767}, {"32768", 32767}, {"99999999999999999999", 32767},
      {"-40000", -32768}};
  for (const auto& c : cases) {
    Ini(std::string("[Settings]\nLOGLEVEL=") + c.text + "\n");
    ASSERT_TRUE(ReadConfiguration(s));
    EXPECT_EQ(s.LogLevel, c.want) << c.text;
  }
}

TEST(PortNumber, OnlyTcpPortsCount) {
  struct Case {
    const char* text;
    int want;
  };
  // Unlike LOGLEVEL, a port out of range becomes 0 and is not held at the limit: 65535 stays,
  // 65536 gives 0. Leading blanks and trailing letters are tolerated, and 1.5 rounds to 2.
  const Case cases[] = {{"4000", 4000},     {"", 0},      {"abc", 0}, {"8080abc", 8080},
                        {"65535", 65535},   {"65536", 0}, {"0", 0},   {"-5", 0},
                        {"99999999999", 0}, {" 23", 23},  {"1.5", 2}};
  for (const auto& c : cases) EXPECT_EQ(PortNumber(c.text), c.want) << c.text;
}

TEST_F(Configuration, BackupFolderGetsItsSlash) {
  struct Case {
    const char* line;
    const char* want;
  };
  const Case cases[] = {{"BACKUP_DIR=/mnt/stick", "/mnt/stick/"},
                        {"BACKUP_DIR=/mnt/stick/", "/mnt/stick/"},
                        {"BACKUP_DIR=", "/media/usb/"},
                        {"OTHER=1", "/media/usb/"}};
  for (const auto& c : cases) {
    Ini(std::string("[Settings]\n") + c.line + "\n");
    ASSERT_TRUE(ReadConfiguration(s));
    EXPECT_EQ(s.BackupDirectory, c.want) << c.line;
  }
}

TEST_F(Configuration, WriteTouchesOnlyTheSevenChangeableKeys) {
  Ini("; club terminal\r\n"
      "[Settings]\r\n"
      "HOST=10.0.0.2\r\n"
      "CLIENT=true\r\n"
      "PORT=4000\r\n"
      "KEYBOARD=BE\r\n"
      "BACKUP_DIR=/mnt/usb\r\n"
      "\r\n"
      "[Datum]\r\n"
      "JAAR_EINDE=31-12-2012\r\n");
  // CLIENT=true reads as false and /mnt/usb gets a slash in memory. The expected bytes keep both
  // lines as they were, so a save must not write these fields back.
  ASSERT_TRUE(ReadConfiguration(s));
  s.KeyboardVariant = 1;
  s.LogLevel = 7;
  s.TouchDisabled = true;
  s.InternetEnabled = false;
  s.SeasonBeginDate = "1-4-2005";
  s.SeasonEndDate = "30-09-2013";
  s.YearEndDate = "31-12-2013";
  s.ClientMode = true;  // never written
  s.ServerHost = "changed";
  s.ManagementEnabled = true;
  ASSERT_TRUE(WriteConfiguration(s));
  // Keys already present change in place; missing ones go at the end of their section, before the
  // blank line that ends it. That is why JAAR_EINDE stands first under [Datum] here and last in a
  // newly made file.
  EXPECT_EQ(ReadFileBytes(dir.File("quorim.ini")),
            "; club terminal\r\n"
            "[Settings]\r\n"
            "HOST=10.0.0.2\r\n"
            "CLIENT=true\r\n"
            "PORT=4000\r\n"
            "KEYBOARD=KWIX\r\n"
            "BACKUP_DIR=/mnt/usb\r\n"
            "LOGLEVEL=7\r\n"
            "DISABLE_TOUCH=TRUE\r\n"
            "INTERNET=FALSE\r\n"
            "\r\n"
            "[Datum]\r\n"
            "JAAR_EINDE=31-12-2013\r\n"
            "SEIZOEN_BEGIN=1-4-2005\r\n"
            "SEIZOEN_EINDE=30-09-2013\r\n");
}

TEST_F(Configuration, WriteOnAnEmptyFileAddsNoReadOnlyKey) {
  Ini("");
  s.LogLevel = -3;
  ASSERT_TRUE(WriteConfiguration(s));
  EXPECT_EQ(ReadFileBytes(dir.File("quorim.ini")),
            "[Settings]\r\nKEYBOARD=BE\r\nLOGLEVEL=-3\r\nDISABLE_TOUCH=FALSE\r\nINTERNET=FALSE\r\n"
            "\r\n[Datum]\r\nSEIZOEN_BEGIN=\r\nSEIZOEN_EINDE=\r\nJAAR_EINDE=\r\n");
  Settings back;
  back.DataDirectory = dir.path();
  ASSERT_TRUE(ReadConfiguration(back));
  EXPECT_EQ(back.LogLevel, -3);
}

TEST_F(Configuration, WriteIntoAMissingFolderFails) {
  s.DataDirectory = dir.File("gone/");
  EXPECT_FALSE(WriteConfiguration(s));
}

TEST(KeyTranslation, AlternativeKeyboard) {
  Settings s;
  BuildKeyTranslation(s);
  // The table is indexed by character code and holds the code that takes its place. The rows 7 8 9
  // and 1 2 3 trade places, as 7 to 1 and 2 to 8 show.
  const auto& k = s.KeyTranslation;
  EXPECT_EQ(k['7'], '1');
  EXPECT_EQ(k['1'], '7');
  EXPECT_EQ(k['2'], '8');
  EXPECT_EQ(k['9'], '3');
  EXPECT_EQ(k['&'], 0);
  EXPECT_EQ(k['$'], 13);
  EXPECT_EQ(k['*'], 13);
  // Codes above 127 are written as numbers, because a char literal for them can be negative where
  // char is signed and would index outside the table.
  EXPECT_EQ(k[231], 13);
  EXPECT_EQ(k['%'], '@');
  EXPECT_EQ(k[224], '@');
  EXPECT_EQ(k['('], '-');
  EXPECT_EQ(k['_'], '-');
  EXPECT_EQ(k['+'], '5');
  EXPECT_EQ(k['='], '5');
  EXPECT_EQ(k['/'], ':');
  EXPECT_EQ(k[';'], '.');
  EXPECT_EQ(k['?'], ',');
  EXPECT_EQ(k[178], '0');
  EXPECT_EQ(k[179], '0');
  for (int c : {33, 34, 38, 41, 163, 167, 176, 181, 232, 233}) EXPECT_EQ(k[c], 0) << c;
  // The element type is spelled out because the list mixes char and int, and a plain braced list
  // needs one common type.
  for (int c : std::initializer_list<int>{'0', '4', '5', '6', ',', '.', ':', '-', 8, 13, 'A', 'z', 255, 0})
    EXPECT_EQ(k[c], c) << c;
}

}  // namespace
}  // namespace quorim
