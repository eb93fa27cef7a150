/*
 * Turns the counted usage figures into chart specifications, one function per chart; nothing is
 * drawn here. UsageCharts calls them in the order the charts are returned. Within a chart, the
 * value at position i of a series belongs to category i, so the loops add a category and its
 * values together.
 */
#include "tools/usage_charts.h"

#include <array>
#include <cstddef>

#include "core/cp1252.h"
#include "core/kind_colours.h"
#include "tools/usage_tables.h"

namespace quorim {
namespace {

// The board's colours of the kinds, so that the chart reads like the board:
// each class the colour of its kind, other bookings that of kind 3.
Colour ClassColour(BookingClass c) {
  // The reverse of ClassOfStatus, with 3 for Other: a new or moved class needs its kind at the
  // same position here.
  static constexpr std::array<int, kBookingClasses> kKinds{4, 2, 1, 5, 6, 7, 3};  // in BookingClass's order
  Colour colour;
  KindColour(kKinds[static_cast<std::size_t>(c)], colour);
  return colour;
}

// As the tables print it, so that a chart's label reads as its table does.
double Percent(long long part, long long whole) {
  return static_cast<double>(PercentTenths(part, whole)) / 10.0;
}

ChartSpec HeatMap(const UsageFigures& f) {
  ChartSpec c{"heatmap", "Occupancy by weekday and hour", ChartType::HeatMap, {}, {}, {}, {}, "hour"};
  for (int h = 0; h < 24; ++h) c.categories.push_back(std::to_string(h));
  for (int w = 0; w < 7; ++w) {
    ChartSeries row{WeekdayName(w), {}, {}};
    for (int h = 0; h < 24; ++h) {
      // One hour on one weekday offers 4 courts times 2 half hours, so 8 a day. With 4 Mondays
      // that is 32, and 8 booked half hours show as 25 %. Every hour is measured this way,
      // including those outside the span Available uses.
      row.values.push_back(Percent(f.halfHours[w][h], static_cast<long long>(f.weekdayDays[w]) * 8));
    }
    c.rows.push_back(row.name);
    c.series.push_back(std::move(row));
  }
  c.bands = HeatBands();
  c.height = 380;
  return c;
}

ChartSpec Courts(const UsageFigures& f) {
  ChartSpec c{"courts", "Occupancy by court", ChartType::Bars, {}, {}, {{"occupancy %", {}, {}}}, {}, "%"};
  for (int k = 0; k < 4; ++k) {
    c.categories.push_back("Court " + std::to_string(k + 1));
    // One court over all counted days, within the hours in use.
    c.series[0].values.push_back(Percent(f.courtHalfHours[k], f.Available(f.days, 1)));
  }
  c.width = 640;
  return c;
}

ChartSpec Weeks(const UsageFigures& f) {
  ChartSpec c{"weeks", "Occupancy by week", ChartType::Bars, {}, {}, {{"occupancy %", {}, {}}}, {}, "%"};
  for (const WeekUsage& w : f.weeks) {
    c.categories.push_back(std::to_string(w.year) + "-" + (w.week < 10 ? "0" : "") + std::to_string(w.week));
    // The days come from the week, but the hours from the whole period, so weeks can be compared.
    // With bookings from hour 9 to hour 21, a full week offers 7 * 4 * 2 * 13 = 728 half hours.
    c.series[0].values.push_back(Percent(w.halfHours, f.Available(w.days, 4)));
  }
  return c;
}

// There is a single category and each class is a series of its own, which gives each bar its own
// name and colour.
ChartSpec Kinds(const UsageFigures& f) {
  ChartSpec c{"kinds", "Bookings by kind", ChartType::Bars, {"bookings"}, {}, {}, {}, "bookings"};
  for (int k = 0; k < kBookingClasses; ++k) {
    const auto cls = static_cast<BookingClass>(k);
    // Kinds the terminal never writes appear only when the files hold them.
    if (cls == BookingClass::Other && f.classes[k].bookings == 0) continue;
    c.series.push_back(
        {BookingClassName(cls), {static_cast<double>(f.classes[k].bookings)}, {ClassColour(cls)}});
  }
  c.width = 760;
  return c;
}

// Adds up the classes. The slices together make up all bookings, as AddDay puts each one in
// exactly one of the three groups.
ChartSpec Confirmed(const UsageFigures& f) {
  Confirmations all;
  for (const Confirmations& k : f.classes) {
    all.confirmed += k.confirmed;
    all.never += k.never;
    all.toCome += k.toCome;
  }
  ChartSpec c{"confirmed",
              "Confirmed and never confirmed bookings",
              ChartType::Pie,
              {"confirmed", "never confirmed"},
              {},
              {{"bookings",
                {static_cast<double>(all.confirmed), static_cast<double>(all.never)},
                {{44, 160, 44}, {214, 39, 40}}}},
              {},
              ""};
  // Without open bookings the slice is left out. Its label, value and colour are added together,
  // as they belong to each other by position.
  if (all.toCome > 0) {
    c.categories.push_back("still to come");
    c.series[0].values.push_back(static_cast<double>(all.toCome));
    c.series[0].colours.push_back({170, 170, 170});
  }
  c.width = 640;
  return c;
}

// These two totals come from the log lines, not from the week files as the bookings do.
ChartSpec Penalties(const UsageFigures& f) {
  ChartSpec c{"penalties",
              "Week bans and late cancels",
              ChartType::Bars,
              {"week bans"},
              {},
              {{"missed bookings", {static_cast<double>(f.missed)}, {{214, 39, 40}}},
               {"late cancels", {static_cast<double>(f.late)}, {{255, 127, 14}}}},
              {},
              "count"};
  c.width = 640;
  return c;
}

ChartSpec Members(const UsageFigures& f) {
  ChartSpec c{"members",
              "Busiest members",
              ChartType::HorizontalBars,
              {},
              {},
              {{"bookings", {}, {{31, 119, 180}}}, {"never confirmed", {}, {{214, 39, 40}}}},
              {},
              "bookings"};
  // The entries point into the members of f, so f must outlive this list.
  const auto busy = f.Busiest(kBusiestMembers);
  // The busiest at the top: a horizontal axis draws its first category lowest.
  for (auto it = busy.rbegin(); it != busy.rend(); ++it) {
    const auto name = f.names.find(it->first);
    // A member without a known name is still shown, by number.
    c.categories.push_back(std::to_string(it->first) + " " +
                           (name == f.names.end() ? std::string() : Cp1252ToUtf8(name->second)));
    c.series[0].values.push_back(static_cast<double>(it->second->held.bookings));
    c.series[1].values.push_back(static_cast<double>(it->second->held.never));
  }
  return c;
}

}  // namespace

// The number in each band is the upper end named in its label, so the two have to change together.
std::vector<HeatBand> HeatBands() {
  return {{"0 %", 0, {245, 245, 245}},         {"up to 20 %", 20, {199, 233, 192}},
          {"20 to 40 %", 40, {161, 217, 155}}, {"40 to 60 %", 60, {116, 196, 118}},
          {"60 to 80 %", 80, {49, 163, 84}},   {"80 to 100 %", 100, {0, 109, 44}}};
}

std::vector<ChartSpec> UsageCharts(const UsageFigures& f) {
  // Weeks listed without their file do not count as found, so a period made up of those gives no
  // charts.
  if (f.WeekFilesFound() == 0) return {};
  return {HeatMap(f), Courts(f), Weeks(f), Kinds(f), Confirmed(f), Penalties(f), Members(f)};
}

}  // namespace quorim
