#include "link/connection_status.h"

#include <iostream>

#include "core/dialogs.h"
#include "link/link_terminal.h"

namespace quorim {
namespace {

void ShowStatusText(LinkTerminal& t, const std::string& text) {
  t.linkState.StatusText = text;
  t.ui().Refresh(Surface::ConnectionStatus);
}

void StartNewAttempt(LinkTerminal& t) {
  t.ui().SetTimer(TimerId::Reconnect, false);
  ShowStatusText(t, "Connecting");
  t.link().Reconnect(t);
}

// The line of the refusal the server told us.
std::string RefusalLine(const LinkTerminal& t) { return "Geweigerd: " + RefusalText(*t.linkState.Refusal); }

// A refusal the server told us stands above what the dialog says.
std::string WithRefusal(const LinkTerminal& t, const std::string& text) {
  if (!t.linkState.Refusal) return text;
  return TwoLines(RefusalLine(t), text);
}

// The message dialog shows the text; a dialog already open only takes it.
void ShowServerTimeout(LinkTerminal& t) {
  std::string text = kServerTimeout;
  if (t.linkState.Refusal) text = TwoLines(text, RefusalLine(t));
  if (t.ui().IsShown(Dialog::Info)) {
    t.dialogs.InfoText = text;
    t.ui().Refresh(Surface::Info);
    return;
  }
  ShowMessage(t, text);
}

}  // namespace

std::string CountdownText(int16 seconds) {
  return TwoLines(TwoLines("Attempting to reconnect", "within " + std::to_string(seconds)), "seconds");
}

std::string RefusalText(LinkRefusal why) {
  switch (why) {
    case LinkRefusal::WrongKey:
      return "verkeerde clubsleutel";
    case LinkRefusal::NotAllowed:
      return "niet toegelaten";
    case LinkRefusal::NotSecured:
      return "geen TLS: LINK_KEY ontbreekt hier of op de server";
    case LinkRefusal::NoHandshake:
      return "TLS-handshake niet voltooid";
    case LinkRefusal::Failed:
      return "TLS-handshake mislukt";
    case LinkRefusal::Unavailable:
      return "TLS is op deze computer niet beschikbaar";
  }
  return "TLS-handshake mislukt";
}

void ServerRefused(LinkTerminal& t, const std::string& server, LinkRefusal why) {
  // The reconnect every five seconds repeats the same refusal.
  if (t.linkState.Refusal != why)
    std::cerr << "quorim: geen verbinding met de server " << server << ": " << RefusalText(why) << '\n';
  t.linkState.Refusal = why;
  // No reply will come to a request that waits: it ends now, and says why.
  if (t.linkState.ExpectedLetter != '\0') RequestTimedOut(t);
}

void RefusalOver(LinkTerminal& t) { t.linkState.Refusal.reset(); }

void ShowConnecting(LinkTerminal& t) {
  t.ui().SetTimer(TimerId::Reconnect, false);
  ShowStatusText(t, "Connecting");
  t.link().Reconnect(t);
  t.ui().ShowModal(Dialog::ConnectionStatus);
}

void ServerConnected(LinkTerminal& t) {
  if (!t.settings.ClientMode) return;
  t.ui().SetTimer(TimerId::Reconnect, false);
  t.ui().Hide(Dialog::ConnectionStatus);
  // At start-up the date-and-time request follows at once.
  if (t.clock.ClockStarted) SpeakOnReconnect(t);
}

void SpeakOnReconnect(LinkTerminal& t) {
  LinkState& s = t.linkState;
  // The server knows nothing of a new connection, and lets a silent one give
  // way to the next: it hears at once the day this board shows (which is
  // watched from now on, and may have changed meanwhile) and the members
  // this terminal holds, whose marks went with the old connection.
  const std::string day = s.LastRequestedDate.empty() ? t.clock.ClockDate : s.LastRequestedDate;
  t.link().RequestDay(t, day);
  s.BoardRefreshPending = true;
  const std::set<int16> held = s.HeldMembers;
  for (int16 member : held) t.link().RequestMemberLock(t, member, true);
}

void ServerSocketError(LinkTerminal& t) {
  if (!t.settings.ClientMode) return;
  t.link().CloseServerSocket(t);
  t.linkState.ReconnectCountdown = 5;
  ShowStatusText(t, WithRefusal(t, CountdownText(5)));
  t.ui().SetTimer(TimerId::Reconnect, true);
  if (!t.ui().IsShown(Dialog::ConnectionStatus)) t.ui().ShowModal(Dialog::ConnectionStatus);
}

void ServerClosedConnection(LinkTerminal& t) {
  // Before the clock runs, the date-and-time request ends by its time-out.
  if (!t.settings.ClientMode || !t.clock.ClockStarted) return;
  ShowServerTimeout(t);
  t.Shutdown();
}

void ReconnectTick(LinkTerminal& t) {
  LinkState& s = t.linkState;
  if (s.ReconnectCountdown < 2) {
    StartNewAttempt(t);
    return;
  }
  --s.ReconnectCountdown;
  ShowStatusText(t, WithRefusal(t, CountdownText(s.ReconnectCountdown)));
}

void ClickConnectNow(LinkTerminal& t) {
  if (t.linkState.ReconnectCountdown < 2) return;
  StartNewAttempt(t);
}

void ClickStatusCancel(LinkTerminal& t) {
  t.ui().SetTimer(TimerId::Reconnect, false);
  if (t.linkState.ReconnectCountdown == 0) t.link().CloseServerSocket(t);
  t.ui().Hide(Dialog::ConnectionStatus);
  if (t.clock.ClockStarted) t.Shutdown();
}

void RequestTimedOut(LinkTerminal& t) {
  LinkState& s = t.linkState;
  t.ui().SetTimer(TimerId::RequestTimeout, false);
  // An event report has no time-out of its own: its wait only ends, quietly.
  if (s.ExpectedLetter == 'i') {
    s.WaitCancelled = -1;
    return;
  }
  s.ServerTimedOut = true;
  ShowServerTimeout(t);
  s.WaitCancelled = -1;
  if (!t.clock.ClockStarted) t.ui().EndProgram();
}

}  // namespace quorim
