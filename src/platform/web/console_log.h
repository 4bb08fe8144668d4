#pragma once
// The log in a browser: every line to the console as it stands, and kept by the page so
// that the player can download it.

#include "platform/services/log.h"

namespace platform::web {

class ConsoleLog final : public Log {
 public:
  void line(std::string_view text) override;
};

// Whether this page can hand the log to the player as a file, and doing so.
bool logDownloadOffered();
void downloadLog();

}  // namespace platform::web
