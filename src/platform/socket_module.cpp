// The entry point of the socket module: the socket set over Qt Network.
#include "platform/module_entries.h"
#include "platform/qt_socket_control.h"

extern "C" __attribute__((visibility("default"))) quorim::SocketControl* quorim_make_socket_control() {
  return new quorim::QtSocketControl();
}
