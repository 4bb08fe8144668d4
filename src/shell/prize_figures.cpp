/*
 * Fills the prize page's labels with figures for the lines and bet the slot has when the screen
 * starts. Prizes, jackpots and the player's own results come from the slot itself, while the
 * return, hit and bonus figures come from the measured table and give way to a message when there
 * is no row to show. The helpers build one text each: they format the numbers into a string
 * holding the English, Portuguese and Spanish wordings, split by bars, and Translate::part picks
 * one.
 */
#include "shell/prize_figures.h"

#include <fmt/format.h>

#include <algorithm>

#include "names/names.h"
#include "platform/runtime.h"
#include "shell/game_manager.h"
#include "shell/jackpot_text.h"
#include "shell/machine_return.h"
#include "shell/translate.h"

namespace shell {
namespace {

using Language = Translate::Language;

// A label the layout does not have is passed over, so start can set each text without checking
// first.
void setText(const platform::Handle<platform::Label>& label, std::string text) {
  if (label) label->text = std::move(text);
}

// One decimal, with the decimal comma in Portuguese and Spanish.
std::string decimal(double value, Language language) {
  // Formatted with a point first, then changed: 94.3 reads "94.3" in English and "94,3" in the
  // other two.
  std::string text = fmt::format("{:.1f}", value);
  if (language != Language::English) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// Takes a share of one, not a percentage: 0.943 gives "94.3".
std::string percent(double share, Language language) { return decimal(100 * share, language); }

// "1 in N": whole spins from ten up, one decimal below.
std::string oneIn(double spins, Language language) {
  // 12.4 gives "12" and 7.53 gives "7.5". The test is on the unrounded value, so 9.97 still takes
  // the decimal form and reads "10.0".
  return spins >= 10 ? fmt::format("{:.0f}", spins) : decimal(spins, language);
}

// The numbered placeholders let the three wordings share one list of arguments. The stake is lines
// times bet: 20 lines at 3 per line make 60.
std::string settingText(int lines, int bet, Language language) {
  return Translate::part(
      fmt::format("At {0} lines and a bet of {1} per line (a stake of {2}):|Com {0} linhas e aposta de {1} por linha "
                  "(aposta total de {2}):|Con {0} líneas y una apuesta de {1} por línea (apuesta total de {2}):",
                  lines, bet, lines * bet),
      language);
}

std::string returnText(const MachineReturn& row, Language language) {
  // The half width is a share of the stakes like the return itself, so it is added and subtracted
  // before percent scales them: 0.95 with 0.002 gives 95.0, from 94.8 to 95.2.
  const std::string r = percent(row.rtpLongRun, language), low = percent(row.rtpLongRun - row.rtpHalfWidth, language),
                    high = percent(row.rtpLongRun + row.rtpHalfWidth, language);
  return Translate::part(
      fmt::format("In the long run the machine pays back {0} % of what is staked (95 % interval: {1} to {2} %).|No "
                  "longo prazo a máquina devolve {0} % do que é apostado (intervalo de 95 %: {1} a {2} %).|A largo "
                  "plazo la máquina devuelve el {0} % de lo apostado (intervalo del 95 %: {1} a {2} %).",
                  r, low, high),
      language);
}

std::string hitText(const MachineReturn& row, Language language) {
  const std::string share = percent(row.hitFrequency, language);
  // The share turned over: 0.125 reads as 12.5 % and as 1 in 8.0. A frequency of zero gives a dash
  // instead of a division by zero.
  const std::string every = row.hitFrequency > 0 ? oneIn(1 / row.hitFrequency, language) : "-";
  return Translate::part(fmt::format("{0} % of spins pay something: about 1 in {1}.|{0} % das jogadas pagam algo: "
                                     "cerca de 1 em {1}.|El {0} % de las tiradas paga algo: cerca de 1 de cada {1}.",
                                     share, every),
                         language);
}

// Writes three rounds, starting at the zero-based index `first`. start passes 0 and 3 to cover the
// six; anything above 3 would run past the end of both arrays.
std::string bonusText(const MachineReturn& row, std::size_t first, Language language) {
  static constexpr std::array<std::string_view, 6> kRounds = {"Sun pick|Escolha o sol|Elige el sol",
                                                              "Frog|Sapo|Rana",
                                                              "Frog, second stage|Sapo, 2ª fase|Rana, 2ª fase",
                                                              "Jaguar|Onça|Jaguar",
                                                              "Roulette|Roleta|Ruleta",
                                                              "Dice|Dados|Dados"};
  std::string out;
  for (std::size_t round = first; round < first + 3; ++round) {
    // Zero means the round never came in the measured run, so it gets words of its own rather than
    // "1 in 0.0".
    const double spins = row.spinsPerBonus[round];
    const std::string often =
        spins > 0 ? Translate::part(
                        fmt::format("1 in {0} spins|1 em {0} jogadas|1 de cada {0} tiradas", oneIn(spins, language)),
                        language)
                  : Translate::part("not seen in the run|não vista na medição|no vista en la medición", language);
    // The break goes before each line but the first, so the text does not end in an empty line.
    if (!out.empty()) out += '\n';
    out += fmt::format("{}: {}", Translate::part(kRounds[round], language), often);
  }
  return out;
}

// The wording has to agree with rtpLongRun, which counts the jackpots' growth only at settings
// that can win them. The slot decides which case holds, and the minimum bet comes from its own
// tables, so the terms follow the maths in use.
std::string jackpotTermsText(const engine::Slot& slot, Language language) {
  if (slot.isJackpotOn())
    return Translate::part(
        "The jackpots are in play: what they pay in the long run is counted in the return above.|Os jackpots estão em "
        "jogo: o que pagam no longo prazo está contado no retorno acima.|Los botes están en juego: lo que pagan a "
        "largo plazo está contado en el retorno de arriba.",
        language);
  return Translate::part(
      fmt::format("The jackpots are not in play: they need all {0} lines and a bet of {1} or more per line. "
                  "Every stake still adds to them; the return above leaves that out.|Os jackpots não estão em jogo: "
                  "precisam das {0} linhas e aposta de {1} ou mais por linha. Cada aposta ainda os faz crescer; o "
                  "retorno acima não conta isso.|Los botes no están en juego: necesitan las {0} líneas y una apuesta "
                  "de {1} o más por línea. Cada apuesta aún los hace crecer; el retorno de arriba no lo cuenta.",
                  engine::kMaxLines, slot.math().tables().jackpotMinBet),
      language);
}

// With nothing staked there is no return to work out, and the early answer also keeps the division
// below from a zero divisor. Otherwise 200 staked and 150 paid give 75.0 %.
std::string playerText(const engine::SlotStats& stats, Language language) {
  if (stats.creditIn <= 0)
    return Translate::part(
        "Your own play since the game started: no spins yet.|O seu jogo desde que o jogo abriu: nenhuma jogada "
        "ainda.|Tu juego desde que se abrió el juego: ninguna tirada todavía.",
        language);
  const std::string own = percent(static_cast<double>(stats.creditOut) / static_cast<double>(stats.creditIn), language);
  return Translate::part(
      fmt::format("Your own play since the game started: {0} spins, staked {1}, paid {2}: a return of {3} %.|O seu "
                  "jogo desde que o jogo abriu: {0} jogadas, apostou {1}, recebeu {2}: um retorno de {3} %.|Tu juego "
                  "desde que se abrió el juego: {0} tiradas, apostaste {1}, recibiste {2}: un retorno del {3} %.",
                  stats.hands, stats.creditIn, stats.creditOut, own),
      language);
}

// Gives the row's own spin count, since a noisy configuration is run for longer than the others.
std::string noteText(const MachineReturn& row, Language language) {
  return Translate::part(
      fmt::format("Measured by the game's simulator over {0} spins at these lines and bet. A session is short: "
                  "yours can land far from it.|Medido pelo simulador do jogo em {0} jogadas com estas linhas e aposta. "
                  "Uma sessão é curta: a sua pode ficar longe disso.|Medido por el simulador del juego en {0} tiradas "
                  "con estas líneas y apuesta. Una sesión es corta: la tuya puede quedar lejos.",
                  row.spins),
      language);
}

// `hundredths` is in hundredths of a credit but `minimumCredits` is already in credits. 12345678
// shows as "1234,56" on the plate and as 123456 credits here, which is the plate's figure times
// 100; the part below a whole credit is dropped.
std::string jackpotWords(std::uint32_t hundredths, std::uint32_t minimumCredits, Language language) {
  return Translate::part(
      fmt::format("Pays the plate's figure times 100: now {0} credits, never less than {1}.|Paga o valor da placa "
                  "vezes 100: agora {0} créditos, nunca menos de {1}.|Paga la cifra de la placa por 100: ahora {0} "
                  "créditos, nunca menos de {1}.",
                  hundredths / 100, minimumCredits),
      language);
}

}  // namespace

void PrizeFigures::start() {
  const GameManager* gm = runtime().findComponent<GameManager>(names::kController);
  // Without a slot the labels keep the text they had.
  if (!gm || !gm->slot) return;
  const engine::Slot& slot = *gm->slot;
  const Language language = Translate::languageFor(runtime().deviceLanguage());
  const auto bet = static_cast<int>(slot.getBet());
  const auto lines = static_cast<int>(slot.getLines());

  // A prize of 50 per credit at a bet of 3 reads "×3 = 150".
  for (const LinePrize& prize : linePrizes) setText(prize.label, fmt::format("×{} = {}", bet, prize.perCredit * bet));
  const engine::SlotData& data = slot.getData();
  const std::array<std::uint32_t, 3> amounts = {data.jackpot1, data.jackpot2, data.jackpot3};
  // Brought down to whole credits for jackpotWords. The amounts above stay in hundredths, because
  // jackpotText and jackpotWords each do their own conversion.
  const std::array<std::uint32_t, 3> minimums = {slot.math().tables().jackpotMinimum[0] / 100u,
                                                 slot.math().tables().jackpotMinimum[1] / 100u,
                                                 slot.math().tables().jackpotMinimum[2] / 100u};
  for (const Jackpot& jackpot : jackpots) {
    // Levels count from 1 and the arrays from 0; a level outside 1 to 3 has no amount, so its
    // labels are left alone.
    if (jackpot.level < 1 || jackpot.level > 3) continue;
    const auto i = static_cast<std::size_t>(jackpot.level - 1);
    setText(jackpot.plate, jackpotText(amounts[i]));
    setText(jackpot.words, jackpotWords(amounts[i], minimums[i], language));
  }

  setText(ReturnSetting, settingText(lines, bet, language));
  setText(JackpotTerms, jackpotTermsText(slot, language));
  // The table was measured on the built-in maths, so with another math file its row would describe
  // a different machine. machineReturn also gives null outside the table, and both cases lead to
  // the message below.
  const MachineReturn* row = builtInMaths ? machineReturn(lines, bet) : nullptr;
  if (row) {
    setText(ReturnFigure, returnText(*row, language));
    setText(HitFigure, hitText(*row, language));
    setText(BonusFigures[0], bonusText(*row, 0, language));
    setText(BonusFigures[1], bonusText(*row, 3, language));
    setText(ReturnNote, noteText(*row, language));
  } else {
    setText(ReturnFigure, Translate::part("The machine's figures are measured for the game's own maths only: run "
                                          "slot-sim with this math file for its own.|Os números da máquina são "
                                          "medidos só para a matemática do próprio jogo: rode o slot-sim com este "
                                          "arquivo para os dele.|Las cifras de la máquina se miden solo para la "
                                          "matemática del propio juego: ejecuta slot-sim con este archivo para las "
                                          "suyas.",
                                          language));
    // Blanked so that no earlier text stands beside the message as if it were a measured figure.
    for (const auto& label : {HitFigure, BonusFigures[0], BonusFigures[1], ReturnNote}) setText(label, "");
  }
  // Set in both cases, as these figures come from the slot's own counts and need no table row.
  setText(PlayerFigures, playerText(slot.stats(), language));
}

}  // namespace shell
