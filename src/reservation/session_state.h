#pragma once
// Who is logged in, what a tap on the board does, and what the action menu
// shows.
#include <array>
#include <string>

#include "core/board_face.h"
#include "core/member_marks.h"
#include "core/member_record.h"
#include "core/types.h"

namespace quorim {

enum BoardClickModeKind : int16 {
  kClickNone = 0, kClickReserve = 1, kClickPlay = 2, kClickCancel = 3, kClickLogin = 5
};

enum ReservationTypeKind : int16 {
  kReserveOrdinary = 0, kReserveFixedHour = 1, kReserveLesson = 2, kReserveEvent = 3
};

// CmdAction 0..14 as laid out in FrmSelect: buttons 5 to 14 start hidden.
inline std::array<ButtonFace, 15> InitialMenuButtons() {
  static const char* const captions[15] = {
      "Reserveren", "Spelen", "Reservatie annuleren", "Paswoord wijzigen", "Ok",
      "Reserveren op vast uur", "Spelen op  vast uur", "Annuleren van een vast uur",
      "Selecteren van een lid id.", "Beheer van het ledenbestand", "Programma beeindigen",
      "Systeem beheer", "Datum + Tijd instellen", "Backup Data", "Restore Data"};
  std::array<ButtonFace, 15> buttons{};
  for (int i = 0; i < 15; ++i) {
    buttons[i].caption = captions[i];
    buttons[i].visible = i < 5;
  }
  return buttons;
}

// FrmSelect
struct MenuFace {
  int height = 240;
  LabelFace LblId, LblNaam, LblRes, Lbl12b;
  std::array<ButtonFace, 15> CmdAction = InitialMenuButtons();
};

struct SessionState {
  int16 CurrentMember = 0;
  int16 BoardClickMode = kClickNone;
  int16 ReservationType = kReserveOrdinary;
  bool MemberOnBoard = false;
  bool ManagerMode = false;
  int16 ManagerMember = 0;
  bool UnknownKey = false;
  int16 LastCancelSearchMember = 0;

  MenuFace menu;
};

}  // namespace quorim
