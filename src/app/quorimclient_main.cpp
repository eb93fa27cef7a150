// quorimclient: the terminal program.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "admin/lid_form.h"
#include "admin/systeem_form.h"
#include "app/program_info.h"
#include "app/quorimclient_options.h"
#include "board/board_form.h"
#include "board/board_screen.h"
#include "board/info_form.h"
#include "board/keynum_form.h"
#include "core/computer_clock.h"
#include "core/configuration.h"
#include "link/client_link.h"
#include "link/constatus_form.h"
#include "platform/data_folder_lock.h"
#include "platform/deferred_card_readers.h"
#include "platform/deferred_socket_control.h"
#include "platform/deferred_sound_player.h"
#include "platform/first_paint_report.h"
#include "platform/letter_box.h"
#include "platform/module_lights_maker.h"
#include "platform/program_module.h"
#include "platform/qt_ui_host.h"
#include "platform/screen_scale_setup.h"
#include "reservation/board_render.h"
#include "reservation/select_form.h"
#include "terminal/startup.h"
#include "terminal/terminal.h"
#include "touch/touch_setup.h"
#include "web/live_board.h"

namespace quorim {
namespace {

// The latest start of the live board page, should the board not be painted.
constexpr std::chrono::milliseconds kPageAtTheLatest{3000};

// The live board page's server, from its module: loaded only when the page is on.
std::unique_ptr<WebServer> WebServerFromModule(WebSite& site) {
  std::string error;
  auto make = reinterpret_cast<MakeWebServer>(ProgramModuleEntry(kWebModule, kWebModuleEntry, error));
  if (!make) {
    std::cerr << "quorim: geen webpagina: " << error << '\n';
    return nullptr;
  }
  return std::unique_ptr<WebServer>(make(site));
}

// The start routine from the data directory on: configuration and mode, the
// forms, the board's load step, and the board on screen. The dialogs are made
// when first shown (the board owns them): the board is painted without
// waiting for the member screen and the rest.
int StartTerminal(Terminal& t, QtUiHost& ui, bool fillScreen,
                  const std::optional<std::pair<int, int>>& place) {
  BoardForm board(t);
  // Filling the screen: the board in the middle of a black window over all of it.
  std::optional<LetterBox> stage;
  if (fillScreen) stage.emplace(board);
  board.AttachTo(ui);
  board.CentreOnScreen();
  ui.RegisterOnFirstShow(Dialog::Keypad, [&] { return new KeynumForm(t, &board); });
  ui.RegisterOnFirstShow(Dialog::Info, [&] { return new InfoForm(t, &board); });
  ConstatusForm constatus(t, &board);
  constatus.AttachTo(ui);
  FormsForm forms(t);
  forms.AttachTo(ui);

  if (!PrepareTerminal(t)) return 1;

  ui.RegisterOnFirstShow(Dialog::Menu, [&] { return new SelectForm(t, &board); });
  ui.RegisterOnFirstShow(Dialog::MemberScreen, [&] { return new LidForm(t, &board); });
  ui.RegisterOnFirstShow(Dialog::Settings, [&] { return new SysteemForm(t, &board); });

  BoardLoadStep(t);
  SetCourtCaptions(t);
  board.CentreOnScreen();
  if (place && board.isWindow()) board.move(place->first, place->second);
  BuildKeyTranslation(t.settings);
  // The live board page and its module (Qt's HTTP server and network) come
  // after the board's first paint, which does not wait for them; should the
  // board not be painted, the page starts a few seconds on all the same.
  std::unique_ptr<LiveBoard> page;
  bool pageOpened = false;
  const auto openPage = [&] {
    if (!std::exchange(pageOpened, true)) page = OpenLiveBoard(t, "", WebServerFromModule);
  };
  AfterFirstPaint(board, openPage);
  QTimer::singleShot(kPageAtTheLatest, &board, openPage);
  ReportFirstPaint(board);  // installed last, reported before the page starts
  if (stage) stage->ShowOverScreen();
  board.show();
  board.Start();
  if (ui.Ended()) return 0;
  return QApplication::exec();
}

// The size of the screens: --scale, else SCALE of quorim.ini (a missing file
// is reported by the start).
ScaleChoice ChosenScale(const ClientOptions& options) {
  if (options.scale) return *options.scale;
  ScaleChoice choice;
  std::string error;
  Settings settings;
  settings.DataDirectory = options.dataDirectory;
  if (ReadConfiguration(settings) && !ParseScale(settings.Scale, choice, error)) {
    std::cerr << "quorimclient: " << error << " (in " << options.dataDirectory << kIniFileName
              << "): de schaal is 1\n";
  }
  return choice;
}

}  // namespace
}  // namespace quorim

int main(int argc, char** argv) {
  using namespace quorim;
  ClientOptions options;
  std::string error;
  if (!ParseClientOptions(argc, argv, options, error)) {
    std::cerr << "quorimclient: " << error << "\n\n" << ClientUsage();
    return 2;
  }
  if (options.help) {
    std::cout << ClientUsage();
    return 0;
  }
  if (options.version) {
    std::cout << VersionText("quorimclient");
    return 0;
  }
  // One program owns a data folder; a missing folder is reported by the start.
  DataFolderLock lock;
  const FolderLockOutcome locked = lock.Take(options.dataDirectory, error);
  if (locked == FolderLockOutcome::InUse || locked == FolderLockOutcome::Failed) {
    std::cerr << "quorimclient: " << error << '\n';
    return 1;
  }

  const ScaleChoice scale = ChosenScale(options);
  UseScreenScale(scale, argc, argv);
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  if (options.noCursor) QApplication::setOverrideCursor(Qt::BlankCursor);

  SystemClock clock = options.now ? SystemClock(*options.now) : SystemClock();
  QtUiHost ui;
  // Sound and network come from modules loaded at their first use.
  DeferredSoundPlayer sound;
  DeferredSocketControl sockets;       // the board screen's set: serving other terminals
  DeferredSocketControl serverSocket;  // Forms' WS: the club server in client mode
  ClientLink link(serverSocket);
  std::unique_ptr<TouchLibrary> touch = CreateTouchLibrary(options.dataDirectory);
  ModuleLightsMaker lights;   // the lights module, loaded only when LIGHTS_MQTT is set
  DeferredCardReaders cards;  // the card module is loaded only for CARD_READER

  Services services;
  services.computerClock = &clock;
  services.ui = &ui;
  services.sound = &sound;
  services.sockets = &sockets;
  services.link = &link;
  services.touch = touch.get();
  services.lights = &lights;
  services.cards = &cards;
  services.logEcho = &std::cerr;
  Terminal terminal(services);
  terminal.settings.DataDirectory = options.dataDirectory;
  link.Attach(terminal);
  return StartTerminal(terminal, ui, scale.automatic, options.place);
}
