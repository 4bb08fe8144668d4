// Every registered screen, and every template the machine screen holds, at each window
// shape: its controls lie inside the window and clear of the banner, no two overlap,
// every picture has its art, every control does something, and the fields our
// components need are bound: a component or field that is missing fails, never skips.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "bonus/bonus_screen.h"
#include "bonus/chance_screen.h"
#include "bonus/dice_script.h"
#include "bonus/frog_script.h"
#include "bonus/jaguar_script.h"
#include "bonus/roulette_script.h"
#include "bonus/sun_script.h"
#include "engine/bonus_autoplay.h"
#include "machine/g_manager.h"
#include "machine/manager.h"
#include "menu_game.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/sdl/frame_png.h"
#include "platform/sprite_display.h"
#include "shell/about_screen.h"
#include "shell/history_screen.h"
#include "shell/main_menu.h"
#include "shell/player_choices.h"
#include "shell/prize_list_scene.h"
#include "shell/settings_screen.h"
#include "shell/store_screen.h"

namespace menu_test {
namespace {

using platform::PixelRect;
using platform::ScreenSize;

constexpr std::array<ScreenSize, 7> kShapes{
    {{1024, 768}, {1280, 720}, {2520, 1080}, {1080, 1920}, {1080, 2340}, {1170, 2532}, {768, 1024}}};
constexpr float kSlack = 0.5f;  // window pixels of rounding

// The smallest side a thumb can hit, in window pixels: 44 points, at three pixels a point on an
// upright phone (the spin control a little more), at one on a tablet; 40 on a desktop window.
struct Reach {
  float spin, other;
};
Reach reachFor(ScreenSize s) {
  if (s.height > s.width && s.width >= 1080) return {132, 120};
  if (s.height > s.width) return {44, 44};
  return {40, 40};
}

std::string shapeName(ScreenSize s) { return fmt::format("{}x{}", s.width, s.height); }

PixelRect windowRect(const platform::Runtime& rt, const platform::SceneObject& object) {
  const platform::Affine world = object.worldTransform();
  const platform::Vec2 half = object.size * 0.5f;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const platform::Vec2 corner :
       {platform::Vec2{-half.x, -half.y}, platform::Vec2{half.x, -half.y}, platform::Vec2{-half.x, half.y}, half}) {
    const platform::Vec2 at = rt.worldToScreen(world.apply(corner));
    x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

float overlap(const PixelRect& a, const PixelRect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// A control is seen by its own image or by a picture of its own subtree (a dice that rolls on a child).
bool pictured(const platform::SceneObject& at) {
  const auto& parts = at.parts();
  if (parts.image && parts.image->enabled() && parts.image->sprite) return true;
  if (parts.sprite && parts.sprite->enabled() && parts.sprite->sprite) return true;
  for (std::size_t i = 0; i < at.childCount(); ++i)
    if (at.child(i)->activeSelf() && pictured(*at.child(i))) return true;
  return false;
}

void walk(const platform::SceneObject& at, const std::function<void(const platform::SceneObject&)>& visit) {
  if (!at.activeSelf()) return;
  visit(at);
  for (std::size_t i = 0; i < at.childCount(); ++i) walk(*at.child(i), visit);
}

// What a player could see wrong on `root` (every root when null).
std::vector<std::string> problems(game::HeadlessGame& game, const platform::SceneObject* root) {
  platform::Runtime& rt = game.runtime();
  const ScreenSize screen = rt.screenSize();
  float bottom = static_cast<float>(screen.height);
  if (const shell::GameManager* gm = game.controller();
      gm && gm->bannerView && gm->bannerView->isLoaded() && gm->bannerView->visible()) {
    bottom -=
        static_cast<float>(gm->bannerView->size().height) * static_cast<float>(screen.height) / platform::kCanvasHeight;
  }
  std::vector<std::string> found;
  std::vector<const platform::SceneObject*> controls;
  const auto visit = [&](const platform::SceneObject& object) {
    const auto& parts = object.parts();
    if (parts.image && parts.image->enabled() && !parts.image->sprite && parts.image->color.a > 0 && !parts.button)
      found.push_back(object.path() + " has no picture");
    if (!parts.button || !parts.button->enabled()) return;
    if (!pictured(object)) found.push_back(object.path() + " is a control with no picture");
    if (parts.button->clickHandlerCount() == 0) found.push_back(object.path() + " does nothing");
    const PixelRect r = windowRect(rt, object);
    const Reach reach = reachFor(screen);
    const float least = object.path() == names::gameplay::kSpin ? reach.spin : reach.other;
    if (std::min(r.w, r.h) + kSlack < least)
      found.push_back(
          fmt::format("{} is {:.0f} x {:.0f}, under the {:.0f} a thumb needs", object.path(), r.w, r.h, least));
    if (r.x < -kSlack || r.y < -kSlack || r.x + r.w > static_cast<float>(screen.width) + kSlack ||
        r.y + r.h > bottom + kSlack)
      found.push_back(fmt::format("{} at ({:.0f}, {:.0f}) {:.0f} x {:.0f} is outside the visible {} x {:.0f}",
                                  object.path(), r.x, r.y, r.w, r.h, screen.width, bottom));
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

// Notes what is unbound, by name.
struct Missing {
  std::vector<std::string> names;
  void need(bool bound, std::string_view what) {
    if (!bound) names.emplace_back(what);
  }
  // The component `T` at `path`; noted as missing when there is none.
  template <class T>
  T* component(const platform::Runtime& rt, std::string_view path, std::string_view what) {
    T* found = rt.findComponent<T>(path);
    need(found != nullptr, what);
    return found;
  }
};

template <class Handles>
bool allBound(const Handles& handles, std::size_t count) {
  return handles.size() == count && std::all_of(handles.begin(), handles.end(), [](const auto& h) { return bool(h); });
}

void needMachine(const platform::Runtime& rt, Missing& m) {
  if (auto* g = m.component<machine::gManager>(rt, names::kManager, "gManager")) {
    m.need(allBound(g->BackReels, 5), "gManager.BackReels");
    m.need(g->ImageParent && g->ImageParent->childCount() == 15, "gManager.ImageParent");
    m.need(g->LineParent && g->LineParent->childCount() == 25, "gManager.LineParent");
    m.need(g->LeafParent && g->LeafParent->childCount() == 25, "gManager.LeafParent");
    m.need(g->BetLinesText && g->BetText && g->BetAmountText && g->CreditPlate && g->paidText && g->prizePlate &&
               g->BetMultiplier,
           "gManager's console labels");
    m.need(g->jack1 && g->jack2 && g->jack3, "gManager's jackpot labels");
    m.need(g->senaPrize && g->senaBall && g->senaValues, "gManager's sena labels");
    m.need(g->SpinButton && g->BetChangeButton && g->LinechangeButton, "gManager's controls");
    for (const machine::Sprites* sprites : {&g->UpperSprites, &g->MidSprites, &g->DownSprites, &g->UpperSpritesLarge,
                                            &g->MidSpritesLarge, &g->DownSpritesLarge})
      m.need(sprites->size() >= 10, "gManager's icon sprites");
    m.need(!g->SenaBall_Images.empty() && !g->SenaScoreBoard_Images.empty(), "gManager's sena sprites");
    m.need(allBound(g->BlackCat, 7) && allBound(g->NumbersBlackCat, 7), "gManager's cat lamps");
    m.need(allBound(g->BadLuckBonus, 3) && g->badLuckWin, "gManager's bad-luck prizes");
  }
  if (auto* manager = m.component<machine::Manager>(rt, names::kManager, "Manager")) {
    m.need(bool(manager->BetObjects), "Manager.BetObjects");
    for (const platform::Template* t : {&manager->Bonus1, &manager->Bonus2, &manager->Bonus4, &manager->Bonus5,
                                        &manager->Bonus6, &manager->JackpotBonus, &manager->senaBonus})
      m.need(bool(*t), "Manager's bonus and award templates");
  }
}

// The fields of our own components that the layout of `screen` must bind.
std::vector<std::string> unbound(const platform::Runtime& rt, std::string_view screen) {
  Missing m;
  const std::string fit = fmt::format("{}/{}", names::kCanvas, names::kFit);
  if (screen == names::kMainMenu) {
    if (auto* c = m.component<shell::MainMenu>(rt, fit, "MainMenu")) {
      m.need(bool(c->CreditPlate), "MainMenu.CreditPlate");
      m.need(bool(c->MuteLabel), "MainMenu.MuteLabel");
      m.need(bool(c->PlayButton), "MainMenu.PlayButton");
    }
  } else if (screen == names::kAbout) {
    if (auto* c = m.component<shell::AboutScree>(rt, fit, "AboutScree"))
      m.need(bool(c->BackButton), "AboutScree.BackButton");
  } else if (screen == names::kStore) {
    if (auto* c = m.component<shell::StoreScreen>(rt, fit, "StoreScreen")) {
      m.need(bool(c->dailyRewardPlate), "StoreScreen.dailyRewardPlate");
      m.need(bool(c->CreditPlate), "StoreScreen.CreditPlate");
      m.need(bool(c->btnVideoReward), "StoreScreen.btnVideoReward");
      m.need(bool(c->BackButton), "StoreScreen.BackButton");
    }
  } else if (screen == names::kPrizeList) {
    if (auto* c = m.component<shell::PrizeListScene>(rt, fit, "PrizeListScene")) {
      m.need(c->Pages && c->Pages->childCount() > 0, "PrizeListScene.Pages");
      m.need(bool(c->PageNumber), "PrizeListScene.PageNumber");
    }
  } else if (screen == names::kSettings) {
    if (auto* c = m.component<shell::SettingsScreen>(rt, fit, "SettingsScreen")) {
      m.need(bool(c->BackButton), "SettingsScreen.BackButton");
      m.need(bool(c->FirstControl), "SettingsScreen.FirstControl");
    }
  } else if (screen == names::kGameplay) {
    needMachine(rt, m);
  } else if (screen == names::kHistory) {
    if (auto* c = m.component<shell::HistoryScreen>(rt, fit, "HistoryScreen")) {
      m.need(c->BackButton && c->PreviousButton && c->NextButton, "HistoryScreen's controls");
      m.need(c->Heading && c->Figures && c->Steps && c->PageNumber && c->Recall && c->Empty, "HistoryScreen's labels");
      m.need(c->Grid && c->Grid->childCount() >= 15 && c->WinLines, "HistoryScreen.Grid and WinLines");
      m.need(c->icons.size() >= 10 && c->lineDot, "HistoryScreen's icons and line dot");
    }
  }
  if (auto* gm = m.component<shell::GameManager>(rt, names::kController, "GameManager")) {
    m.need(gm->aud && gm->spinPlayer && gm->collectCoins && gm->BonusSounds, "GameManager channels");
    m.need(gm->buttonClick && gm->introGame && gm->bonus6BG && gm->spinPlayer->clip && gm->collectCoins->clip,
           "GameManager clips");
  }
  return m.names;
}

// The fields a bonus or award screen's component needs, on the screen made from a template.
std::vector<std::string> unboundScript(const platform::SceneObject& overlay) {
  Missing m;
  const auto* screen = overlay.get<bonus::BonusScreen>();
  m.need(screen != nullptr, "its screen component");
  if (!screen) return m.names;
  m.need(screen->BonusText && screen->PrizeText && screen->CreditPlate, "BonusText, PrizeText and CreditPlate");
  m.need(screen->mm && screen->gmm && screen->gm, "the machine and the controller, found at its start");
  const auto allSprites = [](const auto& sprites) {
    return std::all_of(sprites.begin(), sprites.end(), [](const platform::SpriteRef& s) { return bool(s); });
  };
  if (const auto* sun = overlay.get<bonus::Bonus1Script>()) {
    m.need(sun->Suns && sun->Suns->childCount() >= 12, "Bonus1Script.Suns");
    m.need(sun->Hint && sun->OverCue, "Bonus1Script.Hint and OverCue");
  } else if (const auto* frog = overlay.get<bonus::Bonus2Script>()) {
    m.need(frog->Panel && frog->Panel->childCount() >= 5, "Bonus2Script.Panel");
    m.need(frog->Hint && frog->OverCue, "Bonus2Script.Hint and OverCue");
    m.need(frog->BGImageFor3 && frog->Bonus3BGSprite, "Bonus2Script's second-stage background");
    m.need(allSprites(frog->bonus2Imgages) && allSprites(frog->bonus3Images), "Bonus2Script's value images");
  } else if (const auto* chance = overlay.get<bonus::ChanceScreen>()) {
    m.need(chance->Hint && chance->OverCue, "the chance round's Hint and OverCue");
    if (const auto* jaguar = overlay.get<bonus::Bonus4Script>()) {
      m.need(bool(jaguar->Jaguar) && allBound(jaguar->Spriteshows, 3), "Bonus4Script.Jaguar and Spriteshows");
      m.need(allSprites(jaguar->numbers), "Bonus4Script.numbers");
    } else if (const auto* roulette = overlay.get<bonus::Bonus5Script>()) {
      m.need(bool(roulette->Wheel) && allSprites(roulette->RouletteFaces), "Bonus5Script.Wheel and faces");
    } else if (const auto* dice = overlay.get<bonus::Bonus6Script>()) {
      m.need(bool(dice->Dice) && allSprites(dice->faces), "Bonus6Script.Dice and faces");
    } else {
      m.need(false, "a known chance round");
    }
  }
  return m.names;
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
      for (const std::string& p : unbound(g.game.runtime(), screen)) {
        ADD_FAILURE() << where << ": " << p << " is not bound";
      }
    }
  }
}

// The history's fullest pages: a round of many picks, and a jackpot won with a round.
TEST(Sweep, TheSpinHistoryWithItsFullestPagesAtEveryShape) {
  for (const ScreenSize shape : kShapes) {
    game::HeadlessGameOptions options;
    options.screen = shape;
    MenuGame g(options);
    ASSERT_TRUE(g.start());
    engine::Slot& slot = g.game.slot();
    slot.setDebugState(engine::SlotState::BONUS1, false);
    ASSERT_EQ(slot.play(), 0);
    engine::playOutBonus(slot);
    slot.betUp();
    for (int spin = 0; spin < 200 && slot.getJackpotWon() == 0; ++spin) {
      slot.setDebugState(engine::SlotState::BET, true);
      ASSERT_EQ(slot.play(), 0);
      engine::playOutBonus(slot);
    }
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
      for (const std::string& p : unbound(g.game.runtime(), names::kHistory)) ADD_FAILURE() << where << ": " << p;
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
    for (const platform::Template* t : {&manager->Bonus1, &manager->Bonus2, &manager->Bonus4, &manager->Bonus5,
                                        &manager->Bonus6, &manager->JackpotBonus, &manager->senaBonus}) {
      if (!*t) {
        ADD_FAILURE() << "a template of the machine screen is not bound";
        continue;
      }
      platform::SceneObject& overlay = g.game.runtime().instantiate(*t, {0, 0});
      g.game.backend().step(2);
      for (const std::string& p : problems(g.game, &overlay)) {
        ADD_FAILURE() << t->name << " at " << shapeName(shape) << ": " << p;
      }
      for (const std::string& p : unboundScript(overlay)) {
        ADD_FAILURE() << t->name << " at " << shapeName(shape) << ": " << p << " is not bound";
      }
      overlay.destroy();
      g.game.backend().step();
    }
  }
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
    for (const std::string& p : problems(g.game, dialog)) {
      // Its shade and board are plain colour, as the reality check's are.
      if (p == "QuitDialog/Shade has no picture" || p == "QuitDialog/Fit/Board has no picture") continue;
      ADD_FAILURE() << "QuitDialog at " << shapeName(shape) << ": " << p;
    }
  }
}

// Each text of the frame that the window would lay out past its box (grown by its outline and a pixel of rounding).
std::vector<std::string> overflowingTexts(platform::headless::FrameRenderer& renderer, const platform::DrawList& list) {
  std::vector<std::string> found;
  const std::vector<PixelRect> placed = renderer.placements(list);
  for (std::size_t i = 0; i < list.items.size() && i < placed.size(); ++i) {
    const auto* text = std::get_if<platform::TextItem>(&list.items[i]);
    const PixelRect& at = placed[i];
    if (!text || at.w <= 0) continue;
    const PixelRect& box = text->rect;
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
      for (const platform::Template* t : {&manager->Bonus1, &manager->Bonus2, &manager->Bonus4, &manager->Bonus5,
                                          &manager->Bonus6, &manager->JackpotBonus, &manager->senaBonus}) {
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
    const PixelRect on = windowRect(rt, *board);
    for (std::size_t page = 0; page < scene->Pages->childCount(); ++page) {
      scene->ShowPage(page);
      g.game.backend().step();
      int bodies = 0;
      walk(*scene->Pages->child(page), [&](const platform::SceneObject& at) {
        const auto* label = at.get<platform::Label>();
        if (!label || (at.name() != "Rule" && at.name() != "Note" && at.name() != "Rules")) return;
        ++bodies;
        const PixelRect r = windowRect(rt, at);
        const float px = label->fontSize * r.h / at.size.y;
        const std::string where = fmt::format("{} at {}", at.path(), shapeName(shape));
        EXPECT_GE(px, 0.022f * static_cast<float>(shape.height)) << where;
        EXPECT_TRUE(r.x >= on.x && r.x + r.w <= on.x + on.w && r.y >= on.y && r.y + r.h <= on.y + on.h) << where;
      });
      EXPECT_GT(bodies, 0) << "page " << page;
    }
  }
}

}  // namespace
}  // namespace menu_test
