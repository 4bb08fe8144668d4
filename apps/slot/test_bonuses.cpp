#include "test_bonuses.h"

#include <charconv>
#include <vector>

#include "engine/slot_state.h"
#include "names/names.h"
#include "platform/component.h"
#include "platform/scene_object.h"
#include "shell/game_manager.h"

namespace slot_app {
namespace {

// Before each spin, the engine is told the state the spin must end in: the next of the list.
class ForcedBonuses : public platform::Component {
 public:
  explicit ForcedBonuses(std::vector<engine::SlotState> states) : states_(std::move(states)) {}
  std::string_view typeName() const override { return "ForcedBonuses"; }

 protected:
  void tick(float) override {
    auto* controller = runtime().findComponent<shell::GameManager>(names::kController);
    if (!controller || !controller->slot) return;
    engine::Slot& slot = *controller->slot;
    // A spin clears the forced state: the next one is set once the spin it was set for is played.
    if (armed_ && slot.hands != armedAt_) {
      ++next_;
      armed_ = false;
    }
    if (armed_ || next_ >= states_.size()) return;
    slot.setDebugState(states_[next_], false);
    armed_ = true;
    armedAt_ = slot.hands;
  }

 private:
  std::vector<engine::SlotState> states_;
  std::size_t next_ = 0;
  bool armed_ = false;
  std::uint32_t armedAt_ = 0;
};

}  // namespace

bool forceBonuses(platform::Runtime& runtime, std::string_view states) {
  std::vector<engine::SlotState> list;
  while (!states.empty()) {
    const std::size_t comma = states.find(',');
    const std::string_view item = states.substr(0, comma);
    int value = -1;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc{} || end != item.data() + item.size() || value < 0 || value > 6) return false;
    list.push_back(static_cast<engine::SlotState>(value));
    states = comma == std::string_view::npos ? std::string_view{} : states.substr(comma + 1);
  }
  if (list.empty()) return false;
  auto& hook = runtime.createObject("TestBonuses");
  hook.keepAcrossLoads();
  hook.add<ForcedBonuses>(std::move(list));
  return true;
}

}  // namespace slot_app
