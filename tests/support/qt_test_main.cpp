// main of the screen tests: the offscreen platform must be chosen before the
// QApplication exists, also when GoogleTest's discovery runs the binary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  // Objects the tests left to deleteLater go before the leak check runs.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result;
}
