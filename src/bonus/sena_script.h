#pragma once
// The sena award: counts the sena prize, in credits, onto the machine screen's credit label.

#include <string_view>

#include "bonus/award_screen.h"

namespace bonus {

class SenaScript : public AwardScreen {
 public:
  std::string_view typeName() const override { return "SenaScript"; }

 protected:
  AwardCount takePrize() override;
};

}  // namespace bonus
