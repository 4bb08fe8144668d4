// The game is on screen before its sounds are made: a clip asked for before the
// catalogue is complete plays nothing, and the clips are bound in a frame once it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "art/sound_effects.h"
#include "menu_game.h"
#include "shell/main_menu.h"

namespace menu_test {
namespace {

// Holds back the making of sound clips and looks at the game before and after they arrive. A build
// function given to the ClipLoader blocks on a shared future until the test sets the matching
// promise, so the test decides when a catalogue is complete. A headless game runs on the test
// sprites and that loader; its backend steps frames and records what was played on which channel.
// The order matters: start the game, check the silence, open the gate, wait for the loader, then
// run a frame so that the clips are bound.
TEST(ClipLoading, TheMenuComesUpWithoutTheSoundsAndHearsThemOnceTheyAreMade) {
  // Declared before the loader and the game, so it goes after them. A promise destroyed without a
  // value still makes its future ready, so the waiting build is released in any case.
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  layout::ClipLoader loader([open](const platform::StopToken&) {
    open.wait();
    art::ClipCatalogue clips;
    platform::AudioClip click;
    click.name = "buttonClick";
    // Silence is enough, as the test looks at clip names and not at sound.
    click.samples.assign(882, 0);
    clips.add(std::move(click), art::ClipCatalogue::Playback::kOnce);
    return clips;
  });
  const layout::Assets assets{test_support::testAssets().sprites, loader};
  game::HeadlessGame game(assets);
  ASSERT_TRUE(game.start()) << "no frame waits for the sounds";
  shell::GameManager& gm = *game.controller();
  EXPECT_FALSE(gm.buttonClick);
  EXPECT_TRUE(gm.object().get<layout::BindClipsWhenReady>()->needsTick());
  // Neither of the two presses may leave a clip on the channel: it has to stay empty, and a press
  // must not be kept to sound later.
  game.backend().press(inFit(shell::kMuteButton));
  game.backend().press(inFit(shell::kMuteButton));
  const auto& audio = game.backend().recordedAudio();
  EXPECT_TRUE(audio.played(gm.aud->id()).empty()) << "a clip that is not made yet plays nothing";

  gate.set_value();
  // First the build has to finish, then a single frame must be enough to bind the clips.
  loader.wait();
  game.backend().step();
  ASSERT_TRUE(gm.buttonClick);
  EXPECT_FALSE(gm.object().get<layout::BindClipsWhenReady>()->needsTick()) << "rests once bound";
  game.backend().press(inFit(names::kAboutButton));
  EXPECT_EQ(game.backend().recordedAudio().played(gm.aud->id()), std::vector<std::string>{"buttonClick"});
}

// Quitting waits for no sound that will never play: the loader's end stops the synthesis,
// which ends at its next clip, while nothing waits for it.
TEST(ClipLoading, DroppingTheLoaderStopsTheSynthesisAndWaitsForNothing) {
  // Set by the build when it sees the stop request, which lets the test learn of it after the
  // loader is gone.
  std::promise<void> stopped;
  std::future<void> sawStop = stopped.get_future();
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  auto loader = std::make_unique<layout::ClipLoader>([&stopped, open](const platform::StopToken& stop) {
    open.wait();  // still at work when the loader goes
    if (stop.stopRequested()) stopped.set_value();
    return art::ClipCatalogue{};
  });
  // Dropped on a thread of its own, so that a drop that blocks can be noticed from here. The
  // launch policy is needed: a deferred task would not start, and wait_for would report deferred
  // and not ready.
  auto dropped = std::async(std::launch::async, [&loader] { loader.reset(); });
  // A guard against a hang, not a measure: the drop returns at once or never.
  const bool waitedForNothing = dropped.wait_for(std::chrono::seconds{30}) == std::future_status::ready;
  // Opened before the result is judged. Had the drop waited for the build, it could finish now;
  // otherwise the future from std::async would block in its destructor and hang the test.
  gate.set_value();
  EXPECT_TRUE(waitedForNothing) << "dropping the loader waited for the synthesis";
  // The build goes on after its loader is gone and refers to stopped by reference, so the test
  // stays here until the promise is set.
  sawStop.wait();

  platform::StopSource quitting;
  // Stopped before the synthesis starts, so not even the click is in the catalogue.
  quitting.requestStop();
  EXPECT_FALSE(art::buildClipCatalogue({quitting.token()}).clip("buttonClick"))
      << "a stopped synthesis makes nothing more";
}

// Silent clips of 0.1 s, made once `open` is set.
layout::ClipLoader::Build gatedBuild(std::shared_future<void> open, std::vector<std::string> names) {
  // Both are captured by value, because the function runs after the parameters here are gone. A
  // shared future can be copied into it; a plain one could not.
  return [open, names](const platform::StopToken&) {
    open.wait();
    art::ClipCatalogue clips;
    for (const std::string& name : names) {
      platform::AudioClip clip;
      clip.name = name;
      clip.samples.assign(8820, 0);
      clips.add(std::move(clip), art::ClipCatalogue::Playback::kLoop);
    }
    return clips;
  };
}

layout::ClipLoader gatedLoader(std::shared_future<void> open, std::vector<std::string> names) {
  // Returned as a temporary, which C++17 builds directly in the caller's variable, so the loader
  // is not moved or copied.
  return layout::ClipLoader(gatedBuild(std::move(open), std::move(names)));
}

// A first launch: the menu is up before any sound is made. The intro and the menu's song come
// first, and the intro plays the moment it is made, before the other sounds are.
TEST(ClipLoading, AFirstLaunchHearsTheIntroOnceItIsMadeIfTheMenuIsStillUp) {
  for (const bool leftFirst : {false, true}) {
    SCOPED_TRACE(leftFirst ? "the machine entered before the intro was made" : "still on the menu");
    std::promise<void> openingGate, restGate;
    // Two builds with a gate each: the first makes the intro and the menu's song, the second the
    // machine's song. This lets the test stop at the point where the opening is ready and the rest
    // is not.
    const layout::ClipLoader loader(gatedBuild(openingGate.get_future().share(), {"introGame", "menuMusic"}),
                                    gatedBuild(restGate.get_future().share(), {"machineMusic"}));
    const layout::Assets assets{test_support::testAssets().sprites, loader};
    game::HeadlessGame game(assets);
    ASSERT_TRUE(game.start());
    if (leftFirst) {
      ASSERT_TRUE(game.backend().press(inFit(names::kPlayButton)));
      ASSERT_TRUE(game.runUntilScreen(names::kGameplay));
    }
    game.backend().advance(1);
    shell::GameManager& gm = *game.controller();
    const auto& audio = game.backend().recordedAudio();
    ASSERT_TRUE(audio.played(gm.ScreenMusic->id()).empty());

    // The loop below asks for the opening alone, since the gate of the rest is still shut at this
    // point.
    openingGate.set_value();
    while (!loader.openingReady()) std::this_thread::yield();
    game.backend().step();
    // The time of the frame that bound the opening clips; the starts below are measured from it.
    const double bound = game.runtime().clock().time;
    // Long enough for the 0.1 s intro to end and the menu's song to follow it.
    game.backend().advance(0.5);
    EXPECT_FALSE(loader.ready()) << "the rest is still being made";
    if (leftFirst) {
      EXPECT_TRUE(audio.played(gm.ScreenMusic->id()).empty()) << "no intro over the machine";
    } else {
      EXPECT_EQ(audio.played(gm.ScreenMusic->id()), (std::vector<std::string>{"introGame", "menuMusic"}))
          << "the intro, then the menu's song";
      for (const auto& e : audio.events()) {
        // Skips the other channels and the events that name no clip.
        if (e.channel != gm.ScreenMusic->id() || e.clip.empty()) continue;
        // The intro is due at once and the song when the intro ends, 0.1 s later. The tolerance of
        // 0.05 s is half of that, so a song started together with the intro fails.
        const double after = e.clip == "introGame" ? 0.0 : gm.introGame->seconds();
        EXPECT_NEAR(e.time, bound + after, 0.05) << e.clip;
      }
    }
    restGate.set_value();
    loader.wait();
    game.backend().advance(1);
    // On the menu the song must stay the same when the rest arrives; on the machine its own song
    // starts then.
    const std::string song = leftFirst ? "machineMusic" : "menuMusic";
    EXPECT_EQ(audio.played(gm.ScreenMusic->id()).back(), song);
    EXPECT_TRUE(gm.ScreenMusic->isPlaying());
  }
}

TEST(ClipLoading, AScreenEnteredBeforeItsSongIsMadeStartsTheSongOnceItIs) {
  struct Case {
    std::string_view enter;  // pressed on the main menu before the clips are ready; empty: stay on the menu
    std::string_view screen;
    std::string song;
  };
  // The about screen shares the menu's song, so that case expects menuMusic although the menu was
  // left before the clips were ready.
  for (const Case& c : {Case{"", "MainMenu", "menuMusic"}, Case{names::kPlayButton, "Gameplay", "machineMusic"},
                        Case{names::kAboutButton, "About", "menuMusic"}}) {
    SCOPED_TRACE(std::string(c.screen));
    std::promise<void> gate;
    // Both songs become ready together, so the one that plays depends on the screen and not on
    // what happens to be made.
    const layout::ClipLoader loader = gatedLoader(gate.get_future().share(), {"menuMusic", "machineMusic"});
    const layout::Assets assets{test_support::testAssets().sprites, loader};
    game::HeadlessGame game(assets);
    ASSERT_TRUE(game.start());
    if (!c.enter.empty()) {
      ASSERT_TRUE(game.backend().press(inFit(c.enter)));
      ASSERT_TRUE(game.runUntilScreen(c.screen));
    }
    game.backend().advance(1);
    shell::GameManager& gm = *game.controller();
    EXPECT_FALSE(gm.ScreenMusic->isPlaying()) << "nothing to play yet";

    gate.set_value();
    loader.wait();
    game.backend().advance(1);
    EXPECT_EQ(game.runtime().currentScreen(), c.screen);
    // Comparing the whole list also rules out a second start and a song of another screen.
    EXPECT_EQ(game.backend().recordedAudio().played(gm.ScreenMusic->id()), std::vector<std::string>{c.song})
        << "the screen's own song, once, as soon as it is made";
    EXPECT_TRUE(gm.ScreenMusic->isPlaying());
    EXPECT_FLOAT_EQ(gm.ScreenMusic->volume(), 1) << "faded in";
  }
}

TEST(ClipLoading, AClipThatCannotBeMadeIsLeftOutWithOneLineAndTheGamePlaysOn) {
  using Playback = art::ClipCatalogue::Playback;
  // Static, so that the loader's function below can use the recipes without capturing them. The
  // second recipe throws when its sound is made, after the first has succeeded.
  static constexpr std::array recipes{
      art::ClipRecipe{"buttonClick", Playback::kOnce, -17, art::sound::buttonClick},
      art::ClipRecipe{"menuMusic", Playback::kLoop, -26,
                      []() -> art::synth::Mix { throw std::runtime_error("no room for the buses"); }},
  };
  // Built directly, without loader or game: the exception stays inside the build, the click is
  // kept, and the failure becomes a text in skipped() that carries the exception's message.
  const art::ClipCatalogue alone = art::buildClipCatalogueOf(recipes);
  EXPECT_TRUE(alone.clip("buttonClick"));
  EXPECT_FALSE(alone.clip("menuMusic"));
  ASSERT_EQ(alone.skipped(),
            std::vector<std::string>{"Sound \"menuMusic\" could not be made and is skipped: no room for the buses"});

  // Passes the loader's stop token on, so this build can be stopped like the real one.
  const layout::ClipLoader loader(
      [](const platform::StopToken& stop) { return art::buildClipCatalogueOf(recipes, {stop}); });
  loader.wait();
  const layout::Assets assets{test_support::testAssets().sprites, loader};
  game::HeadlessGame game(assets);
  ASSERT_TRUE(game.start());
  game.backend().advance(7);  // past the intro, where the menu's song would start
  shell::GameManager& gm = *game.controller();
  const auto& lines = game.backend().log().lines();
  // The text from the direct build is what the game's log is searched for; that build itself did
  // not write to this log, so the one line comes from the loader's catalogue.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), alone.skipped().front()), 1) << "said once";
  EXPECT_FALSE(gm.ScreenMusic->isPlaying());
  ASSERT_TRUE(game.backend().press(inFit(names::kAboutButton)));
  ASSERT_TRUE(game.runUntilScreen(names::kAbout)) << "the game plays on without it";
  EXPECT_EQ(game.backend().recordedAudio().played(gm.aud->id()), std::vector<std::string>{"buttonClick"})
      << "the clips that were made still play";
}

}  // namespace
}  // namespace menu_test
