#pragma once
// FrmLid: the member management screen as the manager sees it. Paints
// t.admin.lid and passes clicks, typed keys and the leaving of its text boxes
// to the member screen logic.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "admin/member_screen.h"
#include "platform/painted_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorim {

struct AdminTerminal;

class LidForm : public PaintedDialog {
  Q_OBJECT
 public:
  explicit LidForm(AdminTerminal& t, QWidget* parent = nullptr);
  void Repaint() override;

  QLineEdit* Box(LidBox box) const { return boxes_[static_cast<int>(box)]; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCaptions();
  void BuildBoxes();
  void BuildChoices();
  void BuildButtons();
  QPushButton* AddButton(const char* name, const char* caption, int x, int y, std::function<void()> click);
  int BoxIndex(const QObject* watched) const;
  bool TypeInBox(int index, QKeyEvent* key);
  void LeaveBox(int index);
  // A button pressed by its access key leaves the focus where it was: the box
  // being edited is taken first.
  void TakePendingBox();
  void ForgetPainted();

  AdminTerminal& t_;
  std::array<QLineEdit*, kLidBoxCount> boxes_{};
  std::array<std::optional<std::string>, kLidBoxCount> paintedBoxes_{};
  // LblLidnr, LblGebraant, LblReserv, LblStatus, LblPlay, LblStplay
  std::array<QLabel*, 6> labels_{};
  std::array<std::optional<std::string>, 6> paintedLabels_{};
  std::array<QCheckBox*, 7> chkDag_{};
  QCheckBox* chkTch_ = nullptr;
  std::array<QRadioButton*, 7> optSoort_{};  // 1..6
  QPushButton* cmdNieuw_ = nullptr;
  int pendingBox_ = -1;  // the box that was entered or edited and not yet left
  int paintedFocusRequests_ = 0;
};

}  // namespace quorim
