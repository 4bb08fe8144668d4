/*
 * Checks the SVG text helpers on small literal documents and the asset reader on a scratch folder.
 */
#include "art/svg_compose.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace art::svg {
namespace {

TEST(SvgComposeTest, RecolourSwapsEachColourOnceEvenWhenSwapsChain) {
  // a -> b and b -> a must exchange the colours, not turn both into one.
  EXPECT_EQ(recolour(R"~(<a fill="#111111"/><b fill="#222222"/>)~", {{"#111111", "#222222"}, {"#222222", "#111111"}}),
            R"~(<a fill="#222222"/><b fill="#111111"/>)~");
}

TEST(SvgComposeTest, BodyIsTheDrawingInsideTheOuterSvg) {
  // The XML declaration goes with the outer tag, while the nested svg element stays; text without
  // an svg root throws.
  EXPECT_EQ(body(R"~(<?xml version="1.0"?><svg width="2" height="2"><g><svg/></g></svg>)~"), "<g><svg/></g>");
  EXPECT_THROW(body("<g/>"), std::runtime_error);
}

TEST(SvgComposeTest, ScopedIdsFollowTheirReferences) {
  // Definition and reference must change together, g to p-g in both, or the fill would point at no
  // gradient.
  EXPECT_EQ(scopeIds(R"~(<linearGradient id="g"/><rect fill="url(#g)"/>)~", "p-"),
            R"~(<linearGradient id="p-g"/><rect fill="url(#p-g)"/>)~");
}

TEST(SvgComposeTest, ReadAssetNamesTheMissingFile) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "svg-compose-assets";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // readAsset opens the file.
  std::ofstream(dir / "there.svg") << "<svg/>";
  EXPECT_EQ(readAsset(dir, "there.svg"), "<svg/>");
  try {
    // The ui folder is not created here, and the error must carry the full path, not just the
    // relative name.
    readAsset(dir, "ui/missing.svg");
    FAIL() << "no error for a missing file";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr((dir / "ui/missing.svg").string()));
  }
}

}  // namespace
}  // namespace art::svg
