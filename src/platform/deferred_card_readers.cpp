/*
 * Looks up the card module's entry once, at the first Open, and builds each reader through it.
 */
#include "platform/deferred_card_readers.h"

#include "platform/module_entries.h"
#include "platform/program_module.h"

namespace quorim {

std::unique_ptr<CardReader> DeferredCardReaders::Open(const CardReaderChoice& choice, CardEvents& events) {
  if (!looked_) {
    // Set before the attempt: a failed load is not retried, only reported again.
    looked_ = true;
    entry_ = ProgramModuleEntry(kCardModule, kCardModuleEntry, error_);
  }
  if (!entry_) {
    events.Problem(CardProblem::Unavailable, error_);
    return nullptr;
  }
  auto open = reinterpret_cast<OpenCardReaderEntry>(entry_);
  return std::unique_ptr<CardReader>(open(&choice, &events));
}

}  // namespace quorim
