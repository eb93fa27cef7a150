#pragma once
// The system settings dialog.
namespace quorim {

struct AdminTerminal;

// Colours the three choice pairs by the settings in force (before showing).
void ColourSettingsChoices(AdminTerminal& t);
void ClickSettingsAction(AdminTerminal& t, int index);

}  // namespace quorim
