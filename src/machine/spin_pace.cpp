#include "machine/spin_pace.h"

#include <algorithm>

#include "machine/count_up.h"

namespace machine {
namespace {

// The two waits and the last step each end on the first frame at or after their time: keep
// a frame of 1/60 s in hand for each.
constexpr double kFramesInHandSeconds = 3.0 / 60;

}  // namespace

SpinPace spinPace(shell::SpinSpeed speed) {
  switch (speed) {
    case shell::SpinSpeed::kQuick:
      return {0.55, false, 1.0};
    case shell::SpinSpeed::kTurbo:
      return {0.25, true, 0.5};
    case shell::SpinSpeed::kNormal:
      break;
  }
  return {};
}

std::int64_t countUpSteps(std::uint32_t paid) {
  if (paid == 0) return 0;
  // The count-up's walk (count_up.h) in closed form: hundreds while more than 100 is left
  // after the step, then tens while more than 10, then ones down to the end.
  std::int64_t left = std::int64_t{paid} - 1;
  const std::int64_t hundreds = left >= 101 ? (left - 101) / 100 + 1 : 0;
  left -= 100 * hundreds;
  const std::int64_t tens = left >= 11 ? (left - 11) / 10 + 1 : 0;
  left -= 10 * tens;
  return hundreds + tens + left + 1;
}

double SpinPace::countUpStepsPerSecond(std::uint32_t paid) const {
  const double paced = kStepsPerSecond / waitScale;
  if (paymentSeconds <= 0) return paced;
  const double forSteps =
      paymentSeconds - scaled(kPaymentShownSeconds) - scaled(kCountUpStartSeconds) - kFramesInHandSeconds;
  // The first step is taken at once; the others each wait for their turn.
  const double waited = static_cast<double>(std::max<std::int64_t>(countUpSteps(paid) - 1, 0));
  return std::max(paced, waited / forSteps);
}

}  // namespace machine
