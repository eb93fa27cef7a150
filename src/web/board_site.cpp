/*
 * Turns each request path into one reply, and the clock and changed days into events for the live
 * streams. The constructor and Pulse share lastMinute_, so a clock event is due only when the
 * minute differs, while a new stream gets the time straight from Answer. Dates are month-first
 * inside and ISO for the page; DayInRange decides for both DayReply and DayChangedEvent which days
 * can be shown. Opened and Closed keep the waiting and the live connections in two separately
 * bounded lists.
 */
#include "web/board_site.h"

#include <cstdio>

#include "core/calendar.h"
#include "core/cp1252.h"
#include "core/gregorian_days.h"
#include "web/day_json.h"
#include "web/day_range.h"
#include "web/http_reply.h"
#include "web/page_assets.h"
#include "web/request_head.h"

namespace quorim {
namespace {

constexpr std::string_view kDayPath = "/api/day/";

WebReply Whole(std::string bytes) { return WebReply{std::move(bytes), false}; }

std::string HourMinute(const DateTimeParts& now) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
  return text;
}

std::string MonthFirstOf(const DateTimeParts& now) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month, now.day, now.year);
  return text;
}

}  // namespace

BoardSite::BoardSite(PageSources sources, bool showNames, std::vector<AddressRange> allowed)
    : sources_(std::move(sources)), showNames_(showNames), allowed_(std::move(allowed)) {
  // Starting from the present minute keeps Pulse quiet until that minute has passed.
  lastMinute_ = MinuteOf(sources_.clock->Now());
}

std::string BoardSite::Today() const { return MonthFirstOf(sources_.clock->Now()); }

// Date and time come from the same reading, so a tick at midnight cannot pair the old day with
// 00:00.
std::string BoardSite::ClockEvent(const DateTimeParts& now) {
  const std::string clock = "{\"today\":" + JsonString(IsoOfMonthFirst(MonthFirstOf(now))) +
                            ",\"time\":" + JsonString(HourMinute(now)) + "}";
  return EventText("clock", clock);
}

bool BoardSite::PeerAllowed(const std::string& address) { return AddressAllowed(allowed_, address); }

HeadVerdict BoardSite::CheckHead(std::string_view received) {
  const RequestHead head = ReadRequestHead(received);
  HeadVerdict verdict;
  if (head.state == RequestHead::Whole) verdict.state = HeadVerdict::Whole;
  if (head.state == RequestHead::Refused) {
    verdict.state = HeadVerdict::Refused;
    verdict.refusal = HttpError(head.status);
  }
  return verdict;
}

WebReply BoardSite::Answer(const std::string& method, const std::string& path) {
  if (method != "GET") return Whole(HttpError(405));
  if (path == "/") {
    const DateTimeParts now = sources_.clock->Now();
    return Whole(HttpResponse(200, kHtmlType, PageHtml(IsoOfMonthFirst(MonthFirstOf(now)), HourMinute(now))));
  }
  if (path == "/board.css") return Whole(HttpResponse(200, kCssType, PageStyle()));
  if (path == "/board.js") return Whole(HttpResponse(200, kScriptType, PageScript()));
  // A new stream starts with the present time, since Pulse stays silent until the minute changes.
  if (path == "/api/live") return WebReply{EventStreamHead() + ClockEvent(sources_.clock->Now()), true};
  // Only the prefix is compared: "/api/day/2024-03-05" hands on "2024-03-05", and a bare
  // "/api/day/" hands on an empty text, which ends as 400.
  if (path.compare(0, kDayPath.size(), kDayPath) == 0) return DayReply(path.substr(kDayPath.size()));
  return Whole(HttpError(404));
}

WebReply BoardSite::DayReply(const std::string& iso) {
  const std::string monthFirst = MonthFirstOfIso(iso);
  if (monthFirst.empty()) return Whole(HttpError(400));
  const std::string today = Today();
  // Malformed dates have ended in 400 and real ones outside the page's weeks end here in 404, both
  // before the day is asked for.
  if (!DayInRange(today, monthFirst)) return Whole(HttpError(404));
  std::string error;
  const DayBoard* day = sources_.day(monthFirst, error);
  if (!day) return Whole(HttpError(500));
  DayPage page;
  page.date = iso;
  page.title = Cp1252ToUtf8(LongDateText(SwapDayMonth(monthFirst)));
  page.today = IsoOfMonthFirst(today);
  // A neighbour out of range stays empty in the page and so becomes null in the JSON.
  const std::string previous = DayAfter(monthFirst, -1), next = DayAfter(monthFirst, 1);
  if (DayInRange(today, previous)) page.previous = IsoOfMonthFirst(previous);
  if (DayInRange(today, next)) page.next = IsoOfMonthFirst(next);
  page.names = showNames_;
  page.slots = ViewOfDay(*day, sources_.name, showNames_);
  return Whole(HttpResponse(200, kJsonType, DayJson(page)));
}

// A connection that turns live leaves the waiting list first, so it never counts against both
// bounds. With 32 streams open, the next one returns the id of the oldest.
std::uint64_t BoardSite::Opened(std::uint64_t id, bool live) {
  if (!live) return waiting_.Add(id);
  waiting_.Remove(id);
  return live_.Add(id);
}

void BoardSite::Closed(std::uint64_t id) {
  waiting_.Remove(id);
  live_.Remove(id);
}

std::string BoardSite::Pulse() {
  const DateTimeParts now = sources_.clock->Now();
  const long long minute = MinuteOf(now);
  // Any difference counts, so a clock set back is announced too.
  if (minute == lastMinute_) return {};
  lastMinute_ = minute;
  return ClockEvent(now);
}

std::string BoardSite::DayChangedEvent(const std::string& monthFirst) const {
  if (!IsRealMonthFirstDate(monthFirst) || !DayInRange(Today(), monthFirst)) return {};
  return EventText("day", IsoOfMonthFirst(monthFirst));
}

}  // namespace quorim
