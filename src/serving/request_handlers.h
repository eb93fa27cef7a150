#pragma once
// What the serving side does with each request letter: one small handler
// per letter, in a table.
#include <string>

namespace quorim {

class ServingSide;

// Answers one whole request (as CutRequests gives it) of the connection. A
// letter that is not served, and a request that does not read, get nothing.
void ServeOneRequest(ServingSide& serving, int connection, const std::string& request);

}  // namespace quorim
