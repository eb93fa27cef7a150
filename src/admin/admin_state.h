#pragma once
// State of the member screen, the settings dialog, backup and restore.
#include <array>
#include <string>

#include "admin/held_record_file.h"
#include "core/board_face.h"
#include "core/types.h"

namespace quorim {

// FrmLid as the logic fills it.
struct LidFace {
  std::string LblLidnr, TxtCode, TxtNaam, TxtTouch, TxtVanaf, TxtTot, TxtDagvu, TxtTijdvu,
      TxtMaxaant, LblGebraant, LblReserv, LblStatus, LblPlay, LblStplay;
  std::array<bool, 7> ChkDag{};     // 0 "Zo" .. 6 "Za"
  bool ChkTch = false;
  std::array<bool, 7> OptSoort{};   // 1..6 used
  bool CmdNieuwVisible = true;
  // Focus wanted on a text box (LidBox order); the screen moves it when
  // FocusRequests changes.
  int FocusBox = -1;
  int FocusRequests = 0;
};

// FrmSysteem: CmdAction 0..11.
inline constexpr std::array<const char*, 12> kSettingsCaptions = {
    "Keyb BE",     "Keyb KWIX",        "Shutdown",          "Done",
    "Touchkey ON", "Touchkey OFF",     "Internet Enabled",  "Internet Disabled",
    "Begindatum seizoen", "Einddatum seizoen", "Einddatum jaar", "Loglevel"};

struct SettingsFace {
  std::array<ButtonFace, 12> CmdAction = [] {
    std::array<ButtonFace, 12> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i].caption = kSettingsCaptions[i];
    return buttons;
  }();
  // True: the button shows the system's button face colour instead of its
  // colour (the palette decides what that is).
  std::array<bool, 12> SystemFace = [] {
    std::array<bool, 12> flags{};
    flags.fill(true);
    return flags;
  }();
};

struct AdminState {
  int16 ShownMember = 1;
  bool AcceptClicks = false;
  int16 BackupState = 0;
  int16 BackupPosition = 1;
  int16 RestoreState = 0;
  int16 RestorePosition = 1;
  std::string BackupFile;   // name of the file of the running backup
  std::string RestoreFile;  // name of the file of the running restore
  HeldRecordFile backupFile;  // open for the whole run
  HeldRecordFile restoreFile;
  // A step waiting for the server must not be entered again by the next tick.
  bool BackupStepBusy = false;
  bool RestoreStepBusy = false;

  LidFace lid;
  SettingsFace settingsFace;
};

}  // namespace quorim
