#pragma once
// An X server of our own for the window tests: Xvfb on a display number it picks itself,
// open only to clients with its cookie, logging every client it lets in, drops or refuses.

#include <filesystem>
#include <memory>
#include <string>

#include "child_process.h"

namespace window_test {

class VirtualDisplay {
 public:
  // The server's log and cookie files go in `folder`.
  explicit VirtualDisplay(const std::filesystem::path& folder);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  std::string name() const { return answered_ ? display_ : ""; }  // "" when the server did not start
  // DISPLAY and XAUTHORITY for a client that is let in.
  Environment clientEnvironment() const;
  // The same for `slot`, with no sound device and no leak report of the system's libraries.
  Environment slotEnvironment() const;
  // Writes the cookie into the Xauthority file `authority`: clients reading it are let in from then on.
  bool admit(const std::filesystem::path& authority) const;
  // For a failure message: whether the server runs and answers now, and its log.
  std::string report();

 private:
  RunResult answers() const;  // the readiness probe

  std::filesystem::path folder_;
  std::string cookie_;
  std::unique_ptr<ChildProcess> server_;
  std::string display_;  // ":N" once the server has told its number
  bool answered_ = false;
};

}  // namespace window_test
