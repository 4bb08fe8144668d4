/*
 * Starts the whole game headless, brings up a machine screen and opens a pick round on it for the
 * tests. The constructor registers the screens, passes through start-up to the main menu and only
 * then loads the machine screen. openBonus then forces a spin and leaves the round's screen in the
 * manager's currentBonus, which press uses to resolve relative paths.
 */
#include "bonus_rig.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "layout/bonus_templates.h"
#include "layout/kit.h"
#include "layout/screens.h"
#include "names/names.h"
#include "platform/audio_channel.h"
#include "test_assets.h"

namespace bonus_test {
namespace {

void registerRigScreen(platform::Runtime& runtime, const layout::Assets& assets) {
  // The builder runs when the screen is loaded, not here, and holds the assets by reference, so
  // they must outlive the runtime.
  runtime.registerScreen(std::string(kRigScreen), [&assets](platform::Runtime& rt) {
    auto& fit = layout::addScreenCanvas(rt);
    auto& bet = fit.createChild("BetObjects");
    layout::addButton(bet, "Spin", assets.sprites.sprite("SpinButton"), {300, -180});
    auto& credit = layout::addLabel(fit, "Credit", {-300, -180}, {140, 36}, "", 24);
    auto& object = rt.createObject(std::string(names::kManager));
    // Both components sit on one object because manager() and machine() look them up under the
    // same name.
    auto& manager = object.add<machine::Manager>();
    auto& machine = object.add<machine::gManager>();
    machine.CreditPlate = credit;
    manager.BetObjects = bet;
    manager.Bonus1 = layout::sunBonusTemplate(assets);
    manager.Bonus2 = layout::frogBonusTemplate(assets);
  });
}

}  // namespace

std::string sunPath(int n) { return fmt::format("{}/{}/{}", names::kFit, names::pick::kSuns, n); }
std::string frogPath(int n) { return fmt::format("{}/{}/{}", names::kFit, names::pick::kFrogs, n); }

BonusRig::BonusRig(platform::ScreenSize screen, std::uint64_t seed, Machine machine)
    : random_(seed),
      backend_(platform::Services{settings_, random_, clock_, log_}, platform::headless::HeadlessConfig::sized(screen)),
      machine_(machine) {
  layout::registerScreens(runtime(), test_support::testAssets());
  registerRigScreen(runtime(), test_support::testAssets());
  // The controller's start-up ends on the main menu; the rig's machine screen comes after it.
  runtime().loadScreen(names::kStartup);
  // A constructor cannot use the fatal ASSERT macros, which return a value-less result, so a
  // failed start is recorded and construction goes on.
  EXPECT_TRUE(backend_.runUntil([this] { return runtime().currentScreen() == names::kMainMenu; }, 5));
  const std::string_view under = machine == Machine::kRig ? kRigScreen : names::kGameplay;
  runtime().loadScreen(under);
  backend_.step();
  EXPECT_EQ(runtime().currentScreen(), under);
}

// Looked up afresh on each call, so no pointer from an earlier screen is kept; the object must
// exist by then.
shell::GameManager& BonusRig::controller() { return *runtime().findComponent<shell::GameManager>(names::kController); }
machine::Manager& BonusRig::manager() { return *runtime().findComponent<machine::Manager>(names::kManager); }
machine::gManager& BonusRig::machine() { return *runtime().findComponent<machine::gManager>(names::kManager); }

platform::SceneObject& BonusRig::openBonus(engine::SlotState state) {
  slot().setDebugState(state, false);
  // Here the machine itself creates the screen once its presentation gets that far, so the rig
  // only waits, up to ten seconds.
  if (machine_ == Machine::kGameplay) {
    EXPECT_TRUE(backend_.press(std::string(names::gameplay::kSpin)));
    EXPECT_TRUE(backend_.runUntil([this] { return static_cast<bool>(manager().currentBonus); }, 10));
    EXPECT_EQ(slot().getState(), state);
    backend_.step();
    return *manager().currentBonus;
  }
  // In the rig's own screen the spin runs in the engine alone, with 0 meaning it was accepted; the
  // steps below do the presentation's part by hand.
  EXPECT_EQ(manager().onClickButton(), 0);
  EXPECT_EQ(slot().getState(), state);
  machine().awardingBonus = true;
  manager().BetObjects->hide();
  // Any state other than BONUS1 opens the second round, so pass only the two bonus states.
  const platform::Template& from = state == engine::SlotState::BONUS1 ? manager().Bonus1 : manager().Bonus2;
  platform::SceneObject& screen = runtime().instantiate(from, {0, 0});
  manager().currentBonus = screen;
  // One frame lets the new screen start before a test presses anything on it.
  backend_.step();
  return screen;
}

bool BonusRig::press(const std::string& path) {
  const platform::SceneObject* screen = manager().currentBonus.get();
  // A path such as sunPath(3) has no leading slash and gets the open screen's name in front; one
  // with a slash, or any path while no round is open, goes through unchanged.
  if (screen && path.find('/') != 0) return backend_.press(screen->name() + "/" + path);
  return backend_.press(path);
}

void BonusRig::pressAnywhere() { backend_.pressAt({0, 188}); }

int BonusRig::played(const platform::Handle<platform::AudioChannel>& channel, std::string_view clip) {
  int count = 0;
  // Repeats count separately: a clip started twice on the channel gives 2.
  for (const auto& name : backend_.recordedAudio().played(channel->id()))
    if (name == clip) ++count;
  return count;
}

int BonusRig::stops(const platform::Handle<platform::AudioChannel>& channel) {
  return backend_.recordedAudio().count(platform::headless::AudioAction::Stop, channel->id());
}

}  // namespace bonus_test
