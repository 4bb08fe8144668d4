/*
 * Builds the settings rows and runs the screen that shows them. Each row carries a read and a
 * write function working on an index into its faces, so the screen steps a language, a volume or a
 * play choice without knowing which it has. A step goes through OnRowStep: read the index, work
 * out the next, write it, then read again to show the face. The screen keeps the multi-language
 * variants of its texts, because translating a label overwrites them. Rows reach the audio levels
 * and the stored choices through the controller found in start.
 */
#include "shell/settings_screen.h"

#include <fmt/format.h>

#include <algorithm>

#include "names/names.h"
#include "platform/required_fields.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "shell/game_manager.h"
#include "shell/history_screen.h"
#include "shell/language_choice.h"
#include "shell/settings_rows.h"
#include "shell/translate.h"

namespace shell {
namespace {

// Values and faces are matched by position alone, so a value added to a choice without its face
// stops the build here rather than showing the wrong text.
static_assert(std::all_of(std::begin(kChoiceRows), std::end(kChoiceRows),
                          [](const ChoiceRow& row) { return row.faces.size() == row.choice.values.size(); }),
              "every value of a row's choice has its face");

std::vector<std::string> facesOf(std::span<const std::string_view> faces) { return {faces.begin(), faces.end()}; }

std::vector<std::string> volumeFaces() {
  std::vector<std::string> faces;
  // The position of a face is its percentage divided by the step, which volumeStep and
  // volumePercent rely on. With a full volume of 100 and a step of 25, say, there would be five
  // faces and index 3 would read "75 %".
  for (int percent = 0; percent <= kFullVolume; percent += kVolumeStep) faces.push_back(fmt::format("{} %", percent));
  return faces;
}

// A row over one of the controller's audio levels.
SettingRow levelRow(std::string name, std::string title, std::vector<std::string> faces, bool stepped,
                    std::size_t (*read)(const AudioLevels&), void (*change)(AudioLevels&, std::size_t)) {
  return {std::move(name),
          std::move(title),
          std::move(faces),
          stepped,
          [read](SettingsScreen& screen) { return screen.gm ? read(screen.gm->Levels()) : 0; },
          [change](SettingsScreen& screen, std::size_t value) {
            // With no controller there is nowhere to keep the level; the false makes OnRowStep log
            // that the setting was not saved.
            if (!screen.gm) return false;
            // The change is made on a copy holding all the levels, so the ones this row does not
            // own go back as they were.
            AudioLevels levels = screen.gm->Levels();
            change(levels, value);
            return screen.gm->SetLevels(levels);
          }};
}

// Whole-number division, so a level between two steps takes the lower one: with a step of 10, 35
// gives index 3, shown as 30 %.
std::size_t volumeStep(int percent) { return static_cast<std::size_t>(percent / kVolumeStep); }
int volumePercent(std::size_t step) { return static_cast<int>(step) * kVolumeStep; }

// A label's text picked from its variants by its translator, as every screen's are.
void translate(platform::Label& label) {
  auto* translator = label.object().get<Translate>();
  // The first translation of a label gives its object a translator; later ones find and reuse it.
  if (!translator) translator = &label.object().add<Translate>();
  translator->SetLanguage();
  translator->TranslateText(&label);
}

}  // namespace

std::vector<SettingRow> languageAndSoundRows() {
  std::vector<SettingRow> rows;
  // The index is cast straight to and from Translate::Language, so these faces must stay in the
  // order of that enum.
  rows.push_back({"Language",
                  "LANGUAGE|IDIOMA|IDIOMA",
                  {"ENGLISH", "PORTUGUÊS", "ESPAÑOL"},
                  false,
                  [](SettingsScreen& screen) {
                    return static_cast<std::size_t>(Translate::languageFor(screen.runtime().deviceLanguage()));
                  },
                  [](SettingsScreen& screen, std::size_t value) {
                    const bool saved = chooseLanguage(screen.runtime(), static_cast<Translate::Language>(value));
                    // Runs whether or not the save succeeded, so the screen follows the language
                    // in use either way.
                    screen.relabel();
                    return saved;
                  }});
  // "Sound" is everything the game plays: on unless muted.
  rows.push_back(levelRow(
      "Mute", "SOUND|SOM|SONIDO", facesOf(choice_faces::kOffOn), false,
      [](const AudioLevels& levels) -> std::size_t { return levels.muted ? 0 : 1; },
      [](AudioLevels& levels, std::size_t value) { levels.muted = value == 0; }));
  rows.push_back(levelRow(
      "Music", "MUSIC|MÚSICA|MÚSICA", volumeFaces(), true,
      [](const AudioLevels& levels) { return volumeStep(levels.musicPercent); },
      [](AudioLevels& levels, std::size_t value) { levels.musicPercent = volumePercent(value); }));
  rows.push_back(levelRow(
      "Effects", "EFFECTS|EFEITOS|EFECTOS", volumeFaces(), true,
      [](const AudioLevels& levels) { return volumeStep(levels.effectsPercent); },
      [](AudioLevels& levels, std::size_t value) { levels.effectsPercent = volumePercent(value); }));
  // The "sound" key: it silences the taps of the controls, the reels' sounds and the win stings only.
  rows.push_back(
      {"TapSounds", "CLICKS, REELS & WINS|CLIQUES, ROLOS E PRÊMIOS|CLICS, RODILLOS Y PREMIOS", facesOf(choice_faces::kOffOn), false,
       [](SettingsScreen& screen) -> std::size_t { return screen.gm && screen.gm->SoundOn() ? 1 : 0; },
       [](SettingsScreen& screen, std::size_t value) { return screen.gm && screen.gm->SetSoundOn(value == 1); }});
  return rows;
}

std::vector<SettingRow> playRows() {
  std::vector<SettingRow> rows;
  for (const ChoiceRow& row : kChoiceRows) {
    // The functions below outlive this loop. They refer to the choice itself, which lasts as long
    // as the program because the constexpr table can only refer to static objects.
    const Choice& choice = row.choice;
    rows.push_back({std::string(row.name), std::string(row.title), facesOf(row.faces), false,
                    [&choice](SettingsScreen& screen) {
                      // The stored value is turned into its position. One that is not in the list
                      // gives values.size(), one past the end, which showFace limits to the last
                      // face.
                      const auto found = std::find(choice.values.begin(), choice.values.end(), screen.choices().read(choice));
                      return static_cast<std::size_t>(found - choice.values.begin());
                    },
                    [&choice](SettingsScreen& screen, std::size_t value) {
                      const bool saved = screen.choices().write(choice, choice.values[value]);
                      // Reduced motion and larger text show on this screen at once.
                      if (screen.gm) screen.gm->ApplyViewChoices();
                      return saved;
                    }});
  }
  return rows;
}

void openSettings(platform::Runtime& runtime) {
  if (auto* gm = runtime.findComponent<GameManager>(names::kController)) {
    // Must be noted before the load, while the current screen is still the one to return to.
    gm->settingsOpenedFrom = runtime.currentScreen();
    gm->PlayButtonClick();
  }
  runtime.loadScreen(names::kSettings);
}

ChoiceStore& SettingsScreen::choices() { return gm->Choices(); }

void SettingsScreen::start() {
  gm = runtime().findComponent<GameManager>(names::kController);
  runtime().focus().setBackControl(BackButton.get());
  runtime().focus().set(FirstControl ? FirstControl.get() : BackButton.get());
  // addRow leaves the face label untouched and puts the title in as raw variants, so this call
  // gives the rows added so far their first proper texts. A row added later needs another relabel.
  relabel();
  // The song of the screen it was opened from plays on.
  if (gm) gm->PlayScreenMusic(gm->settingsOpenedFrom == names::kGameplay ? gm->machineMusic : gm->menuMusic);
}

std::size_t SettingsScreen::addRow(SettingRow row, platform::Label& title, platform::Label& face) {
  // The title is copied out before the row is moved into the list on the next line.
  addText(title, row.title);
  rows_.push_back({std::move(row), face});
  // Rows are only ever appended, so an index handed out here keeps meaning the same row.
  return rows_.size() - 1;
}

void SettingsScreen::addText(platform::Label& label, std::string variants) {
  label.text = variants;
  texts_.emplace_back(label, std::move(variants));
}

void SettingsScreen::relabel() {
  for (auto& [label, variants] : texts_) {
    if (!label) continue;
    // The label holds just the last chosen language by now; the full variants must go back before
    // the translator can pick another.
    label->text = variants;
    translate(*label);
  }
  for (const BoundRow& bound : rows_) showFace(bound);
}

void SettingsScreen::showFace(const BoundRow& bound) {
  if (!bound.face) return;
  // Keeps an out-of-range index from reading past the faces. A row needs at least one face, as
  // size() - 1 would wrap round for none.
  const std::size_t value = std::min(bound.row.read(*this), bound.row.faces.size() - 1);
  bound.face->text = bound.row.faces[value];
  translate(*bound.face);
}

void SettingsScreen::OnRowStep(std::size_t index, int step) {
  if (index >= rows_.size()) return;
  // This refers into rows_, so a row's write function must not add rows: growing the list could
  // move them.
  const BoundRow& bound = rows_[index];
  const auto count = static_cast<long>(bound.row.faces.size());
  const auto now = static_cast<long>(bound.row.read(*this));
  // Signed arithmetic lets a step go below zero. In a cycling row of 3 faces, -1 from value 0
  // gives -1 % 3 = -1, then (-1 + 3) % 3 = 2, the last face. A stepped row stays at 0 instead.
  const long next = bound.row.stepped ? std::clamp(now + step, 0L, count - 1) : ((now + step) % count + count) % count;
  // At the end of a stepped row next equals now, so nothing is written or logged, though the click
  // still sounds.
  if (next != now && !bound.row.write(*this, static_cast<std::size_t>(next)))
    runtime().log().line(fmt::format("The setting {} could not be saved", bound.row.name));
  if (gm) gm->PlayButtonClick();
  // The value is read again rather than taken from next, so the face shows what is really in
  // effect after a failed write.
  showFace(bound);
}

void SettingsScreen::OnBackButtonClick() {
  if (gm) gm->PlayButtonClick();
  // Back goes to the main menu when there is no controller, no screen was noted, or the runtime
  // has no screen of that name.
  const bool known = gm && !gm->settingsOpenedFrom.empty() && runtime().hasScreen(gm->settingsOpenedFrom);
  runtime().loadScreen(known ? std::string_view(gm->settingsOpenedFrom) : names::kMainMenu);
}

void SettingsScreen::OnHistoryClick() { openHistory(runtime()); }

void SettingsScreen::requireFields(platform::RequiredFields& need) const {
  need("gm", gm);
  need("BackButton", BackButton);
  need("FirstControl", FirstControl);
}

}  // namespace shell
