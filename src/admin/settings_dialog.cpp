// FrmSysteem's logic: the three choice pairs, the dates, the log level, and
// the two ways out. Every change goes to "quorim.ini" at once.
#include "admin/settings_dialog.h"

#include <string>

#include "admin/admin_terminal.h"
#include "core/configuration.h"
#include "core/dialogs.h"
#include "core/numbers.h"
#include "serving/serving_socket.h"
#include "touch/touch_reader.h"

namespace quorim {

namespace {

constexpr Colour kChosen{0, 255, 0};
constexpr std::size_t kLogLevelEntryLength = 4;

// The values are positions in CmdAction and SystemFace and also the index ClickSettingsAction
// receives, so a renumbering must reach the form's button order too.
enum SettingsButton {
  kKeybBe = 0,
  kKeybKwix = 1,
  kShutdown = 2,
  kDone = 3,
  kTouchOn = 4,
  kTouchOff = 5,
  kInternetOn = 6,
  kInternetOff = 7,
  kSeasonBegin = 8,
  kSeasonEnd = 9,
  kYearEnd = 10,
  kLogLevel = 11
};

// The pressed (or active) button green, its partner the button face colour.
void ColourPair(AdminTerminal& t, int green, int partner) {
  SettingsFace& face = t.admin.settingsFace;
  face.CmdAction[green].colour = kChosen;
  face.SystemFace[green] = false;
  face.SystemFace[partner] = true;
}

// Derives all six choice buttons from the settings alone, so it also undoes colours set ahead of a
// failed save. A KeyboardVariant other than 0 shows as kKeybKwix.
void ColourAll(AdminTerminal& t) {
  const Settings& s = t.settings;
  if (s.KeyboardVariant == 0) ColourPair(t, kKeybBe, kKeybKwix);
  else ColourPair(t, kKeybKwix, kKeybBe);
  if (s.TouchDisabled) ColourPair(t, kTouchOff, kTouchOn);
  else ColourPair(t, kTouchOn, kTouchOff);
  if (s.InternetEnabled) ColourPair(t, kInternetOn, kInternetOff);
  else ColourPair(t, kInternetOff, kInternetOn);
}

// A change that did not reach the file is taken back, so that the dialog and
// the next start agree on what is in force.
bool Persist(AdminTerminal& t, const Settings& before) {
  if (WriteConfiguration(t.settings)) return true;
  // The whole copy goes back, so before must be taken ahead of the change. The colours follow
  // because ChoosePair paints its choice before saving.
  t.settings = before;
  ColourAll(t);
  t.ui().Refresh(Surface::Settings);
  // On top of the settings dialog, where the change was made.
  ShowMessage(t,
              TwoLines("Instelling niet bewaard:", "kan " + std::string(kIniFileName) + " niet schrijven."));
  return false;
}

// The setting is a reference into t.settings, so Persist writes the new value with the rest.
// Pressing the choice already in force only repaints: no file write and no restart message.
template <typename Value>
void ChoosePair(AdminTerminal& t, int pressed, int partner, Value& setting, Value asked, bool needsRestart) {
  ColourPair(t, pressed, partner);
  t.ui().Refresh(Surface::Settings);
  if (setting == asked) return;
  const Settings before = t.settings;
  setting = asked;
  // The restart message follows only a successful save, as a failed one has put the old value
  // back.
  if (!Persist(t, before)) return;
  if (needsRestart) ShowMessage(t, TwoLines("U dient het programma", "hiervoor te herstarten."));
}

// date must refer to a field of t.settings, or Persist would neither write nor restore it. The
// entry is kept as typed; NormalizeDate shapes it when a season button copies it to a member.
void EditDate(AdminTerminal& t, std::string& date) {
  if (!AskKeypad(t, "Geef de nieuwe datum:", kKeypadDate, date)) return;
  const Settings before = t.settings;
  date = t.dialogs.KeypadEntry;
  Persist(t, before);
}

void EditLogLevel(AdminTerminal& t) {
  if (!AskKeypad(t, "Geef nieuw loglevel (0-9):", kKeypadDigits, std::to_string(t.settings.LogLevel))) return;
  std::string entry = t.dialogs.KeypadEntry;
  if (entry.size() > kLogLevelEntryLength) entry.resize(kLogLevelEntryLength);
  long long level = LeadingWhole(entry);
  // A level such as 12 is dropped without a message and the old one stays; the range also keeps
  // the cast to int16 lossless.
  if (level < 0 || level > 9) return;
  const Settings before = t.settings;
  t.settings.LogLevel = static_cast<int16>(level);
  Persist(t, before);
}

void Shutdown(AdminTerminal& t) {
  t.sound().Command("Close");
  // One of the two is closed: the serving socket in client mode or with touch disabled, else the
  // touch reader.
  if (t.settings.ClientMode || t.settings.TouchDisabled) CloseServingSocket(t.serving);
  else CloseTouchReader(t);
  t.ui().Hide(Dialog::Settings);
  t.ui().EndProgram();
}

}  // namespace

void ColourSettingsChoices(AdminTerminal& t) {
  ColourAll(t);
  t.ui().Refresh(Surface::Settings);
}

void ClickSettingsAction(AdminTerminal& t, int index) {
  Settings& s = t.settings;
  switch (index) {
    case kKeybBe:
      ChoosePair(t, kKeybBe, kKeybKwix, s.KeyboardVariant, int16{0}, false);
      break;
    case kKeybKwix:
      ChoosePair(t, kKeybKwix, kKeybBe, s.KeyboardVariant, int16{1}, false);
      break;
    case kTouchOn:
      // TouchDisabled is the opposite of the button's name, so kTouchOn asks for false.
      ChoosePair(t, kTouchOn, kTouchOff, s.TouchDisabled, false, true);
      break;
    case kTouchOff:
      ChoosePair(t, kTouchOff, kTouchOn, s.TouchDisabled, true, true);
      break;
    case kInternetOn:
      ChoosePair(t, kInternetOn, kInternetOff, s.InternetEnabled, true, true);
      break;
    case kInternetOff:
      ChoosePair(t, kInternetOff, kInternetOn, s.InternetEnabled, false, true);
      break;
    case kSeasonBegin:
      EditDate(t, s.SeasonBeginDate);
      break;
    case kSeasonEnd:
      EditDate(t, s.SeasonEndDate);
      break;
    case kYearEnd:
      EditDate(t, s.YearEndDate);
      break;
    case kLogLevel:
      EditLogLevel(t);
      break;
    case kDone:
      // Nothing is left to save here, since each change was written when it was made.
      t.ui().Hide(Dialog::Settings);
      t.ui().ShowModal(Dialog::Menu);
      break;
    case kShutdown:
      Shutdown(t);
      break;
    default:
      break;
  }
}

}  // namespace quorim
