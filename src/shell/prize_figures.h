#pragma once
// The prize list's figures that depend on the game being played, written when the screen
// starts: line prizes in credits at the player's bet, the jackpots as the machine's plates
// show them and what each pays in credits, and the return page (what the machine returns
// at the player's lines and bet, and what the player's own spins have returned so far).

#include <array>
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/label.h"

namespace shell {

class PrizeFigures : public platform::Component {
 public:
  struct LinePrize {
    platform::Handle<platform::Label> label;  // "×6 = 1200"
    int perCredit = 0;
  };
  struct Jackpot {
    int level = 0;                            // 1..3
    platform::Handle<platform::Label> plate;  // "2000,00", as on the machine
    platform::Handle<platform::Label> words;  // what it pays in credits; may be empty
  };
  std::vector<LinePrize> linePrizes;
  std::vector<Jackpot> jackpots;

  // The return page.
  platform::Handle<platform::Label> ReturnSetting;
  platform::Handle<platform::Label> ReturnFigure;
  platform::Handle<platform::Label> HitFigure;
  platform::Handle<platform::Label> JackpotTerms;  // whether the jackpots are in play at this lines and bet
  std::array<platform::Handle<platform::Label>, 2> BonusFigures;  // rounds 1..3, then 4..6
  platform::Handle<platform::Label> PlayerFigures;
  platform::Handle<platform::Label> ReturnNote;
  bool builtInMaths = true;  // the measured table is of the built-in maths only

  std::string_view typeName() const override { return "PrizeFigures"; }
  bool needsTick() const override { return false; }

 protected:
  void start() override;
};

}  // namespace shell
