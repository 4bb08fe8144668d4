// The game is on screen before its sounds are made: a clip asked for before the
// catalogue is complete plays nothing, and the clips are bound in a frame once it is.

#include <gtest/gtest.h>

#include <future>

#include "menu_game.h"
#include "shell/main_menu.h"

namespace menu_test {
namespace {

TEST(ClipLoading, TheMenuComesUpWithoutTheSoundsAndHearsThemOnceTheyAreMade) {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  layout::ClipLoader loader([open] {
    open.wait();
    art::ClipCatalogue clips;
    platform::AudioClip click;
    click.name = "buttonClick";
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
  game.backend().press(inFit(shell::kMuteButton));
  game.backend().press(inFit(shell::kMuteButton));
  const auto& audio = game.backend().recordedAudio();
  EXPECT_TRUE(audio.played(gm.aud->id()).empty()) << "a clip that is not made yet plays nothing";

  gate.set_value();
  loader.wait();
  game.backend().step();
  ASSERT_TRUE(gm.buttonClick);
  EXPECT_FALSE(gm.object().get<layout::BindClipsWhenReady>()->needsTick()) << "rests once bound";
  game.backend().press(inFit(names::kAboutButton));
  EXPECT_EQ(game.backend().recordedAudio().played(gm.aud->id()), std::vector<std::string>{"buttonClick"});
}

}  // namespace
}  // namespace menu_test
