#pragma once
// A one-line progress bar on stderr, redrawn in place.

#include <cstdint>
#include <cstdio>

namespace slotsim {

class ProgressBar {
 public:
  ProgressBar(std::FILE* out, std::uint64_t total) : out_(out), total_(total) {}
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  ~ProgressBar();

  void show(std::uint64_t done);

 private:
  std::FILE* out_;
  std::uint64_t total_;
  bool shown_ = false;
};

}  // namespace slotsim
