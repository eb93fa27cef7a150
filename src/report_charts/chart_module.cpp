// The entry point of the chart module that quorim-data loads for a report.
#include "report_charts/qt_chart_renderer.h"

extern "C" __attribute__((visibility("default"))) quorim::ChartRenderer* quorim_make_chart_renderer() {
  return new quorim::QtChartRenderer();
}
