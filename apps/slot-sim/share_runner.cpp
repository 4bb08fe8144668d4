#include "share_runner.h"

#include <fmt/format.h>

#include <limits>

#include "engine/bonus_autoplay.h"
#include "engine/slot.h"

namespace slotsim {
namespace {

using engine::SlotState;

constexpr std::uint32_t kTopUp = 2000;
// A share of a machine that returns more than it takes grows its credit without end. The
// statistics count in 64 bits, so the credit can start again from a top-up once it passes this,
// far below where its 32 bits would clamp.
constexpr std::uint32_t kBankAbove = 1u << 30;
constexpr std::uint32_t kCap = std::numeric_limits<std::uint32_t>::max();
// Publishing progress this seldom keeps the shared counter out of the spin loop.
constexpr std::uint64_t kProgressEvery = 1u << 14;

std::int64_t jackpotPools(const engine::Slot& slot) {
  const engine::SlotData& data = slot.getData();
  return std::int64_t{data.jackpot1} + data.jackpot2 + data.jackpot3;
}

bool atCap(const engine::Slot& slot) {
  const engine::SlotData& data = slot.getData();
  return data.credit == kCap || data.jackpot1 == kCap || data.jackpot2 == kCap || data.jackpot3 == kCap;
}

}  // namespace

std::uint64_t shareOf(std::uint64_t spins, std::uint64_t workers, std::uint64_t index) {
  return spins / workers + (index < spins % workers ? 1 : 0);
}

std::vector<std::uint64_t> curveMarks(std::uint64_t spins) {
  std::vector<std::uint64_t> marks(kCurvePoints);
  for (std::size_t c = 0; c < kCurvePoints; ++c) {
    const std::size_t steps = kCurvePoints - 1 - c;  // half-octaves below the last spin
    std::uint64_t mark = spins >> (steps / 2);
    // 181/256 is 1/√2 to within 0.01 %, in whole numbers so every machine marks the same spins.
    if (steps % 2 == 1) mark = mark * 181 / 256;
    marks[c] = mark;
  }
  return marks;
}

ShareResult playShare(const MachineSettings& machine, std::uint64_t index, std::uint64_t seed, std::uint64_t spins,
                      Progress& progress) {
  SimulatedMachine machineOfShare(machine, seed);
  engine::Slot& slot = machineOfShare.slot();

  ShareResult result;
  result.index = index;
  const std::vector<std::uint64_t> marks = curveMarks(spins);
  result.curve.reserve(marks.size());
  const auto markCurve = [&] {
    const SpinTally& t = result.tally;
    while (result.curve.size() < marks.size() && marks[result.curve.size()] <= t.spins) {
      result.curve.push_back({t.spins, t.returned, t.returnedSquares});
    }
  };
  markCurve();
  const std::uint32_t stake = slot.getBetPrice();
  const std::int64_t poolsAtStart = jackpotPools(slot);
  std::uint64_t played = 0;
  // Credit right after the last stake was taken; what the credit has gained since, once
  // the spin's bonus round is over, is what that spin returned.
  std::uint32_t afterStake = 0;
  bool spinOpen = false;
  JackpotWin jackpot;
  for (;;) {
    switch (slot.getState()) {
      case SlotState::BET: {
        if (spinOpen) {
          result.tally.add(slot.getCredit() - afterStake, stake, index, jackpot);
          markCurve();
          if (atCap(slot)) ++result.clampedSpins;
          if (slot.getCredit() > kBankAbove) slot.debugCredit(kTopUp);
        }
        if (played == spins) {
          progress.spins.store(played, std::memory_order_relaxed);
          result.stats = slot.stats();
          result.jackpotGrowth = jackpotPools(slot) - poolsAtStart;
          return result;
        }
        if (slot.getCredit() < stake) slot.addCredit(kTopUp, "simulator top-up");
        afterStake = slot.getCredit() - stake;
        if (const std::int32_t refused = slot.play(); refused != 0) {
          result.failure = fmt::format("play refused with {} at credit {}", refused, slot.getCredit());
          result.stats = slot.stats();
          return result;
        }
        spinOpen = true;
        jackpot = {static_cast<std::uint8_t>(slot.getPayJackpot()), slot.getJackpotWon()};
        if (++played % kProgressEvery == 0) progress.spins.store(played, std::memory_order_relaxed);
        break;
      }
      default:
        engine::playBonusTurn(slot);
        break;
    }
  }
}

}  // namespace slotsim
