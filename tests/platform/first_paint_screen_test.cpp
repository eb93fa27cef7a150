// Work put off until a widget's first paint runs once, after that paint, and
// not at all for a widget that goes before it is painted.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/first_paint_report.h"

namespace quorim {
namespace {

class TracedWidget : public QWidget {
 public:
  explicit TracedWidget(std::vector<std::string>& trail) : trail_(trail) { resize(64, 48); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::black);
    trail_.push_back("painted");
  }

 private:
  std::vector<std::string>& trail_;
};

TEST(AfterFirstPaint, RunsOnceAfterTheFirstPaint) {
  std::vector<std::string> trail;
  TracedWidget widget(trail);
  AfterFirstPaint(widget, [&] { trail.push_back("after"); });
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  QTest::qWait(20);
  ASSERT_GE(trail.size(), 2u);
  EXPECT_EQ(trail[0], "painted");
  EXPECT_EQ(std::count(trail.begin(), trail.end(), "after"), 1);

  widget.update();
  QTest::qWait(20);
  EXPECT_EQ(std::count(trail.begin(), trail.end(), "after"), 1);
}

TEST(AfterFirstPaint, AWidgetThatGoesFirstTakesItsWorkAlong) {
  std::vector<std::string> trail;
  auto widget = std::make_unique<TracedWidget>(trail);
  widget->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
  QTest::qWait(20);
  trail.clear();
  // Watched from here: the next paint is its first.
  AfterFirstPaint(*widget, [&] { trail.push_back("after"); });
  widget->repaint();  // painted now, its work queued
  widget.reset();
  QTest::qWait(20);
  EXPECT_EQ(trail, std::vector<std::string>{"painted"});
}

}  // namespace
}  // namespace quorim
