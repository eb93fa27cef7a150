/*
 * Decides which reader problems are news and gives each its log text. Report remembers a problem
 * in told_ and answers true only for a new one; Ready forgets them all, CardRead just those of a
 * card. lost_ records that the reader itself failed since the last Ready.
 */
#include "cards/card_faults.h"

namespace quorim {
namespace {

// A problem of one card at one swipe; every other is the reader's.
bool IsCardProblem(CardProblem p) {
  return p == CardProblem::CardRemoved || p == CardProblem::BadCardAnswer || p == CardProblem::BadCardNumber;
}

}  // namespace

bool CardFaults::Report(CardProblem problem) {
  // Set on repeats too, so the next Ready answers true however often the problem came.
  if (!IsCardProblem(problem)) lost_ = true;
  return told_.insert(problem).second;
}

bool CardFaults::Ready() {
  // The first call gives true and a second straight after it false. After ReaderRemoved it is true
  // again, after CardRemoved it is not.
  const bool tell = !everReady_ || lost_;
  everReady_ = true;
  lost_ = false;
  told_.clear();
  return tell;
}

void CardFaults::CardRead() { std::erase_if(told_, IsCardProblem); }

std::string CardProblemMessage(CardProblem problem) {
  switch (problem) {
    case CardProblem::NoService:
      return "Kaartlezer zonder pcscd";
    case CardProblem::NoReader:
      return "Kaartlezer niet gevonden";
    case CardProblem::ReaderRemoved:
      return "Kaartlezer verwijderd";
    case CardProblem::CardRemoved:
      return "Kaart weg tijdens lezen";
    case CardProblem::BadCardAnswer:
      return "Kaart gaf geen UID";
    case CardProblem::DeviceMissing:
      return "Kaartlezer bestaat niet";
    case CardProblem::NotInputDevice:
      return "Kaartlezer geen invoerapparaat";
    case CardProblem::DeviceRefused:
      return "Kaartlezer niet te openen";
    case CardProblem::DeviceGone:
      return "Kaartlezer weggenomen";
    case CardProblem::BadCardNumber:
      return "Kaartnummer onleesbaar";
    case CardProblem::Unavailable:
      return "Kaartlezer niet beschikbaar";
  }
  // Reached only by a value outside the enumeration. Without a default case, the compiler can warn
  // about a problem that has no text.
  return "Kaartlezer: fout";
}

}  // namespace quorim
