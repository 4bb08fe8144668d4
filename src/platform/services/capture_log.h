#pragma once
// A log that keeps its lines for tests to read.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/log.h"

namespace platform {

class CaptureLog final : public Log {
 public:
  void line(std::string_view text) override { lines_.emplace_back(text); }

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const { return std::find(lines_.begin(), lines_.end(), text) != lines_.end(); }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

// A log that drops every line: the simulator's engines, whose lines nobody reads.
class NullLog final : public Log {
 public:
  void line(std::string_view) override {}
  bool keepsLines() const override { return false; }
};

}  // namespace platform
