#pragma once
// What a data folder must be before the server takes it.
#include <string>

namespace quorim {

// The folder exists, holds quorim.ini, is not a client's (CLIENT=TRUE: its
// data lives on another server) and names a port. False with a message.
bool CheckServerFolder(const std::string& folder, std::string& error);

}  // namespace quorim
