// The page in a real browser: Debian's Chromium, headless, driven over its
// DevTools socket. It loads the page, the screenshot shows a booked court
// in the board's colour of its kind, and a booking made afterwards appears
// without a reload. Skipped, saying why, only when Chromium is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebSocket>
#include <functional>
#include <memory>
#include <string>

#include "core/day_board.h"
#include "core/kind_colours.h"
#include "core/member_record.h"
#include "support/test_terminal.h"
#include "web/live_board.h"
#include "web/qt_web_server.h"

namespace quorim {
namespace {

// The day that Book fills, month first. The page is opened without a date, so the test needs it to
// show this day.
constexpr const char* kToday = "04-10-2013";

// Waits while running this thread's event loop, without which the DevTools socket would receive
// nothing. The condition is tested again on return, so it has to bear repeated calls. It may
// itself pump, as Evaluate does, and the whole wait can then run past ms.
bool PumpFor(int ms, const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// QUORIM_CHROMIUM, or chromium on the PATH; empty when there is none.
QString FindChromium() {
  // A path that is set but does not exist gives an empty result instead of falling back to the
  // PATH, so the test is skipped.
  const QByteArray set = qgetenv("QUORIM_CHROMIUM");
  if (!set.isEmpty())
    return QFile::exists(QString::fromLocal8Bit(set)) ? QString::fromLocal8Bit(set) : QString();
  return QStandardPaths::findExecutable("chromium");
}

// One DevTools session over the browser's socket: commands and their results.
class DevTools {
 public:
  bool Open(const QString& url) {
    socket_.open(QUrl(url));
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
      const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
      // Answers carry the id of their command; messages without one are events and are dropped.
      if (message.contains("id")) replies_[message["id"].toInt()] = message;
    });
    return PumpFor(10000, [&] { return socket_.state() == QAbstractSocket::ConnectedState; });
  }
  // The command's result; an empty object when it fails or gets no answer.
  QJsonObject Send(const QString& method, const QJsonObject& params = {}) {
    const int id = ++lastId_;
    QJsonObject command{{"id", id}, {"method", method}, {"params", params}};
    // With a session the command goes to the attached page, without one to the browser itself.
    if (!session_.isEmpty()) command["sessionId"] = session_;
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact)));
    // An answer that comes after the timeout stays in the map under its own id; ids are not
    // reused, so no later command can take it for its own.
    if (!PumpFor(10000, [&] { return replies_.count(id) > 0; })) return {};
    const QJsonObject reply = replies_[id];
    replies_.erase(id);
    return reply["result"].toObject();
  }
  void Attach(const QString& session) { session_ = session; }
  // What a script gives, as JSON text.
  QJsonValue Evaluate(const QString& script) {
    // The protocol nests the value in a second result object. Asking for it by value brings the
    // data itself rather than a handle to an object in the page.
    return Send("Runtime.evaluate", {{"expression", script}, {"returnByValue", true}})["result"]
        .toObject()["value"];
  }

 private:
  QWebSocket socket_;
  QString session_;
  int lastId_ = 0;
  std::map<int, QJsonObject> replies_;
};

class Browser : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium = FindChromium();
    if (chromium.isEmpty()) {
      // Skipping leaves SetUp at once. The test body does not run but TearDown does, and there it
      // finds no process to stop.
      GTEST_SKIP() << "chromium is not installed (apt-get install chromium, or QUORIM_CHROMIUM=/path/to/it)";
    }
    Terminal& t = tt.t();
    MemberRecord& m = t.Members[4];
    SetField(m.Name, "Marc Lid");
    m.Kind = kMember;
    SetField(t.Members[6].Name, "Clubfeest");
    t.Members[6].Kind = kEvent;
    // Booked before the page starts, so the first load already has to show it.
    Book(20, 0, 4 | kConfirmedFlag, 4);

    page = std::make_unique<LiveBoard>(TerminalPageSources(t), t.dayChanges);
    PageOptions options;
    options.address = "127.0.0.1";
    options.names = true;
    std::string error, warning;
    ASSERT_TRUE(page->Start(options, MakeQtWebServer, error, warning)) << error;
  }
  void TearDown() override {
    // Asks the browser to stop, kills it after five seconds, and waits again so that it no longer
    // uses the profile folder when that is removed.
    if (browser.state() != QProcess::NotRunning) {
      browser.terminate();
      if (!browser.waitForFinished(5000)) browser.kill();
      browser.waitForFinished(5000);
    }
  }

  // Loads the day first because SaveDay writes the whole day: earlier bookings would be lost
  // otherwise. Courts count from 0 here and from 1 in the page, with four player places each, so
  // court 1 has its holder at index 4. A failed ASSERT leaves only this function, not its caller.
  void Book(int slot, int court, int16 status, int16 holder) {
    Terminal& t = tt.t();
    LoadDay(t, kToday);
    t.Day[slot].Status[court] = status;
    t.Day[slot].Players[court * 4] = holder;
    ASSERT_TRUE(SaveDay(t, kToday));
  }

  // Starts the browser on an empty page; the address of its DevTools socket.
  QString StartBrowser() {
    // Port 0 lets Chromium choose a free port, which it writes to a file in the profile folder.
    // The fresh profile keeps the run apart from any other browser.
    QStringList args{"--headless",
                     "--disable-gpu",
                     "--disable-quic",
                     "--no-first-run",
                     "--disable-background-networking",
                     "--disable-component-update",
                     "--disable-sync",
                     "--user-data-dir=" + profile.path(),
                     "--remote-debugging-port=0",
                     "about:blank"};
    if (geteuid() == 0) args.insert(1, "--no-sandbox");  // Chromium refuses to run as root with it
    // Its own complaints (no D-Bus here) are shown only when it fails.
    browser.setStandardOutputFile(QProcess::nullDevice());
    browser.setStandardErrorFile(profile.filePath("chromium.log"));
    browser.start(chromium, args);
    if (!browser.waitForStarted(10000)) return {};
    QFile active(profile.filePath("DevToolsActivePort"));
    QStringList lines;
    PumpFor(30000, [&] {
      if (!active.open(QIODevice::ReadOnly)) return false;
      lines = QString::fromUtf8(active.readAll()).split('\n', Qt::SkipEmptyParts);
      active.close();
      return lines.size() >= 2;
    });
    return lines.size() >= 2 ? "ws://127.0.0.1:" + lines[0] + lines[1] : QString();
  }

  std::string BrowserLog() {
    QFile log(profile.filePath("chromium.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll().right(4000).toStdString() : std::string();
  }

  // Pixel of the screenshot inside a court's box, away from its text.
  static QColor CourtPixel(const QImage& shot, const QJsonObject& box) {
    // Six pixels in from the lower right corner: a box ending at 300, 200 is read at 294, 194.
    // Page and image coordinates agree only at a scale factor of 1.
    const int x = static_cast<int>(box["right"].toDouble()) - 6;
    const int y = static_cast<int>(box["bottom"].toDouble()) - 6;
    return shot.pixelColor(x, y);
  }

  QImage Screenshot(DevTools& tools) {
    const QJsonObject shot = tools.Send("Page.captureScreenshot", {{"format", "png"}});
    return QImage::fromData(QByteArray::fromBase64(shot["data"].toString().toLatin1()), "PNG");
  }

  // Members are destroyed in reverse order: the browser goes before its profile folder, and the
  // page before the terminal it reads from.
  testing::TestTerminal tt;
  std::unique_ptr<LiveBoard> page;
  QString chromium;
  QTemporaryDir profile;
  QProcess browser;
};

void ExpectColour(const QColor& seen, const Colour& board, const char* what) {
  // Allows a difference of 2 per channel, so 198 to 202 pass for 200.
  EXPECT_NEAR(seen.red(), board.r, 2) << what;
  EXPECT_NEAR(seen.green(), board.g, 2) << what;
  EXPECT_NEAR(seen.blue(), board.b, 2) << what;
}

TEST_F(Browser, ShowsTheBoardsColoursAndABookingMadeAfterwardsWithoutAReload) {
  const QString socketUrl = StartBrowser();
  ASSERT_FALSE(socketUrl.isEmpty()) << "Chromium gave no DevTools socket:\n" << BrowserLog();
  DevTools tools;
  ASSERT_TRUE(tools.Open(socketUrl));
  const QString target = tools
                             .Send("Target.createTarget",
                                   {{"url", QString("http://127.0.0.1:%1/").arg(page->Port())}})["targetId"]
                             .toString();
  ASSERT_FALSE(target.isEmpty());
  // In flat mode the page's messages share this socket and are told apart by the session id, which
  // each later command now carries.
  tools.Attach(
      tools.Send("Target.attachToTarget", {{"targetId", target}, {"flatten", true}})["sessionId"].toString());
  tools.Send("Emulation.setDeviceMetricsOverride",
             {{"width", 1280}, {"height", 1000}, {"deviceScaleFactor", 1}, {"mobile", false}});

  // Court 1 of the page is court 0 of the booking. The script gives an empty text while the
  // element is missing, so it can be polled during loading.
  const QString holder =
      R"(document.querySelector('.court[data-slot="20"][data-court="1"]')?.textContent ?? "")";
  const QString live = R"(document.getElementById("live")?.className ?? "")";
  // Waits for the live stream as well as the text, so that the later booking is made while the
  // page is listening.
  ASSERT_TRUE(PumpFor(15000, [&] {
    return tools.Evaluate(holder).toString() == "MARC LID" && tools.Evaluate(live).toString() == "on";
  })) << tools.Evaluate(holder).toString().toStdString();
  // A variable on the window is lost on a reload, so finding it again later shows that the page
  // stayed.
  tools.Evaluate("window.quorimMark = 42");

  // Turned into a string in the page and parsed again here, since the rectangle is a browser
  // object and not plain data.
  const QString boxOf = R"(JSON.stringify(document.querySelector('.court[data-slot="%1"][data-court="%2"]')
                             .getBoundingClientRect()))";
  const QImage first = Screenshot(tools);
  ASSERT_FALSE(first.isNull());
  first.save("live_board_browser.png");  // beside the test, for a look
  Colour ordinary;
  KindColour(4, ordinary);
  const QJsonObject box =
      QJsonDocument::fromJson(tools.Evaluate(boxOf.arg(20).arg(1)).toString().toUtf8()).object();
  ExpectColour(CourtPixel(first, box), ordinary, "the ordinary booking");

  // An event booked at the board's side afterwards: the page hears of it.
  Book(30, 1, 7, 6);
  const QString event =
      R"(document.querySelector('.court[data-slot="30"][data-court="2"]')?.textContent ?? "")";
  // Timed from the moment the booking has been saved; the page has five seconds to show it.
  QElapsedTimer arrival;
  arrival.start();
  ASSERT_TRUE(PumpFor(5000, [&] { return tools.Evaluate(event).toString() == "Clubfeest"; }));
  std::cout << "the booking appeared after " << arrival.elapsed() << " ms\n";
  EXPECT_EQ(tools.Evaluate("window.quorimMark").toInt(), 42);  // the same page: no reload
  Colour eventColour;
  KindColour(7, eventColour);
  const QJsonObject eventBox =
      QJsonDocument::fromJson(tools.Evaluate(boxOf.arg(30).arg(2)).toString().toUtf8()).object();
  ExpectColour(CourtPixel(Screenshot(tools), eventBox), eventColour, "the event");

  // Clears the session so that the close command goes to the browser and not to the page.
  tools.Attach("");
  tools.Send("Browser.close");
  // The browser has to end by itself here, before TearDown would stop it.
  EXPECT_TRUE(PumpFor(10000, [&] { return browser.state() == QProcess::NotRunning; }));
}

}  // namespace
}  // namespace quorim
