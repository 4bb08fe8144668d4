#pragma once
// A Slot on scripted services, and helpers that script exact grids.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/prize_evaluator.h"
#include "engine/slot.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/scripted_random.h"

namespace engine::testing {

// Three rows of five icon digits, top row first: {"00200", "11311", "00200"}.
using Rows = std::array<const char*, 3>;

// Pays nothing on any line or column: reel 2 shares no icon with reels 1 and 3.
inline constexpr Rows kLosing = {"00200", "11311", "00200"};

inline SlotGrid gridOf(const Rows& rows) {
  SlotGrid grid{};
  for (int row = 0; row < 3; ++row) {
    for (int reel = 0; reel < 5; ++reel) grid[reel][row] = static_cast<std::uint8_t>(rows[row][reel] - '0');
  }
  return grid;
}

// The smallest draw that the weighted walk turns into `icon`.
inline std::int32_t drawFor(int icon, std::uint32_t bet) {
  const std::array<std::int32_t, 10> b1 = {39, 38, 36, 10, 9, 9, 9, 10, 7, 4};
  const std::array<std::int32_t, 10> bx = {39, 38, 35, 10, 9, 9, 9, 10, 7, 5};
  const auto& weights = bet == 1 ? b1 : bx;
  std::int32_t below = 0;
  for (int i = 0; i < icon; ++i) below += weights[i];
  return below;
}

// The largest draw that the weighted walk turns into `icon`.
inline std::int32_t lastDrawFor(int icon, std::uint32_t bet) { return drawFor(icon + 1, bet) - 1; }

// Queues the fifteen draws of a grid, reel by reel, top row first.
// `last`: each icon's largest draw instead of its smallest.
inline void pushGrid(platform::ScriptedRandom& random, const Rows& rows, std::uint32_t bet, bool last = false) {
  const SlotGrid grid = gridOf(rows);
  for (const auto& reel : grid) {
    for (const std::uint8_t icon : reel) random.push(last ? lastDrawFor(icon, bet) : drawFor(icon, bet));
  }
}

inline Evaluation evaluate(const Rows& rows, std::uint16_t lines, std::uint16_t bet) {
  Evaluation ev;
  evaluateGrid(gridOf(rows), lines, bet, true, ev);
  return ev;
}

// Queues the grid's draws and the acceptance draws that let any prize it pays through.
inline void pushAcceptedGrid(platform::ScriptedRandom& random, const Rows& rows, std::uint16_t lines,
                             std::uint16_t bet) {
  const Evaluation ev = evaluate(rows, lines, bet);
  pushGrid(random, rows, bet);
  if (ev.slotPrize >= 100) random.push(99);
  if (ev.slotPrize >= 50) random.push(99);
}

// A settings store that records every batch and can be told to fail.
class RecordingStore final : public platform::SettingsStore {
 public:
  using Batch = std::vector<std::pair<std::string, std::int32_t>>;

  std::int32_t getInt(std::string_view key, std::int32_t fallback) const override {
    return inner_.getInt(key, fallback);
  }
  std::vector<platform::HistoryRow> history() const override { return inner_.history(); }
  bool write(std::span<const platform::Setting> batch, const platform::HistoryRow* row) override {
    if (failures_ > 0) {
      --failures_;
      return false;
    }
    Batch& written = batches_.emplace_back();
    for (const auto& s : batch) written.emplace_back(s.key, s.value);
    return inner_.write(batch, row);
  }

  void failNext(int count) { failures_ = count; }
  const std::vector<Batch>& batches() const { return batches_; }
  platform::MemorySettingsStore& inner() { return inner_; }

 private:
  platform::MemorySettingsStore inner_;
  std::vector<Batch> batches_;
  int failures_ = 0;
};

inline constexpr std::array<std::uint8_t, 6> kCard = {1, 13, 25, 37, 49, 61};

// Everything a Slot needs, with init's draws scripted: the card kCard and a grid of icon 0.
struct Rig {
  explicit Rig(SlotConfig config = {}) : slot(store, random, clock, log, config) {}

  void init() {
    for (const std::uint8_t n : kCard) random.push(n);
    for (int i = 0; i < 15; ++i) random.push(0);
    slot.init();
  }

  // Lines from 25 down to `lines` through the wrap of lineUp.
  void setLines(std::uint32_t lines) {
    while (slot.getLines() != lines) slot.lineUp();
  }

  // Scripts one spin's grid (at the current bet) and plays it.
  std::int32_t spin(const Rows& rows, std::initializer_list<std::int32_t> extraDraws = {}) {
    pushGrid(random, rows, slot.getBet());
    random.push(extraDraws);
    return slot.play();
  }

  // As spin, with acceptance draws that let any prize through.
  std::int32_t spinAccepted(const Rows& rows) {
    const std::uint32_t prize =
        evaluate(rows, static_cast<std::uint16_t>(slot.getLines()), static_cast<std::uint16_t>(slot.getBet()))
            .slotPrize;
    pushGrid(random, rows, slot.getBet());
    if (prize >= 100) random.push(99);
    if (prize >= 50) random.push(99);
    return slot.play();
  }

  RecordingStore store;
  platform::ScriptedRandom random;
  platform::ManualClock clock;
  platform::CaptureLog log;
  Slot slot;
};

}  // namespace engine::testing
