#pragma once
// For measuring the start from outside: with QUORIM_FIRST_PAINT=print in the
// environment the program writes "first paint" on standard output once the
// widget has been painted the first time; with QUORIM_FIRST_PAINT=exit it then
// also ends. Without the variable nothing happens.
class QWidget;

namespace quorim {

void ReportFirstPaint(QWidget& widget);

}  // namespace quorim
