// Every text the machine's rounds, awards and dialogs show, and the adverts' words, read in the
// player's language: a Portuguese or Spanish game shows no text left in English.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "layout/autoplay_panel.h"
#include "layout/low_credit.h"
#include "layout/session_plate.h"
#include "machine/manager.h"
#include "menu_game.h"
#include "platform/label.h"

namespace menu_test {
namespace {

// Names that read the same in every language.
bool sameEverywhere(std::string_view text) {
  for (const std::string_view name : {"JACKPOT", "JACKPOT!", "SENA!", "Esc"})
    if (text == name) return true;
  return false;
}

bool hasWords(std::string_view text) {
  return std::count_if(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) >
         1;
}

using Texts = std::map<std::string, std::string>;  // label path to text

// The texts shown now: a hidden one is translated as it shows.
void collect(const platform::SceneObject& at, Texts& texts) {
  if (!at.activeSelf()) return;
  if (const auto* label = at.get<platform::Label>(); label && hasWords(label->text)) texts[at.path()] = label->text;
  for (std::size_t i = 0; i < at.childCount(); ++i) collect(*at.child(i), texts);
}

// The texts of each template of the machine screen and of its dialogs, and the adverts' words, in `language`.
Texts textsIn(const std::string& language) {
  game::HeadlessGameOptions options;
  options.language = language;
  MenuGame g(options);
  EXPECT_TRUE(g.start());
  platform::Runtime& rt = g.game.runtime();
  rt.loadScreen(names::kGameplay);
  EXPECT_TRUE(g.game.runUntilScreen(names::kGameplay));
  g.game.backend().step();
  Texts texts;
  auto* manager = rt.findComponent<machine::Manager>(names::kManager);
  if (!manager) return texts;
  const layout::Assets& assets = test_support::testAssets();
  const platform::Template dialogs[] = {layout::lowCreditTemplate(assets), layout::realityCheckTemplate(assets)};
  std::vector<const platform::Template*> all = {&manager->Bonus1,   &manager->Bonus2, &manager->Bonus4,
                                                &manager->Bonus5,   &manager->Bonus6, &manager->JackpotBonus,
                                                &manager->senaBonus};
  for (const platform::Template& dialog : dialogs) all.push_back(&dialog);
  for (const platform::Template* t : all) {
    platform::SceneObject& overlay = rt.instantiate(*t, {0, 0});
    g.game.backend().step(2);
    collect(overlay, texts);
    overlay.destroy();
    g.game.backend().step();
  }
  const platform::AdTexts& ads = rt.ads().texts();
  for (const auto& [name, text] :
       {std::pair{"advert", &ads.advert}, std::pair{"rewardIn", &ads.rewardIn},
        std::pair{"rewardEarned", &ads.rewardEarned}, std::pair{"interstitialKeys", &ads.interstitialKeys}})
    texts[std::string("ads.") + name] = *text;
  return texts;
}

TEST(Languages, NoTextOfTheRoundsAwardsDialogsOrAdvertsStaysInEnglish) {
  const Texts english = textsIn("en");
  ASSERT_GT(english.size(), 20u);
  for (const std::string language : {"pt", "es"}) {
    const Texts translated = textsIn(language);
    for (const auto& [path, text] : english) {
      const auto found = translated.find(path);
      if (found == translated.end() || sameEverywhere(text)) continue;
      EXPECT_NE(found->second, text) << path << " reads \"" << text << "\" in " << language;
      EXPECT_EQ(found->second.find('|'), std::string::npos) << path << " shows its variants in " << language;
    }
  }
}

}  // namespace
}  // namespace menu_test
