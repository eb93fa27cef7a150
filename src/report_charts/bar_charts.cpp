// Bars (upright or lying) and pies of the usage report.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>

#include "report_charts/qt_chart_renderer.h"

namespace quorim {
namespace {

// More bars than this get a label at every few of them only, as many as fit.
constexpr int kLabelledBars = 26;
constexpr int kLabels = 12;

QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

// Up to 26 bars get a named category each; above that a numeric axis stands in, so labels can be
// left out without moving bars.
QAbstractAxis* CategoryAxis(const ChartSpec& spec) {
  const int n = static_cast<int>(spec.categories.size());
  if (n <= kLabelledBars) {
    auto* axis = new QBarCategoryAxis;
    for (const std::string& c : spec.categories) axis->append(QString::fromStdString(c));
    return axis;
  }
  // Bar i stands at i; a label at every step-th bar.
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setStartValue(-0.5);
  // Rounded up, so there are never more than 12 labels: 53 bars give (53 + 11) / 12 = 5, with
  // labels at 0, 5 ... 50, eleven in all.
  const int step = (n + kLabels - 1) / kLabels;
  for (int i = 0; i < n; i += step) axis->append(QString::fromStdString(spec.categories[i]), i);
  // Half a unit beyond the first and last bar keeps those two whole at the edges.
  axis->setRange(-0.5, n - 0.5);
  return axis;
}

}  // namespace

QChart* MakeBars(const ChartSpec& spec) {
  QChart* chart = NewChart(spec);
  const bool lying = spec.type == ChartType::HorizontalBars;
  QAbstractBarSeries* bars = lying ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                   : static_cast<QAbstractBarSeries*>(new QBarSeries);
  double most = 0;
  for (const ChartSeries& s : spec.series) {
    auto* set = new QBarSet(QString::fromStdString(s.name));
    for (double v : s.values) {
      set->append(v);
      most = std::max(most, v);
    }
    // A bar set has one colour, so the first one stands for the whole series; without any, the
    // chart's theme picks it.
    if (!s.colours.empty()) {
      set->setColor(ToQColor(s.colours[0]));
      set->setBorderColor(QColor(Qt::darkGray));
    }
    set->setLabelColor(Qt::black);
    bars->append(set);
  }
  // The same limit as in CategoryAxis, so the value labels go when the category labels are thinned
  // out.
  const bool many = spec.categories.size() > kLabelledBars;
  bars->setLabelsVisible(!many);
  bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  bars->setBarWidth(many ? 0.9 : 0.6);
  chart->addSeries(bars);

  QAbstractAxis* categories = CategoryAxis(spec);
  auto* values = new QValueAxis;
  // The 12% above the highest value leaves room for the labels outside the bar ends: 50 gives 56
  // before rounding. With nothing above 0 the range is 0 to 1, as 0 to 0 would have no extent.
  values->setRange(0, most > 0 ? most * 1.12 : 1);
  values->applyNiceNumbers();
  values->setLabelFormat(most >= 10 || most == 0 ? "%.0f" : "%.1f");
  values->setTitleText(QString::fromStdString(spec.valueTitle));
  chart->addAxis(categories, lying ? Qt::AlignLeft : Qt::AlignBottom);
  chart->addAxis(values, lying ? Qt::AlignBottom : Qt::AlignLeft);
  // Attaching works once both the series and the axis are in the chart, hence the order here.
  bars->attachAxis(categories);
  bars->attachAxis(values);
  chart->legend()->setAlignment(Qt::AlignBottom);
  return chart;
}

// Draws the first series alone; with no series the pie stays empty.
QChart* MakePie(const ChartSpec& spec) {
  QChart* chart = NewChart(spec);
  auto* pie = new QPieSeries;
  if (!spec.series.empty()) {
    const ChartSeries& s = spec.series[0];
    for (std::size_t i = 0; i < spec.categories.size() && i < s.values.size(); ++i) {
      const QString label =
          QString::fromStdString(spec.categories[i]) + " (" + QString::number(s.values[i], 'f', 0) + ")";
      QPieSlice* slice = pie->append(label, s.values[i]);
      if (i < s.colours.size()) slice->setColor(ToQColor(s.colours[i]));
      // A slice of 0 keeps its legend entry but gets no label beside the pie.
      slice->setLabelVisible(s.values[i] > 0);
    }
  }
  pie->setPieSize(0.6);
  chart->addSeries(pie);
  chart->legend()->setAlignment(Qt::AlignRight);
  return chart;
}

}  // namespace quorim
