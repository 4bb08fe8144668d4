#pragma once
// A text in the game's three languages, for the shell's texts written beside their code.

#include "shell/translate.h"

namespace shell {

struct Words {
  const char* en;
  const char* pt;
  const char* es;
  const char* in(Translate::Language language) const {
    return language == Translate::Language::Portuguese ? pt : language == Translate::Language::Spanish ? es : en;
  }
};

}  // namespace shell
