/*
 * Opens and grabs an input device and turns the key presses read from it into card numbers.
 * TryOpen runs from the constructor and then from the retry timer until it has a usable
 * descriptor, which it hands to a WedgeStreamReader. That one reads when its notifier fires,
 * decodes bytes to events and events to lines, and reports each line as a card or a problem. When
 * the descriptor ends, Lost reports it, drops the stream and starts the timer again.
 */
#include "cards/evdev_reader_qt.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <vector>

#include "cards/card_identity.h"

namespace quorim {

WedgeStreamReader::WedgeStreamReader(int fd, bool hexNumbers, CardEvents& events,
                                     std::function<void(const std::string&)> gone)
    : fd_(fd),
      hexNumbers_(hexNumbers),
      events_(events),
      gone_(std::move(gone)),
      notifier_(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read)) {
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadAvailable(); });
}

WedgeStreamReader::~WedgeStreamReader() {
  // The notifier goes first, so that it never watches a closed descriptor, whose number the system
  // may give to another file.
  notifier_.reset();
  ::close(fd_);
}

void WedgeStreamReader::ReadAvailable() {
  char bytes[64 * InputEventStream::kEventSize];
  std::vector<InputEvent> read;
  std::string gone;
  // Reads until EAGAIN, which relies on the O_NONBLOCK of TryOpen: a blocking descriptor would
  // stall the event loop here. Decoding waits until after the loop, so a line completed just
  // before a failure is still reported before gone_.
  while (true) {
    const ssize_t n = ::read(fd_, bytes, sizeof bytes);
    if (n > 0) {
      stream_.Feed(bytes, static_cast<std::size_t>(n), read);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    gone = n == 0 ? "einde van de invoer" : std::strerror(errno);
    break;
  }
  for (const InputEvent& e : read)
    if (auto line = keys_.Key(e)) Line(*line);
  if (!gone.empty()) {
    // An ended descriptor stays readable, so the notifier would keep firing until the owner drops
    // this reader.
    notifier_->setEnabled(false);
    gone_(gone);  // the owner drops this reader afterwards
  }
}

void WedgeStreamReader::Line(const WedgeLine& line) {
  // An overlong line is refused unseen: typed holds only its beginning, which could pass for
  // another card's number.
  auto uid = line.overlong ? std::nullopt : UidFromWedgeNumber(line.typed, hexNumbers_);
  if (uid) {
    events_.CardRead(CardTouchId(*uid));
    return;
  }
  const std::string shown = line.typed.substr(0, 24) + (line.overlong ? "..." : "");
  events_.Problem(CardProblem::BadCardNumber, shown.empty() ? "leeg" : shown);
}

EvdevCardReader::EvdevCardReader(const CardReaderChoice& choice, CardEvents& events)
    : path_(choice.devicePath),
      hexNumbers_(choice.hexNumbers),
      events_(events),
      retry_(std::make_unique<QTimer>()) {
  retry_->setInterval(choice.retryMs);
  QObject::connect(retry_.get(), &QTimer::timeout, [this] { TryOpen(); });
  TryOpen();
}

EvdevCardReader::~EvdevCardReader() = default;

void EvdevCardReader::TryOpen() {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Kept at once, as later calls may overwrite errno.
    const int error = errno;
    const CardProblem problem = error == ENOENT || error == ENOTDIR || error == ENODEV || error == ENXIO
                                    ? CardProblem::DeviceMissing
                                    : CardProblem::DeviceRefused;
    events_.Problem(problem, path_ + ": " + std::strerror(error));
    retry_->start();
    return;
  }
  int version = 0;
  if (::ioctl(fd, EVIOCGVERSION, &version) < 0) {
    ::close(fd);
    events_.Problem(CardProblem::NotInputDevice, path_);
    retry_->start();
    return;
  }
  // Held by us alone: the screen (and any other program) no longer sees its keys.
  if (::ioctl(fd, EVIOCGRAB, 1) < 0) {
    const int error = errno;
    ::close(fd);
    events_.Problem(CardProblem::DeviceRefused,
                    path_ + (error == EBUSY ? ": in gebruik door een ander programma"
                                            : ": " + std::string(std::strerror(error))));
    retry_->start();
    return;
  }
  // Stopped while the stream holds the device, or the timer would open it a second time.
  retry_->stop();
  stream_ = std::make_unique<WedgeStreamReader>(fd, hexNumbers_, events_,
                                                [this](const std::string& why) { Lost(why); });
  events_.Ready(path_);
}

void EvdevCardReader::Lost(const std::string& why) {
  events_.Problem(CardProblem::DeviceGone, path_ + ": " + why);
  // Not from inside the stream's own call.
  QTimer::singleShot(0, retry_.get(), [this] {
    // With retry_ as its context this call is dropped when the EvdevCardReader, and so the timer,
    // is destroyed first.
    stream_.reset();
    retry_->start();
  });
}

}  // namespace quorim
