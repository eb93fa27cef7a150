#pragma once
// The PC/SC calls of the watch over pcsc-lite (libpcsclite and pcscd). One
// context at a time; Stop may be called from another thread.
#include <winscard.h>

#include <atomic>
#include <mutex>

#include "cards/pcsc_watch.h"

namespace quorim {

class PcscLiteCalls : public PcscCalls {
 public:
  PcscStatus Establish() override;
  void Release() override;
  PcscStatus ListReaders(std::vector<std::string>& readers) override;
  PcscStatus WaitForChange(std::vector<PcscReaderState>& states) override;
  PcscStatus GetData(const std::string& reader, std::string& response) override;
  long LastCode() const override { return last_; }

  // Ends the wait under way; every call after it says Cancelled. A wait that
  // starts just after may miss it: the caller stops again until the watch ends.
  void Stop();

 private:
  PcscStatus Result(LONG code);

  std::atomic<bool> stop_{false};
  std::mutex mutex_;  // context_ and valid_ against Stop
  SCARDCONTEXT context_ = 0;
  bool valid_ = false;
  long last_ = 0;
};

}  // namespace quorim
