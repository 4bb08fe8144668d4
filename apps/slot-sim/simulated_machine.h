#pragma once
// The engine as the simulator plays it: in-memory services, the simulator's switches and the
// chosen lines and bet.

#include <cstdint>

#include "engine/slot.h"
#include "platform/services/capture_log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/seeded_random.h"

namespace slotsim {

struct MachineSettings {
  int lines = engine::kMaxLines;
  int bet = 6;
  bool sena = false;
  bool badLuck = false;
  const engine::SlotMath* math = nullptr;  // none: the built-in maths
};

class SimulatedMachine {
 public:
  SimulatedMachine(const MachineSettings& machine, std::uint64_t seed)
      : random_(seed), slot_(store_, random_, clock_, log_, configOf(machine)) {
    slot_.init();
    while (slot_.getLines() != static_cast<std::uint32_t>(machine.lines)) slot_.lineUp();
    slot_.setBet(static_cast<std::uint16_t>(machine.bet));
  }
  SimulatedMachine(const SimulatedMachine&) = delete;
  SimulatedMachine& operator=(const SimulatedMachine&) = delete;

  engine::Slot& slot() { return slot_; }

 private:
  static engine::SlotConfig configOf(const MachineSettings& machine) {
    engine::SlotConfig config;
    config.useSena = machine.sena;
    config.useBadLuck = machine.badLuck;
    config.simulator = true;
    config.math = machine.math;
    config.saveGame = false;  // the store is thrown away with the machine
    return config;
  }

  platform::MemorySettingsStore store_;
  platform::SeededRandom random_;
  platform::ManualClock clock_;
  platform::NullLog log_;
  engine::Slot slot_;
};

}  // namespace slotsim
