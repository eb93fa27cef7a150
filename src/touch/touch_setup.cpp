/*
 * Chains settings path, sysfs root and library construction; the caller alone owns the library it
 * gets back.
 */
#include "touch/touch_setup.h"

#include "touch/sysfs_touch_library.h"
#include "touch/touch_settings.h"

namespace quorim {

std::unique_ptr<TouchLibrary> CreateTouchLibrary(const std::string& dataDirectory) {
  return std::make_unique<SysfsTouchLibrary>(
      ReadTouchSysfsRoot(TouchSettingsPath(dataDirectory)));
}

}  // namespace quorim
