// The entry point of the page's module: the server over Qt HTTP Server.
#include "web/qt_web_server.h"

extern "C" __attribute__((visibility("default"))) quorim::WebServer* quorim_make_web_server(
    quorim::WebSite& site) {
  return quorim::MakeQtWebServer(site).release();
}
