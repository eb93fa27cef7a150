#pragma once
// The steps both programs' command lines take alike: an option's value, a
// folder's trailing slash and the start of the computer's clock (--now).
#include <optional>
#include <string>

#include "core/types.h"

namespace quorim {

// "--name value" or "--name=value" at argv[i] (i moves past a separate
// value); false when argv[i] is not this option. Without its value: true,
// and "<name> needs a value" in error.
bool TakeValue(int argc, char** argv, int& i, const std::string& name, std::optional<std::string>& value,
               std::string& error);
// dir with a "/" at its end.
std::string WithTrailingSlash(std::string dir);
// --now "YYYY-MM-DD hh:mm:ss" into out (nothing when the option is absent);
// false, and why in error, for a text that is no such time.
bool ParseNowOption(const std::optional<std::string>& text, std::optional<DateTimeParts>& out,
                    std::string& error);

}  // namespace quorim
