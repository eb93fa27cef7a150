#pragma once
// The computer's clock as the terminal reads it. Every reading of the computer's
// date and time goes through here, so tests and demonstrations can set it.
#include "core/types.h"

namespace quorim {

class ComputerClock {
 public:
  virtual ~ComputerClock() = default;
  virtual DateTimeParts Now() const = 0;
};

// The machine's own clock, optionally shifted so that it started at a given
// moment and runs on in real time (--now).
class SystemClock : public ComputerClock {
 public:
  SystemClock() = default;
  explicit SystemClock(const DateTimeParts& startAt);
  DateTimeParts Now() const override;

 private:
  long long offsetSeconds_ = 0;
};

// A clock that only moves when told to; for tests.
class ManualClock : public ComputerClock {
 public:
  explicit ManualClock(const DateTimeParts& at) : now_(at) {}
  DateTimeParts Now() const override { return now_; }
  void Set(const DateTimeParts& at) { now_ = at; }
  void AddSeconds(long long seconds);

 private:
  DateTimeParts now_;
};

// Gregorian helpers for the computer's clock (not the terminal's own calendar,
// which has its own leap-year rule).
long long SecondsSinceEpoch(const DateTimeParts& t);
DateTimeParts FromSecondsSinceEpoch(long long seconds);
// "YYYY-MM-DD hh:mm:ss"; false when malformed.
bool ParseDateTime(const std::string& text, DateTimeParts& out);

}  // namespace quorim
