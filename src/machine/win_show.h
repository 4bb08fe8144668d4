#pragma once
// A win shown by its size (win_tier.h) over the machine screen's presentation,
// which it never waits for or changes: the hit sting or the bonus-entry sting at
// the last reel stop, and for a big win and above a banner over the machine with
// its own jingle and counter, that any press, Space or Enter ends at once; a
// press on the spin control then ends only the banner, and the next one spins.

#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/win_tier.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/label.h"
#include "platform/scene_object.h"
#include "platform/template.h"

namespace engine {
class Slot;
}
namespace shell {
class GameManager;
}

namespace machine {

// The banner over the machine: its layout binds the fields; WinShow sets the rest.
class WinBanner : public platform::Component {
 public:
  // One title per tier with a banner (big, huge, mega), in the player's language; one is shown.
  std::vector<platform::ObjectHandle> Titles;
  platform::Handle<platform::Label> Counter;
  std::vector<platform::ObjectHandle> Coins;  // fall across the screen for huge and mega
  WinTier tier = WinTier::kBig;
  std::uint64_t amount = 0;  // W: where the counter ends
  bool atOnce = false;       // the counter shows W from the start

  // The counter jumps to W, the jingle stops, and the banner goes at the end of the frame.
  void End();
  bool ended() const { return ended_; }
  double shown() const { return seconds_; }

  std::string_view typeName() const override { return "WinBanner"; }
  void requireFields(platform::RequiredFields& need) const override;

 protected:
  void start() override;
  void tick(float dt) override;

 private:
  void placeCoins();

  shell::GameManager* gm_ = nullptr;
  double seconds_ = 0;
  bool ended_ = false;
};

class WinShow : public platform::Component {
 public:
  platform::Template banner;  // built over the machine for a big win and above

  // The last reel has stopped: a spin into a bonus round gets its sting, a win above `stake` its hit.
  void ReelsStopped(const engine::Slot& slot, std::uint64_t won, std::uint64_t stake);
  // The count-up of `won` at `stake` is over: a big win and above raises its banner over the final
  // labels, its counter at `won` from the start when the player skipped the count-up.
  void CountUpEnded(std::uint64_t won, std::uint64_t stake, bool skipped);
  // A press on the machine (a new spin included) ends the banner at once.
  void EndBanner();
  // The banner up now, or null.
  WinBanner* shownBanner() const { return shown_.get(); }

  std::string_view typeName() const override { return "WinShow"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  shell::GameManager* gm_ = nullptr;
  platform::Handle<WinBanner> shown_;
};

std::uint64_t totalStake(const engine::Slot& slot);

}  // namespace machine
