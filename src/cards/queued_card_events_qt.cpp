/*
 * Turns each reader event into a queued call on the thread of context_. The lambdas copy their
 * arguments, as the caller's strings may be gone when they run.
 */
#include "cards/queued_card_events_qt.h"

#include <QObject>

namespace quorim {

QueuedCardEvents::QueuedCardEvents(CardEvents& receiver)
    : receiver_(receiver), context_(std::make_unique<QObject>()) {}

// Defined here because deleting context_ needs the complete QObject type.
QueuedCardEvents::~QueuedCardEvents() = default;

void QueuedCardEvents::CardRead(const std::string& touchId) {
  QMetaObject::invokeMethod(
      context_.get(), [this, touchId] { receiver_.CardRead(touchId); }, Qt::QueuedConnection);
}

void QueuedCardEvents::Problem(CardProblem problem, const std::string& detail) {
  QMetaObject::invokeMethod(
      context_.get(), [this, problem, detail] { receiver_.Problem(problem, detail); }, Qt::QueuedConnection);
}

void QueuedCardEvents::Ready(const std::string& reader) {
  QMetaObject::invokeMethod(
      context_.get(), [this, reader] { receiver_.Ready(reader); }, Qt::QueuedConnection);
}

}  // namespace quorim
