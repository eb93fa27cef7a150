/*
 * Checks reading and writing of settings in an INI file, using real files in a temporary folder. A
 * test lays down exact bytes, calls ReadIniValue, IniValues or WriteIniValue, and then compares
 * the answer, the bytes on disk or the file's mode. The reading tests fix how names match, which
 * of several equal keys counts and where values are cut. The writing tests spell out the line
 * endings, because a write has to leave the bytes it does not replace as they were.
 */
#include "core/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

class IniFile : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::string path = dir.File("quorim.ini");
  // The fallback is a text that the files here never hold, so a missing key can be told from a key
  // with an empty value.
  std::string Read(const char* section, const char* key, const char* fallback = "<none>") {
    return ReadIniValue(path, section, key, fallback);
  }
};

TEST_F(IniFile, NamesMatchWithoutCaseAndBlanks) {
  // The blanks around names, values and the section name are there to be dropped, and so is the
  // text after the closing bracket of "[ datum ]".
  WriteFileBytes(path,
                 "; comment line\r\n"
                 "top=outside\r\n"
                 "[Settings]\r\n"
                 "CLIENT=TRUE\r\n"
                 "  loglevel  =   7  \r\n"
                 "Host=\r\n"
                 "\tPORT\t=\t4000\t\r\n"
                 ";KEYBOARD=KWIX\r\n"
                 "no equals sign here\r\n"
                 "  [ datum ]  trailing\r\n"
                 "SEIZOEN_BEGIN=01-04-2013\r\n"
                 "[Other]\r\n"
                 "CLIENT=other\r\n");
  EXPECT_EQ(Read("Settings", "CLIENT"), "TRUE");
  EXPECT_EQ(Read("SETTINGS", "client"), "TRUE");
  EXPECT_EQ(Read("Settings", "LOGLEVEL"), "7");
  EXPECT_EQ(Read("Settings", "HOST"), "");  // present and empty: not the default
  EXPECT_EQ(Read("Settings", "PORT"), "4000");
  // The only KEYBOARD line starts with a semicolon, so it is a comment and the key counts as
  // missing.
  EXPECT_EQ(Read("Settings", "KEYBOARD"), "<none>");
  EXPECT_EQ(Read("Settings", "no equals sign here"), "<none>");
  EXPECT_EQ(Read("Datum", "seizoen_begin"), "01-04-2013");
  EXPECT_EQ(Read("Other", "CLIENT"), "other");
  // The key stands above the first section header, so it does not belong to the section that
  // follows it.
  EXPECT_EQ(Read("Settings", "top"), "<none>");
  EXPECT_EQ(Read("Missing", "CLIENT"), "<none>");
}

TEST_F(IniFile, FirstOccurrenceWinsAndQuotesAreDropped) {
  // Only a matching pair of quotes is taken off. The blank inside "quoted value " survives because
  // it stands within the pair, while the single quote mark of odd has no partner and stays part of
  // the value.
  WriteFileBytes(path, "[s]\nk=first\nk=second\nq=\"quoted value \"\nh='x'\nodd=\"x\n");
  EXPECT_EQ(Read("s", "k"), "first");
  EXPECT_EQ(Read("s", "q"), "quoted value ");
  EXPECT_EQ(Read("s", "h"), "x");
  EXPECT_EQ(Read("s", "odd"), "\"x");
}

TEST_F(IniFile, ValueWrittenAsTwoQuotesReadsAsEmptyNotAsTheDefault) {
  ASSERT_TRUE(WriteIniValue(path, "Settings", "HOST", "\"\""));
  // The quotes go into the file as given; it is the read that drops them. A file made by the write
  // gets CR LF line endings.
  EXPECT_EQ(ReadFileBytes(path), "[Settings]\r\nHOST=\"\"\r\n");
  EXPECT_EQ(Read("Settings", "HOST"), "");
  WriteFileBytes(path, "[s]\nsingle=''\nspaced=  \"\"  \n");
  EXPECT_EQ(Read("s", "single"), "");
  EXPECT_EQ(Read("s", "spaced"), "");
}

TEST_F(IniFile, OneReadingAnswersEveryKeyAsASingleReadDoes) {
  // Section A comes twice, the second time as [a], and k stands in both. The line y=5 ends in a
  // bare CR, and z is longer than a value may be.
  WriteFileBytes(path,
                 "k=before any section\r\n[A]\r\nk=1\r\n x = \"two\" \r\n[b]\r\nk=3\r\n[a]\r\nk=4\r\ny=5\r"
                 "[B]\nz=" +
                     std::string(300, 'z') + "\n");
  IniValues ini;
  ASSERT_TRUE(ini.Load(path));
  const char* const keys[][2] = {{"A", "k"}, {"a", "X"}, {"A", "y"}, {"B", "k"},
                                 {"b", "z"}, {"A", "z"}, {"C", "k"}, {"", "k"}};
  // Both ways of reading must agree for repeated sections, a cut value, a key of another section,
  // an unknown section and an empty section name.
  for (const auto& [section, key] : keys)
    EXPECT_EQ(ini.Value(section, key, "<none>"), Read(section, key)) << section << "/" << key;
  // What was read stays what the reading found.
  WriteFileBytes(path, "[A]\r\nk=changed\r\n");
  EXPECT_EQ(ini.Value("A", "k", "<none>"), "1");
  // The key y stands only under the later [a], so a repeated section adds its keys to the first
  // one, while k keeps the value 1 found first.
  EXPECT_EQ(ini.Value("A", "y", "<none>"), "5");
}

TEST_F(IniFile, OneReadingOfAMissingFileHasOnlyDefaults) {
  IniValues ini;
  // A missing file is no failure: Load succeeds and each lookup falls back to its default.
  EXPECT_TRUE(ini.Load(dir.File("missing.ini")));
  EXPECT_EQ(ini.Value("Settings", "CLIENT", "FALSE"), "FALSE");
  // The limit of 255 characters holds for the default as well as for values from the file.
  EXPECT_EQ(ini.Value("Settings", "CLIENT", std::string(300, 'd')), std::string(255, 'd'));
  EXPECT_FALSE(ini.Load(dir.path()));  // a folder cannot be read
}

TEST_F(IniFile, ValuesAreCutAt255) {
  std::string longValue(300, 'a');
  // Index 254 is the 255th character and the last one kept; the c at index 255 is the first one
  // dropped. A cut that is one off would end in a or c.
  longValue[254] = 'b';
  longValue[255] = 'c';
  WriteFileBytes(path, "[s]\nk=" + longValue + "\n");
  std::string v = Read("s", "k");
  EXPECT_EQ(v.size(), 255u);
  EXPECT_EQ(v.back(), 'b');
  EXPECT_EQ(ReadIniValue(path, "s", "none", std::string(300, 'd')).size(), 255u);
}

TEST_F(IniFile, MissingFileGivesTheDefault) {
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(Read("s", "k", "FALSE"), "FALSE");
  // The folder is made under the very name of the INI file, so the name exists but is not a
  // regular file.
  mkdir(path.c_str(), 0755);
  EXPECT_FALSE(FileExists(path));  // a folder is not the file
  WriteFileBytes(dir.File("other.ini"), "");
  EXPECT_TRUE(FileExists(dir.File("other.ini")));
}

TEST_F(IniFile, WriteReplacesOneValueAndKeepsEveryOtherByte) {
  const std::string before =
      "; Quorim terminal\r\n"
      "[Settings]\r\n"
      "KEYBOARD = BE\r\n"
      "LogLevel=3   ; old\r\n"
      "\r\n"
      "[Datum]\r\n"
      "SEIZOEN_BEGIN=01-04-2013\r\n";
  WriteFileBytes(path, before);
  // The section and key are given in another case than the file has them. The line keeps its own
  // spelling, LogLevel, and everything after the equals sign is replaced, the old remark included.
  ASSERT_TRUE(WriteIniValue(path, "settings", "LOGLEVEL", "9"));
  EXPECT_EQ(ReadFileBytes(path),
            "; Quorim terminal\r\n"
            "[Settings]\r\n"
            "KEYBOARD = BE\r\n"
            "LogLevel=9\r\n"
            "\r\n"
            "[Datum]\r\n"
            "SEIZOEN_BEGIN=01-04-2013\r\n");
  ASSERT_TRUE(WriteIniValue(path, "Settings", "KEYBOARD", "KWIX"));
  EXPECT_EQ(Read("Settings", "KEYBOARD"), "KWIX");
  // The blank before the equals sign belongs to the part that is kept; the one after it goes with
  // the old value.
  EXPECT_NE(ReadFileBytes(path).find("KEYBOARD =KWIX\r\n"), std::string::npos);
}

TEST_F(IniFile, WriteAddsKeyToItsSectionBeforeTheBlankLines) {
  WriteFileBytes(path, "[Settings]\nCLIENT=FALSE\n\n[Datum]\nJAAR_EINDE=31-12-2013\n");
  ASSERT_TRUE(WriteIniValue(path, "Settings", "INTERNET", "TRUE"));
  // The new line goes directly after the last key, so the blank line still parts the two sections,
  // and it ends in LF like the lines around it.
  EXPECT_EQ(ReadFileBytes(path),
            "[Settings]\nCLIENT=FALSE\nINTERNET=TRUE\n\n[Datum]\nJAAR_EINDE=31-12-2013\n");
}

TEST_F(IniFile, WriteAddsSectionAtTheEnd) {
  WriteFileBytes(path, "[Settings]\r\nCLIENT=FALSE");  // no line ending at the end
  ASSERT_TRUE(WriteIniValue(path, "Datum", "SEIZOEN_EINDE", "30-09-2013"));
  // The unfinished last line is closed first. Without that the new header would become part of the
  // value of CLIENT.
  EXPECT_EQ(ReadFileBytes(path),
            "[Settings]\r\nCLIENT=FALSE\r\n\r\n[Datum]\r\nSEIZOEN_EINDE=30-09-2013\r\n");
  ASSERT_TRUE(WriteIniValue(path, "Datum", "JAAR_EINDE", "31-12-2013"));
  EXPECT_EQ(Read("Datum", "JAAR_EINDE"), "31-12-2013");
  EXPECT_EQ(Read("Datum", "SEIZOEN_EINDE"), "30-09-2013");
}

// A bare CR ends a line as CR LF and LF do, and stays as it was.
TEST_F(IniFile, WriteKeepsLinesEndingInABareCr) {
  struct Case {
    const char* name;
    const char* before;
    const char* key;
    const char* after;
  };
  // In the first case the old line keeps its bare CR and only the added line ends in CR LF. In the
  // third the CR after the replaced value must survive, or CLIENT would run into INTERNET.
  const Case cases[] = {
      {"a key added after a last line ending in a bare CR", "[Settings]\r\nCLIENT=FALSE\r", "INTERNET",
       "[Settings]\r\nCLIENT=FALSE\rINTERNET=TRUE\r\n"},
      {"a key replaced after a line ending in a bare CR", "[Settings]\r\nCLIENT=FALSE\rINTERNET=FALSE\r\n",
       "INTERNET", "[Settings]\r\nCLIENT=FALSE\rINTERNET=TRUE\r\n"},
      {"a key replaced before a bare CR", "[Settings]\nINTERNET=FALSE\rCLIENT=FALSE\r", "INTERNET",
       "[Settings]\nINTERNET=TRUE\rCLIENT=FALSE\r"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(path, c.before);
    ASSERT_TRUE(WriteIniValue(path, "Settings", c.key, "TRUE")) << c.name;
    EXPECT_EQ(ReadFileBytes(path), c.after) << c.name;
    EXPECT_EQ(Read("Settings", "CLIENT"), "FALSE") << c.name;
    EXPECT_EQ(Read("Settings", "INTERNET"), "TRUE") << c.name;
  }
}

TEST_F(IniFile, AddingAfterALastLineThatEndsInACarriageReturnKeepsItsValue) {
  WriteFileBytes(path, "[s]\nk=v\r");  // no line feed at the end
  const std::string before = Read("s", "k");
  ASSERT_TRUE(WriteIniValue(path, "t", "n", "1"));
  EXPECT_EQ(Read("s", "k"), before);
  EXPECT_EQ(Read("t", "n"), "1");
  // A search backwards from position 0 can match only at the start, so this checks that the old
  // bytes still open the file.
  EXPECT_EQ(ReadFileBytes(path).rfind("[s]\nk=v\r", 0), 0u);
}

TEST_F(IniFile, WriteCreatesAMissingFile) {
  ASSERT_TRUE(WriteIniValue(path, "Settings", "KEYBOARD", "BE"));
  EXPECT_EQ(ReadFileBytes(path), "[Settings]\r\nKEYBOARD=BE\r\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask leaves the permission bits and drops the file type that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(IniFile, WriteLeavesNoTemporaryFilesAndKeepsThePermissions) {
  WriteFileBytes(path, "[s]\nk=1\n");
  chmod(path.c_str(), 0600);
  ASSERT_TRUE(WriteIniValue(path, "s", "k", "2"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  // The INI file itself is the one entry; a temporary file left behind by the write would make it
  // two.
  EXPECT_EQ(entries, 1);
}

// A write by the settings dialog (KEYBOARD) into files with and without the
// club key: the file's mode before, and after.
TEST_F(IniFile, AFileHoldingTheClubKeyIsWrittenForItsOwnerOnly) {
  struct Case {
    const char* name;
    const char* before;
    unsigned modeBefore;
    unsigned modeAfter;
  };
  const Case cases[] = {
      {"a readable file with the key becomes owner-only", "[Settings]\r\nLINK_KEY=0123456789abcdef\r\n", 0644,
       0600},
      {"a group-readable file with the key becomes owner-only", "[Settings]\r\nLINK_KEY=0123456789abcdef\r\n",
       0640, 0600},
      {"a key written in any case and quoted still counts",
       "[settings]\r\n link_key = \"0123456789abcdef\"\r\n", 0644, 0600},
      {"a file without the key keeps its mode", "[Settings]\r\nHOST=club\r\n", 0640, 0640},
      {"an empty key is no secret: the mode stays", "[Settings]\r\nLINK_KEY=\r\n", 0644, 0644},
  };
  for (const Case& c : cases) {
    WriteFileBytes(path, c.before);
    // The cases share one path, so the mode is set anew and does not carry over from the case
    // before.
    ASSERT_EQ(chmod(path.c_str(), c.modeBefore), 0) << c.name;
    ASSERT_TRUE(WriteIniValue(path, "Settings", "KEYBOARD", "BE")) << c.name;
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0) << c.name;
    EXPECT_EQ(st.st_mode & 0777, c.modeAfter) << c.name;
    // Settings is the last section in these files, so the KEYBOARD line lands behind the old text,
    // which must remain as an unchanged beginning.
    EXPECT_EQ(ReadFileBytes(path).rfind(c.before, 0), 0u) << c.name << ": every other byte stays";
  }
}

TEST_F(IniFile, LineBreaksInAValueCannotAddLines) {
  WriteFileBytes(path, "[Settings]\nCLIENT=FALSE\n[Datum]\n");
  ASSERT_TRUE(WriteIniValue(path, "Datum", "JAAR_EINDE", "31-12-2013\n[Settings]\nCLIENT=TRUE"));
  // The value ends at its first line break, so the header and key after it never reach the file as
  // lines of their own.
  EXPECT_EQ(Read("Datum", "JAAR_EINDE"), "31-12-2013");
  EXPECT_EQ(Read("Settings", "CLIENT"), "FALSE");
}

TEST_F(IniFile, WriteFailsInAMissingFolderOrForBadNames) {
  EXPECT_FALSE(WriteIniValue(dir.File("none/quorim.ini"), "s", "k", "v"));
  // An empty section, an equals sign in a key or a closing bracket in a section could not be read
  // back under the same name, so the write is refused before a file is created.
  EXPECT_FALSE(WriteIniValue(path, "", "k", "v"));
  EXPECT_FALSE(WriteIniValue(path, "s", "a=b", "v"));
  EXPECT_FALSE(WriteIniValue(path, "s]", "k", "v"));
  EXPECT_FALSE(FileExists(path));
}

}  // namespace
}  // namespace quorim
