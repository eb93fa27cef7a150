// The entry point of the lights module: the sky and the broker's publisher,
// so that libnova, libmosquitto and its OpenSSL are loaded only by a terminal
// whose lights are on.
#include "lights/direct_lights_maker.h"
#include "lights/lights_module_entry.h"

extern "C" __attribute__((visibility("default"))) quorim::LightsMaker* quorim_make_lights_maker() {
  return new quorim::DirectLightsMaker();
}
