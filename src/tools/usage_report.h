#pragma once
// The files of the usage report: "usage.csv" (every table, one block each)
// and "report.html" (one self-contained page: the tables and the charts,
// which it carries inside itself).
#include <string>
#include <vector>

#include "tools/usage_tables.h"

namespace quorim {

inline constexpr const char* kUsageCsvName = "usage.csv";
inline constexpr const char* kUsageHtmlName = "report.html";

// A chart as the page shows it; empty svg when it could not be drawn.
struct ChartImage {
  std::string file;
  std::string title;
  std::string svg;
};

// RFC 4180 (UTF-8, CRLF): each table a header line with its column names
// after the table's name, then its rows; an empty line between tables.
std::string UsageCsv(const std::vector<UsageTable>& tables);
// `note`: said above the tables when not empty (charts that could not be drawn).
std::string UsageHtml(const std::vector<UsageTable>& tables, const std::vector<ChartImage>& charts,
                      const std::string& note);

// Text for HTML: & < > " ' escaped.
std::string HtmlText(const std::string& utf8);

}  // namespace quorim
