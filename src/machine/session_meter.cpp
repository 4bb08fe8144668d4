#include "machine/session_meter.h"

#include <algorithm>

namespace machine {

SessionMeter::SessionMeter(Time now, const PlayTotals& totals) { startSession(now, totals); }

void SessionMeter::startSession(Time now, const PlayTotals& totals) {
  last_ = now;
  lastActivity_ = now;
  away_ = false;
  played_ = std::chrono::seconds{0};
  checkedAt_ = played_;
  base_ = totals;
}

void SessionMeter::advance(Time now) {
  if (now < last_) {
    // The clock was set back: the jump is not play, and what was played stays counted.
    last_ = now;
    lastActivity_ = std::min(lastActivity_, now);
    return;
  }
  if (!away_) {
    const Time playedUntil = std::min(now, lastActivity_ + kAway);
    if (playedUntil > last_) played_ += playedUntil - last_;
    away_ = now - lastActivity_ >= kAway;
  }
  last_ = now;
}

void SessionMeter::observe(Time now, Time lastInput) {
  // An input the last reading has not seen yet: the time up to it is measured against
  // the activity before it, so a long pause before the input still counts as away.
  if (lastInput > lastActivity_ && lastInput >= last_ && lastInput <= now) {
    advance(lastInput);
    if (!away_) lastActivity_ = lastInput;
  }
  advance(now);
}

void SessionMeter::notePlayedSpin(Time now, const PlayTotals& before) {
  advance(now);
  if (away_) startSession(now, before);
  lastActivity_ = now;
}

SessionFigures SessionMeter::figures(const PlayTotals& totals) const {
  return {played_, totals.spins - base_.spins, (totals.won - base_.won) - (totals.staked - base_.staked)};
}

bool SessionMeter::checkDue() const { return interval_.count() > 0 && played_ - checkedAt_ >= interval_; }

}  // namespace machine
