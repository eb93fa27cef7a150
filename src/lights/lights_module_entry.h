#pragma once
// The lights module ("libquorim_lights.so"): one entry that makes a
// LightsMaker, which the caller owns and deletes.
namespace quorim {

class LightsMaker;

inline constexpr const char* kLightsModule = "quorim_lights";
inline constexpr const char* kLightsModuleEntry = "quorim_make_lights_maker";

using MakeLightsMaker = LightsMaker* (*)();

}  // namespace quorim
