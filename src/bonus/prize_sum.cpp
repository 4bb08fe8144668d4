/*
 * Writes out how a bonus prize came about, as a sum in the player's language. figuresOf reads the
 * engine into plain figures, prizeSum formats them without touching the engine, and the PrizeSum
 * component decides when the text shows. The result printed is the engine's own prize; only the
 * factors before it are worked back from engine values.
 */
#include "bonus/prize_sum.h"

#include <fmt/format.h>

#include <numeric>

#include "bonus/dice_script.h"
#include "bonus/frog_script.h"
#include "bonus/jaguar_script.h"
#include "bonus/roulette_script.h"
#include "bonus/sun_script.h"
#include "machine/sprites.h"
#include "names/names.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"

namespace bonus {
namespace {

using engine::SlotState;
using Language = shell::Translate::Language;

struct Words {
  std::string_view bonus, bet, wheel, linePrize, dice, suns;
};

// More good suns than this are summed in one figure: the suns on the screen show each value.
constexpr std::size_t kSunsListed = 5;

// Any language other than Portuguese and Spanish gets the English words.
const Words& wordsFor(Language language) {
  static const Words kEnglish{"BONUS", "BET", "WHEEL", "LINE PRIZE", "DICE", "SUNS"};
  static const Words kPortuguese{"BÔNUS", "APOSTA", "RODA", "PRÊMIO DA LINHA", "DADO", "SÓIS"};
  static const Words kSpanish{"BONO", "APUESTA", "RULETA", "PREMIO DE LÍNEA", "DADO", "SOLES"};
  switch (language) {
    case Language::Portuguese:
      return kPortuguese;
    case Language::Spanish:
      return kSpanish;
    default:
      return kEnglish;
  }
}

// A base the engine multiplied by the bonus multiplier and the bet: the product over both.
std::int32_t baseOf(std::uint64_t product, const engine::Slot& slot) {
  // Widened to 64 bits before multiplying. With multiplier 2 and bet 30, a product of 600 gives
  // base 10; a zero factor gives 0 instead of a division by zero.
  const std::uint64_t both = std::uint64_t{slot.getBonusMultiplier()} * slot.getBet();
  return both == 0 ? 0 : static_cast<std::int32_t>(product / both);
}

}  // namespace

RoundFigures figuresOf(SlotState round, const engine::Slot& slot) {
  RoundFigures f;
  // Both frog stages share one form of sum, so the second is treated as the first.
  f.round = round == SlotState::BONUS3 ? SlotState::BONUS2 : round;
  f.multiplier = slot.getBonusMultiplier();
  f.bet = slot.getBet();
  f.prize = slot.getBonusPrize();
  const auto& values = slot.getBonusValues();
  switch (f.round) {
    case SlotState::BONUS1:
      // Only values above zero become terms of the sum.
      for (const std::int32_t v : values)
        if (v > 0) f.values.push_back(v);
      break;
    case SlotState::BONUS2:
      f.values.push_back(baseOf(f.prize, slot));
      break;
    case SlotState::BONUS4:
      f.values.push_back(values[0]);
      break;
    case SlotState::BONUS5:
      // values[0] already contains the multiplier and the bet, so they are divided out here to be
      // listed as separate factors; values[1] is the wheel's own factor.
      f.values.push_back(baseOf(static_cast<std::uint32_t>(values[0]), slot));
      f.wheel = static_cast<std::uint32_t>(values[1]);
      break;
    case SlotState::BONUS6:
      f.values.push_back(values[0]);
      f.linePrize = slot.getSlotPrize();
      // The bonus prize comes on top of the line prize: a line prize of 50 and a bonus prize of
      // 100 show 150. Widened first so the addition cannot wrap.
      f.prize = std::uint64_t{slot.getSlotPrize()} + slot.getBonusPrize();
      break;
    default:
      break;
  }
  return f;
}

std::string prizeSum(const RoundFigures& f, Language language) {
  const Words& w = wordsFor(language);
  // No figures means no text, as for a state without a case above or a sun round with no positive
  // value.
  if (f.values.empty()) return "";
  if (f.round == SlotState::BONUS6)
    return fmt::format("{} {} × {} {} = {}", w.linePrize, f.linePrize, w.dice, f.values[0], f.prize);
  // Tested after the dice sum, which uses neither factor.
  if (f.multiplier == 0 || f.bet == 0) return "";
  const std::string times = fmt::format("× {} {} × {} {}", w.bonus, f.multiplier, w.bet, f.bet);
  if (f.round == SlotState::BONUS5)
    return fmt::format("{} {} × {} {} = {}", f.values[0], times, w.wheel, f.wheel, f.prize);
  if (f.values.size() == 1) return fmt::format("{} {} = {}", f.values[0], times, f.prize);
  // Values 10 and 20 with multiplier 2 and bet 5 read "(10 + 20) × BONUS 2 × BET 5 = 300" when the
  // prize is 300.
  if (f.values.size() <= kSunsListed) return fmt::format("({}) {} = {}", fmt::join(f.values, " + "), times, f.prize);
  // The 64-bit start value makes the whole addition run in 64 bits.
  const std::int64_t total = std::accumulate(f.values.begin(), f.values.end(), std::int64_t{0});
  return fmt::format("{} {} {} = {}", w.suns, total, times, f.prize);
}

void PrizeSum::start() {
  auto* gm = runtime().findComponent<shell::GameManager>(names::kController);
  // Without a controller slot_ stays null and tick does nothing.
  slot_ = gm ? gm->slot.get() : nullptr;
  const platform::SceneObject& screen = object();
  // The round is told by which script sits on the same object, so this component belongs on the
  // screen's own object.
  if (screen.get<Bonus1Script>())
    round_ = SlotState::BONUS1;
  else if (screen.get<Bonus2Script>())
    round_ = SlotState::BONUS2;
  else if (screen.get<Bonus4Script>())
    round_ = SlotState::BONUS4;
  else if (screen.get<Bonus5Script>())
    round_ = SlotState::BONUS5;
  else if (screen.get<Bonus6Script>())
    round_ = SlotState::BONUS6;
  if (!Sum) return;
  Sum->text.clear();
  machine::bringToFront(Sum->object());  // over the round's own pictures, which are laid out after the frame
}

void PrizeSum::tick(float /*dt*/) {
  if (!slot_ || !Sum || round_ == SlotState::BET) return;
  // The language the label's own translation picked when it started.
  const auto* translate = Sum->object().get<shell::Translate>();
  const Language language = translate ? translate->systemLanguage : Language::English;
  // The sun sum is shown throughout and grows with the values; the other rounds wait for their
  // cue, so the sum does not give the result away early.
  const bool shown = round_ == SlotState::BONUS1 || (OverCue && OverCue->activeSelf());
  std::string text = shown ? prizeSum(figuresOf(round_, *slot_), language) : std::string();
  // Rebuilt every tick, but the label is written only when the text differs.
  if (Sum->text != text) Sum->text = std::move(text);
}

}  // namespace bonus
