#include "report_charts/qt_chart_renderer.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QFont>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cstdlib>

namespace quorim {
namespace {

bool Save(const QString& path, const QByteArray& bytes, std::string& error) {
  // Whole or not at all: a report opened meanwhile never shows half a chart.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = "cannot write " + path.toStdString() + ": " + file.errorString().toStdString();
    return false;
  }
  return true;
}

QChart* Make(const ChartSpec& spec) {
  switch (spec.type) {
    case ChartType::HeatMap:
      return MakeHeatMap(spec);
    case ChartType::Pie:
      return MakePie(spec);
    case ChartType::Bars:
    case ChartType::HorizontalBars:
      break;
  }
  return MakeBars(spec);
}

// Qt's own notes (a missing runtime folder and the like) are not the
// report's business; its errors still are.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) qt_message_output(type, context, message);
}

}  // namespace

QChart* NewChart(const ChartSpec& spec) {
  auto* chart = new QChart;
  chart->setTitle(QString::fromStdString(spec.title));
  QFont font = chart->titleFont();
  font.setPointSizeF(font.pointSizeF() * 1.4);
  font.setBold(true);
  chart->setTitleFont(font);
  return chart;
}

QtChartRenderer::QtChartRenderer() {
  if (!QCoreApplication::instance()) {
    qInstallMessageHandler(QuietMessages);
    // Charts are only ever drawn into files.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "quorim-data";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  // A font every Debian desktop has, named so that a browser finds it too.
  QApplication::setFont(QFont("DejaVu Sans", 9));
}

QtChartRenderer::~QtChartRenderer() = default;

bool QtChartRenderer::Render(const ChartSpec& spec, const std::string& folder, std::string& error) {
  QGraphicsScene scene;
  QChart* chart = Make(spec);  // the scene owns it
  scene.addItem(chart);
  const QRectF area(0, 0, spec.width, spec.height);
  chart->setGeometry(area);
  scene.setSceneRect(area);
  // The chart lays itself out in posted events.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();

  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(spec.width, spec.height));
    generator.setViewBox(area);
    generator.setTitle(QString::fromStdString(spec.title));
    QPainter painter(&generator);
    scene.render(&painter, area, area);
  }
  QImage image(spec.width, spec.height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
  }
  QByteArray png;
  QBuffer pngBuffer(&png);
  pngBuffer.open(QIODevice::WriteOnly);
  if (!image.save(&pngBuffer, "PNG")) {
    error = "cannot encode " + spec.file + ".png";
    return false;
  }
  // A browser without the font takes its own sans serif, not a serif.
  QByteArray svgBytes = svg.data();
  svgBytes.replace("font-family=\"DejaVu Sans\"", "font-family=\"DejaVu Sans, Verdana, sans-serif\"");
  const QString base = QString::fromStdString(folder + spec.file);
  return Save(base + ".svg", svgBytes, error) && Save(base + ".png", png, error);
}

}  // namespace quorim
