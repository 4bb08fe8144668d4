/*
 * Builds one prize picture per icon from the paytable. paytableEntries merges the rows that pay
 * alike, then picture lays the entries out two across beside the icon, with reelStrip showing the
 * reels and prizeCaption supplying the words. A payout travels as one signed number: above zero is
 * credits, zero a jackpot and below zero a bonus code. The caption's wording and colour both
 * depend on that sign, so it must survive any change to the merging.
 */
#include "art/paytable_sprites.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "art/metrics.h"
#include "art/palette.h"
#include "art/svg_compose.h"
#include "engine/slot_defs.h"

namespace art {
namespace {

namespace p = palette;
constexpr int kReelColumns = metrics::kReels;

// The one icon a row asks for, and on how many reels.
struct RowPattern {
  // Stays -1 for a row that names no icon; such a row matches nothing, because paytableEntries
  // refuses negative icons.
  int icon = -1;
  int reels = 0;
  bool adjacent = true;
};

// Expects a row to name a single icon: the last one read is kept, while every named cell counts
// towards the reels.
RowPattern pattern(const engine::PaytableRow& row) {
  RowPattern out;
  int first = -1;
  int last = -1;
  for (int reel = 0; reel < kReelColumns; ++reel) {
    const int cell = row.icons[reel];
    if (cell == engine::kAnyIcon) continue;
    out.icon = cell;
    ++out.reels;
    if (first < 0) first = reel;
    last = reel;
  }
  // The span equals the count only when there is no gap. Reels 1 to 3 span 3 and count 3; reels 0
  // and 2 span 3 but count 2, so they are not adjacent.
  out.adjacent = last - first + 1 == out.reels;
  return out;
}

// The widths fit exactly: 88 for the icon, two entries of 142 and a gap of 3 make 375. Change one
// and the others must follow.
constexpr double kPictureWidth = 375;
constexpr double kEntryWidth = 142;
constexpr double kEntryHeight = 34;
constexpr double kEntriesLeft = 88;
constexpr double kIconScale = 0.8;
constexpr double kCaptionRise = 5.5;  // above the cell's middle, so the second line fits below

// Small cells, one per reel the prize needs; a bar joins them when the reels must be neighbours.
std::string reelStrip(const PaytableEntry& entry, double x, double cy) {
  constexpr double kCell = 8;
  constexpr double kGap = 2.5;
  std::string out;
  // A column prize is shown as three stacked cells, 10 pixels apart, instead of a row.
  if (entry.column) {
    for (int i = 0; i < 3; ++i) {
      out += fmt::format(
          R"~(<rect x="{:g}" y="{:g}" width="{:g}" height="{:g}" rx="2" fill="{}" stroke="{}" stroke-width="1.2"/>)~",
          x + 20, cy - 14.5 + i * 10, 14.0, 8.0, p::kGold, p::kInk);
    }
    return out;
  }
  // Strips are centred in the 50 pixels that five cells need. Three cells take 29, so they start
  // 10.5 in.
  const double width = entry.reels * kCell + (entry.reels - 1) * kGap;
  const double left = x + (5 * kCell + 4 * kGap - width) / 2;
  // Drawn before the cells so that they cover it and only the parts in the gaps show.
  if (entry.adjacent) {
    out += fmt::format(R"~(<path d="M{:g},{:g} H{:g}" stroke="{}" stroke-width="3" stroke-linecap="round"/>)~",
                       left + kCell / 2, cy, left + width - kCell / 2, p::kGoldDeep);
  }
  for (int i = 0; i < entry.reels; ++i) {
    out += fmt::format(
        R"~(<rect x="{:g}" y="{:g}" width="{:g}" height="{:g}" rx="2" fill="{}" stroke="{}" stroke-width="1.2"/>)~",
        left + i * (kCell + kGap), cy - kCell / 2, kCell, kCell, p::kGold, p::kInk);
  }
  return out;
}

platform::Sprite picture(int icon, const std::vector<PaytableEntry>& entries, const std::filesystem::path& assets) {
  // Rounds up, so three entries take two rows. Up to two rows fit the minimum height of 76; five
  // entries need three rows and 110.
  const int entryRows = static_cast<int>(entries.size() + 1) / 2;
  const double height = std::max(76.0, entryRows * kEntryHeight + 8);
  const auto iconDrawing = svg::scopeIds(svg::body(svg::readAsset(assets, fmt::format("icons/icon{}.svg", icon))),
                                         fmt::format("pt{}-", icon));

  std::string drawing = fmt::format(
      R"~(<defs><linearGradient id="ptrow" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{}"/>)~"
      R"~(<stop offset="1" stop-color="{}"/></linearGradient></defs>)~"
      R"~(<rect x="1.5" y="1.5" width="{:g}" height="{:g}" rx="12" fill="url(#ptrow)" stroke="{}" stroke-width="2"/>)~"
      R"~(<rect x="6" y="{:g}" width="78" height="68" rx="10" fill="{}" stroke="{}" stroke-width="1.5"/>)~",
      p::kTeal, p::kTealDeep, kPictureWidth - 3, height - 3, p::kGoldDeep, height / 2 - 34, p::kCream, p::kInk);
  // Centres a 92 by 80 icon on its card, whose middle is at x 45: half the scaled width is 36.8,
  // so the left edge goes to 8.2.
  drawing += svg::placed(iconDrawing, 45 - 46 * kIconScale, height / 2 - 40 * kIconScale, kIconScale);

  // Only gathers captions during the loop; the real sprite can be made only once the drawing is
  // complete.
  platform::Sprite sprite;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double x = kEntriesLeft + static_cast<double>(i % 2) * (kEntryWidth + 3);
    // The last term shares out spare height. A single entry in a picture 76 high gets 17 extra and
    // starts at 21.
    const double top = 4 + static_cast<double>(i / 2) * kEntryHeight + (height - 8 - entryRows * kEntryHeight) / 2;
    drawing += fmt::format(
        R"~(<rect x="{:g}" y="{:g}" width="{:g}" height="{:g}" rx="8" fill="{}" fill-opacity="0.6" stroke="{}" )~"
        R"~(stroke-width="1.2"/>)~",
        x, top + 2, kEntryWidth, kEntryHeight - 4, p::kNight, p::kInk);
    drawing += reelStrip(entries[i], x + 4, top + kEntryHeight / 2);
    const bool special = entries[i].prize <= 0;
    // Caption positions are fractions of the picture, with y counted upwards from the bottom,
    // hence the 1 minus. The first 58 pixels of an entry are left to the strip.
    sprite.captions.push_back({.text = prizeCaption(entries[i]),
                               .x = static_cast<float>((x + 58 + (kEntryWidth - 58) / 2) / kPictureWidth),
                               .y = static_cast<float>(1 - (top + kEntryHeight / 2 - kCaptionRise) / height),
                               .size = 8.5f,
                               .rgba = special ? 0xffe27affu : 0xfff4d6ffu,
                               .outlineRgba = 0x14201affu,
                               .outline = 1.5f});
  }
  auto drawn = svg::sprite(fmt::format("PaytableIcon{}", icon), kPictureWidth, height, drawing);
  drawn.captions = std::move(sprite.captions);
  return drawn;
}

}  // namespace

std::vector<PaytableEntry> paytableEntries(int icon, const engine::MathTables& tables) {
  if (icon < 0 || icon >= engine::kIcons) throw std::out_of_range(fmt::format("no icon {} in the paytable", icon));
  std::vector<PaytableEntry> entries;
  for (int row = 0; row < static_cast<int>(tables.paytable.size()); ++row) {
    const engine::PaytableRow& cells = tables.paytable[static_cast<std::size_t>(row)];
    const auto rowPattern = pattern(cells);
    if (rowPattern.icon != icon) continue;
    // A bonus wins over a credit prize and is stored negated; the jackpot level counts only when
    // neither is set.
    const int prize = cells.bonus != 0 ? -cells.bonus : cells.prize;
    const int jackpot = prize == 0 ? cells.jackpot : 0;
    // Rows with equal reel count and payout share one entry, wherever on the line their reels lie.
    auto same = std::find_if(entries.begin(), entries.end(), [&](const PaytableEntry& e) {
      return e.reels == rowPattern.reels && e.prize == prize && e.jackpot == jackpot;
    });
    if (same == entries.end()) {
      entries.push_back({.reels = rowPattern.reels, .prize = prize, .jackpot = jackpot, .rows = {}});
      // push_back may move the vector's storage, so the iterator has to be taken afresh.
      same = std::prev(entries.end());
    }
    // One row with a gap is enough to clear the flag for the whole entry.
    same->adjacent = same->adjacent && rowPattern.adjacent;
    same->rows.push_back(row);
  }
  // The sort must be stable to keep table order among equal reel counts. The column prize is added
  // afterwards so that it stays last despite its reel count of 3.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PaytableEntry& a, const PaytableEntry& b) { return a.reels > b.reels; });
  const engine::ColumnPrize& column = tables.columns[static_cast<std::size_t>(icon)];
  const int columnPrize = column.bonus != 0 ? -column.bonus : column.prize;
  if (columnPrize != 0) entries.push_back({.column = true, .reels = 3, .prize = columnPrize, .rows = {}});
  return entries;
}

std::string prizeCaption(const PaytableEntry& entry) {
  if (entry.prize > 0) return std::to_string(entry.prize);
  if (entry.prize == 0) return fmt::format("JACKPOT {}", entry.jackpot);
  // The minus applies before the remainder, so a prize of -32 gives 32 % 10 and reads "BONUS +2".
  return fmt::format("BONUS +{}", -entry.prize % 10);  // the units digit of the code is the multiplier step
}

void addPaytableSprites(SpriteCatalogue& catalogue, const std::filesystem::path& assets,
                        const engine::MathTables& tables) {
  std::vector<platform::SpriteRef> pictures;
  for (int icon = 0; icon < engine::kIcons; ++icon) {
    pictures.push_back(std::make_shared<const platform::Sprite>(picture(icon, paytableEntries(icon, tables), assets)));
  }
  catalogue.addArray("PaytablePictures", std::move(pictures));
}

}  // namespace art
