#pragma once
// Logging in, and enrolling, with a contactless card: the card reader of
// CARD_READER tells of each card here, as the touch reader does of a key.
#include <memory>
#include <string>

#include "cards/card_faults.h"
#include "cards/card_reader.h"

namespace quorim {

struct BoardTerminal;

// A card was read (its TouchId form). The member screen enrols it; an idle
// board logs its member in, asking for the secret code first when
// CARD_WITH_CODE is "TRUE"; a busy board ignores it.
void PresentCard(BoardTerminal& t, const std::string& touchId);

// The card reader of the terminal and what it tells: cards go to
// PresentCard, problems to the log and standard error, each once.
class CardLogin final : public CardEvents {
 public:
  CardLogin(BoardTerminal& t, CardReaders* readers) : t_(t), readers_(readers) {}
  ~CardLogin() override;
  CardLogin(const CardLogin&) = delete;
  CardLogin& operator=(const CardLogin&) = delete;

  // The reader CARD_READER names, in local mode; none without readers.
  void Open();
  void Close();
  bool IsOpen() const { return reader_ != nullptr; }

  void CardRead(const std::string& touchId) override;
  void Problem(CardProblem problem, const std::string& detail) override;
  void Ready(const std::string& reader) override;

 private:
  void Tell(const std::string& message, const std::string& detail);

  BoardTerminal& t_;
  CardReaders* readers_;
  CardFaults faults_;
  std::unique_ptr<CardReader> reader_;
};

}  // namespace quorim
