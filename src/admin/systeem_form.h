#pragma once
// FrmSysteem: the system settings dialog as the manager sees it. Paints
// t.admin.settingsFace and passes button clicks to ClickSettingsAction.
#include <array>

#include "platform/painted_dialog.h"

class QPushButton;

namespace quorim {

struct AdminTerminal;

class SysteemForm : public PaintedDialog {
  Q_OBJECT
 public:
  explicit SysteemForm(AdminTerminal& t, QWidget* parent = nullptr);
  void Repaint() override;

  // CmdAction 0..11; nullptr outside.
  QPushButton* CmdAction(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AdminTerminal& t_;
  std::array<QPushButton*, 12> cmdAction_{};
};

}  // namespace quorim
