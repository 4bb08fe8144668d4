#pragma once
// The settings screen's rows of the player's choices that other screens honour: one
// entry a row, in the order shown, each with its title and the face of every value
// ("English|Português|Español"), in the order of the choice's values.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "shell/player_choices.h"

namespace shell {

struct ChoiceRow {
  std::string_view name;  // the row's object
  std::string_view title;
  const Choice& choice;
  std::span<const std::string_view> faces;
};

namespace choice_faces {
inline constexpr std::string_view kOffOn[] = {"OFF|DESLIGADO|APAGADO", "ON|LIGADO|ENCENDIDO"};
inline constexpr std::string_view kSpeeds[] = {"NORMAL|NORMAL|NORMAL", "QUICK|RÁPIDA|RÁPIDA", "TURBO|TURBO|TURBO"};
// "30 MIN" for each interval of choice_values::kRealityMinutes, written from the values so
// the two never part; off for 0.
inline constexpr auto kMinutesText = [] {
  std::array<std::array<char, 12>, std::size(choice_values::kRealityMinutes)> texts{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    char digits[8]{};
    int count = 0;
    for (std::int32_t m = choice_values::kRealityMinutes[i]; m > 0; m /= 10)
      digits[count++] = static_cast<char>('0' + m % 10);
    std::size_t at = 0;
    while (count > 0) texts[i][at++] = digits[--count];
    for (const char c : std::string_view(" MIN")) texts[i][at++] = c;
  }
  return texts;
}();
inline constexpr auto kRealityMinutes = [] {
  std::array<std::string_view, std::size(choice_values::kRealityMinutes)> faces{};
  for (std::size_t i = 0; i < faces.size(); ++i)
    faces[i] = choice_values::kRealityMinutes[i] == 0 ? kOffOn[0] : std::string_view(kMinutesText[i].data());
  return faces;
}();
}  // namespace choice_faces

inline constexpr ChoiceRow kChoiceRows[] = {
    {"SpinSpeed", "SPIN SPEED|VELOCIDADE|VELOCIDAD", kSpinSpeedChoice, choice_faces::kSpeeds},
    {"QuietReturns", "QUIET RETURNS|RETORNOS DISCRETOS|RETORNOS DISCRETOS", kQuietReturnsChoice, choice_faces::kOffOn},
    {"ReducedMotion", "REDUCED MOTION|MENOS MOVIMENTO|MENOS MOVIMIENTO", kReducedMotionChoice, choice_faces::kOffOn},
    {"LargerText", "LARGER TEXT|TEXTO MAIOR|TEXTO MAYOR", kLargerTextChoice, choice_faces::kOffOn},
    {"RealityCheck", "REALITY CHECK|LEMBRETE DE TEMPO|AVISO DE TIEMPO", kRealityCheckChoice,
     choice_faces::kRealityMinutes},
};

}  // namespace shell
