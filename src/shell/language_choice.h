#pragma once
// The language a player chooses in the game, kept on kLanguageChoice: it holds from the
// next launch on, unless the launch is given a language of its own (--lang), and a choice
// made during the run holds at once.

#include <string_view>

#include "shell/translate.h"

namespace platform {
class Runtime;
}

namespace shell {

// The two-letter code the runtime takes for `language`.
std::string_view languageCode(Translate::Language language);

// At launch, when no language was given for the run: the saved choice, if there is one.
void useSavedLanguage(platform::Runtime& runtime);

// Saves `language` and shows it on every screen started from now on; false when it could
// not be saved (it holds for this run all the same).
bool chooseLanguage(platform::Runtime& runtime, Translate::Language language);
// The local adverts' words in the language the screens show now.
void translateAdverts(platform::Runtime& runtime);

}  // namespace shell
