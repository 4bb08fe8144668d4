#pragma once
// When the machine asks for the interstitial advert: it is requested after the 16th
// presentation and shown after the 31st, then every 30. At a quick or turbo pace 30
// presentations can pass in well under a minute, so there one that is due waits until
// `spacingSeconds` have passed since the last one (or since the screen's first spin),
// and shows at the end of the first presentation after that.

namespace machine {

class AdCadence {
 public:
  struct Due {
    bool request = false;
    bool show = false;
  };

  static constexpr int kEvery = 30;         // presentations from one interstitial to the next
  static constexpr int kRequestAfter = 15;  // into each run of kEvery, the advert is asked for to load
  double spacingSeconds = 60;

  // The screen's first spin starts the spacing's clock (game time).
  void spinStarted(double now);
  // A spin's presentation ended at `now`; `paced` when it ran quicker than normal.
  Due presentationEnded(double now, bool paced);

 private:
  int presentations_ = 0;
  bool started_ = false;
  bool waiting_ = false;  // one is due but held back by the spacing
  double lastShown_ = 0;
};

}  // namespace machine
