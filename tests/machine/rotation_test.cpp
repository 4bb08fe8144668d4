// Turning the window at every step of a spin and its presentation: the machine re-arranges
// and changes nothing else. Every frame shows the same labels, the same pictures on the
// cells and the same lines as a spin played without a turn, and the engine ends the same.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "machine_rig.h"
#include "platform/image.h"

namespace machine_test {
namespace {

// What a player reads and sees on the machine in one frame, and the engine's figures; not the
// cabinet's art, which is drawn whole on a landscape window and in pieces upright.
std::string snapshot(MachineRig& rig) {
  std::string out;
  const std::function<void(const platform::SceneObject&)> walk = [&](const platform::SceneObject& at) {
    if (at.name() == names::leaf(gp::kBackground)) return;
    for (const std::string_view art : gp::kUprightCabinet)
      if (at.name() == names::leaf(art)) return;
    if (!at.activeSelf()) return;
    if (const auto* label = at.get<platform::Label>()) out += fmt::format("{}={};", at.path(), label->text);
    if (const auto* image = at.get<platform::Image>(); image && image->enabled() && image->sprite)
      out += fmt::format("{}:{}@{:.2f};", at.path(), image->sprite->name, image->color.a);
    for (std::size_t i = 0; i < at.childCount(); ++i) walk(*at.child(i));
  };
  walk(rig.object(fmt::format("{}/{}", names::kCanvas, names::kFit)));
  const engine::Slot& slot = rig.slot();
  return out + fmt::format("credit={} state={} paid={} fastForward={}", slot.getCredit(),
                           static_cast<int>(slot.getState()), rig.g().paidAmount, rig.g().fastForward);
}

constexpr platform::ScreenSize kTurns[] = {{1080, 1920}, {1280, 720}, {1080, 2340}, {1281, 720},
                                           {768, 1024},  {1024, 768}, {1170, 2532}, {1280, 720}};

// Frames from the spin until the presentation is over and a second more; `turnEvery` frames
// the window changes shape (never when 0).
std::vector<std::string> play(const Rows& rows, std::uint16_t bet, int turnEvery) {
  MachineRig rig;
  rig.backend.setScreenSize({1280, 720});
  rig.start();
  rig.setBet(bet);
  rig.spin(rows);
  std::vector<std::string> frames;
  std::size_t turns = 0;
  int after = -1;
  for (int frame = 0; frame < 60 * 30 && after != 0; ++frame) {
    if (turnEvery > 0 && frame % turnEvery == 0) rig.backend.setScreenSize(kTurns[turns++ % std::size(kTurns)]);
    rig.backend.step();
    frames.push_back(snapshot(rig));
    if (after < 0 && rig.g().fastForward == 0) after = 60;
    if (after > 0) --after;
  }
  EXPECT_EQ(after, 0) << "the presentation never ended";
  return frames;
}

TEST(Rotation, TurningTheWindowAtEveryStepOfAPresentationChangesNothingButTheArrangement) {
  struct Case {
    Rows rows;
    std::uint16_t bet;
  };
  const Case cases[] = {
      {kLosing, 1},
      {{"01234", "33301", "56789"}, 1},   // a short count-up
      {{"12345", "00000", "56789"}, 10},  // a long one, in steps of 100, 10 and 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[1]);
    const std::vector<std::string> still = play(c.rows, c.bet, 0);
    for (const int every : {1, 7}) {
      const std::vector<std::string> turned = play(c.rows, c.bet, every);
      ASSERT_EQ(turned.size(), still.size()) << "turning every " << every << " frames";
      for (std::size_t f = 0; f < still.size(); ++f)
        ASSERT_EQ(turned[f], still[f]) << "frame " << f << ", turning every " << every << " frames";
    }
  }
}

}  // namespace
}  // namespace machine_test
