#pragma once
// The system settings dialog.
namespace quorim {

struct Terminal;

// Colours the three choice pairs by the settings in force (before showing).
void ColourSettingsChoices(Terminal& t);
void ClickSettingsAction(Terminal& t, int index);

}  // namespace quorim
