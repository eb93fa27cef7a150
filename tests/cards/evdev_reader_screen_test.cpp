// The keyboard-wedge reader: the input events of a card's number, through the
// reading code of the device, make a login; other keys are ignored and
// nothing of it reaches the screen; a path that is no input device, or none,
// is told and looked at again. With /dev/uinput a real input device is made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cards/card_identity.h"
#include "cards/evdev_reader_qt.h"
#include "recording_card_events.h"
#include "support/fake_services.h"
#include "support/loop_ui.h"
#include "support/test_terminal.h"

namespace quorim::testing {
namespace {

// Input events as the kernel writes them for a key tapped.
std::string Event(std::uint16_t type, std::uint16_t code, std::int32_t value) {
  input_event e{};
  e.input_event_sec = 100;
  e.type = type;
  e.code = code;
  e.value = value;
  // A read of an input device returns these structs as raw bytes, so the same bytes sent through a
  // pipe look like a device to the reader.
  return std::string(reinterpret_cast<const char*>(&e), sizeof e);
}
// Each tap is four events: the press with value 1, a report, the release with value 0 and a
// report. The reader must count the key once for all four.
std::string Taps(const std::vector<std::uint16_t>& codes) {
  std::string out;
  for (auto code : codes)
    out += Event(EV_KEY, code, 1) + Event(EV_SYN, SYN_REPORT, 0) + Event(EV_KEY, code, 0) +
           Event(EV_SYN, SYN_REPORT, 0);
  return out;
}

// Counts the key events that reach the program's windows.
struct KeyWatch : QObject {
  int keys = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) ++keys;
    // False lets the event go on to its receiver; the filter only counts.
    return false;
  }
};

// A pipe plays the device: a test writes event bytes into fds[1], WedgeStreamReader reads them
// from fds[0], and QueuedCardEvents hands the numbers to the terminal's cardLogin, so a complete
// login can be checked.
class WedgeStream : public ::testing::Test {
 protected:
  WedgeStream() {
    Services services;
    services.sound = &sound;
    tt.UseServices(services);
    t().settings.LogLevel = 6;
    tt.StartClock();
    // 0012345678 as a decimal wedge types it: UID 00 BC 61 4E.
    t().Members[7].Kind = kMember;
    // The length 4 must be given, as the first byte is zero and would end the string before it
    // began.
    t().Members[7].TouchId = CardTouchId(std::string("\x00\xBC\x61\x4E", 4));
    qApp->installEventFilter(&watch);
    // With O_NONBLOCK a read of the empty pipe returns at once instead of holding up the test.
    EXPECT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    queued = std::make_unique<QueuedCardEvents>(t().cardLogin);
    stream = std::make_unique<WedgeStreamReader>(fds[0], false, *queued,
                                                 [this](const std::string& why) { gone = why; });
  }
  ~WedgeStream() override {
    // The reader was given *queued and a callback that writes to gone, so it ends here while both
    // exist; left to the members' own destruction, gone would go before it.
    stream.reset();
    if (fds[1] >= 0) ::close(fds[1]);
    qApp->removeEventFilter(&watch);
  }
  Terminal& t() { return tt.t(); }
  void Write(const std::string& bytes) {
    // Split across writes as a device's reads may be.
    const std::size_t half = bytes.size() / 2 + 5;
    // The odd 5 bytes cut an event in two. With events of 24 bytes, one tap is 96 bytes and the
    // first write 53: two whole events and 5 bytes of the third.
    ASSERT_EQ(::write(fds[1], bytes.data(), half), static_cast<ssize_t>(half));
    // Lets the reader take the first part alone, so it has to keep the cut event until the rest
    // arrives; without this both parts could be read as one.
    QCoreApplication::processEvents();
    ASSERT_EQ(::write(fds[1], bytes.data() + half, bytes.size() - half),
              static_cast<ssize_t>(bytes.size() - half));
  }
  std::string Log() { return ReadFileBytes(tt.dir.File("Quorim.log")); }

  TestTerminal tt;
  RecordingSound sound;
  KeyWatch watch;
  int fds[2] = {-1, -1};
  std::unique_ptr<QueuedCardEvents> queued;
  std::unique_ptr<WedgeStreamReader> stream;
  std::string gone;
};

TEST_F(WedgeStream, DigitsAndEnterMakeALoginAndOtherKeysAreIgnored) {
  // Shift is held during the first digits, and Tab and the space bar come between others. With
  // these ignored the number is still 0012345678.
  Write(Event(EV_KEY, KEY_LEFTSHIFT, 1) + Taps({KEY_0, KEY_0, KEY_1, KEY_2, KEY_TAB, KEY_3, KEY_4}) +
        Event(EV_KEY, KEY_LEFTSHIFT, 0) + Taps({KEY_5, KEY_6, KEY_SPACE, KEY_7, KEY_8, KEY_ENTER}));
  ASSERT_TRUE(LoopUi::Pump([this] { return tt.ui.Count(Dialog::Menu) == 1; }));
  EXPECT_EQ(t().session.CurrentMember, 7);
  EXPECT_NE(Log().find("Login with Card"), std::string::npos);
  EXPECT_EQ(watch.keys, 0);  // nothing of it reached the screen
  EXPECT_TRUE(tt.ui.keypadPrompts.empty());
  EXPECT_TRUE(gone.empty());
}

TEST_F(WedgeStream, AnUnknownNumberIsRefusedAndANumberThatIsNoCardIsTold) {
  // 99 is a proper number, UID 00000063, but no member has it, so the refusal appears on the
  // screen.
  Write(Taps({KEY_9, KEY_9, KEY_ENTER}));
  ASSERT_TRUE(LoopUi::Pump([this] { return !tt.ui.messages.empty(); }));
  EXPECT_EQ(tt.ui.messages, (std::vector<std::string>{"Onbekende sleutel."}));
  Write(Taps({KEY_1, KEY_A, KEY_ENTER, KEY_0, KEY_ENTER}));  // a letter in a decimal number; zero
  ASSERT_TRUE(LoopUi::Pump([this] { return Log().find("Kaartnummer onleesbaar") != std::string::npos; }));
  // Lets the second bad number, 0, come through as well, so that a log line about it would be in
  // the text read next.
  QCoreApplication::processEvents();
  const std::string log = Log();
  const auto told = log.find("Kaartnummer onleesbaar");
  EXPECT_NE(log.find(" 1A\r\n", told), std::string::npos) << log;
  EXPECT_EQ(log.find("Kaartnummer onleesbaar", told + 1), std::string::npos) << log;  // told once
  // Still the message about 99 alone: an unreadable number goes to the log and not to the screen.
  EXPECT_EQ(tt.ui.messages.size(), 1u);
}

TEST_F(WedgeStream, TheEndOfTheStreamIsToldOnce) {
  ::close(fds[1]);
  // Keeps the destructor from closing the descriptor a second time. With the only write end
  // closed, the reader meets the end of the file.
  fds[1] = -1;
  ASSERT_TRUE(LoopUi::Pump([this] { return !gone.empty(); }));
  EXPECT_EQ(gone, "einde van de invoer");
}

class WedgeDevice : public ::testing::Test {
 protected:
  void Open(const std::string& path) {
    CardReaderChoice choice;
    choice.kind = CardReaderKind::Evdev;
    choice.devicePath = path;
    // Short, so that a path is looked at again well within the time a test waits.
    choice.retryMs = 50;
    reader = std::make_unique<EvdevCardReader>(choice, events);
  }
  // Searches the whole list rather than its last line, as further attempts may have added lines
  // since.
  bool Told(const std::string& line) {
    return LoopUi::Pump(
        [&] { return std::find(events.told.begin(), events.told.end(), line) != events.told.end(); });
  }
  // Declared before the reader, which was handed it, so it is destroyed after the reader.
  RecordingCardEvents events;
  std::unique_ptr<EvdevCardReader> reader;
  TempDir dir;
};

TEST_F(WedgeDevice, APathThatIsNoInputDeviceIsToldAndLookedAtAgain) {
  const std::string path = dir.File("wedge");
  Open(path);
  ASSERT_TRUE(Told("DeviceMissing " + path + ": No such file or directory"));
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);  // something comes at the path, but no input device
  // The same reader is still running, so only a further look at the path can have changed what it
  // tells.
  ASSERT_TRUE(Told("NotInputDevice " + path));
  // Ended before the list is cleared, so that no late line about the old path gets into the new
  // list.
  reader.reset();
  events.told.clear();
  Open("/dev/null");
  ASSERT_TRUE(Told("NotInputDevice /dev/null"));
}

// A keyboard of the test's own through uinput, where the machine has it.
class UinputKeyboard {
 public:
  // Makes the device and finds its path under /dev/input; on failure it returns false with the
  // reason in why. The kinds of events and the keys must be announced before UI_DEV_CREATE, which
  // fixes what the device can do.
  bool Make(std::string& why) {
    fd_ = ::open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return why = "/dev/uinput: " + std::string(std::strerror(errno)), false;
    ::ioctl(fd_, UI_SET_EVBIT, EV_KEY);
    // The kernel drops events of keys that were not announced; this range holds the digits, the
    // letters and Enter.
    for (int key = KEY_ESC; key <= KEY_KPDOT; ++key) ::ioctl(fd_, UI_SET_KEYBIT, key);
    uinput_setup setup{};
    setup.id.bustype = BUS_USB;
    std::strcpy(setup.name, "quorim test wedge");
    if (::ioctl(fd_, UI_DEV_SETUP, &setup) < 0 || ::ioctl(fd_, UI_DEV_CREATE) < 0)
      return why = "uinput: " + std::string(std::strerror(errno)), false;
    char sysname[64] = {};
    if (::ioctl(fd_, UI_GET_SYSNAME(sizeof sysname), sysname) < 0) return why = "uinput: no name", false;
    const std::filesystem::path sys = std::filesystem::path("/sys/devices/virtual/input") / sysname;
    // The event file may appear, and become readable, only some time after the device is created.
    // Up to 100 looks, 20 ms apart, give it about two seconds.
    for (int i = 0; i < 100 && path_.empty(); ++i) {
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(sys, ec))
        if (entry.path().filename().string().rfind("event", 0) == 0)
          path_ = "/dev/input/" + entry.path().filename().string();
      if (path_.empty() || access(path_.c_str(), R_OK) != 0) {
        // The file is there but not readable yet; an empty path keeps the loop going.
        path_.clear();
        usleep(20000);
      }
    }
    if (path_.empty()) why = "no event device for " + sys.string();
    return !path_.empty();
  }
  void Type(const std::vector<std::uint16_t>& codes) {
    for (auto code : codes)
      for (int value : {1, 0}) {
        Emit(EV_KEY, code, value);
        Emit(EV_SYN, SYN_REPORT, 0);
      }
  }
  const std::string& Path() const { return path_; }
  void Destroy() {
    // A test may have pulled the device out already; the destructor's call then does nothing.
    if (fd_ < 0) return;
    ::ioctl(fd_, UI_DEV_DESTROY);
    ::close(fd_);
    fd_ = -1;
  }
  ~UinputKeyboard() { Destroy(); }

 private:
  void Emit(std::uint16_t type, std::uint16_t code, std::int32_t value) {
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    [[maybe_unused]] ssize_t n = ::write(fd_, &e, sizeof e);
  }
  int fd_ = -1;
  std::string path_;
};

TEST_F(WedgeDevice, AnInputDeviceIsGrabbedReadAndToldWhenPulledOut) {
  UinputKeyboard keyboard;
  std::string why;
  if (!keyboard.Make(why))
    GTEST_SKIP() << "no uinput here (" << why << "): the wedge is tried on a pipe above";
  Open(keyboard.Path());
  ASSERT_TRUE(Told("ready " + keyboard.Path()));
  // Grabbed: no other reader of the device (a display server) gets it.
  const int other = ::open(keyboard.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(other, 0);
  // Only one open handle can hold the grab, so EBUSY here proves that the reader has it.
  EXPECT_LT(::ioctl(other, EVIOCGRAB, 1), 0);
  EXPECT_EQ(errno, EBUSY);
  ::close(other);

  // 3735928559 in decimal is DEADBEEF in hexadecimal.
  keyboard.Type({KEY_3, KEY_7, KEY_3, KEY_5, KEY_9, KEY_2, KEY_8, KEY_5, KEY_5, KEY_9, KEY_ENTER});
  EXPECT_TRUE(Told("card DEADBEEF"));
  keyboard.Destroy();  // pulled out
  EXPECT_TRUE(LoopUi::Pump([this] {
    for (const auto& line : events.told)
      if (line.rfind("DeviceGone ", 0) == 0) return true;
    return false;
  }));
}

}  // namespace
}  // namespace quorim::testing
