// The baseline of the start-up figures: an empty 640 x 480 widget, built as
// the terminal is, that reports its first paint the same way.
#include <QApplication>
#include <QWidget>

#include "platform/first_paint_report.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(640, 480);
  quorim::ReportFirstPaint(window);
  window.show();
  return QApplication::exec();
}
