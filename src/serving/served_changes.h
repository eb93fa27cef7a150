#pragma once
// The changes of the club's data that other terminals ask the serving side
// for, carried out by the layers that own the rules, exactly as at this
// terminal's own board. The serving side knows no more of the terminal.
#include <string>
#include <vector>

#include "core/member_record.h"
#include "core/types.h"
#include "wire/served_requests.h"

namespace quorim {

class ServedChanges {
 public:
  virtual ~ServedChanges() = default;
  // A booking, cancel or release. Gives the month-first days whose slots
  // changed (their watchers hear of it through the day-changed notice).
  virtual std::vector<std::string> ServeReservation(const ReservationRequest& request) = 0;
  // False when the record could not be written.
  virtual bool ServeStoreMember(int16 member, const MemberRecord& record) = 0;
  // A play change of the members that connection holds in use.
  virtual std::vector<std::string> ServePlayChange(int connection, const PlayChangeRequest& change) = 0;
};

}  // namespace quorim
