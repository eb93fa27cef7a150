#pragma once
// Which of a reader's problems have been told. A reader that is not there is
// looked for again and again, and a card may fail at every swipe: each
// problem is told once, and again only after the reader worked in between.
#include <set>
#include <string>

#include "cards/card_reader.h"

namespace quorim {

class CardFaults {
 public:
  // True when the problem is to be told now.
  bool Report(CardProblem problem);
  // The reader is there: true the first time and after a problem of the
  // reader; every problem may be told again from now on.
  bool Ready();
  // A card was read: the card problems may be told again.
  void CardRead();

 private:
  std::set<CardProblem> told_;
  bool everReady_ = false;
  bool lost_ = false;
};

// The event log's message of a problem (at most 30 characters).
std::string CardProblemMessage(CardProblem problem);
inline constexpr const char* kCardReaderReadyMessage = "Kaartlezer gevonden";
inline constexpr const char* kCardReaderUnknownMessage = "Kaartlezer onbekend";

}  // namespace quorim
