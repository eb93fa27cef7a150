#pragma once
// The court lights' sky and publisher as the terminal makes them: from the
// lights module, loaded at the first of them (only when the lights are on).
#include <memory>

#include "lights/lights_devices.h"

namespace quorim {

class ModuleLightsMaker final : public LightsMaker {
 public:
  ModuleLightsMaker();
  ~ModuleLightsMaker() override;
  std::unique_ptr<Sky> MakeSky(double latitude, double longitude, std::string& error) override;
  std::unique_ptr<LightsPublisher> MakePublisher(const std::string& host, int port,
                                                 std::string& error) override;

 private:
  // The module's maker; null, with why in error, when it cannot be loaded.
  LightsMaker* Real(std::string& error);

  bool tried_ = false;
  std::string loadError_;
  std::unique_ptr<LightsMaker> real_;
};

}  // namespace quorim
