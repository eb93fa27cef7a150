#include "board/card_login.h"

#include <iostream>

#include "admin/card_enrolment.h"
#include "board/board_terminal.h"
#include "board/login.h"
#include "cards/card_settings.h"
#include "core/calendar.h"
#include "core/dialogs.h"
#include "core/event_log.h"
#include "core/software_clock.h"
#include "touch/touch_reader.h"

namespace quorim {
namespace {

// The lowest member whose TouchId is this card, 0 when none.
int CardMember(const BoardTerminal& t, const std::string& touchId) {
  for (int n = 1; n <= kMaxMember; ++n)
    if (t.Members[n].TouchId == touchId) return n;
  return 0;
}

}  // namespace

void PresentCard(BoardTerminal& t, const std::string& touchId) {
  if (t.ui().IsShown(Dialog::MemberScreen)) {
    EnrolCard(t, touchId);
    return;
  }
  SessionState& s = t.session;
  if (s.BoardClickMode != kClickNone || t.linkState.RequestPending) return;
  PlayTouchSound(t);
  s.BoardClickMode = kClickLogin;
  if (!t.MemberFileProblem.empty()) {
    FailLogin(t, MemberFileMessage(t.MemberFileProblem));
    return;
  }
  const int member = CardMember(t, touchId);
  if (member == 0) {
    s.UnknownKey = true;
    FailLogin(t, "Onbekende sleutel.");
    return;
  }
  s.UnknownKey = false;
  s.CurrentMember = static_cast<int16>(member);
  // A UID can be copied: the code makes the card one of two proofs.
  if (t.settings.CardWithCode) {
    if (!AskKeypad(t, "Geef uw geheim codenummer:", kKeypadMasked)) return;
    // As at the keypad, a member without a code has none to give: an empty entry is no code.
    const std::string code = TrimRight(t.Members[member].SecretCode);
    if (code.empty() || t.dialogs.KeypadEntry != code) {
      FailLogin(t, "Ongeldig codenummer !!!");
      return;
    }
  }
  WriteLog(t, 5, static_cast<int16>(member), ClockDateDayFirst(t), ClockHourMinute(t), "Login with Card", "");
  ShowMenu(t);
}

CardLogin::~CardLogin() { Close(); }

void CardLogin::Open() {
  Close();
  const Settings& s = t_.settings;
  const CardReaderChoice choice = ParseCardReader(s.CardReader, s.CardReaderName, s.CardNumber);
  if (choice.kind == CardReaderKind::None || !readers_) return;
  if (s.ClientMode) {
    // Cards are looked up in the member file, which a client does not keep.
    std::cerr << "quorim: CARD_READER wordt niet gebruikt: kaarten werken alleen zonder CLIENT=TRUE\n";
    return;
  }
  if (choice.kind == CardReaderKind::Unknown) {
    Tell(kCardReaderUnknownMessage, choice.setting);
    return;
  }
  reader_ = readers_->Open(choice, *this);
}

void CardLogin::Close() { reader_.reset(); }

void CardLogin::CardRead(const std::string& touchId) {
  faults_.CardRead();
  PresentCard(t_, touchId);
}

void CardLogin::Problem(CardProblem problem, const std::string& detail) {
  if (faults_.Report(problem)) Tell(CardProblemMessage(problem), detail);
}

void CardLogin::Ready(const std::string& reader) {
  if (faults_.Ready()) Tell(kCardReaderReadyMessage, reader);
}

void CardLogin::Tell(const std::string& message, const std::string& detail) {
  // One line on standard error: the log's own when it echoes there.
  if (!LogEchoes(t_, 1)) std::cerr << "quorim: " << message << ": " << detail << '\n';
  WriteLogNow(t_, 1, 0, message, detail);
}

}  // namespace quorim
