#pragma once
// What a data folder must be before the server takes it.
#include <string>

namespace quorim {

// The folder exists, holds quorim.ini, is not a client's (CLIENT=TRUE: its
// data lives on another server), names a port and, when it sets LINK_KEY,
// a key long enough. False with a message.
bool CheckServerFolder(const std::string& folder, std::string& error);

}  // namespace quorim
