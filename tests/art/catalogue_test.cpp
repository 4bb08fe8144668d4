// The sprite set the screens rely on: every array index they read, every sprite drawable,
// and the prize list's pictures in step with the machine's tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "art/game_sprites.h"
#include "art/metrics.h"
#include "art/payline_sprites.h"
#include "art/paytable_sprites.h"
#include "art/sprite_catalogue.h"
#include "art/ui_sprites.h"
#include "engine/slot_defs.h"

namespace art {
namespace {

using engine::SlotDefs;

// The set is built from the assets folder on the first call and shared by the tests after it,
// which only read it. If the build throws, the static stays unset and the next call tries again.
const SpriteCatalogue& catalogue() {
  static const SpriteCatalogue built = buildSpriteCatalogue(SLOT_ASSETS_DIR);
  return built;
}

// The numbers are the least each array must hold, since a screen indexes it up to that count; a
// longer array passes. An array that shrinks or has a null inside the range fails here with its
// name and index.
TEST(SpriteCatalogueTest, EveryArrayHasAnEntryForEveryIndexTheScreensRead) {
  const std::vector<std::pair<std::string, std::size_t>> arrays = {
      {"UpperSprites", 10},
      {"MidSprites", 10},
      {"DownSprites", 10},
      {"UpperSpritesLarge", 10},
      {"MidSpritesLarge", 10},
      {"DownSpritesLarge", 10},
      {"SenaBall_Images", 90},
      {"SenaScoreBoard_Images", 210},
      {"bonus2Imgages", 5},
      {"bonus3Images", 5},
      {"numbers", 10},
      {"RouletteFaces", 24},
      {"faces", 6},
      {"BlackCat", 7},
      {"NumbersBlackCat", 7},
      {"PayLines", 25},
      {"LineIndicators", 25},
      {"LineIndicatorsDark", 25},
      {"CreditPacks", 5},
      {"PaytablePictures", 10},
      {"SpeedSprites", 3},
  };
  for (const auto& [name, needed] : arrays) {
    const auto sprites = catalogue().array(name);
    EXPECT_GE(sprites.size(), needed) << name;
    // Stops at the shorter of the two lengths, so an array that is too short fails on its size
    // alone and is not read past its end.
    for (std::size_t i = 0; i < std::min(needed, sprites.size()); ++i) {
      EXPECT_NE(sprites[i], nullptr) << name << "[" << i << "]";
    }
  }
}

// These are looked up by name, so renaming a sprite in the catalogue has to be matched here and in
// the screens that ask for it.
TEST(SpriteCatalogueTest, TheScreensNamedSpritesExist) {
  const std::vector<std::string> names = {
      "SplashBackground",
      "MainMenuBackground",
      "GameplayBackground",
      "GameplayScenery",
      "ReelFrame",
      "SideBay",
      "AboutBackground",
      "StoreBackground",
      "PrizeListBackground",
      "PrizeListBoard",
      "DialogBoard",
      "DialogShade",
      "Bonus1Background",
      "Bonus2Background",
      "Bonus3BGSprite",
      "Bonus4Background",
      "Bonus5Background",
      "Bonus6Background",
      "JackpotBackground",
      "SenaBackground",
      "Logo",
      "SpinButton",
      "SpinButtonPressed",
      "LinesButton",
      "LinesButtonPressed",
      "BetButton",
      "BetButtonPressed",
      "MaxBetButton",
      "MaxBetButtonPressed",
      "BackButton",
      "BackButtonPressed",
      "PrizeListButton",
      "PrizeListButtonPressed",
      "SettingsButton",
      "SettingsButtonPressed",
      "CreditPlate",
      "BetPlate",
      "LinesPlate",
      "StakePlate",
      "PaidPlate",
      "Plate",
      "Jackpot1Plate",
      "Jackpot2Plate",
      "Jackpot3Plate",
      "SenaCardPanel",
      "BadLuckPrizePlate",
      "PlayButton",
      "AboutButton",
      "StoreButton",
      "MoreGamesButton",
      "FollowUsButton",
      "DailyRewardButton",
      "WatchVideoButton",
  };
  for (const auto& name : names) EXPECT_NE(catalogue().sprite(name), nullptr) << name;
}

// Goes through both the single sprites and the arrays, because a name has to be unique across the
// two together.
TEST(SpriteCatalogueTest, EverySpriteHasASizeADrawingAndItsOwnName) {
  std::set<const platform::Sprite*> seen;
  std::map<std::string, int> names;
  auto check = [&](const platform::SpriteRef& sprite) {
    // Sprites are told apart by address: one that stands both alone and in an array is checked and
    // counted once, while two separate sprites with the same name raise its count to 2. Null
    // entries are passed over here.
    if (!sprite || !seen.insert(sprite.get()).second) return;
    ++names[sprite->name];
    EXPECT_FALSE(sprite->name.empty());
    EXPECT_GT(sprite->width, 0) << sprite->name;
    EXPECT_GT(sprite->height, 0) << sprite->name;
    // A sprite is drawn either from its SVG text or, when that is empty, from a file, so one of
    // the two must be there.
    if (sprite->svg.empty()) {
      EXPECT_FALSE(sprite->path.empty()) << sprite->name;
    } else {
      EXPECT_TRUE(sprite->svg.starts_with("<svg")) << sprite->name;
      EXPECT_TRUE(sprite->svg.ends_with("</svg>")) << sprite->name;
    }
  };
  for (const auto& sprite : catalogue().all()) check(sprite);
  for (const auto& array : catalogue().arrays()) {
    for (const auto& sprite : array.sprites) check(sprite);
  }
  // Runs after both loops above, since the counts are complete only then.
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << "two sprites are called " << name;
}

TEST(SpriteCatalogueTest, BackgroundsCoverWiderScreensAtTheCanvasHeight) {
  for (const auto& sprite : catalogue().all()) {
    // Bonus3BGSprite is a background too, but its name lacks the ending the others share.
    if (!sprite->name.ends_with("Background") && sprite->name != "Bonus3BGSprite") continue;
    // The width is a minimum, so that wider screens are filled, while the height has to match the
    // canvas exactly.
    EXPECT_GE(sprite->width, metrics::kBackgroundWidth) << sprite->name;
    EXPECT_EQ(sprite->height, metrics::kCanvasHeight) << sprite->name;
  }
}

TEST(SpriteCatalogueTest, AMissingAssetFolderIsReportedWithTheFileName) {
  // A catalogue of its own keeps the failed load away from the shared one.
  SpriteCatalogue empty;
  const auto nowhere = std::filesystem::path(testing::TempDir()) / "no-such-assets";
  // Caught by hand because the message is checked as well as the type; an exception of another
  // type escapes and fails the test.
  try {
    addUiSprites(empty, nowhere);
    FAIL() << "no error for a missing assets folder";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr((nowhere / "ui").string()));
  }
}

// The points of an overlay's first polyline, as "x,y" pairs.
std::vector<std::string> polylinePoints(const std::string& svg) {
  const auto start = svg.find("points=\"");
  if (start == std::string::npos) return {};
  // The 8 is the length of points=" with its opening quote, so the search finds the closing quote
  // and the text between them is cut out.
  const auto end = svg.find('"', start + 8);
  // Reading words from a stream splits at white space, which leaves each "x,y" pair whole. An SVG
  // without a polyline gives an empty list, which fails the comparison.
  std::istringstream in(svg.substr(start + 8, end - start - 8));
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// A line has seven points: the left edge of the window at the height of its first cell, the five
// cell centres, and the right edge at the height of its last cell.
TEST(PayLineTest, EachPayLineRunsThroughTheCellCentresOfItsRows) {
  const auto lines = catalogue().array("PayLines");
  ASSERT_EQ(lines.size(), 25u);
  // Only the first 20 overlays follow a path over the rows; the other five frame a column and are
  // tested below.
  for (int j = 0; j < 20; ++j) {
    const auto& rows = SlotDefs::line[j];
    std::vector<std::string> expected = {fmt::format("0,{}", metrics::cellCentreY(rows[0]))};
    for (int reel = 0; reel < 5; ++reel) {
      expected.push_back(fmt::format("{},{}", metrics::cellCentreX(reel), metrics::cellCentreY(rows[reel])));
    }
    expected.push_back(fmt::format("{},{}", metrics::kReelWindowWidth, metrics::cellCentreY(rows[4])));
    EXPECT_EQ(polylinePoints(lines[j]->svg), expected) << "line " << j;
    EXPECT_EQ(lines[j]->width, metrics::kReelWindowWidth);
    EXPECT_EQ(lines[j]->height, metrics::kReelWindowHeight);
  }
}

TEST(PayLineTest, ColumnLinesFrameTheirReelAndEveryLineHasItsOwnColour) {
  const auto lines = catalogue().array("PayLines");
  ASSERT_EQ(lines.size(), 25u);
  for (int reel = 0; reel < 5; ++reel) {
    // The closing quote in the searched text makes the number match whole, so x="4" is not found
    // in x="40".
    EXPECT_THAT(lines[20 + reel]->svg,
                testing::HasSubstr(fmt::format("<rect x=\"{}\"", reel * metrics::kCellWidth + 4)))
        << "column line of reel " << reel;
  }
  // A set drops repeats, so two lines sharing a colour would leave fewer than 25.
  std::set<std::string> colours;
  for (int j = 0; j < kLineCount; ++j) colours.insert(std::string(lineColour(j)));
  EXPECT_EQ(colours.size(), 25u);
}

TEST(PayLineTest, IndicatorsAreNumberedByLineAndStayBesideTheReelWindow) {
  const auto lit = catalogue().array("LineIndicators");
  const auto dark = catalogue().array("LineIndicatorsDark");
  ASSERT_EQ(lit.size(), 25u);
  ASSERT_EQ(dark.size(), 25u);
  for (int j = 0; j < 25; ++j) {
    // Has to stop the test on failure, as the next line reads the first caption.
    ASSERT_EQ(lit[j]->captions.size(), 1u);
    // Lines are counted from 0 in the code and from 1 for the player: indicator 0 reads "1".
    EXPECT_EQ(lit[j]->captions[0].text, std::to_string(j + 1));
    EXPECT_EQ(dark[j]->captions[0].text, std::to_string(j + 1));
    const auto centre = lineIndicatorCentre(j);
    const bool left = centre.x < metrics::kReelWindowLeft;
    // Takes the edge that faces the reels: the right one for an indicator on the left side, the
    // left one for an indicator on the right.
    const float edge = left ? centre.x + kIndicatorWidth / 2 : centre.x - kIndicatorWidth / 2;
    EXPECT_TRUE(left ? edge <= metrics::kReelWindowLeft : edge >= metrics::kReelWindowLeft + metrics::kReelWindowWidth)
        << "indicator " << j << " covers the reels";
    EXPECT_GE(centre.y - kIndicatorHeight / 2, metrics::kReelWindowTop);
    EXPECT_LE(centre.y + kIndicatorHeight / 2, metrics::kReelWindowTop + metrics::kReelWindowHeight);
  }
}

// How a prize reads on the prize list, worked out from the table cells themselves.
std::string expectedCaption(int prize, int jackpot) {
  if (prize > 0) return std::to_string(prize);
  if (prize == 0) return fmt::format("JACKPOT {}", jackpot);
  // A negative prize stands for a bonus, and its last digit is the number shown: -13 gives 13 % 10
  // = 3, "BONUS +3".
  return fmt::format("BONUS +{}", (-prize) % 10);
}

// A multiset keeps repeated captions, so its size can be compared with the number of entries and
// not just the number of different texts.
std::multiset<std::string> captionsOf(const platform::Sprite& sprite) {
  std::multiset<std::string> out;
  for (const auto& caption : sprite.captions) out.insert(caption.text);
  return out;
}

// Goes from the entries back to the table: the rows each entry claims are counted, then every row
// must have been claimed exactly once. A row added to the table fails here until an entry shows
// it.
TEST(PaytableTest, EveryPaytableRowIsShownOnceUnderItsIconWithItsPrize) {
  std::map<int, int> shown;
  for (int icon = 0; icon < 10; ++icon) {
    for (const auto& entry : paytableEntries(icon)) {
      for (const int row : entry.rows) {
        ++shown[row];
        const auto& cells = SlotDefs::prizeLine[row];
        // The table's cells hold the icon's number plus 1, and -1 for any icon, so icon 4 is
        // looked for as 5.
        const int reels = static_cast<int>(std::count(cells, cells + 5, icon + 1));
        EXPECT_EQ(reels, entry.reels) << "row " << row;
        // The reels that do not hold the icon must all accept any icon, so a row mixing two icons
        // would fail.
        EXPECT_EQ(std::count(cells, cells + 5, -1), 5 - reels) << "row " << row;
        EXPECT_EQ(prizeCaption(entry), expectedCaption(cells[SlotDefs::LINE_PRIZE], cells[SlotDefs::LINE_JACKPOT]))
            << "row " << row;
      }
    }
  }
  for (int row = 0; row < static_cast<int>(std::size(SlotDefs::prizeLine)); ++row) {
    // Reading a missing key creates it with 0, so a row that no entry claimed fails here.
    EXPECT_EQ(shown[row], 1) << "row " << row;
  }
  // The loop above gave each table row a key, so a larger map means an entry named a row that is
  // not in the table.
  EXPECT_EQ(shown.size(), std::size(SlotDefs::prizeLine));
}

TEST(PaytableTest, PicturesCaptionEveryLinePrizeAndTheColumnPrize) {
  const auto pictures = catalogue().array("PaytablePictures");
  ASSERT_EQ(pictures.size(), 10u);
  for (int icon = 0; icon < 10; ++icon) {
    // Rows with the same text merge in this set, so each different caption is asked for once; the
    // size check at the end covers repeats.
    std::set<std::string> expected;
    for (int row = 0; row < static_cast<int>(std::size(SlotDefs::prizeLine)); ++row) {
      const auto& cells = SlotDefs::prizeLine[row];
      if (std::count(cells, cells + 5, icon + 1) > 0)
        expected.insert(expectedCaption(cells[SlotDefs::LINE_PRIZE], cells[SlotDefs::LINE_JACKPOT]));
    }
    const auto shown = captionsOf(*pictures[icon]);
    for (const auto& caption : expected) EXPECT_GE(shown.count(caption), 1u) << icon << ": " << caption;
    EXPECT_GE(shown.count(expectedCaption(SlotDefs::prizeCol[icon][SlotDefs::COL_PRIZE], 0)), 1u)
        << "column of icon " << icon;
    // One caption per entry: nothing shown that the table does not hold.
    EXPECT_EQ(shown.size(), paytableEntries(icon).size()) << icon;
  }
}

TEST(PaytableTest, SpotChecksReadAsThePlayerExpects) {
  struct Case {
    int icon;
    std::string caption;
  };
  // Written out as plain values and not worked out from SlotDefs, so a change of prizes in the
  // tables has to be made here too.
  const std::vector<Case> cases = {
      {9, "JACKPOT 1"}, {9, "JACKPOT 3"}, {9, "200"},      {9, "300"},      {8, "JACKPOT 2"}, {8, "1000"},
      {7, "2000"},      {7, "500"},       {5, "BONUS +3"}, {6, "BONUS +2"}, {4, "50"},        {0, "25"},
  };
  const auto pictures = catalogue().array("PaytablePictures");
  ASSERT_EQ(pictures.size(), 10u);
  for (const auto& c : cases) EXPECT_GE(captionsOf(*pictures[c.icon]).count(c.caption), 1u) << c.icon << c.caption;
  // Icon 4 pays for any 3 or 4 of the five reels, the others only for neighbouring reels.
  for (const auto& entry : paytableEntries(4)) {
    // Five reels leave no choice of neighbours and a column is no row of reels, so neither says
    // anything about adjacency.
    if (!entry.column && entry.reels < 5) {
      EXPECT_FALSE(entry.adjacent) << entry.reels;
    }
  }
  for (const auto& entry : paytableEntries(1)) EXPECT_TRUE(entry.adjacent) << entry.reels;
}

TEST(PaytableTest, AVariantsPicturesShowItsOwnPrizes) {
  engine::MathTables variant = engine::builtInTables();
  // Bonus entries keep their caption, because the bonus stands in a field apart from the prize
  // that is doubled here.
  for (engine::PaytableRow& row : variant.paytable) row.prize *= 2;
  variant.columns[7] = {};  // a column that pays nothing is not shown
  std::vector<std::string> builtIn, doubled;
  for (const auto& entry : paytableEntries(7)) builtIn.push_back(prizeCaption(entry));
  for (const auto& entry : paytableEntries(7, variant)) doubled.push_back(prizeCaption(entry));
  EXPECT_EQ(builtIn, (std::vector<std::string>{"2000", "500", "BONUS +1", "BONUS +1"}));
  // The built-in list has two "BONUS +1" entries; emptying the column of icon 7 takes one away,
  // and 2000 and 500 become 4000 and 1000. The vectors are compared in order, so the entries'
  // order is checked too.
  EXPECT_EQ(doubled, (std::vector<std::string>{"4000", "1000", "BONUS +1"}));
}

}  // namespace
}  // namespace art
