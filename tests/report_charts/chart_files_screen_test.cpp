// The usage report's charts as files: valid SVG and PNG of the chart's size,
// whose legends and axes carry the names of what they show.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QSvgRenderer>
#include <string>

#include "report_charts/qt_chart_renderer.h"
#include "support/test_terminal.h"
#include "tools/usage_charts.h"

namespace quorim {
namespace {

// A day with a booking of every kind the terminal writes, confirmed or not.
UsageFigures Figures() {
  UsageCounter counter({2013, 99}, {2013, 101}, {{2014, 1}, 0});
  counter.figures().names[12] = "Jan Peeters";
  std::string day(48 * 316, '\0');
  auto book = [&](int slot, int court, int status, int holder) {
    const std::size_t at = static_cast<std::size_t>(slot) * 316;
    day[at + 34 + 2 * static_cast<std::size_t>(court)] = static_cast<char>(status);
    day[at + 8 * static_cast<std::size_t>(court)] = static_cast<char>(holder);
  };
  book(20, 0, 4 | 128, 12);
  book(22, 1, 2, 12);
  book(24, 2, 1 | 128, 7);
  book(26, 3, 5, 7);
  book(28, 0, 6 | 128, 3);
  book(30, 1, 7, 6);
  counter.AddWeekFile("week1315.dat", 2013, 15, true);
  for (int d = 99; d <= 101; ++d) counter.AddDay({2013, d}, day);
  counter.AddLogLine("007 4 10-04-2013 11:00 Punish 09-04-2013");
  return counter.figures();
}

TEST(ChartFiles, EveryChartIsAValidSvgAndPngCarryingItsNames) {
  testing::TempDir dir;
  QtChartRenderer renderer;
  const std::vector<ChartSpec> charts = UsageCharts(Figures());
  ASSERT_EQ(charts.size(), 7u);
  for (const ChartSpec& spec : charts) {
    std::string error;
    ASSERT_TRUE(renderer.Render(spec, dir.path(), error)) << spec.file << ": " << error;
    const std::string base = dir.File(spec.file);
    const QImage png(QString::fromStdString(base + ".png"), "PNG");
    EXPECT_EQ(png.width(), spec.width) << spec.file;
    EXPECT_EQ(png.height(), spec.height) << spec.file;
    QSvgRenderer svgRenderer(QString::fromStdString(base + ".svg"));
    EXPECT_TRUE(svgRenderer.isValid()) << spec.file;
    const std::string svg = testing::ReadFileBytes(base + ".svg");
    // What a reader must find on the chart, by the kind of chart.
    std::vector<std::string> names{spec.title};
    for (const ChartSeries& s : spec.series) {
      if (spec.type != ChartType::HeatMap && spec.type != ChartType::Pie) names.push_back(s.name);
    }
    for (const HeatBand& b : spec.bands) names.push_back(b.name);
    if (spec.type != ChartType::Bars)
      names.insert(names.end(), spec.categories.begin(), spec.categories.end());
    if (spec.type == ChartType::HeatMap) names.insert(names.end(), spec.rows.begin(), spec.rows.end());
    for (const std::string& name : names) {
      EXPECT_NE(svg.find(">" + name), std::string::npos) << spec.file << " lacks " << name;
    }
  }
}

TEST(ChartFiles, TheKindsAreTheSixTheTerminalWritesWithTheBoardsColours) {
  const std::vector<ChartSpec> charts = UsageCharts(Figures());
  const ChartSpec& kinds = charts[3];
  ASSERT_EQ(kinds.file, "kinds");
  std::vector<std::string> names;
  for (const ChartSeries& s : kinds.series) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ordinary", "turn card", "youth or day member", "fixed hour",
                                             "lesson", "event"}));
  EXPECT_EQ(kinds.series[0].colours[0], (Colour{0, 255, 0}));
  EXPECT_EQ(kinds.series[0].values[0], 3);  // one a day for three days
}

}  // namespace
}  // namespace quorim
