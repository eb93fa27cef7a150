#include "cards/pcsc_reader_qt.h"

#include <chrono>

namespace quorim {

PcscCardReader::PcscCardReader(const CardReaderChoice& choice, CardEvents& events) : events_(events) {
  thread_ = std::thread([this, choice] {
    PcscWatch watch(calls_, events_, choice, [this](int ms) { return Pause(ms); });
    watch.Run();
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    wake_.notify_all();
  });
}

PcscCardReader::~PcscCardReader() {
  std::unique_lock<std::mutex> lock(mutex_);
  stopping_ = true;
  wake_.notify_all();
  // A cancel that comes just before the watch enters its next wait is not
  // seen by that wait: cancel again until the watch has ended.
  while (!done_) {
    lock.unlock();
    calls_.Stop();
    lock.lock();
    wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
  }
  lock.unlock();
  thread_.join();
}

bool PcscCardReader::Pause(int ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  return !stopping_;
}

}  // namespace quorim
