/*
 * Checks what the touch code takes from touch.ini and which library it builds from it. Port
 * numbers start from defaults supplied by the caller and are replaced only by values the file
 * holds and that fit 16 bits. The sysfs folder has a built-in default, which an absent file or an
 * empty value leaves in place. The last test follows that folder through CreateTouchLibrary into
 * the finished library object.
 */
#include <gtest/gtest.h>

#include <string>

#include "case_names.h"
#include "support/test_terminal.h"
#include "touch/sysfs_touch_library.h"
#include "touch/touch_settings.h"
#include "touch/touch_setup.h"

namespace quorim::testing {
namespace {

struct PortCase {
  const char* name;
  const char* file;
  int16 number, type;
  friend void PrintTo(const PortCase& c, std::ostream* os) { *os << '"' << Printable(c.file) << '"'; }
};

class TouchPortSettingsTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(TouchPortSettingsTest, ValuesInTheFileReplaceTheDefaults) {
  TempDir dir;
  WriteFileBytes(dir.File("touch.ini"), GetParam().file);
  // The function changes these in place, so a key missing from the file shows up as the 1 set
  // here. With 70000, above the int16 limit of 32767, the 1 also stays, while -32768 just fits.
  int16 number = 1, type = 1;
  ReadTouchPortSettings(TouchSettingsPath(dir.path()), number, type);
  EXPECT_EQ(number, GetParam().number);
  EXPECT_EQ(type, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TouchPortSettingsTest,
    ::testing::Values(
        PortCase{"BothValues", "[TMEX]\r\nDefaultPortNum=2\r\nDefaultPortType=6\r\n", 2, 6},
        PortCase{"TypeOnly", "[TMEX]\nDefaultPortType=6\n", 1, 6},
        PortCase{"NumberOnly", "[TMEX]\nDefaultPortNum=3\n", 3, 1},
        PortCase{"NamesInAnyCaseAndBlanks", "[tmex]\ndefaultportnum = 12 \n", 12, 1},
        PortCase{"LeadingNumberOfTheValue", "[TMEX]\nDefaultPortNum=3abc\n", 3, 1},
        // present but not a number: its leading value 0
        PortCase{"NoNumberGivesZero", "[TMEX]\nDefaultPortNum=x\nDefaultPortType=\n", 0, 0},
        // too large for 16 bits: the default stays
        PortCase{"TooLargeKeepsTheDefault", "[TMEX]\nDefaultPortNum=70000\nDefaultPortType=-32768\n",
                 1, -32768},
        PortCase{"OtherSectionOnly", "[Other]\nDefaultPortNum=4\n", 1, 1},
        PortCase{"EmptyFile", "", 1, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TouchPortSettings, MissingFileKeepsTheDefaults) {
  TempDir dir;
  int16 number = 1, type = 1;
  // The folder itself does not exist here, not only the file.
  ReadTouchPortSettings(TouchSettingsPath(dir.path() + "nowhere/"), number, type);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(type, 1);
}

TEST(TouchSettingsPath, WithOrWithoutClosingSlash) {
  EXPECT_EQ(TouchSettingsPath("/data/"), "/data/touch.ini");
  EXPECT_EQ(TouchSettingsPath("/data"), "/data/touch.ini");
}

TEST(TouchSysfsRoot, KernelFolderUnlessTheFileNamesAnother) {
  TempDir dir;
  // Nothing has been written yet, so this is the case of the absent file; each later write
  // replaces the file for the next check.
  EXPECT_EQ(ReadTouchSysfsRoot(dir.File("touch.ini")), "/sys/bus/w1/devices");
  WriteFileBytes(dir.File("touch.ini"), "[TMEX]\nSysfsRoot=\n");
  EXPECT_EQ(ReadTouchSysfsRoot(dir.File("touch.ini")), "/sys/bus/w1/devices");
  WriteFileBytes(dir.File("touch.ini"), "[TMEX]\nSysfsRoot=/tmp/w1\n");
  EXPECT_EQ(ReadTouchSysfsRoot(dir.File("touch.ini")), "/tmp/w1");
}

TEST(CreateTouchLibrary, ReadsTheBusAtTheConfiguredRoot) {
  TempDir dir;
  auto kernel = CreateTouchLibrary(dir.path());
  // The factory returns the library through a pointer, and the cast gives access to Root(); it
  // yields null if another kind of library was made.
  auto* sysfs = dynamic_cast<SysfsTouchLibrary*>(kernel.get());
  ASSERT_NE(sysfs, nullptr);
  EXPECT_EQ(sysfs->Root(), "/sys/bus/w1/devices");

  // The root is written with a closing slash and expected back without it.
  WriteFileBytes(dir.File("touch.ini"), "[TMEX]\nSysfsRoot=" + dir.path() + "w1/\n");
  // The path of a TempDir ends in a slash. Cutting it off checks that touch.ini is still found
  // when the data folder comes without one.
  std::string noSlash = dir.path().substr(0, dir.path().size() - 1);
  auto fake = CreateTouchLibrary(noSlash);
  sysfs = dynamic_cast<SysfsTouchLibrary*>(fake.get());
  ASSERT_NE(sysfs, nullptr);
  EXPECT_EQ(sysfs->Root(), dir.path() + "w1");
}

}  // namespace
}  // namespace quorim::testing
