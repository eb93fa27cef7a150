#pragma once
// The page's plain-C++ side: which peers may come, which requests pass,
// what each path answers, how many connections may stay open, and the
// events the live streams get.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/computer_clock.h"
#include "core/day_board.h"
#include "serving/allow_list.h"
#include "web/connection_bound.h"
#include "web/day_view.h"
#include "web/web_site.h"

namespace quorim {

// What the page reads, and nothing more: days, names and the time.
struct PageSources {
  // The day (month-first) as its week file holds it; null, and why in
  // error, when it cannot be read.
  std::function<const DayBoard*(const std::string& monthFirst, std::string& error)> day;
  DisplayName name;
  const ComputerClock* clock = nullptr;
};

class BoardSite final : public WebSite {
 public:
  static constexpr std::size_t kMaxLive = 32;
  static constexpr std::size_t kMaxWaiting = 64;

  BoardSite(PageSources sources, bool showNames, std::vector<AddressRange> allowed);

  bool PeerAllowed(const std::string& address) override;
  HeadVerdict CheckHead(std::string_view received) override;
  WebReply Answer(const std::string& method, const std::string& path) override;
  std::uint64_t Opened(std::uint64_t id, bool live) override;
  void Closed(std::uint64_t id) override;
  std::string Pulse() override;

  // The event that tells the live streams of a changed day (month-first);
  // empty when the page cannot show that day.
  std::string DayChangedEvent(const std::string& monthFirst) const;
  std::size_t LiveCount() const { return live_.size(); }

 private:
  std::string Today() const;  // month-first
  // The "clock" event of one reading of the clock.
  static std::string ClockEvent(const DateTimeParts& now);
  WebReply DayReply(const std::string& iso);

  PageSources sources_;
  bool showNames_;
  std::vector<AddressRange> allowed_;
  ConnectionBound waiting_{kMaxWaiting};
  ConnectionBound live_{kMaxLive};
  // The minute the streams were last told, as Pulse compares it.
  long long lastMinute_ = -1;
};

}  // namespace quorim
