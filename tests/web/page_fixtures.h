#pragma once
// What the page's tests share: a response cut into its parts, and a server
// that records what the page asks of it instead of opening a port.
#include <string>
#include <vector>

#include "web/web_site.h"

namespace quorim::testing {

struct HttpParts {
  int status = 0;
  std::string head;  // the status line and the headers, CR LF each
  std::string body;
};

inline HttpParts SplitResponse(const std::string& bytes) {
  HttpParts parts;
  const auto end = bytes.find("\r\n\r\n");
  if (bytes.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return parts;
  parts.status = std::stoi(bytes.substr(9, 3));
  parts.head = bytes.substr(0, end + 2);
  parts.body = bytes.substr(end + 4);
  return parts;
}

inline bool HasHeader(const HttpParts& parts, const std::string& line) {
  return parts.head.find("\r\n" + line + "\r\n") != std::string::npos;
}

class RecordingServer : public WebServer {
 public:
  struct Log {
    int made = 0;
    std::string address;
    int port = -1;
    std::vector<std::string> broadcasts;
  };
  RecordingServer(Log& log, bool listens) : log_(log), listens_(listens) {}
  bool Listen(const std::string& address, int port, std::string& error) override {
    log_.address = address;
    log_.port = port;
    if (!listens_) error = "poort bezet";
    return listens_;
  }
  int Port() const override { return log_.port; }
  void Broadcast(const std::string& bytes) override { log_.broadcasts.push_back(bytes); }

 private:
  Log& log_;
  bool listens_;
};

}  // namespace quorim::testing
