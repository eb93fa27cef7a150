#pragma once
// Form1: the board screen as the members see it. Paints t.board.face and
// passes clicks and timer ticks to the board's logic.
#include <QWidget>
#include <array>
#include <map>
#include <string>

class QLabel;
class QTimer;

namespace quorim {

struct BoardTerminal;
class FaceButton;
class QtUiHost;

class BoardForm : public QWidget {
  Q_OBJECT
 public:
  explicit BoardForm(BoardTerminal& t, QWidget* parent = nullptr);
  // Registers the repaint, the today button's focus and Timer2..Timer5.
  void AttachTo(QtUiHost& host);
  // Timer1 runs from now on (after the load step).
  void Start();
  // Copy the face into the controls.
  void Repaint();
  // Left and top that centre the board on its screen.
  void CentreOnScreen();

  FaceButton* CmdTerrein(int index) const;
  FaceButton* CmdDo(int index) const;
  QLabel* Label4(int index) const;
  QLabel* LblTime(int index) const;
  QLabel* LblDspdatum() const { return lblDspdatum_; }
  QLabel* LblUur() const { return lblUur_; }
  QLabel* LblRec() const { return lblRec_; }
  // Timer1..Timer5.
  QTimer* Timer(int number) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildControls();
  void BuildTimers();

  BoardTerminal& t_;
  std::array<FaceButton*, 24> cmdTerrein_{};
  std::array<FaceButton*, 6> cmdDo_{};
  std::array<QLabel*, 4> label4_{};
  std::array<QLabel*, 12> lblTime_{};
  QLabel* lblDspdatum_ = nullptr;
  QLabel* lblUur_ = nullptr;
  QLabel* lblRec_ = nullptr;
  std::array<QTimer*, 5> timers_{};
  std::map<const QLabel*, std::string> shownText_;  // the face text each label shows
};

}  // namespace quorim
