// The programs' command lines as a technician types them: --version on all
// three, and the terminal refuses what it does not know (Qt's own options
// go on to Qt). Started without a display: none of this may need one.
#include <gtest/gtest.h>

#include <string>

#include "app/background_program.h"
#include "support/test_terminal.h"

namespace quorim::testing {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunProgram(const std::vector<std::string>& args) {
  TempDir scratch;
  BackgroundProgram p(args, scratch.File("out"), scratch.File("err"), true);
  const std::optional<int> status = p.WaitExit();
  return {status.value_or(-1), ReadFileBytes(scratch.File("out")), ReadFileBytes(scratch.File("err"))};
}

TEST(ProgramOptions, EveryProgramSaysItsVersion) {
  for (const char* program : {QUORIM_CLIENT_BIN, QUORIM_SERVER_BIN, QUORIM_DATA_BIN}) {
    const Outcome r = RunProgram({program, "--version"});
    const std::string name = std::string(program).substr(std::string(program).rfind('/') + 1);
    EXPECT_EQ(r.status, 0) << name << r.err;
    EXPECT_EQ(r.out, name + " " QUORIM_VERSION "\n");
    EXPECT_EQ(r.err, "") << name;
  }
}

TEST(ProgramOptions, TheTerminalRefusesWhatItDoesNotKnowWithTheUsageAndStatus2) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {"AnUnknownOption", {"--fullscreen"}, "unknown argument \"--fullscreen\""},
      {"AWordOnItsOwn", {"data"}, "unknown argument \"data\""},
      {"AnUnknownSingleDash", {"-x"}, "unknown argument \"-x\""},
      {"AScaleThatIsNone", {"--scale", "big"}, "--scale: SCALE \"big\" is geen schaal"},
      {"AQtOptionWithoutItsValue", {"-platform"}, "-platform needs a value"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{QUORIM_CLIENT_BIN};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = RunProgram(args);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err.rfind(std::string("quorimclient: ") + c.says, 0), 0u) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find("Usage: quorimclient"), std::string::npos) << c.name;
  }
  // Qt's own options, with one dash or two, are not ours to refuse.
  for (const char* qt : {"-platform", "--platform"}) {
    const Outcome r = RunProgram({QUORIM_CLIENT_BIN, qt, "offscreen", "-reverse", "--version"});
    EXPECT_EQ(r.status, 0) << qt << r.err;
  }
}

}  // namespace
}  // namespace quorim::testing
