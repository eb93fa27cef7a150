#pragma once
// The page over Qt HTTP Server, on the program's own event loop. A listening
// socket of its own first reads each request's head itself (who, how big,
// which method) and refuses what does not pass with its status; only what
// passed reaches Qt, whose requests are answered as the site says. Every
// response closes its connection, except the live streams.
#include <memory>

#include "web/web_site.h"

namespace quorim {

std::unique_ptr<WebServer> MakeQtWebServer(WebSite& site);

}  // namespace quorim
