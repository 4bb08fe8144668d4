#pragma once
// The settings screen's rows of the player's choices that other screens honour: one
// entry a row, in the order shown, each with its title and the face of every value
// ("English|Português|Español"), in the order of the choice's values.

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
inline constexpr std::string_view kRealityMinutes[] = {kOffOn[0], "30 MIN", "60 MIN", "120 MIN"};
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
