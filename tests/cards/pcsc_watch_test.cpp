// The PC/SC watch against scripted calls: pcscd and readers coming and
// going, cards read once, and every way a read can fail.
#include "cards/pcsc_watch.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "card_bytes.h"
#include "recording_card_events.h"
#include "support/row_names.h"

namespace quorim::testing {
namespace {

using namespace pcsc_state;

// Each call takes the next answer of its script; a call whose script is
// spent says Cancelled, which ends the watch.
class ScriptedPcsc : public PcscCalls {
 public:
  // The trailing fields default to 0, so a row that gives a status and a reader state leaves the
  // plug-and-play entry without a change.
  struct Wait {
    PcscStatus status = PcscStatus::Ok;
    unsigned reader = 0;  // the watched reader's event state
    unsigned plug = 0;    // the plug-and-play entry's
  };
  std::deque<PcscStatus> establish;
  // An empty list inside the script and a spent script differ: the first answers NoReaders and the
  // watch goes on, the second answers Cancelled.
  std::deque<std::vector<std::string>> lists;  // empty: NoReaders
  std::deque<Wait> waits;
  std::deque<std::pair<PcscStatus, std::string>> reads;
  // Stays the same for a whole run unless the test changes it. The watch shows it in hexadecimal
  // in some problem details, as in "fout 0x80100066".
  long code = 0;
  // Written in call order, with the state passed in for a wait, so a test can check what the watch
  // asked as well as what it told.
  std::vector<std::string> calls;

  PcscStatus Establish() override {
    calls.push_back("establish");
    return Take(establish, PcscStatus::Cancelled);
  }
  void Release() override { calls.push_back("release"); }
  PcscStatus ListReaders(std::vector<std::string>& readers) override {
    calls.push_back("list");
    if (lists.empty()) return PcscStatus::Cancelled;
    readers = lists.front();
    lists.pop_front();
    return readers.empty() ? PcscStatus::NoReaders : PcscStatus::Ok;
  }
  PcscStatus WaitForChange(std::vector<PcscReaderState>& states) override {
    std::string call = "wait";
    // Taken down before any event is filled in, so the log shows the state the watch starts its
    // wait from.
    for (const auto& s : states) call += " " + s.reader + "=" + std::to_string(s.current);
    calls.push_back(call);
    if (waits.empty()) return PcscStatus::Cancelled;
    const Wait w = waits.front();
    waits.pop_front();
    // The watch puts its reader first and the plug-and-play entry second. Without a reader the
    // plug-and-play entry stands alone at index 0, so it must get the plug value there. The list
    // may not be empty.
    states[0].event = states.size() == 1 ? w.plug : w.reader;
    if (states.size() > 1) states[1].event = w.plug;
    return w.status;
  }
  PcscStatus GetData(const std::string& reader, std::string& response) override {
    calls.push_back("read " + reader);
    if (reads.empty()) return PcscStatus::Cancelled;
    // The response is handed over whatever the status is, so a failing read can carry bytes too.
    response = reads.front().second;
    const PcscStatus s = reads.front().first;
    reads.pop_front();
    return s;
  }
  long LastCode() const override { return code; }

 private:
  static PcscStatus Take(std::deque<PcscStatus>& script, PcscStatus fallback) {
    if (script.empty()) return fallback;
    const PcscStatus s = script.front();
    script.pop_front();
    return s;
  }
};

// PC/SC keeps a count of card events in the upper 16 bits of the state. Card(1) and Card(2) both
// say "present", but differ in that count, which is how a card that was swapped between two waits
// can be told from one that stayed.
constexpr unsigned Card(unsigned events) { return kPresent | kChanged | (events << 16); }

class PcscWatchTest : public ::testing::Test {
 protected:
  // Builds a watch on the scripted calls and runs it in this thread until it ends. Scripts must be
  // filled before the call; told, calls and pauses are read after it. Tests that give no name
  // expect the first reader of the list.
  void Run(const std::string& readerName = "") {
    CardReaderChoice choice;
    choice.kind = CardReaderKind::Pcsc;
    choice.pcscReader = readerName;
    choice.retryMs = 250;
    // The pause is written down instead of slept, so no test waits for real time. The tenth one
    // answers false, which asks a watch that keeps retrying to stop.
    PcscWatch watch(pcsc, events, choice, [this](int ms) {
      pauses.push_back(ms);
      return pauses.size() < 10;
    });
    watch.Run();
  }
  ScriptedPcsc pcsc;
  RecordingCardEvents events;
  std::vector<int> pauses;
};

// Six waits give three reads. Wait 2 brings the first card; wait 3 has the same count, so nothing
// is read; wait 4 is empty; wait 5 brings the second card. Wait 6 goes from count 2 to 4 without
// an empty state between them, and that alone must lead to a new read.
TEST_F(PcscWatchTest, ACardIsReadOnceWhileItStaysAndAgainWhenAnotherComes) {
  pcsc.establish = {PcscStatus::Ok};
  // One list is enough: a second call for readers would find the script spent and end the watch
  // before the later cards, so a plug-and-play change may not lead to a new listing while the
  // reader is still there.
  pcsc.lists = {{"Virtual PCD 00 00", "Virtual PCD 00 01"}};
  pcsc.waits = {{PcscStatus::Ok, kEmpty},
                {PcscStatus::Ok, Card(1)},
                {PcscStatus::Ok, Card(1), kChanged},  // another reader came: the card stays
                {PcscStatus::Ok, kEmpty | kChanged},
                {PcscStatus::Ok, Card(2)},
                {PcscStatus::Ok, Card(4)}};  // taken away and back between two waits
  // An answer is the UID followed by the two status bytes 90 00, which mean success. The three
  // rows cover UIDs of 4, 7 and 10 bytes.
  pcsc.reads = {{PcscStatus::Ok, Hex("04A1B2C3 9000")},
                {PcscStatus::Ok, Hex("04A1B2C3D4E5F6 9000")},
                {PcscStatus::Ok, Hex("0102030405060708090A 9000")}};
  Run();
  EXPECT_EQ(events.told, (std::vector<std::string>{"ready Virtual PCD 00 00", "card 04A1B2C3",
                                                   "card 04A1B2C3D4E5F6", "card 0102030405060708090A"}));
  // Each wait starts from what the one before found.
  const std::string pnp = std::string(" ") + kPcscPlugAndPlay + "=";
  // Calls 0 and 1 are "establish" and "list", so call 2 is the first wait. It starts from 0,
  // nothing known yet, and the second starts from the kEmpty that the first one found.
  EXPECT_EQ(pcsc.calls[2], "wait Virtual PCD 00 00=0" + pnp + "0");
  EXPECT_EQ(pcsc.calls[3], "wait Virtual PCD 00 00=" + std::to_string(kEmpty) + pnp + "0");
  EXPECT_TRUE(pauses.empty());
}

// Two failed Establish calls give two problems and two pauses of retryMs; the third succeeds and
// the run goes on as usual. Unlike a missing reader, a missing service is told again at each
// attempt.
TEST_F(PcscWatchTest, PcscdThatIsNotThereIsLookedForAgainUntilItComes) {
  pcsc.code = 0x8010001D;
  pcsc.establish = {PcscStatus::NoService, PcscStatus::NoService, PcscStatus::Ok};
  pcsc.lists = {{"R"}};
  pcsc.waits = {{PcscStatus::Ok, Card(1)}};
  pcsc.reads = {{PcscStatus::Ok, Hex("04A1B2C3 9000")}};
  Run();
  EXPECT_EQ(events.told, (std::vector<std::string>{"NoService pcscd is niet bereikbaar (0x8010001D)",
                                                   "NoService pcscd is niet bereikbaar (0x8010001D)",
                                                   "ready R", "card 04A1B2C3"}));
  EXPECT_EQ(pauses, (std::vector<int>{250, 250}));
}

// The second wait fails with NoService. The watch then needs a new context and lists the readers
// again, which is why both scripts hold two answers. This detail carries no code, unlike the one
// for a failed Establish.
TEST_F(PcscWatchTest, PcscdGoingAwayReleasesTheContextAndStartsOver) {
  pcsc.establish = {PcscStatus::Ok, PcscStatus::Ok};
  pcsc.lists = {{"R"}, {"R"}};
  pcsc.waits = {{PcscStatus::Ok, kEmpty}, {PcscStatus::NoService}, {PcscStatus::Ok, Card(1)}};
  pcsc.reads = {{PcscStatus::Ok, Hex("04A1B2C3 9000")}};
  Run();
  EXPECT_EQ(events.told, (std::vector<std::string>{"ready R", "NoService pcscd is weggevallen", "ready R",
                                                   "card 04A1B2C3"}));
  // One release for the context that was lost, one for the second context when the spent script
  // ends the watch.
  EXPECT_EQ(std::count(pcsc.calls.begin(), pcsc.calls.end(), "release"), 2);
}

// Five lists go with five waits. After wait 1 reports the reader unknown, list 2 is empty and the
// loss is told. Wait 2 leads to list 3, still empty, and nothing is told again. Wait 3 leads to
// list 4, which has R. Wait 4 fails with ReaderGone, list 5 finds R at once, and wait 5 brings the
// card.
TEST_F(PcscWatchTest, AReaderPulledOutIsToldOnceAndFoundAgainWhenPluggedIn) {
  pcsc.establish = {PcscStatus::Ok};
  pcsc.lists = {{"R"}, {}, {}, {"R"}};
  // The first state belongs to the reader's own entry. In the next two waits there is no reader,
  // so their change sits in the third field, for the plug-and-play entry.
  pcsc.waits = {{PcscStatus::Ok, kUnknown | kIgnore | kChanged},  // pulled out
                {PcscStatus::Ok, 0, kChanged},                    // another reader came and went
                {PcscStatus::Ok, 0, kChanged},                    // ours is back
                {PcscStatus::ReaderGone},                         // and gone again
                {PcscStatus::Ok, Card(1)}};
  // The fifth list, asked for right after ReaderGone without a plug-and-play change in between.
  pcsc.lists.push_back({"R"});
  pcsc.reads = {{PcscStatus::Ok, Hex("04A1B2C3 9000")}};
  Run();
  EXPECT_EQ(events.told, (std::vector<std::string>{"ready R", "ReaderRemoved R", "ready R", "ReaderRemoved R",
                                                   "ready R", "card 04A1B2C3"}));
}

// The first empty list is told, the second is not: a plug-and-play change that brings no usable
// reader adds no line. The third list has R, and the run ends at the next wait.
TEST_F(PcscWatchTest, NoReaderAtFirstIsToldAndTheReaderFoundWhenItComes) {
  pcsc.establish = {PcscStatus::Ok};
  pcsc.lists = {{}, {}, {"R"}};
  pcsc.waits = {{PcscStatus::Ok, 0, kChanged}, {PcscStatus::Ok, 0, kChanged}};
  Run();
  EXPECT_EQ(events.told, (std::vector<std::string>{"NoReader geen PC/SC-lezer", "ready R"}));
}

// The wanted name is a beginning, so "ACS ACR122U" picks the second reader although another stands
// first. Once it is gone, the remaining "Virtual PCD 00 00" may not take its place, so no second
// "ready" follows.
TEST_F(PcscWatchTest, TheNamedReaderOrTheFirstWhoseNameBeginsSo) {
  pcsc.establish = {PcscStatus::Ok};
  pcsc.lists = {{"Virtual PCD 00 00", "ACS ACR122U PICC Interface 00 00"}, {"Virtual PCD 00 00"}};
  pcsc.waits = {{PcscStatus::Ok, kUnknown | kChanged}, {PcscStatus::Ok, 0, kChanged}};
  Run("ACS ACR122U");
  EXPECT_EQ(events.told, (std::vector<std::string>{"ready ACS ACR122U PICC Interface 00 00",
                                                   "ReaderRemoved ACS ACR122U PICC Interface 00 00"}));

  // The same rule when the named reader was not there from the start: the two names differ in the
  // last digit, so there is no match. The detail is then the wanted name instead of the general
  // text for no reader.
  ScriptedPcsc other;
  other.establish = {PcscStatus::Ok};
  other.lists = {{"Virtual PCD 00 00"}};
  RecordingCardEvents told;
  CardReaderChoice choice;
  choice.pcscReader = "Virtual PCD 00 01";
  PcscWatch(other, told, choice, [](int) { return false; }).Run();
  EXPECT_EQ(told.told, (std::vector<std::string>{"NoReader Virtual PCD 00 01"}));
}

// One failing read. state is the event state of the first wait; status and answer are what the
// read gives back. An empty told means that no line is expected for this failure.
struct ReadCase {
  const char* name;
  unsigned state;
  PcscStatus status;
  const char* answer;  // hexadecimal
  const char* told;
};

// Takes the scripts and Run from the fixture; WithParamInterface adds the rows, as the fixture
// itself already derives from Test.
class CardReadTest : public PcscWatchTest, public ::testing::WithParamInterface<ReadCase> {};

// Wait 1 brings the card of the row and its failing read, wait 2 an empty reader, wait 3 a good
// card with a new count. The good card must be read in every row, so no failure may end the watch.
TEST_P(CardReadTest, SaysWhatWentWrongAndReadsTheNextCard) {
  const ReadCase& c = GetParam();
  pcsc.code = 0x80100066;
  pcsc.establish = {PcscStatus::Ok};
  // With a single list, the watch has to go on waiting on R even after the read said ReaderGone;
  // listing again would end the run before the good card.
  pcsc.lists = {{"R"}};
  pcsc.waits = {{PcscStatus::Ok, c.state}, {PcscStatus::Ok, kEmpty | kChanged}, {PcscStatus::Ok, Card(2)}};
  pcsc.reads = {{c.status, Hex(c.answer)}, {PcscStatus::Ok, Hex("04A1B2C3 9000")}};
  Run();
  std::vector<std::string> expected{"ready R"};
  if (*c.told) expected.push_back(c.told);
  expected.push_back("card 04A1B2C3");
  EXPECT_EQ(events.told, expected);
}

// The rows differ in where the read stops. "6A81" is a status without a UID and is told as that
// status. "0102030405 9000" succeeds, but seven bytes less two of status leave a UID of 5, which
// is no accepted length. An empty answer with Ok has not even a status. The code from LastCode
// shows up just in the row for other failures.
INSTANTIATE_TEST_SUITE_P(
    Reads, CardReadTest,
    ::testing::Values(
        ReadCase{"card taken away before the read", Card(1), PcscStatus::CardRemoved, "", "CardRemoved R"},
        ReadCase{"card gone when connecting", Card(1), PcscStatus::NoCard, "", "CardRemoved R"},
        ReadCase{"command not supported", Card(1), PcscStatus::Ok, "6A81", "BadCardAnswer status 6A81"},
        ReadCase{"UID of five bytes", Card(1), PcscStatus::Ok, "0102030405 9000",
                 "BadCardAnswer UID van 5 bytes"},
        ReadCase{"no answer", Card(1), PcscStatus::Ok, "", "BadCardAnswer geen antwoord"},
        ReadCase{"other failure", Card(1), PcscStatus::Failed, "", "BadCardAnswer fout 0x80100066"},
        ReadCase{"reader gone while reading", Card(1), PcscStatus::ReaderGone, "", ""}),
    NameOfRow());

// A card that is present but mute is told from the wait's state alone. The read script is empty
// and the count below proves that GetData was not called.
TEST_F(PcscWatchTest, AMuteCardIsNotRead) {
  pcsc.establish = {PcscStatus::Ok};
  pcsc.lists = {{"R"}};
  pcsc.waits = {{PcscStatus::Ok, Card(1) | kMute}};
  Run();
  EXPECT_EQ(events.told, (std::vector<std::string>{"ready R", "BadCardAnswer kaart antwoordt niet"}));
  EXPECT_EQ(std::count(pcsc.calls.begin(), pcsc.calls.end(), "read R"), 0);
}

}  // namespace
}  // namespace quorim::testing
