/*
 * Describes the low credit dialog as a template and gives it to the component that uses it.
 * Nothing is drawn when the component is added: the board, title, message and three buttons are
 * made when the template's function runs on a root object.
 */
#include "layout/low_credit.h"

#include <tuple>

#include "layout/bonus_frame.h"
#include "layout/dialog.h"
#include "layout/kit.h"
#include "layout/menu_parts.h"
#include "names/names.h"

namespace layout {
namespace {

namespace lc = names::low_credit;

constexpr int kDialogCanvasOrder = kBonusCanvasOrder + 4;  // over the machine and a win banner

std::string nameOf(std::string_view path) { return std::string(names::leaf(path)); }

}  // namespace

machine::LowCredit& addLowCredit(platform::SceneObject& holder, const Assets& assets) {
  auto& low = holder.add<machine::LowCredit>();
  low.Dialog = lowCreditTemplate(assets);
  return low;
}

// The function keeps `assets` by reference, so they must outlive the template.
platform::Template lowCreditTemplate(const Assets& assets) {
  return {std::string(lc::kDialog), [&assets](platform::SceneObject& root) {
            platform::SceneObject& board =
                addDialog(root, assets, kDialogCanvasOrder, nameOf(names::parentPath(lc::kMessage)), {450, 250},
                          {470, 450}, {450, 250})
                    .board;
            addTitle(board, {0, 92}, {420, 36}, "CREDIT TOO LOW|CRÉDITO INSUFICIENTE|CRÉDITO INSUFICIENTE", 26);
            auto& message = addLabel(board, nameOf(lc::kMessage), {0, 36}, {420, 50}, "", 19);
            message.color = kCaptionColor;
            // Buttons 136 wide at steps of 145 leave gaps of 9, and the row spans 2 * 145 + 136 =
            // 426 units, within the dialog's 450.
            for (auto [path, x, caption] :
                 {std::tuple{lc::kLower, -145.0f, ""}, std::tuple{lc::kStore, 0.0f, "STORE|LOJA|TIENDA"},
                  std::tuple{lc::kClose, 145.0f, "CLOSE|FECHAR|CERRAR"}}) {
              platform::Button& button = addPlateButton(board, assets.sprites, nameOf(path), {x, -62}, caption);
              button.object().size = {136, 56};
              // Relies on addPlateButton having made a child of this name; the caption is resized
              // with its button, 5 units narrower on each side.
              button.object().find(names::kCaption)->size = {126, 32};
            }
          }};
}

}  // namespace layout
