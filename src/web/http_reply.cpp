/*
 * Assembles responses as plain strings: status line, type, shared headers, a blank line and the
 * body. HttpError goes through HttpResponse, so errors carry the same headers and a length.
 * EventStreamHead builds its own head without a length, because a stream has no known end, and
 * EventText makes the pieces that follow it.
 */
#include "web/http_reply.h"

namespace quorim {
namespace {

const char* StatusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 500:
      return "Internal Server Error";
    default:
      return "Error";
  }
}

// The page loads its style and script from here and talks only to here.
constexpr const char* kCommonHeaders =
    "Cache-Control: no-store\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'\r\n"
    "Connection: close\r\n";

std::string StatusLine(int status) {
  return "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) + "\r\n";
}

}  // namespace

std::string HttpResponse(int status, const std::string& contentType, const std::string& body) {
  std::string out = StatusLine(status);
  out += "Content-Type: " + contentType + "\r\n";
  // size() counts bytes, not letters, which is what this header needs for UTF-8 text.
  out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  if (status == 405) out += "Allow: GET\r\n";
  out += kCommonHeaders;
  out += "\r\n";
  out += body;
  return out;
}

std::string HttpError(int status) {
  // A status other than 404, 405 and 500 gets the text for 400.
  const char* text = status == 404   ? "Niet gevonden"
                     : status == 405 ? "Alleen GET: deze pagina verandert niets"
                     : status == 500 ? "De dag kan nu niet gelezen worden"
                                     : "Ongeldig verzoek";
  return HttpResponse(status, "text/plain; charset=utf-8", std::to_string(status) + " " + text + "\n");
}

std::string EventStreamHead() {
  // The retry field asks the browser to wait 2000 ms before it reconnects after a lost stream.
  return StatusLine(200) + "Content-Type: text/event-stream; charset=utf-8\r\n" + kCommonHeaders + "\r\n" +
         "retry: 2000\n\n";
}

std::string EventText(const std::string& name, const std::string& data) {
  return "event: " + name + "\ndata: " + data + "\n\n";
}

}  // namespace quorim
