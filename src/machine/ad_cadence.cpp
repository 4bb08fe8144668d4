/*
 * Counts finished presentations and answers, after each one, whether to request or show an advert;
 * a show held back by the spacing is remembered in waiting_.
 */
#include "machine/ad_cadence.h"

#include "platform/routine.h"

namespace machine {

void AdCadence::spinStarted(double now) {
  if (started_) return;
  started_ = true;
  lastShown_ = now;
}

AdCadence::Due AdCadence::presentationEnded(double now, bool paced) {
  Due due;
  const int count = presentations_++;
  due.request = count % kEvery == kRequestAfter;
  const bool onCadence = count != 0 && count % kEvery == 0;
  // A show already held back keeps obeying the spacing even if the pace returns to normal.
  if (!paced && !waiting_) {
    due.show = onCadence;
  } else {
    waiting_ = waiting_ || onCadence;
    due.show = waiting_ && now + platform::kTimeTolerance >= lastShown_ + spacingSeconds;
  }
  if (due.show) {
    waiting_ = false;
    lastShown_ = now;
  }
  return due;
}

}  // namespace machine
