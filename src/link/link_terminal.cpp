#include "link/link_terminal.h"

#include "core/calendar.h"

namespace quorim {
namespace {

// Core's client-mode branches, through the client link.
class LinkRemoteStore : public RemoteStore {
 public:
  explicit LinkRemoteStore(LinkTerminal& t) : t_(t) {}

  // A day of the year already asked for is not asked again: its pushes keep
  // the board's copy current.
  void FetchDay(const std::string& monthFirst) override {
    int16 day = DayOfYear(monthFirst).day;
    if (day == t_.linkState.LastRequestedDay) return;
    t_.link().RequestDay(t_, monthFirst);
    t_.linkState.LastRequestedDay = day;
    t_.linkState.LastRequestedDate = monthFirst;
  }
  void StoreMember(int16 member) override { t_.link().StoreMember(t_, member); }
  void SendLogLine(int16 level, int16 number, const std::string& date, const std::string& time,
                   const std::string& message, const std::string& extra) override {
    t_.link().SendEventReport(t_, level, number, date, time, message, extra);
  }
  void FetchDateTime() override { t_.link().RequestDateTime(t_); }

 private:
  LinkTerminal& t_;
};

}  // namespace

LinkTerminal::LinkTerminal(const CoreServices& core, const LinkServices& link)
    : CoreTerminal(core), serving(*this, link.sockets), link_(link.link) {
  if (!link_) {
    ownLink_ = std::make_unique<LinkClient>();
    link_ = ownLink_.get();
  }
  remoteStore_ = std::make_unique<LinkRemoteStore>(*this);
  SetRemoteStore(*remoteStore_);
}

LinkTerminal::~LinkTerminal() = default;

}  // namespace quorim
