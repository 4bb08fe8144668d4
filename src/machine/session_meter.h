#pragma once
// The player's session in figures: time played, spins and the net result (credits won
// minus credits staked), and when a reality check falls due. It reads the wall clock the
// caller hands it and trusts it only so far: a clock that moves backwards counts nothing
// for the jump, so the time played never falls and never leaps two checks at once.
//
// A session starts with the meter and again at the first spin after kAway without a
// spin or any input. Time away (beyond kAway) is not play and is not counted.

#include <chrono>
#include <cstdint>

namespace machine {

// What play has moved so far, as the engine counts it: credits outside play (the daily
// reward, a video, a pack) are in neither figure.
struct PlayTotals {
  std::int64_t spins = 0;
  std::int64_t staked = 0;
  std::int64_t won = 0;
};

struct SessionFigures {
  std::chrono::seconds played{0};
  std::int64_t spins = 0;
  std::int64_t net = 0;  // won minus staked: negative when the session has cost credits
};

class SessionMeter {
 public:
  using Time = std::chrono::sys_seconds;
  static constexpr std::chrono::seconds kAway = std::chrono::minutes{30};

  SessionMeter(Time now, const PlayTotals& totals);

  // A reading of the clock, `now`, with the time of the player's last input (a spin
  // counts as input too): advances the time played.
  void observe(Time now, Time lastInput);
  // A paid spin was played at `now`; `before` are the totals just before it. After
  // kAway without a spin or input it starts a new session.
  void notePlayedSpin(Time now, const PlayTotals& before);

  // The figures as of the last reading, against the engine's totals now.
  SessionFigures figures(const PlayTotals& totals) const;

  // A reality check every `interval` of time played; zero turns them off.
  void setCheckInterval(std::chrono::seconds interval) { interval_ = interval; }
  // A check is due: the interval has been played since the session started or since the
  // last check was answered.
  bool checkDue() const;
  // The player answered a check: the next one is a whole interval of play away.
  void checkAnswered() { checkedAt_ = played_; }

 private:
  // Counts the time from the last reading to `now` that was played.
  void advance(Time now);
  void startSession(Time now, const PlayTotals& totals);

  Time last_;          // the last reading of the clock
  Time lastActivity_;  // the last spin or input
  bool away_ = false;  // no spin and no input for kAway: the next spin starts a new session
  std::chrono::seconds played_{0};
  std::chrono::seconds checkedAt_{0};  // time played when the last check was answered
  std::chrono::seconds interval_{0};
  PlayTotals base_;
};

}  // namespace machine
