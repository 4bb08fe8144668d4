#pragma once
// The prize list: any press goes to the machine screen, except one on the previous and
// next page controls. Its pages (the layout's children of `Pages`) turn by themselves,
// with those controls or with the arrow keys; Enter, Space or Esc go to the machine as a
// press does.

#include <cstddef>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/label.h"
#include "platform/scene_object.h"

namespace shell {

class PrizeListScene : public platform::Component {
 public:
  platform::Handle<platform::SceneObject> Pages;
  platform::Handle<platform::Label> PageNumber;  // "2 / 4"
  platform::Handle<platform::Button> PreviousPage;
  platform::Handle<platform::Button> NextPage;
  float pageSeconds = 8;

  std::size_t page() const { return page_; }
  void ShowPage(std::size_t page);
  void OnPreviousPage();
  void OnNextPage();

  std::string_view typeName() const override { return "PrizeListScene"; }
  void requireFields(platform::RequiredFields& need) const override;

 protected:
  void start() override;
  void tick(float dt) override;

 private:
  platform::Routine TurnPages();
  std::size_t pageCount() const;
  bool pressOnPageControl() const;

  std::size_t page_ = 0;
  platform::RoutineId turning_{};
};

}  // namespace shell
