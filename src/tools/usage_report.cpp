/*
 * Writes the same list of tables in two forms, a CSV text and a single HTML page. Both walk the
 * tables in the order given and print the cells as they stand; the page also colours the heat
 * table and places each chart above the table that names it. The SVG charts are carried in the
 * page as base64 data, so it needs no other file beside it.
 */
#include "tools/usage_report.h"

#include <cstdio>
#include <cstdlib>

#include "tools/base64.h"
#include "tools/data_report.h"
#include "tools/usage_charts.h"

namespace quorim {
namespace {

constexpr const char* kCrLf = "\r\n";

const char* kStyle =
    "body{font-family:'DejaVu Sans',Arial,sans-serif;margin:2em;color:#222}"
    "h1{margin-bottom:.2em}section{margin:2em 0}"
    "table{border-collapse:collapse;font-size:90%}"
    "th,td{border:1px solid #bbb;padding:.25em .5em;white-space:nowrap}th{background:#eee}"
    "td.n{text-align:right}img{max-width:100%;display:block;margin:.5em 0}"
    ".heat td.n{padding:.25em .3em}.note{background:#fff6d5;padding:.5em 1em}";

std::string Hex(Colour c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// Looks at the characters only, not at their order, so a date such as 01-02-2024 passes too and is
// set to the right like a figure.
bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
}

std::string Cell(const std::string& text, const char* tag, bool heat) {
  std::string attributes;
  if (IsNumber(text)) {
    attributes = " class=\"n\"";
    if (heat) {
      static const std::vector<HeatBand> bands = HeatBands();
      const HeatBand& band = *BandOf(bands, std::strtod(text.c_str(), nullptr));
      // The darker text colour would not read on the bands that reach above 60, so these get white
      // text.
      attributes += " style=\"background:" + Hex(band.colour) + (band.upTo > 60 ? ";color:#fff" : "") + "\"";
    }
  }
  return std::string("<") + tag + attributes + ">" + HtmlText(text) + "</" + tag + ">";
}

std::string Table(const UsageTable& t) {
  const bool heat = t.id == "occupancy_by_weekday_hour";
  std::string out = heat ? "<table class=\"heat\"><tr>" : "<table><tr>";
  // The headings are passed without heat; otherwise an hour such as "09" would be coloured as if
  // it were 9 percent.
  for (const std::string& c : t.columns) out += Cell(c, "th", false);
  out += "</tr>\n";
  for (const auto& row : t.rows) {
    out += "<tr>";
    // In the heat table the first cell of a row is the weekday, so it becomes a row heading.
    for (std::size_t i = 0; i < row.size(); ++i) out += Cell(row[i], i == 0 && heat ? "th" : "td", heat);
    out += "</tr>\n";
  }
  return out + "</table>\n";
}

// The result points into `charts` and is null when the file is not there or its SVG is empty; the
// page then shows the table without that picture.
const ChartImage* ChartOf(const std::vector<ChartImage>& charts, const std::string& file) {
  for (const ChartImage& c : charts) {
    if (c.file == file && !c.svg.empty()) return &c;
  }
  return nullptr;
}

}  // namespace

// Works byte by byte in one pass, so the & of an escape just written is not escaped again. The
// bytes of a longer UTF-8 character all lie above the ASCII range and go through unchanged. The
// quotes matter because chart titles are put in an attribute.
std::string HtmlText(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string UsageCsv(const std::vector<UsageTable>& tables) {
  std::string out;
  for (const UsageTable& t : tables) {
    if (!out.empty()) out += kCrLf;
    // The heading line starts with the word "table" and each row with the table's id, as in
    // "table,court,bookings" over "courts,1,20". The id is written without CsvField, so it must
    // stay free of commas, quotes and line ends.
    out += "table";
    for (const std::string& c : t.columns) out += "," + CsvField(c);
    out += kCrLf;
    for (const auto& row : t.rows) {
      out += t.id;
      for (const std::string& cell : row) out += "," + CsvField(cell);
      out += kCrLf;
    }
  }
  return out;
}

std::string UsageHtml(const std::vector<UsageTable>& tables, const std::vector<ChartImage>& charts,
                      const std::string& note) {
  // Needs at least one table, and the first must be the summary with "from" and "to" as its first
  // two rows, since the period is taken from their second cells.
  const UsageTable& summary = tables.front();
  const std::string period = summary.rows[0][1] + " to " + summary.rows[1][1];
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>Court usage " +
                    period + "</title>\n<style>" + kStyle +
                    "</style></head>\n<body>\n<h1>Court usage</h1>\n<p>" + period + "</p>\n";
  // UsageTables gives the summary alone when no week file was found, and that is how the page
  // knows of it.
  if (tables.size() == 1) {
    out +=
        "<p class=\"note\">No week files in this period: nothing was booked, there is nothing to "
        "report.</p>\n";
  } else {
    out +=
        "<p>A booking is counted once, where it starts; it takes its court for one hour, two half hours. "
        "Occupancy is the booked court hours against the hours of the day that hold any booking in the "
        "period (hours_counted), on four courts. Week bans and late cancels come from Quorim.log.</p>\n";
  }
  if (!note.empty()) out += "<p class=\"note\">" + HtmlText(note) + "</p>\n";
  for (const UsageTable& t : tables) {
    out += "<section id=\"" + t.id + "\"><h2>" + HtmlText(t.title) + "</h2>\n";
    for (const std::string& file : t.charts) {
      if (const ChartImage* chart = ChartOf(charts, file)) {
        out += "<img alt=\"" + HtmlText(chart->title) + "\" src=\"data:image/svg+xml;base64," +
               Base64(chart->svg) + "\">\n";
      }
    }
    out += Table(t) + "</section>\n";
  }
  return out + "</body></html>\n";
}

}  // namespace quorim
