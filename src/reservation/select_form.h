#pragma once
// FrmSelect: the action menu as the member sees it. Paints t.session.menu and
// passes button clicks to the menu dispatch.
#include <array>

#include "platform/painted_dialog.h"

class QLabel;

namespace quorim {

struct ReservationTerminal;
class FaceButton;

class SelectForm : public PaintedDialog {
  Q_OBJECT
 public:
  explicit SelectForm(ReservationTerminal& t, QWidget* parent = nullptr);
  void Repaint() override;

  QLabel* LblId() const { return lblId_; }
  QLabel* LblNaam() const { return lblNaam_; }
  QLabel* LblRes() const { return lblRes_; }
  QLabel* Lbl12b() const { return lbl12b_; }
  FaceButton* CmdAction(int index) const;

 private:
  ReservationTerminal& t_;
  QLabel* lblId_;
  QLabel* lblNaam_;
  QLabel* lblRes_;
  QLabel* lbl12b_;
  std::array<FaceButton*, 15> cmdAction_{};
};

}  // namespace quorim
