#pragma once
// The words of a spin history page, in the player's language: the heading, the spin's
// figures and its round's steps, one per line.

#include <chrono>
#include <string>

#include "engine/math_model.h"
#include "engine/spin_record.h"
#include "shell/translate.h"

namespace shell {

struct HistoryTexts {
  std::string heading;  // the spin's number and when it was played
  std::string figures;  // stake, prizes and credit, a line each
  std::string steps;    // the round's name and its steps, a line each; empty for a spin with no round
};

// `utcOffset`: the device's, so the time reads as its clock did. `tables`: the machine's, whose
// paytable names what each line paid.
HistoryTexts historyTexts(const engine::SpinRecord& spin, Translate::Language language, std::chrono::seconds utcOffset,
                          const engine::MathTables& tables = engine::SlotMath::builtIn().tables());

// The mark on every page, so a record is never taken for play.
std::string recallMark(Translate::Language language);

}  // namespace shell
