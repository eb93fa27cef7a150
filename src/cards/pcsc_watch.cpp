/*
 * Watches a PC/SC reader in three nested loops: Run gets a context, WatchReaders picks a reader on
 * it, and WatchReader waits for cards and has ReadCard read them. The Outcome of an inner loop
 * tells how far to go back: Relist looks for readers again, NoService gives up the context,
 * Cancelled ends the watch. The loops share readerLost_, so that one absence is not told again on
 * every pass.
 */
#include "cards/pcsc_watch.h"

#include <cstdio>

#include "cards/card_identity.h"

namespace quorim {
namespace {

// Describes a Get Data answer that gave no UID, by its last two bytes, the status word: 6A 81
// becomes "status 6A81", while five bytes and then 90 00 become "UID van 5 bytes".
std::string AnswerText(const std::string& response) {
  if (response.size() < 2) return "geen antwoord";
  const auto sw1 = static_cast<unsigned char>(response[response.size() - 2]);
  const auto sw2 = static_cast<unsigned char>(response[response.size() - 1]);
  if (sw1 == 0x90 && sw2 == 0x00) return "UID van " + std::to_string(response.size() - 2) + " bytes";
  char text[16];
  std::snprintf(text, sizeof text, "status %02X%02X", sw1, sw2);
  return text;
}

}  // namespace

PcscWatch::PcscWatch(PcscCalls& calls, CardEvents& events, const CardReaderChoice& choice, Pause pause)
    : calls_(calls),
      events_(events),
      wanted_(choice.pcscReader),
      retryMs_(choice.retryMs),
      pause_(std::move(pause)) {}

std::string PcscWatch::Code() const {
  char text[16];
  // The mask keeps 32 bits: a code held as a negative 64-bit long would print as sixteen digits
  // and be cut off by text.
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(calls_.LastCode()) & 0xFFFFFFFFUL);
  return text;
}

void PcscWatch::Run() {
  while (true) {
    const PcscStatus s = calls_.Establish();
    if (s == PcscStatus::Cancelled) return;
    if (s == PcscStatus::Ok) {
      const Outcome o = WatchReaders();
      // Released on every outcome, so that the next Establish leaves no old context behind.
      calls_.Release();
      if (o == Outcome::Cancelled) return;
      events_.Problem(CardProblem::NoService, "pcscd is weggevallen");
    } else {
      events_.Problem(CardProblem::NoService, "pcscd is niet bereikbaar (" + Code() + ")");
    }
    // A reader still missing once the service is back is then reported anew.
    readerLost_ = false;
    if (!pause_(retryMs_)) return;
  }
}

// An exact name goes before a prefix: "Lezer 1" finds "Lezer 1" even when "Lezer 10" is listed
// earlier, and "Lezer" takes the first name that begins with it.
std::string PcscWatch::Pick(const std::vector<std::string>& readers) const {
  if (wanted_.empty()) return readers.empty() ? std::string() : readers.front();
  for (const std::string& r : readers)
    if (r == wanted_) return r;
  for (const std::string& r : readers)
    if (r.compare(0, wanted_.size(), wanted_) == 0) return r;
  return {};
}

PcscWatch::Outcome PcscWatch::WatchReaders() {
  std::vector<PcscReaderState> plug{{kPcscPlugAndPlay}};
  while (true) {
    std::vector<std::string> readers;
    PcscStatus s = calls_.ListReaders(readers);
    if (s == PcscStatus::Cancelled) return Outcome::Cancelled;
    if (s == PcscStatus::NoService) return Outcome::NoService;
    const std::string reader = s == PcscStatus::Ok ? Pick(readers) : std::string();
    if (!reader.empty()) {
      const Outcome o = WatchReader(reader);
      if (o != Outcome::Relist) return o;
      continue;
    }
    // A reader that was just taken away was told as such.
    if (!readerLost_) events_.Problem(CardProblem::NoReader, wanted_.empty() ? "geen PC/SC-lezer" : wanted_);
    readerLost_ = true;
    s = calls_.WaitForChange(plug);
    if (s == PcscStatus::Cancelled) return Outcome::Cancelled;
    if (s == PcscStatus::NoService) return Outcome::NoService;
    // A wait that fails at once would otherwise make this loop spin.
    if (s != PcscStatus::Ok && s != PcscStatus::Timeout && !pause_(retryMs_)) return Outcome::Cancelled;
    // The next wait then compares with what was last seen; with an old state it could return
    // immediately, time after time.
    plug[0].current = plug[0].event;
  }
}

PcscWatch::Outcome PcscWatch::WatchReader(const std::string& reader) {
  using namespace pcsc_state;
  events_.Ready(reader);
  readerLost_ = false;
  // The state starts as unaware, so a card already on the reader comes out of the first wait and
  // is read.
  std::vector<PcscReaderState> states{{reader}, {kPcscPlugAndPlay}};
  bool present = false;
  unsigned cardEvents = 0;
  while (true) {
    const PcscStatus s = calls_.WaitForChange(states);
    if (s == PcscStatus::Cancelled) return Outcome::Cancelled;
    if (s == PcscStatus::NoService) return Outcome::NoService;
    if (s == PcscStatus::Timeout) continue;
    const unsigned event = states[0].event;
    if (s == PcscStatus::ReaderGone || (s == PcscStatus::Ok && (event & (kUnknown | kIgnore)))) {
      events_.Problem(CardProblem::ReaderRemoved, reader);
      readerLost_ = true;
      return Outcome::Relist;
    }
    if (s != PcscStatus::Ok) {
      if (!pause_(retryMs_)) return Outcome::Cancelled;
      return Outcome::Relist;
    }
    const bool nowPresent = (event & kPresent) != 0;
    // Catches a swap between two waits: 0x00030020 and then 0x00050020 both say present, but the
    // counts 3 and 5 differ, so the new card is read.
    const unsigned nowEvents = event >> 16;
    // A card is read once while it stays; another card is another event.
    if (nowPresent && (!present || nowEvents != cardEvents)) {
      if (event & kMute) events_.Problem(CardProblem::BadCardAnswer, "kaart antwoordt niet");
      else ReadCard(reader);
    }
    present = nowPresent;
    cardEvents = nowEvents;
    // This is the state from before ReadCard, so a change made during the reading still ends the
    // next wait.
    states[0].current = event;
    states[1].current = states[1].event;
  }
}

void PcscWatch::ReadCard(const std::string& reader) {
  std::string response;
  const PcscStatus s = calls_.GetData(reader, response);
  switch (s) {
    case PcscStatus::Ok:
      if (auto uid = UidFromGetData(response)) events_.CardRead(CardTouchId(*uid));
      else events_.Problem(CardProblem::BadCardAnswer, AnswerText(response));
      return;
    case PcscStatus::CardRemoved:
    case PcscStatus::NoCard:
      events_.Problem(CardProblem::CardRemoved, reader);
      return;
    case PcscStatus::Cancelled:
    case PcscStatus::NoService:
    case PcscStatus::ReaderGone:
      return;  // the next wait tells
    default:
      // GetData was the last call made, so Code gives its failure.
      events_.Problem(CardProblem::BadCardAnswer, "fout " + Code());
      return;
  }
}

}  // namespace quorim
