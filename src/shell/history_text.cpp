/*
 * Turns one spin record into three texts in the chosen language: a heading, the figures and the
 * steps of its bonus round. historyTexts collects lines and joins them with line breaks; say picks
 * the wording and fills it in, and roundName, lineList and stepText supply the parts. No state is
 * kept between calls. A round of SlotState::BET stands for a spin without a bonus round: it gets
 * no round line and its steps text stays empty.
 */
#include "shell/history_text.h"

#include "shell/win_captions.h"
#include "shell/words.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <vector>

namespace shell {
namespace {

using Language = Translate::Language;
using engine::SlotState;

// The words' text in `language`, formatted with `args`.
template <typename... Args>
std::string say(const Words& words, Language language, const Args&... args) {
  // The wording is chosen at run time, so fmt cannot check it while compiling. The three
  // translations of a text must take the same arguments in the same order; a placeholder without a
  // matching argument throws fmt::format_error when that language is used.
  return fmt::format(fmt::runtime(words.in(language)), args...);
}

// BONUS2 and BONUS3 are two stages of one round and share a name; stepText tells them apart. BET
// has no name and gives an empty string.
std::string roundName(SlotState round, Language l) {
  switch (round) {
    case SlotState::BONUS1:
      return Words{"Sun pick", "Escolha o sol", "Elige el sol"}.in(l);
    case SlotState::BONUS2:
    case SlotState::BONUS3:
      return Words{"Frog", "Sapo", "Rana"}.in(l);
    case SlotState::BONUS4:
      return Words{"Jaguar", "Onça", "Jaguar"}.in(l);
    case SlotState::BONUS5:
      return Words{"Roulette", "Roleta", "Ruleta"}.in(l);
    case SlotState::BONUS6:
      return Words{"Dice", "Dados", "Dados"}.in(l);
    case SlotState::BET:
      break;
  }
  return "";
}

// "3, 7 and column 2": the lines as the machine numbers them, 1 to 25.
std::string lineList(std::uint32_t mask) {
  // Bit j stands for line j + 1, so a mask with bits 2 and 6 set gives "3, 7". Columns appear as
  // plain numbers as well, and an empty mask gives an empty string.
  std::vector<std::string> lines;
  for (int j = 0; j < engine::kMaxLines; ++j)
    if ((mask >> j) & 1u) lines.push_back(std::to_string(j + 1));
  return fmt::format("{}", fmt::join(lines, ", "));
}

// Picks are stored from 0 and shown from 1. In the sun round, pick 2 with value 3 and prize 60
// reads "Sun 3: 3 → +60".
std::string stepText(const engine::RoundStep& step, Language l) {
  // Carries its own leading space, so the wordings put its placeholder directly after the one
  // before; a step that paid nothing leaves no trailing blank.
  const std::string paid = step.prize > 0 ? fmt::format(" → +{}", step.prize) : "";
  switch (step.round) {
    case SlotState::BONUS1:
      // A negative value marks the pick that ends the round; the number itself is not shown.
      if (step.value < 0)
        return say(Words{"Sun {}: the round ends", "Sol {}: fim da rodada", "Sol {}: fin de la ronda"}, l,
                   step.pick + 1);
      return say(Words{"Sun {}: {}{}", "Sol {}: {}{}", "Sol {}: {}{}"}, l, step.pick + 1, step.value, paid);
    case SlotState::BONUS2:
      // Value 4 marks the move to the second stage, whose picks are recorded as BONUS3 steps.
      if (step.value == 4)
        return say(Words{"Frog {}: on to the second stage", "Sapo {}: vai para a segunda fase",
                         "Rana {}: pasa a la segunda fase"},
                   l, step.pick + 1);
      return say(Words{"Frog {}{}", "Sapo {}{}", "Rana {}{}"}, l, step.pick + 1, paid);
    case SlotState::BONUS3:
      return say(Words{"Second stage, frog {}{}", "Segunda fase, sapo {}{}", "Segunda fase, rana {}{}"}, l,
                 step.pick + 1, paid);
    case SlotState::BONUS4:
      return say(Words{"Number {}{}", "Número {}{}", "Número {}{}"}, l, step.value, paid);
    case SlotState::BONUS5:
      return say(Words{"Wheel ×{}{}", "Roleta ×{}{}", "Ruleta ×{}{}"}, l, step.value, paid);
    case SlotState::BONUS6:
      return say(Words{"Die {}{}", "Dado {}{}", "Dado {}{}"}, l, step.value, paid);
    case SlotState::BET:
      break;
  }
  return "";
}

}  // namespace

std::string recallMark(Language language) { return Words{"RECALL", "REGISTRO", "REGISTRO"}.in(language); }

HistoryTexts historyTexts(const engine::SpinRecord& spin, Language l, std::chrono::seconds utcOffset,
                          const engine::MathTables& tables) {
  HistoryTexts out;
  const std::chrono::sys_seconds utc{std::chrono::seconds{spin.time}};
  // The offset is added to the instant itself, so formatting it as UTC prints local time: 01:30
  // with an offset of -3 hours becomes 22:30 on the day before, date included.
  const auto local = utc + utcOffset;
  out.heading =
      say(Words{"Spin {} · {:%Y-%m-%d %H:%M}", "Giro {} · {:%d/%m/%Y %H:%M}", "Tirada {} · {:%d/%m/%Y %H:%M}"}, l,
          spin.number, local);

  std::vector<std::string> lines;
  lines.push_back(say(Words{"Lines {}  ·  Bet {}  ·  Stake {}", "Linhas {}  ·  Aposta {}  ·  Total {}",
                            "Líneas {}  ·  Apuesta {}  ·  Total {}"},
                      l, spin.lines, spin.bet, spin.stake));
  // The line prize gets an entry even when it is zero, while the jackpot, sena and black cat
  // entries below appear only when they paid.
  if (spin.linePrize > 0) {
    lines.push_back(
        say(Words{"Line prize {} (lines {})", "Prêmio das linhas {} (linhas {})", "Premio de líneas {} (líneas {})"}, l,
            spin.linePrize, lineList(spin.lineMask)));
    // Each line as the machine told it.
    for (const LineCaption& caption : winCaptions(tables, spin.icons, spin.lineMask, spin.bet, l))
      lines.push_back(caption.text);
  } else {
    lines.push_back(Words{"No line prize", "Sem prêmio nas linhas", "Sin premio en las líneas"}.in(l));
  }
  if (spin.jackpotLevel > 0)
    lines.push_back(say(Words{"Jackpot {}: {} credits", "Jackpot {}: {} créditos", "Bote {}: {} créditos"}, l,
                        spin.jackpotLevel, spin.jackpotPrize));
  if (spin.senaPrize > 0) lines.push_back(say(Words{"Sena: {}", "Sena: {}", "Sena: {}"}, l, spin.senaPrize));
  if (spin.badLuckPrize > 0)
    lines.push_back(say(Words{"Black cat: {}", "Gato preto: {}", "Gato negro: {}"}, l, spin.badLuckPrize));
  // Tested by the round and not by its prize, so a round that paid nothing, or is still unplayed,
  // is listed with +0 or what it has so far.
  if (spin.round != SlotState::BET)
    lines.push_back(say(Words{"Bonus round: {}, +{}", "Rodada bônus: {}, +{}", "Ronda de bono: {}, +{}"}, l,
                        roundName(spin.round, l), spin.roundPrize()));
  lines.push_back(
      say(Words{"Credit {} → {}", "Crédito {} → {}", "Crédito {} → {}"}, l, spin.creditBefore, spin.creditAfter));
  // Joined rather than ended with line breaks, so the label gets no empty last line.
  out.figures = fmt::format("{}", fmt::join(lines, "\n"));

  if (spin.round != SlotState::BET) {
    // The first line names the round, as in "Frog, multiplier 3:"; without a multiplier it is just
    // "Dice:". The steps follow in the order they were recorded.
    std::vector<std::string> steps;
    // The dice multiply the line prize, not a multiplier of their own.
    steps.push_back(spin.multiplier > 0
                        ? say(Words{"{}, multiplier {}:", "{}, multiplicador {}:", "{}, multiplicador {}:"}, l,
                              roundName(spin.round, l), spin.multiplier)
                        : roundName(spin.round, l) + ":");
    for (const engine::RoundStep& step : spin.steps) steps.push_back(stepText(step, l));
    // A round can be on record before its first pick; this line keeps its heading from standing
    // alone.
    if (spin.steps.empty()) steps.push_back(Words{"not played yet", "ainda não jogada", "aún sin jugar"}.in(l));
    out.steps = fmt::format("{}", fmt::join(steps, "\n"));
  }
  return out;
}

}  // namespace shell
