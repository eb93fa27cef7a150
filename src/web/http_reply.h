#pragma once
// The bytes of the page's HTTP responses: every one closes its connection,
// is never cached and says exactly what it holds.
#include <string>

namespace quorim {

inline constexpr const char* kHtmlType = "text/html; charset=utf-8";
inline constexpr const char* kCssType = "text/css; charset=utf-8";
inline constexpr const char* kScriptType = "text/javascript; charset=utf-8";
inline constexpr const char* kJsonType = "application/json; charset=utf-8";

// A whole response with this status, type and body.
std::string HttpResponse(int status, const std::string& contentType, const std::string& body);
// A short Dutch text for 400, 404, 405 (which also says that GET is
// allowed) or 500.
std::string HttpError(int status);
// The head of a Server-Sent Events stream: what follows are its events.
std::string EventStreamHead();
// One event; data must hold no line break.
std::string EventText(const std::string& name, const std::string& data);

}  // namespace quorim
