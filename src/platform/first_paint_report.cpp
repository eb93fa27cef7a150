/*
 * Runs a callback once after a widget's first paint, by an event filter that takes itself off at
 * that paint. ReportFirstPaint uses it to print a line, and to quit if asked.
 */
#include "platform/first_paint_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace quorim {
namespace {

class FirstPaintFilter : public QObject {
 public:
  // The widget is the parent, so it deletes the filter along with itself.
  FirstPaintFilter(QWidget& widget, std::function<void()> then) : QObject(&widget), then_(std::move(then)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      // Taken off first, since then_ is moved out below and must not be used twice.
      watched->removeEventFilter(this);
      // Queued: runs once this paint and the ones it belongs to are done.
      QMetaObject::invokeMethod(watched, std::move(then_), Qt::QueuedConnection);
    }
    // False lets the widget go on to handle the paint itself.
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget& widget, std::function<void()> then) {
  widget.installEventFilter(new FirstPaintFilter(widget, std::move(then)));
}

void ReportFirstPaint(QWidget& widget) {
  const char* mode = std::getenv("QUORIM_FIRST_PAINT");
  if (!mode) return;
  const bool exitAfter = std::strcmp(mode, "exit") == 0;
  if (!exitAfter && std::strcmp(mode, "print") != 0) return;
  AfterFirstPaint(widget, [exitAfter] {
    std::fputs("first paint\n", stdout);
    std::fflush(stdout);
    if (exitAfter) QCoreApplication::exit(0);
  });
}

}  // namespace quorim
