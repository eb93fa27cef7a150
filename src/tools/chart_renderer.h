#pragma once
// The charts of the usage report, described without any drawing library, and
// the renderer that draws them: a module that quorim-data loads only when a
// report is made ("libquorim_charts.so", Qt Charts offscreen), so that its
// other commands start without Qt.
#include <string>
#include <vector>

#include "core/types.h"

namespace quorim {

enum class ChartType { HeatMap, Bars, HorizontalBars, Pie };

struct ChartSeries {
  std::string name;  // UTF-8, shown in the legend
  std::vector<double> values;
  // A bar set's colour ([0]) or one per slice of a pie; empty: the theme's.
  std::vector<Colour> colours;
};

// A heat map's colour for cells up to this value (the first band that fits).
struct HeatBand {
  std::string name;
  double upTo = 0;
  Colour colour;
};

// The band of a value: the first whose upTo it does not pass, else the last;
// none when there are no bands. The report's tables and the heat map chart
// colour their cells by it.
inline const HeatBand* BandOf(const std::vector<HeatBand>& bands, double value) {
  for (const HeatBand& b : bands) {
    if (value <= b.upTo) return &b;
  }
  return bands.empty() ? nullptr : &bands.back();
}

struct ChartSpec {
  std::string file;   // base name: <file>.svg and <file>.png
  std::string title;  // UTF-8
  ChartType type = ChartType::Bars;
  // Bars: along the category axis; pie: the slices; heat map: the columns.
  std::vector<std::string> categories;
  std::vector<std::string> rows;    // heat map: the rows, top first
  std::vector<ChartSeries> series;  // heat map: one per row, a value per column
  std::vector<HeatBand> bands;      // heat map only
  std::string valueTitle;           // the value axis; heat map: the column axis
  int width = 960, height = 440;
};

class ChartRenderer {
 public:
  virtual ~ChartRenderer() = default;
  // Writes <folder><file>.svg and .png; false, and why, when it cannot.
  virtual bool Render(const ChartSpec& chart, const std::string& folder, std::string& error) = 0;
};

inline constexpr const char* kChartModule = "quorim_charts";
inline constexpr const char* kChartModuleEntry = "quorim_make_chart_renderer";
using MakeChartRenderer = ChartRenderer* (*)();

}  // namespace quorim
