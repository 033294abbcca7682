/*
 * Builds the save notice with its UISaveNotice component on a full-size root that stays active,
 * while the visible plate below it starts switched off; the component reaches both through mPanel
 * and mText.
 */
#include "scene/SaveNoticeView.h"

#include "scene/Theme.h"
#include "scene/Widgets.h"

namespace game {

namespace {
constexpr eng::Vec2 kPlateSize{1000, 150};
constexpr float kPlateTopMargin = 40;
constexpr eng::Vec2 kTextPadding{36, 18};
}  // namespace

UISaveNotice* BuildSaveNotice(eng::GameObject* canvas) {
  eng::GameObject* root = widgets::FullRectChild(canvas, "UISaveNotice");
  auto* notice = root->AddComponent<UISaveNotice>();
  eng::GameObject* plate = widgets::RectChild(
      root, "Plate", {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .size = kPlateSize, .position = {0, -kPlateTopMargin}});
  widgets::AddImage(plate, eng::Shape::RoundedRect, theme::kDanger, theme::kRadiusPanel);
  // The text area is 1000 - 2 * 36 = 928 by 150 - 2 * 18 = 114 units, and longer messages wrap and
  // shrink to stay inside it.
  eng::GameObject* label = widgets::RectChild(plate, "Text", {.size = kPlateSize - kTextPadding * 2});
  notice->mText = widgets::AddText(label, "", theme::kFontSmall, theme::kTextOnAccent, true);
  notice->mText->wrap = true;
  notice->mText->shrinkToFit = true;
  notice->mPanel = plate;
  plate->SetActive(false);
  return notice;
}

}  // namespace game
