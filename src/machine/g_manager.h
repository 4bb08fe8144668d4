#pragma once
// The machine screen's controller: reels, labels, the line, bet and spin controls,
// the step-by-step presentation of a spin and the bad-luck display.
// The layout binds every public field; the handlers are bound to its controls.
//
// Its parts: g_manager.cpp the start, the labels and the line and bet controls;
// presentation.cpp the spin control (OnBetClick) and the presentation (hi and its phases,
// PlayFlashing); bad_luck.cpp the cat lamps; simulator.cpp the simulator's spins.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/slot.h"
#include "machine/ad_cadence.h"
#include "machine/spin_pace.h"
#include "machine/sprites.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/scene_object.h"

namespace shell {
class GameManager;
}

namespace machine {

class Autoplay;
class CountUpCoins;
class Manager;
class WinShow;

class gManager : public platform::Component {
 public:
  // Found in start(): m the machine's bridge (Manager, beside it), gm the game's controller (GameManager).
  Manager* m = nullptr;
  std::vector<platform::ObjectHandle> BackReels;
  // The last grid's icons and winning cells, by cell: written by m->printSlot, read by the presentation.
  std::array<std::int32_t, engine::kCells> characters{};
  std::array<std::int32_t, engine::kCells> winners{};
  // Refers to the engine's array after every spin and pick; twelve zeros before.
  const engine::BonusValues* bonusValues = &kNoBonusValues;
  platform::ObjectHandle ImageParent;
  platform::ObjectHandle LineParent;
  platform::ObjectHandle LeafParent;
  platform::Handle<platform::Label> BetLinesText;
  platform::Handle<platform::Label> BetText;
  platform::Handle<platform::Label> BetAmountText;
  platform::Handle<platform::Label> CreditPlate;
  platform::Handle<platform::Label> jack1;
  platform::Handle<platform::Label> jack2;
  platform::Handle<platform::Label> jack3;
  platform::Handle<platform::Label> paidText;
  platform::Handle<platform::Label> BetMultiplier;
  platform::Handle<platform::Label> prizePlate;
  platform::Handle<platform::Label> senaPrize;
  platform::Handle<platform::Label> senaBall;
  platform::Handle<platform::Label> senaValues;
  platform::Handle<platform::Button> SpinButton;
  platform::Handle<platform::Button> BetChangeButton;
  platform::Handle<platform::Button> LinechangeButton;
  shell::GameManager* gm = nullptr;
  Sprites UpperSprites, MidSprites, DownSprites;
  Sprites UpperSpritesLarge, MidSpritesLarge, DownSpritesLarge;
  std::vector<platform::Handle<platform::Image>> WinSpr;
  Sprites spLarge;
  Sprites spNormal;
  Sprites SenaBall_Images;
  Sprites SenaScoreBoard_Images;
  std::vector<platform::Handle<platform::Image>> BlackCat;
  std::vector<platform::Handle<platform::Image>> NumbersBlackCat;
  std::vector<platform::Handle<platform::Label>> BadLuckBonus;
  platform::ObjectHandle badLuckWin;
  bool playFlash = false;
  // Set by m's bonus switching when it opens a screen, cleared by m->EndBonus; hi waits while one is set.
  bool awardingSena = false;
  bool awardingJackpot = false;
  bool awardingBonus = false;
  std::int32_t paidAmount = 0;
  // One of the states below: written by the spin control, hi and start(); read by tests and the soak.
  std::int32_t fastForward = 0;
  static constexpr std::int32_t kNotPresenting = 0;
  static constexpr std::int32_t kPresenting = 1;
  // The spin control was pressed again: the reels stop at once, or a count-up under way jumps to its end.
  static constexpr std::int32_t kFastStop = 2;
  float lineDisplay = 0;
  bool lineDisplayDisableBool = false;
  // When the interstitial advert is asked for and shown; its spacing applies at quick and turbo.
  AdCadence adCadence;

  // The spin control's press: a spin, a stop of the reels, a skip of the count-up, or the end of an autoplay run.
  void OnBetClick();
  // The same press on the machine's own behalf (an autoplay run's spin): never ends the run.
  void PlaySpin();
  void IncreaseBetLines();
  void IncreaseBetValue();
  void OnMaxBetClick();
  // The line and bet controls stepped the other way (a key or a long press), round to the top again.
  void DecreaseBetLines();
  void DecreaseBetValue();
  // Between spins: the lines and bet the player chose elsewhere (the "credit too low" dialog).
  void setLinesAndBet(std::uint32_t lines, std::uint32_t bet);
  void OnBackClick();
  void OnPrizeSceneClick();
  void UpdateTexts();

  std::string_view typeName() const override { return "gManager"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  static constexpr engine::BonusValues kNoBonusValues{};
  static constexpr int kReels = engine::kReels;
  static constexpr int kCells = engine::kCells;
  static constexpr int kLines = engine::kMaxLines;

  // Where a presentation begins: a fresh spin, or a bonus round that a left screen stranded.
  enum class Presentation { kSpin, kStrandedBonus };

  void ShowStartingIcons();
  // The lines and bet the player left the machine with, kept across launches.
  void restoreLinesAndBet();
  void rememberLinesAndBet();
  void UpdateLeafs();
  void UpdateSenaText(bool use);
  void ShowBadLuckValues();
  void ResetBadLuck();
  void UpdateBadLuck(bool play);
  void setControlsInteractable(bool interactable);
  // The labels, leafs and lamps after a change of the lines or bet, and the change kept.
  void stakeChanged(bool linesChanged);
  void showLine(int line, bool shown);
  platform::Image* cellImage(int cell) const;

  platform::Routine Begin();
  platform::Routine DisableLines();
  // The presentation and its phases, each awaited by hi in turn (presentation.cpp).
  platform::Routine hi(Presentation from);
  platform::Routine startSpin();
  platform::Routine stopReels();
  platform::Routine showWins();
  platform::Routine playAwardsAndRounds(bool spin);
  platform::Routine payAndCountUp(bool spin);
  platform::Routine countUp(std::uint32_t paid);
  // A wait that a press on the spin control cuts short.
  platform::Routine waitUnlessSkipped(double seconds);
  // Polls at the presentation's pace until `held` no longer holds (an award or a round on screen).
  platform::Routine waitWhile(std::function<bool()> held);
  void endPresentation(bool spin);
  platform::Routine PlayFlashing();
  platform::Routine simulator();

  engine::Slot* slot_ = nullptr;
  // The machine's additions beside this component, found at its start; any may be missing.
  Autoplay* autoplay_ = nullptr;
  WinShow* winShow_ = nullptr;
  CountUpCoins* coins_ = nullptr;
  platform::RoutineId flashing_;
  SpinPace pace_;                // read from the player's spin speed as each presentation starts
  std::uint64_t spinStake_ = 0;  // the stake of the spin being presented
};

}  // namespace machine
