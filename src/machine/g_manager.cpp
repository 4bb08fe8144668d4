/*
 * Keeps the machine screen's labels, images and buttons in step with the slot engine, which holds
 * the real lines, bet, credit and jackpots. start() finds the engine through the controller,
 * restores the stored stake, draws the opening picture and plays on any unfinished round. A change
 * of stake goes to the engine first; stakeChanged() then reads it back, stores it and redraws what
 * depends on it. A null slot_ marks a screen that could not start, and the methods that work on
 * the engine for a press or a redraw test it first.
 */
#include "machine/g_manager.h"

#include <fmt/format.h>

#include <string>

#include "machine/autoplay.h"
#include "machine/count_up_coins.h"
#include "machine/manager.h"
#include "machine/sprites.h"
#include "machine/win_show.h"
#include "names/names.h"
#include "platform/debug_assert.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"
#include "shell/jackpot_text.h"

namespace machine {
namespace {

constexpr float kLineDisplaySeconds = 2.0f;
constexpr float kDimmedLeaf = 0.2f;
constexpr float kDimmedJackpot = 0.4f;

void setText(const platform::Handle<platform::Label>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void gManager::start() {
  gm = runtime().findComponent<shell::GameManager>(names::kController);
  m = object().get<Manager>();
  autoplay_ = object().get<Autoplay>();
  winShow_ = object().get<WinShow>();
  coins_ = object().get<CountUpCoins>();
  // Set only when both the controller and the bridge were found, so a slot_ that is not null also
  // means gm can be used without a test. The pointer is borrowed from gm->slot.
  slot_ = gm && m ? gm->slot.get() : nullptr;
  if (!slot_) {
    SLOT_DEBUG_ASSERT(false, "the machine screen started without the controller or its bridge");
    runtime().log().line(describe(*this) + ": no controller or bridge; the machine screen does nothing");
    return;
  }
  // Enter presses the focused control, the spin first; Space always spins, stops or skips.
  runtime().focus().set(SpinButton.get());
  runtime().focus().setSpaceControl(SpinButton.get());
  startRoutine(Begin());
  gm->HideBanner();
  UpdateSenaText(false);
  ShowStartingIcons();
  // Must come before the bad-luck prizes and the leafs are drawn, since those read the bet and the
  // lines from the engine.
  restoreLinesAndBet();
  ShowBadLuckValues();
  // The leafs and jackpot plates show the bet the machine opens with, not only after a change.
  UpdateLeafs();
  // A round left behind by a screen that was left, or a game that ended, is played now:
  // otherwise the engine would refuse every spin. One the saved game brought back goes on
  // with the random stream of its last save, set after this screen's own draws above.
  slot_->resumeSavedRound();
  if (slot_->getState() != engine::SlotState::BET) {
    fastForward = kPresenting;
    startRoutine(hi(Presentation::kStrandedBonus));
  }
}

// The plates are filled 0.2 seconds after the lamps. Passing false sets the lamps without the cat
// sound or the leap.
platform::Routine gManager::Begin() {
  UpdateBadLuck(false);
  co_await platform::wait(0.2);
  UpdateTexts();
}

// Cells are found by name, the cell's index in decimal. The result is null when the parent, the
// child or its image is absent, so callers must test it.
platform::Image* gManager::cellImage(int cell) const {
  if (!ImageParent) return nullptr;
  platform::SceneObject* child = ImageParent->find(std::to_string(cell));
  return child ? child->get<platform::Image>() : nullptr;
}

void gManager::ShowStartingIcons() {
  for (const auto& reel : BackReels)
    if (reel) reel->hide();
  // The reels open on the last spin's grid, winning lines off; the draws are made all the same,
  // so the random stream, and every spin after, is what it would be without the history.
  const std::optional<engine::SpinRecord>& last = slot_->lastSpin();
  for (int cell = 0; cell < kCells; ++cell) {
    const std::int32_t drawn = runtime().random().range(0, 10);
    const std::int32_t icon = last ? last->icons[static_cast<std::size_t>(cell)] : drawn;
    // Cells are numbered row by row, kReels to a row: cells 0 to kReels - 1 take the upper
    // sprites, the next kReels the middle ones and the rest the lower ones.
    const int row = cell / kReels;
    const Sprites& sprites = row == 0 ? UpperSprites : row == 1 ? MidSprites : DownSprites;
    if (platform::Image* image = cellImage(cell)) showSprite(*image, spriteAt(sprites, icon));
  }
}

void gManager::restoreLinesAndBet() {
  // The engine takes them only between rounds: a round brought back keeps the bet it was won at.
  shell::ChoiceStore& choices = gm->Choices();
  const std::int32_t lines = choices.read(shell::kLinesChoice);
  // The engine can only step its lines up and round, so they are stepped until they match. The
  // bound of kLines turns ends the loop when the stored number can't be reached or the engine
  // takes no change.
  for (int turn = 0; turn < kLines && static_cast<std::int32_t>(slot_->getLines()) != lines; ++turn) slot_->lineUp();
  slot_->setBet(static_cast<std::uint16_t>(choices.read(shell::kBetChoice)));
}

// Stores what the engine holds, not what was asked for, so a change it turned down is not
// remembered.
void gManager::rememberLinesAndBet() {
  shell::ChoiceStore& choices = gm->Choices();
  choices.write(shell::kLinesChoice, static_cast<std::int32_t>(slot_->getLines()));
  choices.write(shell::kBetChoice, static_cast<std::int32_t>(slot_->getBet()));
}

void gManager::UpdateTexts() {
  if (!slot_) return;
  const engine::SlotData& data = slot_->getData();
  setText(CreditPlate, std::to_string(data.credit));
  setText(BetLinesText, std::to_string(data.lines));
  setText(BetMultiplier, std::to_string(data.bet));
  setText(BetAmountText, std::to_string(slot_->getBetPrice()));
  setText(BetText, std::to_string(data.bet));
  setText(jack1, shell::jackpotText(data.jackpot1));
  setText(jack2, shell::jackpotText(data.jackpot2));
  setText(jack3, shell::jackpotText(data.jackpot3));
  // Each refresh puts the prize plate back to zero, while paidText goes on showing paidAmount.
  setText(prizePlate, "0");
  setText(paidText, std::to_string(paidAmount));
}

void gManager::UpdateSenaText(bool use) {
  if (!slot_) return;
  // The value is in hundredths and only its whole part is shown, the decimals being fixed text:
  // 12345 reads "123,00".
  setText(senaPrize, fmt::format("{},00", slot_->getSenaValue() / 100));
  setText(senaBall, std::to_string(slot_->getLastSenaNumber()));
  const auto ball = static_cast<std::int32_t>(slot_->getLastSenaNumber());
  // Ball 0 means that none has been drawn. Ball numbers start at 1 and the images at 0, hence ball
  // - 1 below.
  if (senaBall && ball != 0 && use) {
    platform::SceneObject* hole = senaBall->object().child(0);
    if (platform::Image* image = hole ? hole->get<platform::Image>() : nullptr) {
      showSprite(*image, spriteAt(SenaBall_Images, ball - 1));
    }
    // Added on each call with use set, even if no image was found, so call it that way once per
    // drawn ball or the ball is listed twice.
    gm->senaCovered.push_back(ball);
  }
  if (!senaValues) return;
  senaValues->text.clear();
  const auto& card = slot_->getSenaNumbers();
  for (std::size_t i = 0; i < card.size(); ++i) {
    const std::int32_t n = card[i];
    // Bit i of the mask belongs to the number at position i on the card, not to the number itself.
    const bool covered = (slot_->getSenaMask() >> i) & 1u;
    platform::SceneObject* slotObject = senaValues->object().child(i);
    if (platform::Image* image = slotObject ? slotObject->get<platform::Image>() : nullptr) {
      // A damaged save can hold any number: a number off the card shows an empty slot.
      const bool onCard = n >= 1 && n <= kSenaCardNumbers;
      // Each number has a stride of three sprites, of which the first shows it open and the second
      // covered: number 5 takes index 12 when open and 13 when covered.
      showSprite(*image, onCard ? spriteAt(SenaScoreBoard_Images, covered ? 3 * n - 2 : 3 * n - 3) : nullptr);
    }
    senaValues->text += fmt::format("{} ", n);
  }
}

void gManager::UpdateLeafs() {
  if (!slot_) return;
  const std::uint32_t lines = slot_->getLines();
  // Leaf names count from 0, so with 3 lines in play leafs 0, 1 and 2 are fully opaque and the
  // others dimmed.
  for (int a = 0; a < kLines; ++a) {
    platform::SceneObject* leaf = LeafParent ? LeafParent->find(std::to_string(a)) : nullptr;
    if (platform::Image* image = leaf ? leaf->get<platform::Image>() : nullptr)
      image->color = {1, 1, 1, static_cast<std::uint32_t>(a) < lines ? 1.0f : kDimmedLeaf};
  }
  if (!jack1) return;
  // All three plates take the colour of jack1 and differ from it in nothing, so a separate tint
  // given to jack2 or jack3 is overwritten here.
  platform::Color colour = jack1->color;
  colour.a = slot_->isJackpotOn() ? 1.0f : kDimmedJackpot;
  for (const auto* label : {&jack1, &jack2, &jack3})
    if (*label) (*label)->color = colour;
}

void gManager::showLine(int line, bool shown) {
  platform::SceneObject* overlay = LineParent ? LineParent->find(std::to_string(line)) : nullptr;
  if (overlay) overlay->setActive(shown);
}

void gManager::IncreaseBetLines() {
  if (!slot_) return;
  gm->PlayLineIncreased();
  slot_->lineUp();
  stakeChanged(true);
}

void gManager::DecreaseBetLines() {
  if (!slot_ || slot_->getState() != engine::SlotState::BET) return;
  gm->PlayLineIncreased();
  // One step down is kLines - 1 steps up: in a ring of nine, eight steps from 5 lines go through 9
  // and 1 and end on 4. From 1 line it comes round to the highest. stakeChanged() runs once, after
  // the last step, so the steps between are not shown.
  for (int turn = 1; turn < kLines; ++turn) slot_->lineUp();  // the engine steps only upwards, round
  stakeChanged(true);
}

void gManager::IncreaseBetValue() {
  if (!slot_) return;
  gm->PlayBetIncreased();
  slot_->betUp();
  stakeChanged(false);
}

void gManager::DecreaseBetValue() {
  if (!slot_ || slot_->getState() != engine::SlotState::BET) return;
  gm->PlayBetIncreased();
  // A bet of 1 goes round to the highest bet instead of falling to 0.
  slot_->setBet(static_cast<std::uint16_t>(slot_->getBet() <= 1 ? engine::kMaxBet : slot_->getBet() - 1));
  stakeChanged(false);
}

void gManager::setLinesAndBet(std::uint32_t lines, std::uint32_t bet) {
  // Both values are checked before the engine is touched, so a call with one bad value changes
  // neither.
  if (!slot_ || slot_->getState() != engine::SlotState::BET || lines < 1 || lines > kLines || bet < 1 ||
      bet > engine::kMaxBet)
    return;
  // Must be taken before the loop, after which the two numbers agree. It decides whether the line
  // overlays are shown again.
  const bool linesChanged = slot_->getLines() != lines;
  for (int turn = 0; turn < kLines && slot_->getLines() != lines; ++turn) slot_->lineUp();
  slot_->setBet(static_cast<std::uint16_t>(bet));
  stakeChanged(linesChanged);
}

// Call it after the engine has taken the change, as everything here is read back from slot_, which
// must not be null. linesChanged adds the brief showing of the lines in play.
void gManager::stakeChanged(bool linesChanged) {
  rememberLinesAndBet();
  setText(BetLinesText, std::to_string(slot_->getLines()));
  setText(BetAmountText, std::to_string(slot_->getBetPrice()));
  setText(BetMultiplier, std::to_string(slot_->getBet()));
  setText(BetText, std::to_string(slot_->getBet()));
  UpdateLeafs();
  // The lamps and prizes belong to the bet: shown for another bet they would mislead.
  ShowBadLuckValues();
  UpdateBadLuck(false);
  if (!linesChanged) return;
  for (int j = 0; j < kLines; ++j) showLine(j, static_cast<std::uint32_t>(j) < slot_->getLines());
  // Each change of lines sets the full time again, and the flag keeps a single routine counting it
  // down. A second change 1.5 seconds after the first keeps the overlays up until about 3.5
  // seconds, with no older routine hiding them early.
  lineDisplay = kLineDisplaySeconds;
  if (!lineDisplayDisableBool) startRoutine(DisableLines());
}

platform::Routine gManager::DisableLines() {
  lineDisplayDisableBool = true;
  while (lineDisplay > 0) {
    co_await platform::wait(0.1);
    lineDisplay -= 0.1f;
  }
  // Hides the overlays of all lines, since the number in play may have changed during the wait.
  for (int j = 0; j < kLines; ++j) showLine(j, false);
  lineDisplayDisableBool = false;
}

void gManager::OnMaxBetClick() {
  if (!slot_) return;
  gm->PlayButtonClick();
  // The engine takes lines and bet only between rounds. Without this return the loops below would
  // wait for values that never change.
  if (slot_->getState() != engine::SlotState::BET) return;
  while (slot_->getLines() < kLines) IncreaseBetLines();
  while (slot_->getBet() < engine::kMaxBet) IncreaseBetValue();
}

// Tests only gm, so the player can still leave a screen that started without an engine.
void gManager::OnBackClick() {
  if (gm) gm->PlayButtonClick();
  runtime().loadScreen(names::kMainMenu);
}

void gManager::OnPrizeSceneClick() {
  if (gm) gm->PlayButtonClick();
  runtime().loadScreen(names::kPrizeList);
}

void gManager::setControlsInteractable(bool interactable) {
  // Autoplay never changes the bet or lines, and its panel opens only between presentations.
  auto* autoplay = object().get<Autoplay>();
  // During an autoplay run the line and bet buttons stay closed even between presentations.
  // Autoplay itself is passed the plain interactable value, not open, so it still learns when a
  // presentation is over.
  const bool open = interactable && !(autoplay && autoplay->running());
  if (LinechangeButton) LinechangeButton->interactable = open;
  if (BetChangeButton) BetChangeButton->interactable = open;
  if (autoplay) autoplay->onControlsOpen(interactable);
}

void gManager::requireFields(platform::RequiredFields& need) const {
  need("m", m);
  need("gm", gm);
  need("BackReels", BackReels);
  need("BackReels, one per reel", BackReels.size() == kReels);
  // The child counts must match exactly, because cells, lines and leafs are looked up by index and
  // an absent one is skipped silently when drawing.
  need("ImageParent", ImageParent && ImageParent->childCount() == kCells);
  need("LineParent", LineParent && LineParent->childCount() == kLines);
  need("LeafParent", LeafParent && LeafParent->childCount() == kLines);
  need("BetLinesText", BetLinesText);
  need("BetText", BetText);
  need("BetAmountText", BetAmountText);
  need("CreditPlate", CreditPlate);
  need("paidText", paidText);
  need("prizePlate", prizePlate);
  need("BetMultiplier", BetMultiplier);
  need("jack1", jack1);
  need("jack2", jack2);
  need("jack3", jack3);
  need("senaPrize", senaPrize);
  need("senaBall", senaBall);
  need("senaValues", senaValues);
  need("SpinButton", SpinButton);
  need("BetChangeButton", BetChangeButton);
  need("LinechangeButton", LinechangeButton);
  // Icons serve as indices into these sets, so each must have at least engine::kIcons sprites; a
  // larger set passes.
  for (const auto& [name, sprites] : {std::pair{"UpperSprites", &UpperSprites},
                                      {"MidSprites", &MidSprites},
                                      {"DownSprites", &DownSprites},
                                      {"UpperSpritesLarge", &UpperSpritesLarge},
                                      {"MidSpritesLarge", &MidSpritesLarge},
                                      {"DownSpritesLarge", &DownSpritesLarge}})
    need(name, sprites->size() >= engine::kIcons);
  need("SenaBall_Images", !SenaBall_Images.empty());
  need("SenaScoreBoard_Images", !SenaScoreBoard_Images.empty());
  need("BlackCat", BlackCat);
  need("NumbersBlackCat", NumbersBlackCat);
  need("BadLuckBonus", BadLuckBonus);
  need("badLuckWin", badLuckWin);
}

}  // namespace machine
