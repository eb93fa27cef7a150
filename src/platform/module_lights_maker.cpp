/*
 * Hands out skies and publishers from the lights module, loading it at the first request and
 * keeping its maker afterwards. Both calls go through Real and give null, with the reason in
 * error, when there is no maker.
 */
#include "platform/module_lights_maker.h"

#include "lights/lights_module_entry.h"
#include "platform/program_module.h"

namespace quorim {

ModuleLightsMaker::ModuleLightsMaker() = default;

ModuleLightsMaker::~ModuleLightsMaker() = default;

LightsMaker* ModuleLightsMaker::Real(std::string& error) {
  // One attempt only: tried_ is set before the load, so after a failure later calls repeat the
  // stored loadError_ without trying again.
  if (!tried_) {
    tried_ = true;
    auto make =
        reinterpret_cast<MakeLightsMaker>(ProgramModuleEntry(kLightsModule, kLightsModuleEntry, loadError_));
    if (make) real_.reset(make());
  }
  if (!real_) error = "geen lichtenmodule: " + loadError_;
  return real_.get();
}

std::unique_ptr<Sky> ModuleLightsMaker::MakeSky(double latitude, double longitude, std::string& error) {
  LightsMaker* real = Real(error);
  return real ? real->MakeSky(latitude, longitude, error) : nullptr;
}

std::unique_ptr<LightsPublisher> ModuleLightsMaker::MakePublisher(const std::string& host, int port,
                                                                  std::string& error) {
  LightsMaker* real = Real(error);
  return real ? real->MakePublisher(host, port, error) : nullptr;
}

}  // namespace quorim
