// A PC/SC reader end to end, with no hardware: our own pcscd with Debian's
// virtual reader driver and a card of ours on the vsmartcard emulator
// (virtual_reader.py), reached through the card module as the program
// reaches it. A known card logs in, an unknown one is refused, the member
// screen enrols a card, and a reader that goes away is found again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "cards/card_identity.h"
#include "platform/deferred_card_readers.h"
#include "support/fake_services.h"
#include "support/loop_ui.h"
#include "support/test_terminal.h"

namespace quorim::testing {
namespace {

// SetUp skips the test when one of these cannot be read.
const char* const kNeeded[] = {
    "/usr/sbin/pcscd", "/usr/lib/pcsc/drivers/serial/libifdvpcd.so",
    "/usr/lib/python3/site-packages/virtualsmartcard/virtualsmartcard/VirtualSmartcard.py",
    "/usr/bin/python3", "/usr/bin/unshare"};
constexpr int kWaitMs = 10000;

// libpcsclite reads its socket's name once per process: one folder per process.
const std::string& WorkFolder() {
  // The process number in the name keeps test programs that run side by side out of each other's
  // folder.
  static const std::string folder =
      (std::filesystem::temp_directory_path() / ("quorim-pcsc-" + std::to_string(getpid()))).string();
  return folder;
}

bool SpinUntil(const std::function<bool()>& done, int ms = kWaitMs) { return LoopUi::Pump(done, ms); }

// virtual_reader.py in a private mount and network namespace.
class VirtualReader {
 public:
  // The script's first line decides: "ready" is success. Any other line, or the report Answer
  // makes when none comes, is left in why for the test to print.
  bool Start(std::string& why) {
    process_.setProgram("/usr/bin/unshare");
    process_.setArguments({"--mount", "--net", "--propagation", "private", "/usr/bin/python3",
                           QUORIM_VIRTUAL_READER, QString::fromStdString(WorkFolder())});
    process_.start();
    const std::string first = Answer();
    why = first;
    return first == "ready";
  }
  // One line out and one line back. The answer must be read before the next command goes out, or
  // each later command would get the answer of the one before.
  std::string Say(const std::string& command) {
    process_.write((command + "\n").c_str());
    return Answer();
  }
  ~VirtualReader() {
    // A process that never started or has ended needs no farewell. Otherwise it is asked to quit,
    // its input is closed, and it is killed only if it is still there after five seconds.
    if (process_.state() == QProcess::NotRunning) return;
    Say("quit");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(1000);
    }
  }

 private:
  std::string Answer() {
    QElapsedTimer clock;
    clock.start();
    // Waits in steps of 100 ms, so a script that has died is noticed soon and not after the full
    // kWaitMs. The text returned then carries its error output and equals neither "ready" nor
    // "ok".
    while (!process_.canReadLine()) {
      if (process_.state() == QProcess::NotRunning || clock.elapsed() > kWaitMs) {
        return "no answer: " + process_.readAllStandardError().toStdString();
      }
      process_.waitForReadyRead(100);
    }
    return process_.readLine().trimmed().toStdString();
  }

  QProcess process_;
};

// The bytes of the card that the tests put on the reader as "card 04A1B2C3D4E5F6"; SetUp gives it
// to member 7.
const std::string kUid("\x04\xA1\xB2\xC3\xD4\xE5\xF6", 7);

class PcscReader : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : kNeeded)
      if (access(file, X_OK | R_OK) != 0 && access(file, R_OK) != 0)
        GTEST_SKIP() << file
                     << " is missing: the PC/SC test needs pcscd, vsmartcard-vpcd, vsmartcard-vpicc "
                        "and python3-virtualsmartcard (scripts/install-deps.sh)";
    // Whether namespaces may be made depends on the machine's settings, so it is tried out on a
    // command that does nothing.
    if (std::system("/usr/bin/unshare --mount --net --propagation private true >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "no private mount and network namespace here: a pcscd of the test's own would "
                      "meet the machine's";
    std::filesystem::create_directories(WorkFolder());
    // Must be set before cardLogin.Open() reaches the library. Each test sets the same path, so it
    // does no harm that the library reads it only once per process.
    setenv("PCSCLITE_CSOCK_NAME", (WorkFolder() + "/pcscd/pcscd.comm").c_str(), 1);
    std::string why;
    ASSERT_TRUE(reader.Start(why)) << why;
    ASSERT_EQ(reader.Say("pcscd start"), "ok");

    Services services;
    services.sound = &sound;
    services.cards = &cards;
    tt.UseServices(services);
    t().settings.LogLevel = 6;
    t().settings.CardReader = "PCSC";
    t().board.SoundAvailable = true;
    tt.StartClock();
    Member(7).TouchId = CardTouchId(kUid);
    t().cardLogin.Open();
    ASSERT_TRUE(t().cardLogin.IsOpen());
    // A test starts only when the reader has been found, so its first card is not shown too early.
    // This first log line is also why the last test waits for a count of 2.
    ASSERT_TRUE(SpinUntil([this] { return Told("Kaartlezer gevonden") == 1; })) << Log();
  }
  void TearDown() override {
    if (tt.terminal) t().cardLogin.Close();
    // TearDown runs after a skipped or failed SetUp too. With the error code, a folder that cannot
    // be removed raises no exception.
    std::error_code ec;
    std::filesystem::remove_all(WorkFolder(), ec);
  }

  Terminal& t() { return tt.t(); }
  MemberRecord& Member(int n) {
    MemberRecord& m = t().Members[n];
    m.Kind = kMember;
    return m;
  }
  std::string Log() { return ReadFileBytes(tt.dir.File("Quorim.log")); }
  // Counts the message in the whole log, so that a test can tell a second report from the first.
  int Told(const std::string& message) {
    const std::string log = Log();
    int n = 0;
    for (std::size_t at = log.find(message); at != std::string::npos; at = log.find(message, at + 1)) ++n;
    return n;
  }

  VirtualReader reader;  // outlives the terminal's reader
  RecordingSound sound;
  // Declared before tt, whose services point to it, so it is destroyed after the terminal.
  DeferredCardReaders cards;
  TestTerminal tt;
};

TEST_F(PcscReader, AKnownCardLogsInAndAnUnknownOneIsRefused) {
  ASSERT_EQ(reader.Say("card 04A1B2C3D4E5F6"), "ok");
  ASSERT_TRUE(SpinUntil([this] { return tt.ui.Count(Dialog::Menu) == 1; })) << Log();
  EXPECT_EQ(t().session.CurrentMember, 7);
  EXPECT_EQ(Told("Login with Card"), 1);
  EXPECT_TRUE(tt.ui.messages.empty());

  ASSERT_EQ(reader.Say("remove"), "ok");
  t().session.BoardClickMode = kClickNone;  // "Ok" in the menu
  ASSERT_EQ(reader.Say("card 0BADCAFE"), "ok");
  ASSERT_TRUE(SpinUntil([this] { return !tt.ui.messages.empty(); })) << Log();
  EXPECT_EQ(tt.ui.messages, (std::vector<std::string>{"Onbekende sleutel."}));
  // Still the menu of the first card: the refused one opened none.
  EXPECT_EQ(tt.ui.Count(Dialog::Menu), 1);
  EXPECT_EQ(t().session.BoardClickMode, kClickNone);
}

TEST_F(PcscReader, TheMemberScreenEnrolsTheCardsUid) {
  t().admin.ShownMember = 8;
  Member(8).TouchId = std::string(16, ' ');
  t().admin.lid.TxtTouch = "202020202020";
  // The card has to come while the member screen is up, so it is played from inside ShowModal,
  // which then waits for the new TouchId.
  tt.ui.whileShown[Dialog::MemberScreen].push_back([this] {
    ASSERT_EQ(reader.Say("card 0102030405060708090A"), "ok");
    SpinUntil([this] { return t().Members[8].TouchId != std::string(16, ' '); });
  });
  tt.ui.ShowModal(Dialog::MemberScreen);
  EXPECT_EQ(t().Members[8].TouchId, CardTouchId(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 10)));
  EXPECT_EQ(t().admin.lid.TxtTouch, "K:0102030405060708090A");
  // The card went to the screen's text box as well as the record, and no menu shows that it was
  // not taken for a login.
  EXPECT_EQ(tt.ui.Count(Dialog::Menu), 0);
}

TEST_F(PcscReader, AReaderThatGoesAwayIsToldOnceAndFoundAgain) {
  ASSERT_EQ(reader.Say("pcscd stop"), "ok");
  ASSERT_TRUE(SpinUntil([this] { return Told("Kaartlezer zonder pcscd") == 1; })) << Log();
  ASSERT_EQ(reader.Say("pcscd start"), "ok");
  ASSERT_TRUE(SpinUntil([this] { return Told("Kaartlezer gevonden") == 2; })) << Log();
  EXPECT_EQ(Told("Kaartlezer zonder pcscd"), 1);  // looked for again and again, told once

  // A card after the return proves that the reader works again and was not merely reported as
  // found.
  ASSERT_EQ(reader.Say("card 04A1B2C3D4E5F6"), "ok");
  ASSERT_TRUE(SpinUntil([this] { return tt.ui.Count(Dialog::Menu) == 1; })) << Log();
  EXPECT_EQ(t().session.CurrentMember, 7);
}

}  // namespace
}  // namespace quorim::testing
