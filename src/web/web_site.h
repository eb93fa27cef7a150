#pragma once
// What the live board page's two sides say to each other. The Qt side (a
// module the terminal loads only when the page is on) accepts connections,
// lets Qt HTTP Server read the requests and writes bytes; every decision and
// every byte it writes comes from the plain-C++ side through WebSite. Only
// virtual calls and inline types cross, so the module needs none of the
// program's code.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorim {

// The first bytes of a connection, before Qt reads them.
struct HeadVerdict {
  enum State { Incomplete, Refused, Whole };
  State state = Incomplete;
  std::string refusal;  // Refused: the whole response to send before closing
};

struct WebReply {
  std::string bytes;  // the response, or the head of a live stream
  bool live = false;  // stays open for the notices of changed days
};

class WebSite {
 public:
  virtual ~WebSite() = default;
  // Whether a peer (its address as the socket reports it) may open the page.
  virtual bool PeerAllowed(const std::string& address) = 0;
  virtual HeadVerdict CheckHead(std::string_view received) = 0;
  // The response to a request whose head passed.
  virtual WebReply Answer(const std::string& method, const std::string& path) = 0;
  // A connection was accepted (live false) or became a live stream (live
  // true): the id of an older one that must be dropped now, 0 for none.
  virtual std::uint64_t Opened(std::uint64_t id, bool live) = 0;
  virtual void Closed(std::uint64_t id) = 0;
  // Called once a second: bytes for every live stream, or nothing.
  virtual std::string Pulse() = 0;
};

class WebServer {
 public:
  virtual ~WebServer() = default;
  // Listens on the address (empty: every interface) and port (0: any free
  // one); false, and why in error, when it cannot.
  virtual bool Listen(const std::string& address, int port, std::string& error) = 0;
  virtual int Port() const = 0;
  // Bytes for every live stream.
  virtual void Broadcast(const std::string& bytes) = 0;
};

inline constexpr const char* kWebModule = "quorim_web";
inline constexpr const char* kWebModuleEntry = "quorim_make_web_server";
using MakeWebServer = WebServer* (*)(WebSite& site);

}  // namespace quorim
