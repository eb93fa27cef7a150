#pragma once
// Where core's client-mode branches go: the club server holds the day, the
// members, the log and the clock. The link implements it; the default does
// nothing, so local mode and headless tools need no server.
#include <string>

#include "core/types.h"

namespace quorim {

class RemoteStore {
 public:
  virtual ~RemoteStore() = default;
  // Asks for a day; the reply overwrites the day board when it arrives.
  virtual void FetchDay(const std::string& /*monthFirst*/) {}
  // Sends member n's record as it stands in the member table.
  virtual void StoreMember(int16 /*member*/) {}
  virtual void SendLogLine(int16 /*level*/, int16 /*number*/, const std::string& /*date*/,
                           const std::string& /*time*/, const std::string& /*message*/,
                           const std::string& /*extra*/) {}
  // Asks for date and time; the reply starts the software clock.
  virtual void FetchDateTime() {}
};

}  // namespace quorim
