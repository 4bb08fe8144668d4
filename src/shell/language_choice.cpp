/*
 * Maps a language to the runtime's code for it, and carries a new choice to the runtime, the
 * adverts' words and the settings store, in that order. At launch the saved choice goes to the
 * runtime alone.
 */
#include "shell/language_choice.h"

#include "platform/runtime.h"
#include "shell/player_choices.h"

namespace shell {

// English leaves the switch for the last return, so a value outside the three also gives "en".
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

void translateAdverts(platform::Runtime& runtime) {
  const Translate::Language language = Translate::languageFor(runtime.deviceLanguage());
  const auto say = [language](std::string_view variants) { return Translate::part(variants, language); };
  runtime.ads().setTexts({
      .advert = say("Advert|Anúncio|Anuncio"),
      .rewardIn = say("Reward in {}|Prêmio em {}|Premio en {}"),
      .rewardEarned = say("Reward earned|Prêmio ganho|Premio ganado"),
      .interstitialKeys = say("Esc, Space or Enter|Esc, Espaço ou Enter|Esc, Espacio o Intro"),
      .rewardedKeys = "Esc",
  });
}

void useSavedLanguage(platform::Runtime& runtime) {
  ChoiceStore choices(runtime.settings(), runtime.log());
  const std::int32_t saved = choices.read(kLanguageChoice);
  // read gives 0, 1 or 2, or kDeviceLanguage (-1) when nothing usable is stored; -1 is no
  // Language, so it must not reach the cast.
  if (saved != kDeviceLanguage) runtime.chooseLanguage(std::string(languageCode(Translate::Language{saved})));
}

bool chooseLanguage(platform::Runtime& runtime, Translate::Language language) {
  // Must come before translateAdverts, which asks the runtime for the language.
  runtime.chooseLanguage(std::string(languageCode(language)));
  translateAdverts(runtime);
  ChoiceStore choices(runtime.settings(), runtime.log());
  return choices.write(kLanguageChoice, static_cast<std::int32_t>(language));
}

}  // namespace shell
