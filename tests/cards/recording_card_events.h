/*
 * Turns the three kinds of call that CardEvents receives into text in one shared vector, in order
 * of arrival, so a test compares a whole run with a list of strings. Order and repeats are checked
 * along with the content. Nothing here clears the vector, so a recorder used for two runs holds
 * the lines of both.
 */
#pragma once
// CardEvents that write down what they are told, one line each.
#include <string>
#include <vector>

#include "cards/card_identity.h"
#include "cards/card_reader.h"

namespace quorim::testing {

// Gives the enumerator's own name, so expected lines read like the code. "?" is for a value
// outside the listed cases.
inline const char* ProblemName(CardProblem p) {
  switch (p) {
    case CardProblem::NoService:
      return "NoService";
    case CardProblem::NoReader:
      return "NoReader";
    case CardProblem::ReaderRemoved:
      return "ReaderRemoved";
    case CardProblem::CardRemoved:
      return "CardRemoved";
    case CardProblem::BadCardAnswer:
      return "BadCardAnswer";
    case CardProblem::DeviceMissing:
      return "DeviceMissing";
    case CardProblem::NotInputDevice:
      return "NotInputDevice";
    case CardProblem::DeviceRefused:
      return "DeviceRefused";
    case CardProblem::DeviceGone:
      return "DeviceGone";
    case CardProblem::BadCardNumber:
      return "BadCardNumber";
    case CardProblem::Unavailable:
      return "Unavailable";
  }
  return "?";
}

class RecordingCardEvents : public CardEvents {
 public:
  std::vector<std::string> told;
  void CardRead(const std::string& touchId) override {
    // The UID is taken back out of the touch id. When CardUid finds none, the line becomes "card
    // not a card" and the comparison fails visibly.
    auto uid = CardUid(touchId);
    told.push_back("card " + (uid ? HexText(*uid) : "not a card"));
  }
  // Name, one blank, detail: NoReader with "geen PC/SC-lezer" gives "NoReader geen PC/SC-lezer".
  void Problem(CardProblem problem, const std::string& detail) override {
    told.push_back(std::string(ProblemName(problem)) + " " + detail);
  }
  void Ready(const std::string& reader) override { told.push_back("ready " + reader); }
};

}  // namespace quorim::testing
