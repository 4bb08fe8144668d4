#pragma once
// The spin history: the saved game's last spins, a page each, newest first, marked as a
// record on every page. Back (or Esc) returns to the screen it came from.

#include <cstddef>
#include <vector>

#include "engine/spin_record.h"
#include "platform/button.h"
#include "platform/component.h"
#include "platform/label.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"

namespace shell {

class GameManager;

// The spin history, from whichever screen has a way to it.
void openHistory(platform::Runtime& runtime);

class HistoryScreen : public platform::Component {
 public:
  GameManager* gm = nullptr;
  platform::Handle<platform::Button> BackButton;  // Esc presses it
  platform::Handle<platform::Button> PreviousButton;
  platform::Handle<platform::Button> NextButton;
  platform::Handle<platform::Label> Heading;
  platform::Handle<platform::Label> Figures;
  platform::Handle<platform::Label> Steps;
  platform::Handle<platform::Label> PageNumber;  // "2 / 50"
  platform::Handle<platform::Label> Recall;
  platform::Handle<platform::Label> Empty;           // shown while nothing has been spun
  platform::Handle<platform::SceneObject> Grid;      // children "0".."14", each with its "Win" frame and its "Icon"
  platform::Handle<platform::SceneObject> WinLines;  // the winning lines, drawn afresh for each page
  std::vector<platform::SpriteRef> icons;            // by icon id
  platform::SpriteRef lineDot;                       // the winning lines are drawn in these

  // The grid's cell pitch, in its own units.
  static constexpr float kCell = 60;

  std::size_t page() const { return page_; }
  std::size_t pageCount() const { return records_.size(); }
  void ShowPage(std::size_t page);
  void OnPreviousClick();
  void OnNextClick();
  void OnBackButtonClick();

  std::string_view typeName() const override { return "HistoryScreen"; }
  void requireFields(platform::RequiredFields& need) const override;
  bool needsTick() const override { return false; }

 protected:
  void start() override;

 private:
  void drawGrid(const engine::SpinRecord& spin);
  void drawLine(int line);

  std::vector<engine::SpinRecord> records_;
  std::size_t page_ = 0;
  std::string returnTo_;
};

}  // namespace shell
