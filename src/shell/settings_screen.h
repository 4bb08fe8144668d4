#pragma once
// The settings screen: rows of the player's choices, each saved the moment it changes and
// applied at once (a new language relabels this screen as well), a way to the history
// where the game has one, and a way back to the screen it was opened from.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/label.h"
#include "shell/player_choices.h"

namespace platform {
class Runtime;
}

namespace shell {

class GameManager;
class SettingsScreen;

// One row: a value 0 .. faces.size() - 1, which its control steps.
struct SettingRow {
  std::string name;                // the row's object
  std::string title;               // "English|Português|Español"
  std::vector<std::string> faces;  // what its control shows for each value
  bool stepped = false;            // a step down and a step up either side of the face; else one control that cycles
  std::function<std::size_t(SettingsScreen&)> read;
  // Saves and applies the value; false when it could not be saved (it applies for this run all the same).
  std::function<bool(SettingsScreen&, std::size_t)> write;
};

// The screen's two columns: the language and the sound, then the choices of play and view.
std::vector<SettingRow> languageAndSoundRows();
std::vector<SettingRow> playRows();

// The gear controls: remembers where back leads, then loads the settings screen.
void openSettings(platform::Runtime& runtime);

class SettingsScreen : public platform::Component {
 public:
  GameManager* gm = nullptr;
  platform::Handle<platform::Button> BackButton;    // Esc presses it
  platform::Handle<platform::Button> FirstControl;  // has the keyboard focus when the screen starts

  // Binds `row` to its labels; the index is what OnRowStep takes.
  std::size_t addRow(SettingRow row, platform::Label& title, platform::Label& face);
  // A fixed text in its variants, shown again in a newly chosen language.
  void addText(platform::Label& label, std::string variants);

  // +1 the next value, -1 the one before: a cycling row wraps round, a stepped one stops at its ends.
  void OnRowStep(std::size_t row, int step);
  void OnBackButtonClick();
  void OnHistoryClick();

  ChoiceStore& choices();  // the controller's
  // Every text of the screen again, in the language chosen now.
  void relabel();

  std::string_view typeName() const override { return "SettingsScreen"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  struct BoundRow {
    SettingRow row;
    platform::Handle<platform::Label> face;
  };
  void showFace(const BoundRow& bound);

  std::vector<BoundRow> rows_;
  std::vector<std::pair<platform::Handle<platform::Label>, std::string>> texts_;
};

}  // namespace shell
