/*
 * Builds the sprite catalogue from the asset folder and checks its drawings, captions, array order
 * and animation frames, and that a missing file is reported. The markup check is a small tag
 * scanner that returns an empty string for a document it accepts and otherwise the first fault; it
 * is tried on tiny documents before it is used on the built sprites. The missing-file test works
 * on a scratch copy, so the real assets stay untouched.
 */
#include "art/game_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SLOT_ASSETS_DIR;

// name="value" pairs of a start tag.
std::map<std::string, std::string> attributesOf(const std::string& tag) {
  std::map<std::string, std::string> out;
  for (auto eq = tag.find("=\""); eq != std::string::npos; eq = tag.find("=\"", eq + 2)) {
    // With no blank before the name, find_last_of gives npos and adding 1 wraps to 0, the start of
    // the tag. In rect x="1" the blank is at 4 and eq at 6, so the name is "x" and the value
    // starts at 8.
    const auto nameStart = tag.find_last_of(" \t\n", eq) + 1;
    const auto valueEnd = tag.find('"', eq + 2);
    if (valueEnd == std::string::npos) break;
    out[tag.substr(nameStart, eq - nameStart)] = tag.substr(eq + 2, valueEnd - eq - 2);
    // The loop step searches from eq + 2, which is then the character just after the closing
    // quote, so text inside a value is not taken for another attribute.
    eq = valueEnd - 1;
  }
  return out;
}

// A cheap structural check of an SVG document, enough to catch what the
// rasteriser would silently draw wrong or not at all. Returns the first fault.
std::string svgFault(const std::string& doc, float width, float height) {
  std::vector<std::string> open;
  // Both sets are filled over the whole document and compared at the end, since a gradient may be
  // defined after the shape that uses it.
  std::set<std::string> ids, references;
  bool sawRoot = false, sawShape = false;
  for (std::size_t at = doc.find('<'); at != std::string::npos; at = doc.find('<', at + 1)) {
    if (doc.compare(at, 4, "<!--") == 0) {
      // Moving to the end of the comment keeps any tags inside it from being read as elements.
      at = doc.find("-->", at);
      if (at == std::string::npos) return "unterminated comment";
      continue;
    }
    const auto end = doc.find('>', at);
    if (end == std::string::npos) return "unterminated tag";
    std::string tag = doc.substr(at + 1, end - at - 1);
    if (tag.starts_with('/')) {
      // Tags must close in the reverse of the order they opened. After <g><rect/> a </svg> finds
      // "g" on top of the stack and is reported as mismatched.
      if (open.empty() || open.back() != tag.substr(1)) return "mismatched </" + tag.substr(1) + ">";
      open.pop_back();
      continue;
    }
    const bool selfClosing = tag.ends_with('/');
    const auto name = tag.substr(0, tag.find_first_of(" \t\n/"));
    auto attributes = attributesOf(tag);
    if (!sawRoot) {
      // Only comments may come before the root; an XML declaration is read as an element named
      // "?xml" and refused here.
      if (name != "svg") return "root is not <svg>";
      sawRoot = true;
      // The size is cut to whole numbers and compared as text, so a 10 by 10 sprite needs exactly
      // "0 0 10 10", with single spaces.
      const auto expected = std::to_string(static_cast<int>(width)) + " " + std::to_string(static_cast<int>(height));
      if (!attributes.contains("viewBox")) return "no viewBox";
      if (attributes["viewBox"] != "0 0 " + expected)
        return "viewBox " + attributes["viewBox"] + " is not 0 0 " + expected;
    }
    // Looking up a missing attribute yields an empty string, so a path without "d" counts as
    // drawing nothing, like one with an empty "d".
    if (name == "path" && !attributes["d"].empty()) sawShape = true;
    if (name == "circle" || name == "ellipse" || name == "rect") sawShape = true;
    if (name == "text" || name == "use" || name == "clipPath" || name == "mask" || name == "filter") {
      return "<" + name + "> is not drawn by the rasteriser";
    }
    // Bounding-box gradient coordinates must be percentages, or only the last stop shows.
    if ((name == "linearGradient" || name == "radialGradient") && attributes["gradientUnits"] != "userSpaceOnUse") {
      // A gradient without gradientUnits is checked too, because the bounding box is the default.
      // x2="1" is refused and x2="100%" passes.
      for (const char* coordinate : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        if (attributes.contains(coordinate) && !attributes[coordinate].ends_with('%')) {
          return std::string("gradient ") + attributes["id"] + " has a bare " + coordinate;
        }
      }
    }
    if (attributes.contains("id")) ids.insert(attributes["id"]);
    for (const auto& [key, value] : attributes) {
      for (auto url = value.find("url(#"); url != std::string::npos; url = value.find("url(#", url + 1)) {
        // The 5 skips "url(#". For "url(#g)" found at 0 the bracket is at 6, leaving a length of 1
        // and the id "g".
        references.insert(value.substr(url + 5, value.find(')', url) - url - 5));
      }
    }
    if (!selfClosing) open.push_back(name);
  }
  if (!sawRoot) return "no <svg>";
  if (!open.empty()) return "unclosed <" + open.back() + ">";
  if (!sawShape) return "nothing drawn";
  if (doc.find("{{") != std::string::npos) return "unfilled {{token}}";
  for (const auto& id : references) {
    if (!ids.contains(id)) return "url(#" + id + ") names no element";
  }
  return {};
}

TEST(SvgCheck, CatchesTheFaultsItLooksFor) {
  const std::string head = R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)~";
  struct Case {
    std::string doc, fault;
  };
  const std::vector<Case> cases{
      {head + R"~(<rect width="10" height="10"/></svg>)~", ""},
      {head + R"~(<g><rect width="10" height="10"/></svg>)~", "mismatched </svg>"},
      {R"~(<svg width="10" height="10"><rect width="1" height="1"/></svg>)~", "no viewBox"},
      {head + R"~(<rect width="1" height="1" fill="url(#nowhere)"/></svg>)~", "url(#nowhere) names no element"},
      {head + R"~(<defs><linearGradient id="g" x2="1"/></defs><rect fill="url(#g)"/></svg>)~",
       "gradient g has a bare x2"},
      {head + R"~(<g transform="rotate({{PAW}})"><rect/></g></svg>)~", "unfilled {{token}}"},
      {head + R"~(<path d=""/></svg>)~", "nothing drawn"},
      {head + R"~(<text>7</text><rect/></svg>)~", "<text> is not drawn by the rasteriser"},
  };
  // Apart from the case without a viewBox, the documents start with the same valid 10 by 10 root,
  // so the expected fault comes from what follows it. The empty string marks the one document that
  // must pass.
  for (const auto& c : cases) EXPECT_EQ(svgFault(c.doc, 10, 10), c.fault) << c.doc;
}

TEST(GameSprites, EverySpriteIsAWellFormedDrawingOfItsSize) {
  const auto catalogue = art::buildSpriteCatalogue(kAssets);
  ASSERT_FALSE(catalogue.all().empty());
  for (const auto& sprite : catalogue.all()) {
    EXPECT_EQ(svgFault(sprite->svg, sprite->width, sprite->height), "") << sprite->name;
    for (const auto& caption : sprite->captions) {
      // Caption positions must lie between 0 and 1, ends included, whatever the sprite's size.
      EXPECT_TRUE(caption.x >= 0 && caption.x <= 1 && caption.y >= 0 && caption.y <= 1 && caption.size > 0)
          << sprite->name << " caption " << caption.text;
    }
  }
}

TEST(GameSprites, AMissingAssetFileFailsNamingTheFile) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto scratch = fs::temp_directory_path() / ("slot-art-test-" + std::to_string(::getpid()));
  for (const char* file : {"icons/icon5.svg", "machine/sena_ball.svg", "machine/black_cat.svg", "bonus/jaguar_run.svg",
                           "bonus/die.svg", "bonus/sun_face_grumpy.svg"}) {
    // Each turn starts from a full copy, so exactly one file is absent and the error can only be
    // about that one.
    fs::remove_all(scratch);
    fs::copy(kAssets, scratch, fs::copy_options::recursive);
    fs::remove(scratch / file);
    try {
      art::buildSpriteCatalogue(scratch);
      ADD_FAILURE() << "no error without " << file;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find((scratch / file).string()), std::string::npos) << e.what();
    }
  }
  fs::remove_all(scratch);
}

// The screens index these arrays by the game's numbers; an entry in the wrong place is a wrong picture.
TEST(GameSprites, ArrayEntriesShowTheNumberOfTheirIndex) {
  const auto catalogue = art::buildSpriteCatalogue(kAssets);
  // A sprite without captions gives an empty string, which matches no number and so fails the
  // comparison.
  const auto caption = [](const platform::SpriteRef& s) { return s->captions.empty() ? "" : s->captions.back().text; };

  const auto balls = catalogue.array("SenaBall_Images");
  // The sizes are asserted before the loops, which index straight into the arrays.
  ASSERT_EQ(balls.size(), 90u);
  for (int n = 1; n <= 90; ++n) EXPECT_EQ(caption(balls[n - 1]), std::to_string(n));

  const auto card = catalogue.array("SenaScoreBoard_Images");
  ASSERT_EQ(card.size(), 210u);
  for (int n = 1; n <= 70; ++n) {
    // Each number takes three neighbouring entries, the plain and the covered card first. Number 1
    // starts at index 0 and number 70 at 207, which fills the 210.
    EXPECT_EQ(card[3 * n - 3]->name, "SenaCard" + std::to_string(n));
    EXPECT_EQ(card[3 * n - 2]->name, "SenaCard" + std::to_string(n) + "Covered");
    EXPECT_EQ(caption(card[3 * n - 2]), std::to_string(n));
  }

  const auto wheel = catalogue.array("RouletteFaces");
  ASSERT_EQ(wheel.size(), 24u);
  for (int m = 1; m <= 24; ++m) EXPECT_EQ(caption(wheel[m - 1]), "×" + std::to_string(m));

  const auto dice = catalogue.array("faces");
  ASSERT_EQ(dice.size(), 6u);
  for (int f = 1; f <= 6; ++f) {
    const auto& svg = dice[f - 1]->svg;
    std::size_t pips = 0;
    // Each use of the pip gradient counts as one pip, so face 6 must refer to it six times; the
    // gradient's own id does not match the search text.
    for (auto at = svg.find("url(#diePip)"); at != std::string::npos; at = svg.find("url(#diePip)", at + 1)) ++pips;
    EXPECT_EQ(pips, static_cast<std::size_t>(f)) << "face " << f;
  }

  const auto digits = catalogue.array("numbers");
  ASSERT_EQ(digits.size(), 10u);
  // Digits start at 0, so here the index is the number itself, without the shift by one used
  // above.
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(caption(digits[d]), std::to_string(d));

  const auto lampNumbers = catalogue.array("NumbersBlackCat");
  ASSERT_EQ(lampNumbers.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(caption(lampNumbers[i]), std::to_string(i + 1));

  // Each icon drawing names its gradients "i<icon>...", so a row entry shows whose drawing it holds.
  for (const char* row :
       {"UpperSprites", "MidSprites", "DownSprites", "UpperSpritesLarge", "MidSpritesLarge", "DownSpritesLarge"}) {
    const auto icons = catalogue.array(row);
    ASSERT_EQ(icons.size(), 10u) << row;
    for (int i = 0; i < 10; ++i) {
      for (int other = 0; other < 10; ++other) {
        // One digit after "i" is enough for ten icons; an icon 10 would also match the search for
        // icon 1.
        const bool shows = icons[i]->svg.find("url(#i" + std::to_string(other)) != std::string::npos;
        EXPECT_EQ(shows, other == i) << row << "[" << i << "] and icon " << other;
      }
    }
  }
}

TEST(GameSprites, AnimationFramesAreDistinctPoses) {
  const auto catalogue = art::buildSpriteCatalogue(kAssets);
  for (const char* animation : {"ReelSpin", "BlackCatWin", "FrogJump", "JaguarRun", "RouletteSpin", "DiceRoll"}) {
    const auto frames = catalogue.array(animation);
    ASSERT_GE(frames.size(), 3u) << animation;
    // Equal drawings collapse into one entry, so three frames with two alike leave 2 against 3.
    std::set<std::string> drawings;
    for (const auto& frame : frames) drawings.insert(frame->svg);
    EXPECT_EQ(drawings.size(), frames.size()) << animation << " repeats a frame";
  }
}

}  // namespace
