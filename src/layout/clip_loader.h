#pragma once
// The sound catalogue, synthesised on a worker thread so the game is on screen before
// its sounds are: nothing waits for it. It comes in two parts, the opening clips (the
// intro and the menu's song) first, so a first launch is not silent for long. Each part
// is handed out only once every clip of it is written, so the audio thread never sees a
// clip that is still being made.

#include <functional>
#include <future>

#include "art/sound_catalogue.h"
#include "platform/component.h"
#include "platform/stop_request.h"

namespace layout {

class ClipLoader {
 public:
  // Makes a catalogue; may stop early (its result unused) once `stop` is requested.
  using Build = std::function<art::ClipCatalogue(const platform::StopToken& stop)>;
  // Starts `opening`, then `rest`, on a worker thread; the complete catalogue holds both.
  ClipLoader(Build opening, Build rest);
  // Everything in one part (the opening part is then the whole catalogue).
  explicit ClipLoader(Build build);
  // Tells a synthesis still running to stop, and waits for nothing: the worker ends on its own.
  ~ClipLoader();
  ClipLoader(ClipLoader&&) noexcept = default;
  ClipLoader& operator=(ClipLoader&&) noexcept = default;

  // The opening clips once they are made, else null; never blocks.
  const art::ClipCatalogue* openingReady() const;
  // The catalogue once it is complete, else null; never blocks.
  const art::ClipCatalogue* ready() const;
  // Blocks until the catalogue is complete (tools and tests that need every sound at once).
  const art::ClipCatalogue& wait() const;

 private:
  platform::StopSource stop_;
  std::shared_future<art::ClipCatalogue> opening_;
  std::shared_future<art::ClipCatalogue> clips_;
};

// Runs `bind` on the frame thread in the first frame the opening clips are ready, and again
// in the first frame the whole catalogue is, then rests.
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
  bool openingBound_ = false;
};

}  // namespace layout
