#pragma once
// The sound catalogue, synthesised on a worker thread so the game is on screen before
// its sounds are: nothing waits for it. The catalogue is handed out only once every
// clip is written, so the audio thread never sees a clip that is still being made.

#include <functional>
#include <future>

#include "art/sound_catalogue.h"
#include "platform/component.h"

namespace layout {

class ClipLoader {
 public:
  using Build = std::function<art::ClipCatalogue()>;
  // Starts `build` (the whole sound catalogue unless a test says otherwise) on a worker thread.
  explicit ClipLoader(Build build = [] { return art::buildClipCatalogue(); });
  // Waits for a synthesis still running.
  ~ClipLoader();
  ClipLoader(ClipLoader&&) noexcept = default;
  ClipLoader& operator=(ClipLoader&&) noexcept = default;

  // The catalogue once it is complete, else null; never blocks.
  const art::ClipCatalogue* ready() const;
  // Blocks until the catalogue is complete (tools and tests that need every sound at once).
  const art::ClipCatalogue& wait() const;

 private:
  std::shared_future<art::ClipCatalogue> clips_;
};

// Runs `bind` on the frame thread in the first frame the catalogue is ready, then rests.
class BindClipsWhenReady : public platform::Component {
 public:
  BindClipsWhenReady(const ClipLoader& loader, std::function<void(const art::ClipCatalogue&)> bind)
      : loader_(loader), bind_(std::move(bind)) {}

  bool bound() const { return !bind_; }

  std::string_view typeName() const override { return "BindClipsWhenReady"; }
  bool needsTick() const override { return !bound(); }

 protected:
  void start() override { tryBind(); }
  void tick(float) override { tryBind(); }

 private:
  void tryBind();

  const ClipLoader& loader_;
  std::function<void(const art::ClipCatalogue&)> bind_;
};

}  // namespace layout
