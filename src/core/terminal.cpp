/*
 * Fills each service the caller left unset, apart from the touch library and the sockets, so that
 * the accessors returning references can dereference without a check. The constructor settles this
 * before anything else uses them; ReportProblem already relies on it for the screens.
 */
#include "core/terminal.h"

#include <iostream>

namespace quorim {

Terminal::Terminal(Services services) : services_(services) {
  if (!services_.computerClock) {
    ownClock_ = std::make_unique<SystemClock>();
    services_.computerClock = ownClock_.get();
  }
  if (!services_.ui) {
    ownUi_ = std::make_unique<UiHost>();
    services_.ui = ownUi_.get();
  }
  if (!services_.sound) {
    ownSound_ = std::make_unique<SilentSoundPlayer>();
    services_.sound = ownSound_.get();
  }
  if (!services_.link) {
    ownLink_ = std::make_unique<LinkClient>();
    services_.link = ownLink_.get();
  }
  if (!services_.files) services_.files = &PosixFiles();
  for (auto& owner : session.MemberInUseOwner) owner = kOwnerThisBoard;
}

void Terminal::ReportProblem(const std::string& text) {
  std::cerr << "quorim: " << text << '\n';
  ui().ShowProblem(text);
}

}  // namespace quorim
