#pragma once
// The runtime: owns the scene, the frame loop and the services components reach.
// A backend drives it once per frame (see backend.h).

#include <memory>
#include <span>

#include "platform/backend.h"
#include "platform/draw_list.h"
#include "platform/input.h"

namespace platform {

class Runtime {
 public:
  Runtime(Backend& backend, Services services);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Runs one frame `dt` seconds of game time after the previous one.
  void frame(double dt, std::span<const InputEvent> events);
  const DrawList& drawList() const;
  // A quit event arrived; the backend ends its loop.
  bool quitRequested() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
