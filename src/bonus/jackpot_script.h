#pragma once
// The jackpot award: counts a level-1 or level-2 jackpot in the jackpot plates' units
// (credits / 100) while the machine screen's credit label rises by the credits paid.

#include <string_view>

#include "bonus/award_screen.h"

namespace bonus {

class JackpotScript : public AwardScreen {
 public:
  std::string_view typeName() const override { return "JackpotScript"; }

 protected:
  AwardCount takePrize() override;
  platform::AudioClipRef fanfare() const override;
};

}  // namespace bonus
