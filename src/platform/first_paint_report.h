#pragma once
// A widget's first paint: work put off until the widget is on the screen,
// and the report for measuring the start from outside.
#include <functional>

class QWidget;

namespace quorim {

// Calls then once the widget has been painted the first time, queued: after
// that paint and the ones it belongs to. Not at all when the widget goes
// before.
void AfterFirstPaint(QWidget& widget, std::function<void()> then);

// With QUORIM_FIRST_PAINT=print in the environment the program writes
// "first paint" on standard output once the widget has been painted the first
// time; with QUORIM_FIRST_PAINT=exit it then also ends. Without the variable
// nothing happens.
void ReportFirstPaint(QWidget& widget);

}  // namespace quorim
