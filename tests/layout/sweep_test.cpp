// Every registered screen, and every template the machine screen holds, at each window
// shape: its controls lie inside the window and clear of the banner, no two overlap,
// every picture has its art, every control does something, and every field a component
// lists as required (Component::requireFields) is bound: a component or field that is
// missing fails, never skips.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/bonus_autoplay.h"
#include "forcing_random.h"
#include "machine/autoplay.h"
#include "machine/g_manager.h"
#include "machine/low_credit.h"
#include "machine/manager.h"
#include "machine/reality_check.h"
#include "machine/win_show.h"
#include "menu_game.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/required_fields.h"
#include "platform/sdl/frame_png.h"
#include "platform/sprite_display.h"
#include "shell/history_screen.h"
#include "shell/player_choices.h"
#include "shell/prize_list_scene.h"
#include "slot_rig.h"

namespace menu_test {
namespace {

using platform::PixelRect;
using platform::ScreenSize;

// Headless games are started at one window shape after another, a screen or template is brought
// up, and what is wrong with it is gathered as a list of strings. problems() walks the tree of
// scene objects and measures its controls in window pixels. unbound() and unboundScript() look up
// components and note empty fields in a Missing, and overflowingTexts() compares a frame's draw
// list with where the renderer places its items. The tests turn those strings into non-fatal
// failures, so one run can report many. Frames must be stepped between loading or instantiating
// and checking, because layout, start-up and the banner need them.
constexpr std::array<ScreenSize, 7> kShapes{
    {{1024, 768}, {1280, 720}, {2520, 1080}, {1080, 1920}, {1080, 2340}, {1170, 2532}, {768, 1024}}};
constexpr float kSlack = 0.5f;  // window pixels of rounding

// The smallest side a thumb can hit, in window pixels: 44 points, at three pixels a point on an
// upright phone (the spin control a little more), at one on a tablet; 40 on a desktop window.
struct Reach {
  // Both are compared with the shorter side of a control: `spin` for the object at
  // names::gameplay::kSpin, `other` for the rest.
  float spin, other;
};
// The order of the tests matters, since an upright phone also meets the second condition and would
// get 44 there. 1080 x 1920 stops at the first line with 132 and 120 (44 and 40 points at three
// pixels each), 768 x 1024 is too narrow for it and gets 44, and 1280 x 720 falls through to 40.
Reach reachFor(ScreenSize s) {
  if (s.height > s.width && s.width >= 1080) return {132, 120};
  if (s.height > s.width) return {44, 44};
  return {40, 40};
}

std::string shapeName(ScreenSize s) { return fmt::format("{}x{}", s.width, s.height); }

// Gives the upright box around an object in window pixels. The object's size is centred on its own
// origin, so its corners lie half a size away on each side. They go through the world transform
// and then the camera, and all four are needed because a turned or mirrored object can have any of
// them at an extreme. For a turned object the box is larger than the object itself.
PixelRect windowRect(const platform::Runtime& rt, const platform::SceneObject& object) {
  const platform::Affine world = object.worldTransform();
  const platform::Vec2 half = object.size * 0.5f;
  // The limits start inside out, so the first corner replaces all four of them.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const platform::Vec2 corner :
       {platform::Vec2{-half.x, -half.y}, platform::Vec2{half.x, -half.y}, platform::Vec2{-half.x, half.y}, half}) {
    const platform::Vec2 at = rt.worldToScreen(world.apply(corner));
    x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Returns the shared area in square pixels, or 0 when the boxes are apart or only touch. Boxes at
// (0, 0) and (90, 40), both 100 x 50, share 10 x 10 = 100. Both sides must be positive before
// multiplying, since two negative gaps would give a positive area.
float overlap(const PixelRect& a, const PixelRect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// A control is seen by its own image or by a picture of its own subtree (a dice that rolls on a child).
bool pictured(const platform::SceneObject& at) {
  // The object's own active flag is not looked at, because problems() comes here from walk(),
  // which has already passed over inactive objects. Children are tested for it before the search
  // goes down into them.
  const auto& parts = at.parts();
  if (parts.image && parts.image->enabled() && parts.image->sprite) return true;
  if (parts.sprite && parts.sprite->enabled() && parts.sprite->sprite) return true;
  for (std::size_t i = 0; i < at.childCount(); ++i)
    if (at.child(i)->activeSelf() && pictured(*at.child(i))) return true;
  return false;
}

// Visits parents before their children, in child order. An inactive object hides its whole
// subtree, so nothing below it is visited even if it is active itself.
void walk(const platform::SceneObject& at, const std::function<void(const platform::SceneObject&)>& visit) {
  if (!at.activeSelf()) return;
  visit(at);
  for (std::size_t i = 0; i < at.childCount(); ++i) walk(*at.child(i), visit);
}

// What a player could see wrong on `root` (every root when null).
std::vector<std::string> problems(game::HeadlessGame& game, const platform::SceneObject* root) {
  platform::Runtime& rt = game.runtime();
  const ScreenSize screen = rt.screenSize();
  // The lowest y a control may reach. Window y grows downwards, so a banner at the foot of the
  // window lowers this number.
  float bottom = static_cast<float>(screen.height);
  // A banner that is still loading or is hidden takes no room, which is why callers let time pass
  // before they ask.
  if (const shell::GameManager* gm = game.controller();
      gm && gm->bannerView && gm->bannerView->isLoaded() && gm->bannerView->visible()) {
    // The banner's height is in canvas units and is scaled to the window: a banner a tenth of
    // kCanvasHeight high takes 192 pixels of a window 1920 high, leaving bottom at 1728.
    bottom -=
        static_cast<float>(gm->bannerView->size().height) * static_cast<float>(screen.height) / platform::kCanvasHeight;
  }
  std::vector<std::string> found;
  // Controls met so far in this walk. Each new one is compared with these before it joins them, so
  // a pair is reported once and a control is never compared with itself.
  std::vector<const platform::SceneObject*> controls;
  const auto visit = [&](const platform::SceneObject& object) {
    // An image that is switched on and not fully transparent needs a sprite. Images on buttons are
    // left to the pictured() test below, which also accepts a picture on a child.
    const auto& parts = object.parts();
    if (parts.image && parts.image->enabled() && !parts.image->sprite && parts.image->color.a > 0 && !parts.button)
      found.push_back(object.path() + " has no picture");
    // Everything after this concerns enabled buttons only.
    if (!parts.button || !parts.button->enabled()) return;
    if (!pictured(object)) found.push_back(object.path() + " is a control with no picture");
    if (parts.button->clickHandlerCount() == 0) found.push_back(object.path() + " does nothing");
    const PixelRect r = windowRect(rt, object);
    const Reach reach = reachFor(screen);
    const float least = object.path() == names::gameplay::kSpin ? reach.spin : reach.other;
    // The shorter side decides, so a wide but thin button is reported. With a least side of 120,
    // 119.6 passes (120.1 with the slack) and 119.4 does not.
    if (std::min(r.w, r.h) + kSlack < least)
      found.push_back(
          fmt::format("{} is {:.0f} x {:.0f}, under the {:.0f} a thumb needs", object.path(), r.w, r.h, least));
    // The sides and the top are held to the window itself, the lower edge to what the banner
    // leaves free.
    if (r.x < -kSlack || r.y < -kSlack || r.x + r.w > static_cast<float>(screen.width) + kSlack ||
        r.y + r.h > bottom + kSlack)
      found.push_back(fmt::format("{} at ({:.0f}, {:.0f}) {:.0f} x {:.0f} is outside the visible {} x {:.0f}",
                                  object.path(), r.x, r.y, r.w, r.h, screen.width, bottom));
    // More than one square pixel must be shared, so neighbours that meet along a rounded edge
    // pass. A button nested in another button's area counts as an overlap too.
    for (const platform::SceneObject* other : controls)
      if (overlap(r, windowRect(rt, *other)) > 1) found.push_back(object.path() + " overlaps " + other->path());
    controls.push_back(&object);
  };
  if (root) {
    walk(*root, visit);
  } else {
    for (std::size_t i = 0; i < rt.rootCount(); ++i) walk(*rt.root(i), visit);
  }
  return found;
}

// Every object below `at`, shown or hidden.
void walkAll(const platform::SceneObject& at, const std::function<void(const platform::SceneObject&)>& visit) {
  visit(at);
  for (std::size_t i = 0; i < at.childCount(); ++i) walkAll(*at.child(i), visit);
}

// What the started components on `root` (every root when null) list as required and find unbound,
// and the components a screen is made for when it has none of them.
std::vector<std::string> unbound(const platform::Runtime& rt, const platform::SceneObject* root,
                                 std::vector<std::string_view> expected) {
  std::vector<std::string> found;
  const auto visit = [&](const platform::SceneObject& object) {
    for (const auto& component : object.components()) {
      if (!component->started()) continue;
      std::erase(expected, component->typeName());
      platform::RequiredFields need;
      component->requireFields(need);
      for (const std::string& field : need.missing())
        found.push_back(fmt::format("{}.{} on {}", component->typeName(), field, object.path()));
    }
  };
  if (root) {
    walkAll(*root, visit);
  } else {
    for (std::size_t i = 0; i < rt.rootCount(); ++i) walkAll(*rt.root(i), visit);
  }
  for (const std::string_view missing : expected) found.push_back(fmt::format("a started {}", missing));
  return found;
}

// The components each screen is built for, besides the controller every screen has.
std::vector<std::string_view> componentsOf(std::string_view screen) {
  static const std::map<std::string_view, std::vector<std::string_view>> kScreens{
      {names::kMainMenu, {"MainMenu"}},
      {names::kAbout, {"AboutScree"}},
      {names::kStore, {"StoreScreen"}},
      {names::kPrizeList, {"PrizeListScene"}},
      {names::kSettings, {"SettingsScreen"}},
      {names::kHistory, {"HistoryScreen"}},
      {names::kGameplay,
       {"gManager", "Manager", "Autoplay", "WinShow", "CountUpCoins", "SessionPlate", "SpeedToggle", "RealityCheck",
        "WinLinesShow", "SuspenseShow"}}};
  std::vector<std::string_view> expected{"GameManager"};
  if (const auto it = kScreens.find(screen); it != kScreens.end())
    expected.insert(expected.end(), it->second.begin(), it->second.end());
  return expected;
}

// The machine screen's bonus and award templates, each with the component it is built for.
std::vector<std::pair<const platform::Template*, std::string_view>> templatesOf(const machine::Manager& manager) {
  return {{&manager.Bonus1, "Bonus1Script"}, {&manager.Bonus2, "Bonus2Script"},
          {&manager.Bonus4, "Bonus4Script"}, {&manager.Bonus5, "Bonus5Script"},
          {&manager.Bonus6, "Bonus6Script"}, {&manager.JackpotBonus, "JackpotScript"},
          {&manager.senaBonus, "SenaScript"}};
}

TEST(Sweep, EveryScreenAtEveryShape) {
  for (const ScreenSize shape : kShapes) {
    game::HeadlessGameOptions options;
    options.screen = shape;
    MenuGame probe(options);
    for (const std::string& screen : probe.game.runtime().screenNames()) {
      MenuGame g(options);
      if (screen == names::kStartup) {
        g.game.runtime().loadScreen(screen);  // its one frame before the menu
        g.game.backend().step();
      } else {
        ASSERT_TRUE(g.start());
        if (screen != g.screen()) g.game.runtime().loadScreen(screen);
        g.game.backend().advance(1.2);  // the banner has loaded where it shows
      }
      ASSERT_EQ(g.screen(), screen);
      const std::string where = screen + " at " + shapeName(shape);
      for (const std::string& p : problems(g.game, nullptr)) {
        ADD_FAILURE() << where << ": " << p;
      }
      for (const std::string& p : unbound(g.game.runtime(), nullptr, componentsOf(screen))) {
        ADD_FAILURE() << where << ": " << p << " is not bound";
      }
    }
  }
}

// The history's fullest pages: a round of many picks, and a jackpot won with a round.
TEST(Sweep, TheSpinHistoryWithItsFullestPagesAtEveryShape) {
  for (const ScreenSize shape : kShapes) {
    test_support::ForcingRandom random(1);
    game::HeadlessGameOptions options;
    options.screen = shape;
    options.random = &random;
    MenuGame g(options);
    ASSERT_TRUE(g.start());
    engine::Slot& slot = g.game.slot();
    slot.setDebugState(engine::SlotState::BONUS1, false);
    ASSERT_EQ(slot.play(), 0);
    // Eleven good suns in a row: the longest round there is.
    random.force({0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3});
    engine::playOutBonus(slot);
    slot.betUp();
    // Five jackpot icons of level 2 on the middle line.
    engine::testing::pushAcceptedGrid(random.forced(), {"00200", "88888", "00200"},
                                      static_cast<std::uint16_t>(slot.getLines()),
                                      static_cast<std::uint16_t>(slot.getBet()));
    ASSERT_EQ(slot.play(), 0);
    ASSERT_EQ(random.forcedLeft(), 0u);
    ASSERT_NE(slot.getJackpotWon(), 0u);
    engine::playOutBonus(slot);
    g.game.runtime().loadScreen(names::kHistory);
    ASSERT_TRUE(g.game.runUntilScreen(names::kHistory));
    auto* screen =
        g.game.runtime().findComponent<shell::HistoryScreen>(fmt::format("{}/{}", names::kCanvas, names::kFit));
    ASSERT_NE(screen, nullptr);
    for (const std::size_t page : {std::size_t{0}, screen->pageCount() - 1}) {
      screen->ShowPage(page);
      g.game.backend().advance(1.2);
      const std::string where = fmt::format("History page {} at {}", page + 1, shapeName(shape));
      for (const std::string& p : problems(g.game, nullptr)) ADD_FAILURE() << where << ": " << p;
      for (const std::string& p : unbound(g.game.runtime(), nullptr, componentsOf(names::kHistory)))
        ADD_FAILURE() << where << ": " << p << " is not bound";
    }
  }
}

TEST(Sweep, EveryTemplateOfTheMachineScreenAtEveryShape) {
  for (const ScreenSize shape : kShapes) {
    game::HeadlessGameOptions options;
    options.screen = shape;
    MenuGame g(options);
    ASSERT_TRUE(g.start());
    g.game.runtime().loadScreen(names::kGameplay);
    ASSERT_TRUE(g.game.runUntilScreen(names::kGameplay));
    g.game.backend().step();
    auto* manager = g.game.runtime().findComponent<machine::Manager>(names::kManager);
    ASSERT_NE(manager, nullptr) << "the machine screen has no Manager";
    for (const auto& [t, script] : templatesOf(*manager)) {
      if (!*t) {
        ADD_FAILURE() << "a template of the machine screen is not bound";
        continue;
      }
      platform::SceneObject& overlay = g.game.runtime().instantiate(*t, {0, 0});
      g.game.backend().step(2);
      for (const std::string& p : problems(g.game, &overlay)) {
        ADD_FAILURE() << t->name << " at " << shapeName(shape) << ": " << p;
      }
      for (const std::string& p : unbound(g.game.runtime(), &overlay, {script})) {
        ADD_FAILURE() << t->name << " at " << shapeName(shape) << ": " << p << " is not bound";
      }
      overlay.destroy();
      g.game.backend().step();
    }
  }
}

// A text as the window lays it out, with the label it came from and the picture it sits on.
struct LaidText {
  std::string text;
  PixelRect at;                                  // its glyphs
  const platform::SceneObject* label = nullptr;  // null when no label of the tree drew it
  const platform::SceneObject* plate = nullptr;  // the nearest picture under it, up the tree
};

bool near(const PixelRect& a, const PixelRect& b) {
  return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1 && std::fabs(a.w - b.w) < 1 && std::fabs(a.h - b.h) < 1;
}

// The nearest object up from `label` (itself excluded) that shows a picture: the plate, button or board it sits on.
const platform::SceneObject* plateUnder(const platform::SceneObject& label) {
  for (const platform::SceneObject* at = label.parent(); at; at = at->parent()) {
    const auto* image = at->get<platform::Image>();
    if (image && image->enabled() && image->sprite && image->color.a > 0 && at->activeInHierarchy()) return at;
  }
  return nullptr;
}

std::vector<LaidText> laidOutTexts(platform::headless::FrameRenderer& renderer, game::HeadlessGame& game) {
  platform::Runtime& rt = game.runtime();
  const platform::DrawList& list = game.backend().drawList();
  const std::vector<PixelRect> placed = renderer.placements(list);
  std::vector<std::pair<const platform::SceneObject*, PixelRect>> labels;
  for (std::size_t i = 0; i < rt.rootCount(); ++i)
    walk(*rt.root(i), [&](const platform::SceneObject& at) {
      if (const auto* label = at.get<platform::Label>(); label && label->enabled() && !label->text.empty())
        labels.emplace_back(&at, windowRect(rt, at));
    });
  std::vector<LaidText> found;
  for (std::size_t i = 0; i < list.items.size() && i < placed.size(); ++i) {
    const auto* text = std::get_if<platform::TextItem>(&list.items[i]);
    if (!text || placed[i].w <= 0) continue;
    LaidText laid{text->text, placed[i]};
    for (const auto& [object, box] : labels)
      if (near(box, text->rect) && object->get<platform::Label>()->text == text->text) {
        laid.label = object;
        laid.plate = plateUnder(*object);
        break;
      }
    found.push_back(std::move(laid));
  }
  return found;
}

// Each text that leaves the plate, button or board it sits on, and each two texts that run into each other.
std::vector<std::string> textsOffTheirPlates(const std::vector<LaidText>& texts, const platform::Runtime& rt) {
  constexpr float kTouch = 1.5f;  // window pixels a glyph's outline may graze an edge or another text
  std::vector<std::string> found;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const LaidText& t = texts[i];
    if (t.plate) {
      const PixelRect on = windowRect(rt, *t.plate);
      if (t.at.x < on.x - kTouch || t.at.y < on.y - kTouch || t.at.x + t.at.w > on.x + on.w + kTouch ||
          t.at.y + t.at.h > on.y + on.h + kTouch)
        found.push_back(
            fmt::format("\"{}\" at ({:.0f}, {:.0f}) {:.0f} x {:.0f} leaves {} ({:.0f}, {:.0f}) {:.0f} x {:.0f}", t.text,
                        t.at.x, t.at.y, t.at.w, t.at.h, t.plate->path(), on.x, on.y, on.w, on.h));
    }
    for (std::size_t j = 0; j < i; ++j) {
      const PixelRect& a = t.at;
      const PixelRect& b = texts[j].at;
      const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
      const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
      if (w > kTouch && h > kTouch) found.push_back(fmt::format("\"{}\" runs into \"{}\"", t.text, texts[j].text));
    }
  }
  return found;
}

// The machine's dialogs over it, each as the player meets it, at every shape: the autoplay panel, the
// reality check, the "credit too low" dialog, a win's banner and the interstitial advert; each of
// their texts inside the plate or board it sits on and clear of the others.
TEST(Sweep, EveryDialogOfTheMachineScreenAtEveryShape) {
  platform::CaptureLog log;
  platform::headless::FrameRenderer renderer(log);
  // Each opened by its own component, as play opens it: named, with what opens it.
  const auto dialogs = [](platform::Runtime& rt) {
    std::vector<std::pair<std::string, std::function<void()>>> found;
    if (auto* autoplay = rt.findComponent<machine::Autoplay>(names::kManager))
      found.emplace_back(autoplay->panel.name, [autoplay] { autoplay->OnAutoplayClick(); });
    if (auto* check = rt.findComponent<machine::RealityCheck>(names::kManager))
      found.emplace_back(check->Dialog.name, [check] { check->raise(); });
    if (auto* low = rt.findComponent<machine::LowCredit>(names::kManager))
      found.emplace_back(low->Dialog.name, [low] { low->offer(); });
    if (auto* show = rt.findComponent<machine::WinShow>(names::kManager))
      found.emplace_back(show->banner.name, [show, &rt] { rt.instantiate(show->banner, {0, 0}); });
    return found;
  };
  for (const ScreenSize shape : kShapes) {
    game::HeadlessGameOptions options;
    options.screen = shape;
    MenuGame g(options);
    ASSERT_TRUE(g.start());
    platform::Runtime& rt = g.game.runtime();
    rt.loadScreen(names::kGameplay);
    ASSERT_TRUE(g.game.runUntilScreen(names::kGameplay));
    g.game.backend().step();
    const auto opened = dialogs(rt);
    ASSERT_EQ(opened.size(), 4u) << "a dialog of the machine screen is not bound";
    for (const auto& [name, open] : opened) {
      open();
      g.game.backend().step(2);
      platform::SceneObject* overlay = rt.find(name);
      ASSERT_NE(overlay, nullptr) << name << " did not open at " << shapeName(shape);
      for (const std::string& p : problems(g.game, overlay))
        ADD_FAILURE() << name << " at " << shapeName(shape) << ": " << p;
      std::vector<LaidText> own;
      for (const LaidText& t : laidOutTexts(renderer, g.game))
        if (t.label && t.label->path().rfind(name + "/", 0) == 0) own.push_back(t);
      EXPECT_FALSE(own.empty()) << name << " at " << shapeName(shape) << " shows no text of its own";
      for (const std::string& p : textsOffTheirPlates(own, rt))
        ADD_FAILURE() << name << " at " << shapeName(shape) << ": " << p;
      overlay->destroy();
      g.game.backend().step();
    }
    // The advert's close control, drawn by the advert itself.
    g.game.controller()->RequestInterstitial();
    rt.ads().completeLoads();
    g.game.backend().step();
    g.game.controller()->ShowInterstial();
    g.game.backend().step();
    ASSERT_TRUE(rt.ads().overlayShowing());
    const platform::AdService::CanvasRect close = rt.ads().closeControl();
    const platform::Vec2 corner =
        rt.canvasToScreen(close.centre + close.size * 0.5f) - rt.canvasToScreen(close.centre - close.size * 0.5f);
    EXPECT_GE(std::min(std::fabs(corner.x), std::fabs(corner.y)) + kSlack, reachFor(shape).other)
        << "the advert's close control at " << shapeName(shape);
  }
}

// Each text of the frame that the window would lay out past its box (grown by its outline and a pixel of rounding).
std::vector<std::string> overflowingTexts(platform::headless::FrameRenderer& renderer, const platform::DrawList& list) {
  std::vector<std::string> found;
  // Placements run parallel to the draw list: placed[i] belongs to items[i]. The loop stops at the
  // shorter of the two.
  const std::vector<PixelRect> placed = renderer.placements(list);
  for (std::size_t i = 0; i < list.items.size() && i < placed.size(); ++i) {
    const auto* text = std::get_if<platform::TextItem>(&list.items[i]);
    const PixelRect& at = placed[i];
    // Skips items that are not text, and text whose placement has no width.
    if (!text || at.w <= 0) continue;
    const PixelRect& box = text->rect;
    // Allowed on each side separately. With an outline of 2 the slack is 3.5, so text in a box
    // from x = 100 to 300 may reach from 96.5 to 303.5.
    const float slack = text->outline + 1.5f;
    if (at.x < box.x - slack || at.y < box.y - slack || at.x + at.w > box.x + box.w + slack ||
        at.y + at.h > box.y + box.h + slack)
      found.push_back(
          fmt::format("\"{}\" lays out at ({:.0f}, {:.0f}) {:.0f} x {:.0f}, past its box ({:.0f}, {:.0f}) "
                      "{:.0f} x {:.0f}",
                      text->text, at.x, at.y, at.w, at.h, box.x, box.y, box.w, box.h));
  }
  return found;
}

TEST(Sweep, TheMainMenusQuitDialogAtEveryShape) {
  for (const ScreenSize shape : kShapes) {
    game::HeadlessGameOptions options;
    options.screen = shape;
    MenuGame g(options);
    ASSERT_TRUE(g.start());
    ASSERT_TRUE(g.press(names::kQuitButton)) << shapeName(shape);
    g.game.backend().step(2);
    platform::SceneObject* dialog = g.game.runtime().find(names::quit::kDialog);
    ASSERT_NE(dialog, nullptr) << shapeName(shape);
    for (const std::string& p : problems(g.game, dialog))
      ADD_FAILURE() << "QuitDialog at " << shapeName(shape) << ": " << p;
  }
}

// With larger text on, every text of every screen and of every template of the machine screen,
// as the window lays it out, stays inside its box at every shape.
TEST(Sweep, WithLargerTextEveryTextStaysInsideItsBoxAtEveryShape) {
  platform::CaptureLog log;
  platform::headless::FrameRenderer renderer(log);
  for (const ScreenSize shape : kShapes) {
    game::HeadlessGameOptions options;
    options.screen = shape;
    options.savedGame.emplace();
    options.savedGame->setInt(shell::kLargerTextChoice.key, 1);
    MenuGame probe(options);
    for (const std::string& screen : probe.game.runtime().screenNames()) {
      if (screen == names::kStartup) continue;  // one frame, before the saved game is read
      MenuGame g(options);
      ASSERT_TRUE(g.start());
      if (screen != g.screen()) g.game.runtime().loadScreen(screen);
      g.game.backend().advance(1.2);
      ASSERT_EQ(g.screen(), screen);
      ASSERT_FLOAT_EQ(g.game.runtime().textScale(), 1.25f);
      for (const std::string& p : overflowingTexts(renderer, g.game.backend().drawList()))
        ADD_FAILURE() << screen << " at " << shapeName(shape) << ": " << p;
      if (screen != names::kGameplay) continue;
      auto* manager = g.game.runtime().findComponent<machine::Manager>(names::kManager);
      ASSERT_NE(manager, nullptr);
      for (const auto& [t, script] : templatesOf(*manager)) {
        platform::SceneObject& overlay = g.game.runtime().instantiate(*t, {0, 0});
        g.game.backend().step(2);
        for (const std::string& p : overflowingTexts(renderer, g.game.backend().drawList()))
          ADD_FAILURE() << t->name << " at " << shapeName(shape) << ": " << p;
        overlay.destroy();
        g.game.backend().step();
      }
    }
  }
}

// Upright, every page of the prize list reads without zoom: its body text at least 2.2 % of
// the window's height, on the page's board.
TEST(Sweep, ThePrizeListsBodyTextReadsOnAPhoneHeldUpright) {
  for (const ScreenSize shape : {ScreenSize{1080, 1920}, ScreenSize{1080, 2340}}) {
    game::HeadlessGameOptions options;
    options.screen = shape;
    MenuGame g(options);
    ASSERT_TRUE(g.start());
    platform::Runtime& rt = g.game.runtime();
    rt.loadScreen(names::kPrizeList);
    ASSERT_TRUE(g.game.runUntilScreen(names::kPrizeList));
    const std::string fit = fmt::format("{}/{}", names::kCanvas, names::kFit);
    auto* scene = rt.findComponent<shell::PrizeListScene>(fit);
    ASSERT_NE(scene, nullptr);
    const platform::SceneObject* board = rt.find(fit + "/Board");
    ASSERT_TRUE(board && board->activeInHierarchy());
    // Measured once, before the pages are turned, and used for all of them.
    const PixelRect on = windowRect(rt, *board);
    for (std::size_t page = 0; page < scene->Pages->childCount(); ++page) {
      // The page has to be shown first, because walk() skips inactive objects and would find no
      // text on a hidden page.
      scene->ShowPage(page);
      g.game.backend().step();
      int bodies = 0;
      walk(*scene->Pages->child(page), [&](const platform::SceneObject& at) {
        const auto* label = at.get<platform::Label>();
        // Body text is recognised by these three object names. Other labels on the page are not
        // held to the size or to the board.
        if (!label || (at.name() != "Rule" && at.name() != "Note" && at.name() != "Rules")) return;
        ++bodies;
        const PixelRect r = windowRect(rt, at);
        // The label's height in window pixels over its height in its own units gives the scale for
        // the font. A font size of 30 in a label 100 units high that measures 150 pixels comes to
        // 45 pixels: enough for 1920 (42.24 needed), too small for 2340 (51.48 needed).
        const float px = label->fontSize * r.h / at.size.y;
        const std::string where = fmt::format("{} at {}", at.path(), shapeName(shape));
        EXPECT_GE(px, 0.022f * static_cast<float>(shape.height)) << where;
        // No slack is given here: the label's whole box, not just its glyphs, must lie on the
        // board.
        EXPECT_TRUE(r.x >= on.x && r.x + r.w <= on.x + on.w && r.y >= on.y && r.y + r.h <= on.y + on.h) << where;
      });
      // Without this, a page whose labels were renamed or hidden would pass with nothing measured.
      EXPECT_GT(bodies, 0) << "page " << page;
    }
  }
}

}  // namespace
}  // namespace menu_test
