#pragma once
// The usage report's charts drawn with Qt Charts on the offscreen platform:
// no display is needed, and none is used when there is one.
#include <memory>
#include <string>

#include "tools/chart_renderer.h"

class QApplication;
class QChart;

namespace quorim {

class QtChartRenderer : public ChartRenderer {
 public:
  // Makes the application object when the program has none.
  QtChartRenderer();
  ~QtChartRenderer() override;
  bool Render(const ChartSpec& chart, const std::string& folder, std::string& error) override;

 private:
  std::unique_ptr<QApplication> app_;
};

// An empty chart with the description's title, as every chart starts.
QChart* NewChart(const ChartSpec& spec);
// The chart a description asks for, not yet on a scene (heat_map_chart.cpp, bar_charts.cpp).
QChart* MakeHeatMap(const ChartSpec& spec);
QChart* MakeBars(const ChartSpec& spec);
QChart* MakePie(const ChartSpec& spec);

}  // namespace quorim
