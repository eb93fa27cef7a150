#pragma once
// Hands a reader's events to the thread that made this, through its Qt event
// loop: whatever the reader tells, from any thread and at any moment, reaches
// the receiver later as an event of its own, never inside the reader's call.
// What is still on its way when this is destroyed is dropped.
#include <memory>

#include "cards/card_reader.h"

class QObject;

namespace quorim {

class QueuedCardEvents : public CardEvents {
 public:
  explicit QueuedCardEvents(CardEvents& receiver);
  ~QueuedCardEvents() override;

  void CardRead(const std::string& touchId) override;
  void Problem(CardProblem problem, const std::string& detail) override;
  void Ready(const std::string& reader) override;

 private:
  CardEvents& receiver_;
  std::unique_ptr<QObject> context_;  // lives on the receiver's thread
};

}  // namespace quorim
