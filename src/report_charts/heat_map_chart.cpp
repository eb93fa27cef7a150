// A heat map out of Qt Charts' parts: a filled area series per cell, placed
// on category axes, and one empty series per colour band for the legend.
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>

#include "report_charts/qt_chart_renderer.h"

namespace quorim {
namespace {

QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

// An area series does not own its two lines, so the chart is made their parent and frees them.
QAreaSeries* Area(QChart* chart, const QString& name, QColor colour) {
  auto* upper = new QLineSeries(chart);
  auto* lower = new QLineSeries(chart);
  auto* area = new QAreaSeries(upper, lower);
  area->setName(name);
  area->setColor(colour);
  area->setBorderColor(Qt::white);
  return area;
}

}  // namespace

// Cells are unit squares: column c spans c to c + 1, and row r lies between rows - r - 1 and rows
// - r.
QChart* MakeHeatMap(const ChartSpec& spec) {
  QChart* chart = NewChart(spec);
  const int columns = static_cast<int>(spec.categories.size());
  const int rows = static_cast<int>(spec.rows.size());

  auto* x = new QCategoryAxis;
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
  // A category is given by its upper end, so label c covers c to c + 1, the same span as its
  // cells.
  for (int c = 0; c < columns; ++c) x->append(QString::fromStdString(spec.categories[c]), c + 1);
  x->setRange(0, columns);
  x->setGridLineVisible(false);
  x->setTitleText(QString::fromStdString(spec.valueTitle));
  auto* y = new QCategoryAxis;
  y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
  // The first row on top: the axis counts upwards from the last.
  for (int r = rows - 1; r >= 0; --r) y->append(QString::fromStdString(spec.rows[r]), rows - r);
  y->setRange(0, rows);
  y->setGridLineVisible(false);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);

  for (int r = 0; r < rows && r < static_cast<int>(spec.series.size()); ++r) {
    // With 3 rows, row 0 spans 2 to 3 and row 2 spans 0 to 1, in line with the y labels.
    const double top = rows - r, bottom = top - 1;
    for (int c = 0; c < columns && c < static_cast<int>(spec.series[r].values.size()); ++c) {
      const HeatBand* band = BandOf(spec.bands, spec.series[r].values[c]);
      // A null band still gets a cell, in light grey, so the grid has no hole there.
      QAreaSeries* cell = Area(chart, QString(), band ? ToQColor(band->colour) : QColor(Qt::lightGray));
      cell->upperSeries()->append({QPointF(c, top), QPointF(c + 1, top)});
      cell->lowerSeries()->append({QPointF(c, bottom), QPointF(c + 1, bottom)});
      chart->addSeries(cell);
      cell->attachAxis(x);
      cell->attachAxis(y);
      // Markers exist once the series is in the chart; left visible, each cell would add a
      // nameless entry to the legend.
      for (QLegendMarker* m : chart->legend()->markers(cell)) m->setVisible(false);
    }
  }
  // These series have no points and so draw nothing in the plot, but their names and colours make
  // up the legend.
  for (const HeatBand& band : spec.bands) {
    QAreaSeries* key = Area(chart, QString::fromStdString(band.name), ToQColor(band.colour));
    key->setBorderColor(Qt::darkGray);
    chart->addSeries(key);
    key->attachAxis(x);
    key->attachAxis(y);
  }
  chart->legend()->setAlignment(Qt::AlignBottom);
  return chart;
}

}  // namespace quorim
