#pragma once
// The log in a browser: every line to the console as it stands (the page keeps the
// latest lines too, for a download of the log).

#include "platform/services/log.h"

namespace platform::web {

class ConsoleLog final : public Log {
 public:
  void line(std::string_view text) override;
};

// The page hands the lines it kept to the player as slot.log.
void downloadLog();

}  // namespace platform::web
