/*
 * Redraws one terminal line by starting each print with a carriage return, and blanks it on
 * destruction if it was ever drawn.
 */
#include "progress_bar.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

namespace slotsim {

constexpr int kWidth = 40;

void ProgressBar::show(std::uint64_t done) {
  // A total of 0 shows as full; the cap at 1 keeps the count of blanks from going negative.
  const double part = total_ > 0 ? std::min(1.0, static_cast<double>(done) / static_cast<double>(total_)) : 1.0;
  const int filled = static_cast<int>(part * kWidth);
  fmt::print(out_, "\r[{}{}] {:5.1f} %", std::string(static_cast<std::size_t>(filled), '#'),
             std::string(static_cast<std::size_t>(kWidth - filled), ' '), 100 * part);
  std::fflush(out_);
  shown_ = true;
}

ProgressBar::~ProgressBar() {
  // Leave the terminal line clean for the report.
  if (shown_) fmt::print(out_, "\r{}\r", std::string(kWidth + 12, ' '));
}

}  // namespace slotsim
