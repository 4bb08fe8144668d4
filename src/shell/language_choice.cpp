/*
 * Applies the player's saved language to the runtime and saves a new choice, by way of short
 * language codes.
 */
#include "shell/language_choice.h"

#include "platform/runtime.h"
#include "shell/player_choices.h"

namespace shell {

std::string_view languageCode(Translate::Language language) {
  switch (language) {
    case Translate::Language::Portuguese:
      return "pt";
    case Translate::Language::Spanish:
      return "es";
    case Translate::Language::English:
      break;
  }
  return "en";
}

void useSavedLanguage(platform::Runtime& runtime) {
  ChoiceStore choices(runtime.settings(), runtime.log());
  const std::int32_t saved = choices.read(kLanguageChoice);
  // With no language of the player's own the runtime is left as it is. A saved number outside the
  // enum becomes "en".
  if (saved != kDeviceLanguage) runtime.chooseLanguage(std::string(languageCode(Translate::Language{saved})));
}

bool chooseLanguage(platform::Runtime& runtime, Translate::Language language) {
  // Applied before saving, so a false result still leaves the new language in use.
  runtime.chooseLanguage(std::string(languageCode(language)));
  ChoiceStore choices(runtime.settings(), runtime.log());
  return choices.write(kLanguageChoice, static_cast<std::int32_t>(language));
}

}  // namespace shell
