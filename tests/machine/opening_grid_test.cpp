// The grid the reels open on: the last spin's from the saved history, or random icons
// when nothing has been spun.

#include <gmock/gmock.h>

#include "machine/sprites.h"
#include "machine_rig.h"

namespace machine_test {
namespace {

// The icon each cell shows, -1 for a sprite that is no icon of its row.
std::array<int, 15> iconsShown(MachineRig& rig) {
  std::array<int, 15> icons{};
  for (int cell = 0; cell < 15; ++cell) {
    const int row = cell / 5;
    const machine::Sprites& sprites = row == 0   ? rig.g().UpperSprites
                                      : row == 1 ? rig.g().MidSprites
                                                 : rig.g().DownSprites;
    icons[static_cast<std::size_t>(cell)] = -1;
    for (int icon = 0; icon < 10; ++icon)
      if (rig.cell(cell).sprite == machine::spriteAt(sprites, icon)) icons[static_cast<std::size_t>(cell)] = icon;
  }
  return icons;
}

TEST(OpeningGrid, TheMachineReopensOnTheLastSpinsGrid) {
  MachineRig rig;
  rig.start();
  rig.setLines(1);
  rig.spin({"01234", "33301", "56789"});
  ASSERT_TRUE(rig.finishPresentation());
  const std::array<int, 15> spun = {0, 1, 2, 3, 4, 3, 3, 3, 0, 1, 5, 6, 7, 8, 9};

  // Away to the prize list and back, then away to the menu and back.
  for (const std::string_view away : {names::kPrizeList, names::kMainMenu}) {
    SCOPED_TRACE(away);
    rig.runtime().loadScreen(away);
    rig.backend.step();
    rig.enterMachine();
    EXPECT_EQ(iconsShown(rig), spun);
  }
}

TEST(OpeningGrid, AGameWithNoSpinOpensOnRandomIcons) {
  MachineRig rig;
  rig.start();
  const std::array<int, 15> shown = iconsShown(rig);
  EXPECT_THAT(shown, ::testing::Each(::testing::Ge(0)));
  // Fifteen draws of ten icons are all alike once in 10^14 games.
  EXPECT_THAT(shown, ::testing::Contains(::testing::Ne(shown[0])));
}

}  // namespace
}  // namespace machine_test
