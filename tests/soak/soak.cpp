/*
 * Plays the headless game with seeded random input for a given number of turns and gathers figures
 * about the play. Each turn does one thing, lets some virtual time pass, and then checks that the
 * credit adds up and that the controls still answer. The first failure ends the turns. After them
 * the credit is worked out a second time from the log, and the engine's counters are copied into
 * the result. The player and the game both start from the same seed, so the order and number of
 * random draws are part of what a seed reproduces.
 */
#include "soak.h"

#include <fmt/format.h>

#include <chrono>
#include <random>
#include <vector>

#include "game/headless_game.h"
#include "machine/g_manager.h"
#include "names/names.h"
#include "platform/button.h"
#include "platform/scene_object.h"
#include "test_assets.h"

namespace soak {
namespace {

using platform::SceneObject;

// Walks the tree depth first and gathers the objects whose button can be used. An inactive or
// dying object is left out with all its children. The order of the list matters, since the random
// choice picks by index.
void collectControls(SceneObject& object, std::vector<SceneObject*>& out) {
  if (!object.activeSelf() || object.destroying()) return;
  if (auto* button = object.get<platform::Button>(); button && button->interactable && button->isActiveAndEnabled())
    out.push_back(&object);
  for (std::size_t i = 0; i < object.childCount(); ++i) collectControls(*object.child(i), out);
}

// One run from start to end: it owns the game, the player's random numbers and the figures, so a
// second run needs a new object.
class Player {
 public:
  explicit Player(const Options& options)
      : options_(options), game_(test_support::testAssets(), gameOptions(options)), random_(options.seed) {}

  Figures run() {
    const auto wallStart = std::chrono::steady_clock::now();
    if (!game_.start()) return fail("the main menu never came up");
    startCredit_ = game_.slot().getCredit();
    lastLanded_ = now();
    // The count goes up after a failing turn too, so a failure text that says press 0 belongs to a
    // result with 1 press. The turns played afterwards to reach a presentation are not in this
    // count.
    for (figures_.presses = 0; figures_.presses < options_.presses && figures_.failure.empty(); ++figures_.presses) {
      act();
      check();
    }
    if (options_.endMidPresentation) stopMidPresentation();
    replayCreditLog();
    figures_.virtualSeconds = now();
    figures_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const engine::Slot& slot = game_.slot();
    figures_.spins = slot.hands;
    figures_.bonusRounds = {slot.countBonus1, slot.countBonus2, slot.countBonus3,
                            slot.countBonus4, slot.countBonus5, slot.countBonus6};
    figures_.jackpots = {slot.countJackpot1, slot.countJackpot2, slot.countJackpot3};
    figures_.senas = slot.countSena;
    figures_.badLuck = {slot.countBadLuck[0], slot.countBadLuck[1], slot.countBadLuck[2]};
    figures_.topUps = slot.creditTopUp;
    return figures_;
  }

 private:
  static game::HeadlessGameOptions gameOptions(const Options& options) {
    game::HeadlessGameOptions game;
    game.seed = options.seed;
    game.config = options.config;
    return game;
  }

  double now() { return game_.runtime().time(); }
  // Uniform over 0 to n - 1, so n must be at least 1.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  Figures fail(std::string why) {
    figures_.failure = std::move(why);
    return figures_;
  }

  // The machine object is looked up afresh each time; when it is not found, nothing is being
  // presented.
  bool presenting() {
    auto* machine = game_.runtime().findComponent<machine::gManager>(names::kManager);
    return machine && machine->fastForward != 0;
  }

  // Plays on until a spin's presentation is under way (its pay not yet all shown), then stops.
  void stopMidPresentation() {
    // The bound keeps the search finite. If no such moment comes in 20000 turns, the flag is
    // simply not set and the run ends where it is.
    for (int more = 0; more < 20000 && figures_.failure.empty(); ++more) {
      // The engine is back to taking bets while the machine is still showing the result, so the
      // credit is already settled although the player has not seen all of it.
      if (presenting() && game_.slot().getState() == engine::SlotState::BET) {
        figures_.endedMidPresentation = true;
        return;
      }
      act();
      check();
    }
  }

  // Every "Credit <change> <source>, now <credit>" line, in order, from the start credit.
  void replayCreditLog() {
    // 10000 stands in when no credit has been saved yet.
    figures_.savedCredit = static_cast<std::uint32_t>(game_.backend().settings().getInt("PCREDIT", 10000));
    std::int64_t credit = startCredit_;
    for (const std::string& line : game_.backend().log().lines()) {
      if (!line.starts_with("Credit ")) continue;
      const auto comma = line.rfind(", now ");
      // The change begins at index 7, after "Credit ". In "Credit -50 x, now 9950" the next space
      // is at 10, so the change is "-50", the source is "x", and the new credit starts 6
      // characters after the comma.
      const auto space = line.find(' ', 7);
      // Without a source, as in "Credit -50, now 9950", the first space found lies behind the
      // comma.
      if (comma == std::string::npos || space == std::string::npos || space > comma) {
        figures_.failure = "a credit line without its change and new credit: " + line;
        return;
      }
      credit += std::stoll(line.substr(7, space - 7));
      ++figures_.creditLinesBySource[line.substr(space + 1, comma - space - 1)];
      // Checking each line and not only the total catches two errors that cancel out, and names
      // the line where the sum first goes wrong.
      if (std::stoll(line.substr(comma + 6)) != credit) {
        figures_.failure = fmt::format("the credit lines add up to {} but the line says otherwise: {}", credit, line);
        return;
      }
    }
    figures_.replayedCredit = credit;
  }

  // One thing the player does, then a short while of play.
  void act() {
    platform::headless::HeadlessBackend& backend = game_.backend();
    platform::AdService& ads = game_.runtime().ads();
    // Counted before acting, so a turn that changes the screen belongs to the screen it started
    // on.
    ++figures_.pressesByScreen[game_.runtime().currentScreen()];
    // An advert lies over the game, so it is dealt with before anything else. Ending it counts as
    // a control that answered, or a row of adverts would look like a stuck game.
    if (ads.overlayShowing()) {
      // The player watches a rewarded video to its end or closes the advert.
      if (below(2) == 0) {
        ads.finishRewardCountdown();
        ++figures_.rewardsWatched;
      } else {
        ads.closeOverlay();
        ++figures_.advertsClosed;
      }
      backend.step();
      lastLanded_ = now();
    } else {
      // The four special cases get 1 turn in 20 each; the other 16 in 20, or 80 %, press a
      // control.
      const int choice = below(20);
      if (choice == 0) {
        static constexpr platform::Key kKeys[] = {platform::Key::Back, platform::Key::Space, platform::Key::Enter,
                                                  platform::Key::Tab};
        backend.pressKey(kKeys[below(4)]);
      } else if (choice == 1) {
        // Any point from -400 to 399 across and -225 to 224 down, whether or not something is
        // there.
        backend.pressAt({static_cast<float>(below(800) - 400), static_cast<float>(below(450) - 225)});
      } else if (choice == 2) {
        backend.wallClock().advance(std::chrono::hours{4});  // the daily credit comes round now and then
      } else if (choice == 3) {
        forceLuck();
      } else {
        pressAControl();
      }
    }
    // Between 0 and 1.15 seconds in steps of 0.05, so presses also land in the middle of
    // animations.
    backend.advance(0.05 * below(24));
  }

  // Jackpots and a full sena card are too rare for a run of this length: now and then the next
  // spin is told to bring one (the engine pays it as ever, so the ledger still holds).
  void forceLuck() {
    engine::Slot& slot = game_.slot();
    if (slot.getBet() < 2) slot.setBet(2);  // the jackpots pay from a bet of 2
    slot.setDebugState(engine::SlotState::BET, true);
    slot.setDebugSena(true);
  }

  void pressAControl() {
    std::vector<SceneObject*> controls;
    platform::Runtime& runtime = game_.runtime();
    for (std::size_t i = 0; i < runtime.rootCount(); ++i) collectControls(*runtime.root(i), controls);
    if (controls.empty()) {
      // Nothing to press (a chance round plays itself): the player taps the screen.
      game_.backend().pressAt({static_cast<float>(below(600) - 300), static_cast<float>(below(400) - 200)});
      return;
    }
    SceneObject& target = *controls[pick(controls)];
    const platform::Vec2 at = runtime.worldToScreen(target.worldPosition());
    // Cleared first, so that anything found afterwards was pressed by this click.
    runtime.setLastPressed(nullptr);
    // Down and up go into separate steps, so the game handles the press before the release.
    game_.backend().queue(platform::PointerEvent{platform::PointerAction::Down, at.x, at.y, 0});
    game_.backend().step();
    game_.backend().queue(platform::PointerEvent{platform::PointerAction::Up, at.x, at.y, 0});
    game_.backend().step();
    // A control under an overlay is enabled but out of reach: only a click that lands counts.
    if (runtime.lastPressed() != nullptr) lastLanded_ = now();
  }

  // A player who came to play: mostly spin, the way to the machine often, away from it rarely.
  std::size_t pick(const std::vector<SceneObject*>& controls) {
    // The weights are relative: beside three controls of weight 2, Spin is picked 40 times in 46.
    // The list must not be empty, which the caller has made sure of.
    std::vector<double> weights;
    for (const SceneObject* control : controls) {
      const std::string& name = control->name();
      weights.push_back(name == "Spin" ? 40 : name == names::kPlayButton ? 12 : name == "Back" ? 4 : 2);
    }
    return std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_);
  }

  void check() {
    engine::Slot& slot = game_.slot();
    const engine::SlotData& data = slot.getData();
    // The sum is done in 64 bits so that it cannot wrap like the unsigned credit: a start of
    // 10000, stakes of 300 and prizes of 120 must leave 9820.
    const std::int64_t expected = std::int64_t{startCredit_} - data.creditIn + data.creditOut + slot.creditTopUp;
    if (std::int64_t{slot.getCredit()} != expected) {
      figures_.failure =
          fmt::format("press {}: credit {} but start {} - stakes {} + prizes {} + top-ups {} = {}", figures_.presses,
                      slot.getCredit(), startCredit_, data.creditIn, data.creditOut, slot.creditTopUp, expected);
      return;
    }
    const double without = now() - lastLanded_;
    figures_.longestWithoutControl = std::max(figures_.longestWithoutControl, without);
    // The time is virtual, so a slow computer cannot cause this failure. It runs from the last
    // press that landed, not from the last attempt.
    if (without > options_.stuckSeconds) {
      figures_.failure =
          fmt::format("press {}: no control took a press for {:.1f} s on {} (engine state {})", figures_.presses,
                      without, game_.runtime().currentScreen(), engine::slotStateName(slot.getState()));
      return;
    }
    auto* machine = game_.runtime().findComponent<machine::gManager>(names::kManager);
    if (machine && machine->fastForward != 0) {
      // Only the first check that sees a presentation sets its start. Later ones measure from
      // there, so the length is as exact as the turns are short.
      if (presentingSince_ < 0) presentingSince_ = now();
      const double presenting = now() - presentingSince_;
      figures_.longestPresentation = std::max(figures_.longestPresentation, presenting);
      if (presenting > options_.presentationSeconds)
        figures_.failure = fmt::format("press {}: the machine has not given its controls back for {:.1f} s",
                                       figures_.presses, presenting);
    } else {
      // Leaving the machine or ending the presentation starts the measure anew; -1 works as the
      // mark because the start is otherwise a time of play, from 0 up.
      presentingSince_ = -1;
    }
  }

  Options options_;
  game::HeadlessGame game_;
  std::mt19937_64 random_;
  Figures figures_;
  std::uint32_t startCredit_ = 0;
  double lastLanded_ = 0;
  double presentingSince_ = -1;
};

}  // namespace

Figures play(const Options& options) { return Player(options).run(); }

std::string describe(const Figures& f) {
  std::string screens;
  // A map visits its screens in a fixed order when sorted by key; each entry shows the screen and
  // its number of turns.
  for (const auto& [screen, presses] : f.pressesByScreen) screens += fmt::format(" {}:{}", screen, presses);
  return fmt::format(
      "presses {}, {:.0f} s of play in {:.1f} s, spins {}, bonus rounds {}/{}/{}/{}/{}/{}, jackpots {}/{}/{}, "
      "sena {}, bad luck {}/{}/{}, top-ups {} credits, rewarded videos {}, adverts closed {}, longest without a "
      "control {:.1f} s, longest presentation {:.1f} s; presses by screen:{}",
      f.presses, f.virtualSeconds, f.wallSeconds, f.spins, f.bonusRounds[0], f.bonusRounds[1], f.bonusRounds[2],
      f.bonusRounds[3], f.bonusRounds[4], f.bonusRounds[5], f.jackpots[0], f.jackpots[1], f.jackpots[2], f.senas,
      f.badLuck[0], f.badLuck[1], f.badLuck[2], f.topUps, f.rewardsWatched, f.advertsClosed, f.longestWithoutControl,
      f.longestPresentation, screens);
}

}  // namespace soak
