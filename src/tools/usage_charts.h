#pragma once
// The charts of the usage report, from the same figures as its tables.
#include <vector>

#include "tools/chart_renderer.h"
#include "tools/usage_counts.h"

namespace quorim {

// The heat map's colours, by occupancy in %.
std::vector<HeatBand> HeatBands();

// None for a period without week files.
std::vector<ChartSpec> UsageCharts(const UsageFigures& f);

}  // namespace quorim
