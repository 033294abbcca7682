/*
 * Builds the how-to-play popup from a table of pages, each a title with a list of illustrated
 * lines, shown in a sideways paged scroll view with a row of dots below it. Pages() holds the
 * content, and BuildPage, BuildPageTitle and BuildDot each turn one index into objects.
 * BuildGuideDialog makes number 0 of each as a sample and hands the same three functions to the
 * UIScrollRectController as its makers. The controller's fields are filled in while its holder is
 * inactive, and its page count is set after the holder is switched on. ScrollHint then reads the
 * controller's current page to place the bar and the arrow.
 */
#include "scene/GuideDialog.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "play/PropPrices.h"
#include "scene/DialogKit.h"
#include "scene/PiecePrefabs.h"
#include "scene/Theme.h"
#include "scene/Widgets.h"
#include "ui/UIItem.h"
#include "ui/UIScrollRectController.h"
#include "ui/UITips.h"

namespace game {

namespace {

using eng::Vec2;
using widgets::Place;

// Five whole lines fill the view; a longer page scrolls a whole line a wheel notch, with a bar and
// an arrow that show there is more. The panel stays clear of a banner's strip on a 9:16 canvas.
constexpr float kItemHeight = 156, kItemGap = 24;
constexpr float kLinesInView = 5;
constexpr Vec2 kPanel{theme::kPanelWidth, 1500};
// A line and its gap take 156 + 24 = 180, so the view is 5 * 180 = 900 high. The heights below
// follow from it: the page title sits at 30 + 450 + 50 = 530 and the dots at 30 - 450 - 50 = -470.
constexpr Vec2 kView{780, kLinesInView * (kItemHeight + kItemGap)};
constexpr float kViewCentreY = 30;
constexpr float kPageTitleY = kViewCentreY + kView.y / 2 + 50;
constexpr float kDotsY = kViewCentreY - kView.y / 2 - 50;
constexpr float kButtonY = -kPanel.y / 2 + 110;
constexpr float kIconSide = 110;
// A line's margins in the view: left of its picture, between picture and words, right of the words.
constexpr float kIconInset = 20, kTextGap = 30, kTextInset = 26;
constexpr float kDotSide = 26;
// The bar lies between 8 and 16 units from the view's right edge, within the 26 that kTextInset
// keeps free of words.
constexpr float kBarWidth = 8, kBarInset = 8;
constexpr Vec2 kMoreArrow{44, 26};

/// One line of the guide: its picture and its words.
struct Line {
  // Runs whenever a page is built and adds its objects under the icon it is given.
  std::function<void(eng::GameObject* icon)> picture;
  std::string text;
};
struct Page {
  // Only the pointer is kept, so a title has to outlive the table, as a string literal does.
  const char* title;
  std::vector<Line> lines;
};

std::function<void(eng::GameObject*)> Piece(PieceLook look) {
  return [look](eng::GameObject* icon) { MakePieceLook(icon, look, kIconSide); };
}

// Everything is captured by value, because the function is stored in the static page table and
// runs after the arguments, the label among them, are gone. An empty label adds no text over the
// shape.
std::function<void(eng::GameObject*)> Shape(eng::Shape shape, eng::Color color, Vec2 size, std::string label = "") {
  return [=](eng::GameObject* icon) {
    eng::GameObject* g = widgets::RectChild(icon, "Shape", {{0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, 0}});
    widgets::AddImage(g, shape, color, theme::kRadiusSmall);
    if (!label.empty()) widgets::FillLabel(g, "Label", label, theme::kFontSmall, theme::kText, true);
  };
}

// The table is built on the first call and kept, so references into it stay valid. Both prop
// prices come from the constants in play/PropPrices.h, on the icon as well as in the sentence, so
// the two cannot disagree.
const std::vector<Page>& Pages() {
  static const std::vector<Page> pages = {
      {"Aim and Fire",
       {{Shape(eng::Shape::Triangle, theme::kAccent, {70, 60}), "Drag anywhere to aim, let go to fire: every ball leaves, one after another."},
        {Piece(PieceLook::Brick), "Each hit takes one off a brick's number; at zero the brick breaks."},
        {Shape(eng::Shape::Rect, theme::kTextMuted, {90, 14}), "When the last ball is back, a new floor comes in and every brick moves down."},
        {Shape(eng::Shape::Rect, theme::kDanger, {100, 10}), "A brick that reaches the red line ends the game."}}},
      {"Pick-ups",
       {{Piece(PieceLook::AddBall), "Extra ball: one more ball in every volley from the next turn on."},
        {Piece(PieceLook::AddCoin), "Coin: one more coin to spend on props."},
        {Piece(PieceLook::DoubleLife), "Double life: the ball bounces off the bottom once more."},
        {Piece(PieceLook::Faker), "Faker: the ball splits in two."},
        {Piece(PieceLook::RowLaser), "Row laser: one off every brick of its floor."},
        {Piece(PieceLook::ColumnLaser), "Column laser: one off every brick of its column."},
        {Piece(PieceLook::CrossLaser), "Cross laser: one off every brick of its floor and its column."}}},
      {"Props",
       {{Shape(eng::Shape::RoundedRect, theme::kButtonSecondary, {110, 70}, std::to_string(kHalvePrice)),
         "Halve: every brick's number is cut in half, for " + std::to_string(kHalvePrice) + " coins."},
        {Shape(eng::Shape::RoundedRect, theme::kButtonSecondary, {110, 70}, std::to_string(kBreakRowPrice)),
         "Break row: the lowest bricks all break, for " + std::to_string(kBreakRowPrice) + " coins."},
        {Shape(eng::Shape::RoundedRect, theme::kButtonPrimary, {110, 70}, "x2"),
         "During a volley: speed it up once the gauge is full, or recall every ball."}}},
      {"Keep Going",
       {{Shape(eng::Shape::Circle, theme::kSuccess, {90, 90}), "Clear the whole field for a checkpoint: your next game starts from that floor."},
        {Shape(eng::Shape::Circle, theme::kGold, {90, 90}), "Lost? Watch a video, or pay 30 coins, to clear three floors and play on."}}},
  };
  return pages;
}

/// A page: its lines top to bottom, each one a list item whose content hides out of view.
eng::GameObject* BuildPage(eng::GameObject* area, int index) {
  // There is no range check: index must be from 0 to Pages().size() - 1.
  const std::vector<Line>& lines = Pages()[static_cast<size_t>(index)].lines;
  const float used = lines.size() * (kItemHeight + kItemGap) - kItemGap;
  // Seven lines use 7 * 180 - 24 = 1236, so the page is 1260 high, top is 12, and the 360 beyond
  // the view are exactly two lines of scrolling. Four lines use 696, so the page keeps the view's
  // 900 and top is 102.
  const float height = std::max(kView.y, used + kItemGap);
  // A page shorter than the view stands in its middle; a longer one keeps half a gap above its
  // first line and below its last, and scrolls.
  const float top = (height - used) / 2;
  eng::GameObject* page = widgets::RectChild(area, "Page" + std::to_string(index), {{0, 1}, {0, 1}, {kView.x, height}, {0, 0}});
  for (size_t i = 0; i < lines.size(); ++i) {
    // The row is anchored to the page's top edge by its own centre, hence the half height and the
    // minus sign. On a page of four lines the first centre is at -(102 + 0 + 78) = -180 and the
    // second at -360.
    const float y = -(top + static_cast<float>(i) * (kItemHeight + kItemGap) + kItemHeight / 2);
    eng::GameObject* row = widgets::RectChild(page, "Line" + std::to_string(i), {{0.5f, 1}, {0.5f, 0.5f}, {kView.x, kItemHeight}, {0, y}});
    // Picture and words both hang under this one child, so the list item can hide them together
    // through mContent while the row keeps its place.
    eng::GameObject* content = widgets::FullRectChild(row, "Content");
    eng::GameObject* icon = widgets::RectChild(content, "Icon", {{0, 0.5f}, {0.5f, 0.5f}, {kIconSide, kIconSide}, {kIconInset + kIconSide / 2, 0}});
    lines[i].picture(icon);
    // The words get what the icon and the three margins leave: 780 - 110 - 20 - 30 - 26 = 594.
    eng::GameObject* words = widgets::RectChild(
        content, "Text", {{1, 0.5f}, {1, 0.5f}, {kView.x - kIconSide - kIconInset - kTextGap - kTextInset, kItemHeight}, {-kTextInset, 0}});
    eng::Text* text = widgets::AddText(words, lines[i].text, theme::kFontBody - 4, theme::kText);
    text->wrap = true;
    text->alignment = eng::HAlign::Left;
    row->AddComponent<UIListItem>()->mContent = content;
  }
  return page;
}

eng::Text* BuildPageTitle(eng::GameObject* parent, int index) {
  eng::GameObject* g = widgets::RectChild(parent, "Title" + std::to_string(index), {{0.5f, 0.5f}, {0.5f, 0.5f}, {kView.x, 80}, {0, 0}});
  return widgets::AddText(g, Pages()[static_cast<size_t>(index)].title, theme::kFontBody + 4, theme::kAccent, true);
}

// The controller the dot belongs to: the one above it.
UIScrollRectController* ControllerAbove(eng::GameObject* g) {
  // The search starts at g itself and gives null when nothing up to the root has a controller.
  for (; g; g = g->parent())
    if (auto* c = g->GetComponent<UIScrollRectController>()) return c;
  return nullptr;
}

eng::GameObject* BuildDot(eng::GameObject* row, int index) {
  eng::GameObject* dot = widgets::RectChild(row, "Dot" + std::to_string(index), {{0, 0.5f}, {0.5f, 0.5f}, {kDotSide, kDotSide}, {0, 0}});
  eng::GameObject* current = widgets::FullRectChild(dot, "Current");  // first child: the marker
  widgets::AddImage(current, eng::Shape::Circle, theme::kAccent);
  eng::Image* back = widgets::AddImage(dot, eng::Shape::Circle, theme::kButtonSecondary);
  back->raycastTarget = true;
  auto* button = dot->AddComponent<eng::Button>();
  button->targetGraphic = back;
  // The listener keeps a handle and looks the controller up at the click, since a dot is built
  // knowing only its row and index. If the dot is gone or no controller is above it, the click
  // does nothing.
  eng::Handle<eng::GameObject> self = dot;
  button->onClick.AddListener([self, index] {
    if (UIScrollRectController* c = self ? ControllerAbove(self.Get()) : nullptr)
      c->LocateTargetHorizontalItem(index, 0, true, false);
  });
  return dot;
}

/// Shows how far the current page's list goes: a bar over the view's right edge whose thumb is
/// the part in view, and an arrow under the view while more lines wait below. Hidden on pages
/// that fit.
class ScrollHint : public eng::Component {
 public:
  // BuildGuideDialog fills these in after adding the component; until all four are set, LateUpdate
  // leaves everything as it is.
  eng::Handle<UIScrollRectController> pages;
  eng::Handle<eng::GameObject> bar, thumb, more;

  void LateUpdate() override {
    if (!pages || !bar || !thumb || !more) return;
    const std::vector<eng::Handle<eng::GameObject>>& list = pages->GetPages();
    const int32_t index = pages->currentPageIndex;
    // An index outside the list or an emptied handle gives no page; its height then counts as 0
    // and the hint stays hidden.
    eng::GameObject* page = index >= 0 && index < static_cast<int32_t>(list.size()) ? list[index].Get() : nullptr;
    const float view = pages->viewPortY;
    const float height = page ? page->transform().RectSize().y : 0;
    // The half unit absorbs rounding, and it also keeps height - view above zero for the divisions
    // below.
    const bool scrolls = view > 0 && height > view + 0.5f;
    bar->SetActive(scrolls);
    more->SetActive(false);
    if (!scrolls) return;
    const float track = bar->transform().RectSize().y;
    // The page's y grows from 0 at its top to height - view at its end. Clamping keeps the thumb
    // inside the track when the page is pulled past either end.
    const float y = std::clamp(page->transform().anchoredPosition().y, 0.0f, height - view);
    // The track is 900 - 16 = 884 high, so on a page of 1260 the thumb is 884 * 900 / 1260, about
    // 631, and has about 253 left to travel. Scrolled halfway, with y at 180 of 360, it hangs
    // about 126 below the track's top.
    const float thumbHeight = track * view / height;
    thumb->transform().SetSizeDelta({kBarWidth, thumbHeight});
    thumb->transform().SetAnchoredPosition({0, -(track - thumbHeight) * y / (height - view)});
    more->SetActive(y < height - view - 0.5f);
  }
};

}  // namespace

eng::GameObject* BuildGuideDialog(eng::GameObject* parent) {
  dialogkit::Popup p;
  auto* guide = dialogkit::MakePopup<UITipGuide>(parent, "UITipGuide", "How to Play", kPanel, &p);

  // The paged view wakes once its scene fields are set.
  eng::GameObject* holder = widgets::FullRectChild(p.panel, "Pages");
  holder->SetActive(false);
  eng::GameObject* viewport = widgets::RectChild(holder, "Viewport", dialogkit::Row(kViewCentreY, kView));
  viewport->AddComponent<eng::RectMask2D>();
  // The background is a raycast target, so a drag can also begin on the empty parts of the view.
  widgets::AddImage(viewport, eng::Shape::RoundedRect, theme::kField, theme::kRadiusSmall)->raycastTarget = true;
  eng::GameObject* area = widgets::RectChild(viewport, "Row", {{0, 1}, {0, 1}, kView, {0, 0}});
  eng::GameObject* titles = widgets::RectChild(holder, "Titles", dialogkit::Row(kPageTitleY, {kView.x, 80}));
  eng::GameObject* dots = widgets::RectChild(holder, "Dots", dialogkit::Row(kDotsY, {kView.x, 50}));

  auto* scroll = holder->AddComponent<eng::ScrollRect>();
  scroll->viewport = viewport;
  scroll->content = area;
  // The ScrollRect moves the row of pages sideways only; up and down each page moves by itself,
  // which is why ScrollHint reads the page's own position.
  scroll->vertical = false;
  auto* pages = holder->AddComponent<UIScrollRectController>();
  pages->mScrollRect = scroll;
  pages->viewPort = viewport;
  pages->horizontalScrollArea = area;
  pages->pageSample = BuildPage(area, 0);
  pages->titleSample = BuildPageTitle(titles, 0);
  pages->togglesLayout = dots->AddComponent<eng::HorizontalLayoutGroup>();
  pages->toggleSample = BuildDot(dots, 0);
  pages->verticalScroll = true;
  pages->horizontalScrollPage = true;
  // These must be the measures BuildPage lays its rows out with, so both use the same constants.
  pages->verticalItemHeight = kItemHeight;
  pages->verticalitemHeightSpacing = kItemGap;
  pages->makePage = BuildPage;
  pages->makeTitle = BuildPageTitle;
  pages->makeToggle = BuildDot;
  holder->SetActive(true);
  // The count is taken from the table, four at present, so a page added to Pages() needs no change
  // here.
  pages->SetMaxPageNum(static_cast<int32_t>(Pages().size()));
  pages->SetVerticalItemsVisible();

  // The scroll hint, over the view's right edge and under its bottom.
  auto* hint = holder->AddComponent<ScrollHint>();
  hint->pages = pages;
  eng::GameObject* bar = widgets::RectChild(
      holder, "ScrollBar",
      {{0.5f, 0.5f}, {1, 0.5f}, {kBarWidth, kView.y - 2 * kBarInset}, {kView.x / 2 - kBarInset, kViewCentreY}});
  widgets::AddImage(bar, eng::Shape::RoundedRect, theme::kFieldBorder, kBarWidth / 2);
  eng::GameObject* thumb = widgets::RectChild(bar, "Thumb", {{0.5f, 1}, {0.5f, 1}, {kBarWidth, 0}, {0, 0}});
  widgets::AddImage(thumb, eng::Shape::RoundedRect, theme::kAccent, kBarWidth / 2);
  // The arrow's centre is at 30 - 450 - 19.5 = -439.5. With a height of 26 it fits between the
  // view's bottom at -420 and the tops of the dots at -457.
  eng::GameObject* more = widgets::RectChild(
      holder, "More", {{0.5f, 0.5f}, {0.5f, 0.5f}, kMoreArrow, {0, kViewCentreY - kView.y / 2 - kMoreArrow.y * 0.75f}});
  more->transform().SetLocalRotation(180);  // the triangle points down
  widgets::AddImage(more, eng::Shape::Triangle, theme::kAccent.WithAlpha(0.8f));
  hint->bar = bar;
  hint->thumb = thumb;
  hint->more = more;

  dialogkit::MakeClickButton(p.panel, "OK", dialogkit::Row(kButtonY, {theme::kButtonWidth, theme::kButtonHeight}),
                             theme::kButtonPrimary, "Got It", dialogkit::CloseDialog(guide));
  return p.root;
}

}  // namespace game
