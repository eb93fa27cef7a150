#pragma once
// State of the member screen, the settings dialog, backup and restore.
#include <array>
#include <string>

#include "board/board_face.h"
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
};

// FrmSysteem
struct SettingsFace {
  std::array<ButtonFace, 12> CmdAction{};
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

  LidFace lid;
  SettingsFace settingsFace;
};

}  // namespace quorim
