#include "platform/screen_scale_setup.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <vector>

namespace quorim {
namespace {

constexpr const char* kScaleVariable = "QT_SCALE_FACTOR";

// The primary screen in device pixels, and the factor the platform itself
// applies to it, from a QGuiApplication that lives only for the question.
bool ProbeScreen(int argc, char** argv, int& width, int& height, double& platformRatio) {
  std::vector<char*> copy(argv, argv + argc);
  copy.push_back(nullptr);
  int probeArgc = argc;
  QGuiApplication probe(probeArgc, copy.data());
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  platformRatio = screen->devicePixelRatio();
  const QSize logical = screen->geometry().size();
  width = static_cast<int>(std::lround(logical.width() * platformRatio));
  height = static_cast<int>(std::lround(logical.height() * platformRatio));
  return width > 0 && height > 0;
}

}  // namespace

double UseScreenScale(const ScaleChoice& choice, int argc, char** argv) {
  double factor = choice.factor;
  double platformRatio = 1.0;
  if (choice.automatic) {
    qunsetenv(kScaleVariable);
    int width = 0, height = 0;
    if (!ProbeScreen(argc, argv, width, height, platformRatio)) return 1.0;
    factor = FillingScale(width, height);
  }
  if (!choice.automatic && factor == 1.0) return 1.0;
  // Qt multiplies its platform's own ratio by this variable.
  qputenv(kScaleVariable, QByteArray::number(factor / platformRatio, 'g', 10));
  return factor;
}

}  // namespace quorim
