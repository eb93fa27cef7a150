// quorim-server: the club server, a local-mode terminal without screens that
// owns its data folder and serves the club's terminals on PORT.
#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>
#include <cstdio>
#include <iostream>

#include "admin/backup.h"
#include "app/quorim_server_checks.h"
#include "app/quorim_server_options.h"
#include "board/board_screen.h"
#include "core/computer_clock.h"
#include "core/configuration.h"
#include "core/event_log.h"
#include "core/socket_control.h"
#include "lights/direct_lights_maker.h"
#include "platform/data_folder_lock.h"
#include "platform/headless_ui_host.h"
#include "platform/link_tls.h"
#include "platform/qt_socket_control.h"
#include "platform/stop_signals.h"
#include "terminal/startup.h"
#include "terminal/terminal.h"
#include "web/live_board.h"
#include "web/qt_web_server.h"

namespace quorim {
namespace {

constexpr const char* kProgram = "quorim-server: ";
// Long enough for the listening socket's error event to reach the serving
// side; the failed bind itself shows in State at once.
constexpr int kListenSettleMs = 100;

// The server's own lines: level 1 as the backup's, number 0 (no member), the
// computer's clock (the software clock only starts with the first tick).
void LogServerLine(Terminal& t, const std::string& message, const std::string& extra) {
  const DateTimeParts now = t.computerClock().Now();
  char date[32], time[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.day, now.month, now.year);
  std::snprintf(time, sizeof time, "%02d:%02d", now.hour, now.minute);
  WriteLog(t, 1, 0, date, time, message, extra);
}

// Start-up of a local-mode terminal up to the board's load step, then the
// one-second tick until a stop signal.
int Serve(Terminal& t, QtSocketControl& sockets, HeadlessUiHost& ui, const std::string& listenAddress) {
  int stopSignal = 0;
  StopSignals stop;
  std::string error;
  // A signal that came during start-up waits in the blocked set until the
  // loop reads it.
  auto onStop = [&](int signal) {
    stopSignal = signal;
    ui.EndProgram();
  };
  if (!stop.Listen(onStop, error)) {
    std::cerr << kProgram << error << '\n';
    return kServerCannotRun;
  }

  QTimer backup, restore, tick;
  backup.setInterval(200);
  restore.setInterval(200);
  tick.setInterval(1000);
  QObject::connect(&backup, &QTimer::timeout, [&t] { BackupStep(t); });
  QObject::connect(&restore, &QTimer::timeout, [&t] { RestoreStep(t); });
  QObject::connect(&tick, &QTimer::timeout, [&t] { OneSecondTick(t); });
  ui.RegisterTimer(TimerId::Backup, &backup);
  ui.RegisterTimer(TimerId::Restore, &restore);

  if (!PrepareTerminal(t)) return kServerRefused;
  if (!t.settings.LinkKey.empty() && !LinkTlsAvailable()) {
    std::cerr << kProgram << "LINK_KEY is gezet, maar TLS (OpenSSL) is op deze computer niet beschikbaar\n";
    return kServerCannotRun;
  }
  t.settings.InternetEnabled = true;  // listening is what a server is for
  BoardLoadStep(t);
  QCoreApplication::processEvents(QEventLoop::AllEvents, kListenSettleMs);
  const std::string port = std::to_string(PortNumber(t.settings.ServerPort));
  if (sockets.State(0) != kSocketListening) {
    std::cerr << kProgram << "kan niet luisteren op poort " << port
              << ": de poort is bezet of niet toegestaan\n";
    LogServerLine(t, "Server niet gestart", "poort " + port);
    return kServerCannotRun;
  }
  std::cout << kProgram << "luistert op poort " << sockets.LocalPort(0)
            << (t.settings.LinkKey.empty() ? "" : ", alleen met LINK_KEY (TLS)") << std::endl;
  LogServerLine(t, "Server gestart", "poort " + port);
  const std::unique_ptr<LiveBoard> page = OpenLiveBoard(t, listenAddress, MakeQtWebServer);
  if (page) std::cout << kProgram << "webpagina op poort " << page->Port() << std::endl;

  tick.start();
  if (!ui.Ended()) QCoreApplication::exec();
  tick.stop();
  sockets.Close(0);  // no new terminals while the rest winds down
  LogServerLine(t, "Server gestopt", stopSignal ? SignalName(stopSignal) : "");
  ShutdownTerminal(t);
  return kServerStopped;
}

}  // namespace
}  // namespace quorim

int main(int argc, char** argv) {
  using namespace quorim;
  std::string error;
  // Before anything can start a thread: every thread inherits the mask, so
  // the signals reach only the signalfd.
  if (!StopSignals::Block(error)) {
    std::cerr << kProgram << error << '\n';
    return kServerCannotRun;
  }
  ServerOptions options;
  if (!ParseServerOptions(argc, argv, options, error)) {
    std::cerr << kProgram << error << "\n\n" << ServerUsage();
    return kServerRefused;
  }
  if (options.help) {
    std::cout << ServerUsage();
    return kServerStopped;
  }
  if (!options.listenAddress.empty() &&
      QHostAddress(QString::fromStdString(options.listenAddress)).isNull()) {
    std::cerr << kProgram << "--listen: \"" << options.listenAddress << "\" is geen IP-adres\n";
    return kServerRefused;
  }
  if (!CheckServerFolder(options.dataDirectory, error)) {
    std::cerr << kProgram << error << '\n';
    return kServerRefused;
  }
  DataFolderLock lock;
  if (lock.Take(options.dataDirectory, error) != FolderLockOutcome::Taken) {
    std::cerr << kProgram << error << '\n';
    return kServerCannotRun;
  }

  QCoreApplication app(argc, argv);
  SystemClock clock = options.now ? SystemClock(*options.now) : SystemClock();
  HeadlessUiHost ui(kProgram, std::cerr);
  QtSocketControl sockets;  // the board screen's set: WS 0 listens, the rest serve
  sockets.SetListenAddress(options.listenAddress);
  DirectLightsMaker lights;

  Services services;
  services.computerClock = &clock;
  services.ui = &ui;
  services.sockets = &sockets;
  services.lights = &lights;
  Terminal terminal(services);
  terminal.settings.DataDirectory = options.dataDirectory;
  ui.AttachDialogs(&terminal.dialogs);
  return Serve(terminal, sockets, ui, options.listenAddress);
}
