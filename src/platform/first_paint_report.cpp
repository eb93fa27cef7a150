#include "platform/first_paint_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quorim {
namespace {

class FirstPaintFilter : public QObject {
 public:
  FirstPaintFilter(QWidget& widget, bool exitAfter) : QObject(&widget), exitAfter_(exitAfter) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Queued: runs once this paint and the ones it belongs to are done.
      const bool exitAfter = exitAfter_;
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [exitAfter] {
            std::fputs("first paint\n", stdout);
            std::fflush(stdout);
            if (exitAfter) QCoreApplication::exit(0);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool exitAfter_;
};

}  // namespace

void ReportFirstPaint(QWidget& widget) {
  const char* mode = std::getenv("QUORIM_FIRST_PAINT");
  if (!mode) return;
  const bool exitAfter = std::strcmp(mode, "exit") == 0;
  if (!exitAfter && std::strcmp(mode, "print") != 0) return;
  widget.installEventFilter(new FirstPaintFilter(widget, exitAfter));
}

}  // namespace quorim
