#include "link/connection_status.h"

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

// The message dialog shows the text; a dialog already open only takes it.
void ShowServerTimeout(LinkTerminal& t) {
  if (t.ui().IsShown(Dialog::Info)) {
    t.dialogs.InfoText = kServerTimeout;
    t.ui().Refresh(Surface::Info);
    return;
  }
  ShowMessage(t, kServerTimeout);
}

}  // namespace

std::string CountdownText(int16 seconds) {
  return TwoLines(TwoLines("Attempting to reconnect", "within " + std::to_string(seconds)), "seconds");
}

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
}

void ServerSocketError(LinkTerminal& t) {
  if (!t.settings.ClientMode) return;
  t.link().CloseServerSocket(t);
  t.linkState.ReconnectCountdown = 5;
  ShowStatusText(t, CountdownText(5));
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
  ShowStatusText(t, CountdownText(s.ReconnectCountdown));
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
