/*
 * Turns SIGTERM and SIGINT into calls from the Qt event loop. Block has to come before Listen,
 * since a signal that is not blocked takes its default action instead of waiting in the signalfd.
 * Listen opens that descriptor for the same set, and its notifier runs ReadPending, which hands
 * each signal to the callback.
 */
#include "platform/stop_signals.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>
#include <cstring>

#include <cerrno>

namespace quorim {

namespace {

sigset_t StopSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

StopSignals::StopSignals() = default;

StopSignals::~StopSignals() {
  // The notifier goes first, so it never watches a closed descriptor.
  notifier_.reset();
  if (fd_ >= 0) close(fd_);
}

bool StopSignals::Block(std::string& error) {
  const sigset_t set = StopSet();
  // Returns the error number itself and leaves errno alone.
  const int rc = pthread_sigmask(SIG_BLOCK, &set, nullptr);
  if (rc != 0) {
    error = std::string("kan SIGTERM en SIGINT niet blokkeren: ") + std::strerror(rc);
    return false;
  }
  return true;
}

bool StopSignals::Listen(std::function<void(int)> onSignal, std::string& error) {
  const sigset_t set = StopSet();
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ < 0) {
    error = std::string("signalfd: ") + std::strerror(errno);
    return false;
  }
  onSignal_ = std::move(onSignal);
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { ReadPending(); });
  return true;
}

void StopSignals::ReadPending() {
  signalfd_siginfo info;
  // Reads until the non-blocking descriptor is empty and read fails.
  while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    if (onSignal_) onSignal_(static_cast<int>(info.ssi_signo));
  }
}

std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    default:
      return "signaal " + std::to_string(signal);
  }
}

}  // namespace quorim
