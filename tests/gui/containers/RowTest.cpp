/*
 * Checks the layout, key handling and highlighting of item rows, the painting of separators, and
 * the commands and size of an item with icon and text. Positions are compared through the views,
 * while everything painted is read from the screen as single colours or as the bounds of all ink.
 * Because of that, a test that paints several widgets in turn removes each one before it makes the
 * next.
 */
#include "artwork/Containers.h"
#include "gui/widgets/rows/IconTextItem.h"
#include "gui/widgets/rows/ItemRowContainer.h"
#include "gui/widgets/rows/Separator.h"
#include "gui/widgets/rows/SeparatorItem.h"
#include "tests/gui/containers/ContainerFixture.h"

namespace {

using testing::ElementsAre;
using ItemRow = ContainerFixture;

TEST_F(ItemRow, ChildrenTakeTheFirstFreePlaceAndTheRowFitsThem) {
  auto* Row = Make<CItemRowContainer>(Pages(), Size(250, 99), With(FitHeight), With(MarginLeft, 10), With(MarginTop, 5),
                                      With(MarginRight, 8), With(MarginBottom, 4));
  const auto Places = [this] {
    std::vector<Point> All;
    for (const CView* Item : Items) All.push_back(Item->GetPosition());
    return All;
  };
  // The given height of 99 does not count with FitHeight, and an empty row has none.
  EXPECT_EQ(Row->GetView()->GetHeight(), 0);
  AddItems(Row, 3, 100, 20);
  // The second child starts at 10 + 100 + 8 = 118. The third finds no room beside it and goes
  // below, at 5 + 20 + 4 = 29.
  EXPECT_THAT(Places(), ElementsAre(Point{10, 5}, Point{118, 5}, Point{10, 29}));
  // The lower row ends at 49, and the top margin of 5 is added again below it.
  EXPECT_EQ(Row->GetView()->GetHeight(), 54);

  // Item 2 now keeps the place it is given, and the others are laid out round it: it ends at 30,
  // so item 0 starts at 30 + 8 = 38. All fit in one row, 5 + 20 + 5 high.
  Items[2]->SetNoParentRelayout(true);
  Items[2]->SetPosition({10, 5});
  Items[2]->SetWidth(20);
  Items[0]->BringToFront();
  Row->GetFocusTarget()->Relayout();
  EXPECT_THAT(Places(), ElementsAre(Point{38, 5}, Point{146, 5}, Point{10, 5}));
  EXPECT_EQ(Row->GetView()->GetHeight(), 30);

  Items.clear();
  AddItems(Make<CItemRowContainer>(Pages(), Size(300, 50), With(RowMode, ::RowMode::Mirrored)), 2, 100, 20);
  // Mirrored children stand at the bottom, 50 - 20 = 30, and towards the right, where the last one
  // ends at 290 of 300.
  EXPECT_THAT(Places(), ElementsAre(Point{75, 30}, Point{190, 30}));
}

TEST_F(ItemRow, ItsModeDecidesWhichKeysStayInside) {
  // The strokes are Right, Tab, Left and Up, starting from the first of two items. A plain row
  // passes all four on. A focus group goes round with the first three, and a mirrored row keeps
  // only Left and Right.
  const struct {
    ::RowMode Mode;
    std::vector<int> Visited;
    std::vector<ORV_ACTION> PassedOn;
  } Cases[] = {{::RowMode::Plain, {0, 0, 0, 0}, {ORV_ACTION_RIGHT, ORV_ACTION_NEXT, ORV_ACTION_LEFT, ORV_ACTION_UP}},
               {::RowMode::FocusGroup, {1, 0, 1, 1}, {ORV_ACTION_UP}},
               {::RowMode::Mirrored, {1, 1, 0, 0}, {ORV_ACTION_NEXT, ORV_ACTION_UP}}};
  for (const auto& Case : Cases) {
    Items.clear();
    // A new catcher for each case, so its keys start empty.
    auto* Outer = Make<KeyCatcher>(Pages());
    AddItems(Make<CItemRowContainer>(Outer->ContentView, Size(300, 50), With(RowMode, Case.Mode)), 2, 50, 20);
    Focus(0);
    EXPECT_EQ(Walk({SCAN_RIGHT, u'\t', SCAN_LEFT, SCAN_UP}), Case.Visited);
    EXPECT_EQ(Outer->Keys, Case.PassedOn);
  }
}

TEST_F(ItemRow, TheBandFollowsPointerAndFocusAndTheFocusIsReported) {
  // The colours differ only in their lowest digit, so a reading of 1, 2 or 3 tells exactly which
  // one was painted.
  AddItems(Make<CItemRowContainer>(Pages(), Size(300, 40), With(BackgroundFocused, 0xFF000001),
                                   With(BackgroundHover, 0xFF000002), With(AccentColor, 0xFF000003)),
           1, 100, 40);
  const auto BarAndBand = [this] {
    // X 1 lies in the bar at the left edge, and X 200 in the band to the right of the 100 wide
    // item.
    Settle();
    return std::pair{Host::ColorAt(1, 20), Host::ColorAt(200, 20)};
  };
  MoveTo({50, 20});
  // Under the pointer alone there is no accent: bar and band share the hover colour.
  EXPECT_EQ(BarAndBand(), std::pair(2u, 2u));
  EXPECT_EQ(InkBounds({0, 0, 400, 100}), (Rect{0, 3, 300, 37}));
  Focus(0);
  MoveTo({500, 500});
  EXPECT_EQ(BarAndBand(), std::pair(3u, 1u));
  App.ClearFocusLists();
  EXPECT_EQ(BarAndBand(), std::pair(0u, 0u));
  // Only the focus is reported. The pointer came and went without an event.
  EXPECT_THAT(Events, ElementsAre(RecordedEvent{WIDGET_EVENT_ROW_ENTERED}, RecordedEvent{WIDGET_EVENT_ROW_LEFT}));
}

using Separator = ContainerFixture;

TEST_F(Separator, EachStylePaintsItsPart) {
  // A line is checked by the exact bounds of its ink, a glow by the place where it is brightest.
  const struct {
    SeparatorStyle Style;
    Axis Along;
    Rect Ink;
    std::optional<INT32> BrightestX;
  } Cases[] = {{SeparatorStyle::Hairline, Axis::Horizontal, {0, 3, 100, 4}, {}},
               {SeparatorStyle::Hairline, Axis::Vertical, {99, 0, 100, 4}, {}},
               {SeparatorStyle::Blank, Axis::Horizontal, {}, {}},
               {SeparatorStyle::GlowFromRight, Axis::Horizontal, {}, 95},
               {SeparatorStyle::GlowFromLeft, Axis::Horizontal, {}, 5},
               {SeparatorStyle::GlowFromMiddle, Axis::Horizontal, {}, 50}};
  for (const auto& Case : Cases) {
    CView* Line = MakeWidget<CSeparator>(Pages(), Case.Style, Case.Along)->GetView();
    Line->SetSize(100, 4);
    Line->SetColor(0xFF0000FF);
    Settle();
    // The line is pure blue, so comparing the colours as numbers compares their brightness.
    const auto Dimmer = [](INT32 A, INT32 B) { return Host::ColorAt(A, 2) < Host::ColorAt(B, 2); };
    if (Case.BrightestX) {
      // 25 comes first because max returns the first of equal values: if nothing were painted the
      // result would be 25, which no case expects.
      EXPECT_EQ(std::max({25, 5, 50, 95}, Dimmer), *Case.BrightestX);
    } else {
      EXPECT_EQ(InkBounds({0, 0, 200, 50}), Case.Ink);
    }
    Line->RemoveFromParent();
  }
  Make<CSeparatorItem>(Pages(), At(10, 10), Size(100, 40));
  Settle();
  // The item's line lies in its middle, at 10 + 40 / 2 = 30.
  EXPECT_EQ(InkBounds({0, 0, 200, 100}), Rect::FromSize(10, 30, 100, 2));
}

using IconText = ContainerFixture;

TEST_F(IconText, KeysAndButtonsSendTheirCommands) {
  auto* Item =
      Make<CIconTextItem>(Pages(), Size(200, 30), With(FitToChildren, false), With(BadgeImage, PICTURE_BADGE_REMOVE),
                          With(BadgeImageHover, PICTURE_BADGE_REMOVE_HOVER));
  Enable(*Item);
  App.SetFocus(Item->GetView());
  const RecordedEvent Remove{WIDGET_EVENT_ACTIVATED, ICON_TEXT_REMOVE},
      Choose{WIDGET_EVENT_ACTIVATED, ICON_TEXT_CHOOSE};
  const auto UseEverything = [this] {
    // The button begins at 178. One pixel to the left the click still belongs to the label.
    Click({177, 15});
    Click({178, 15});
    for (const Host::Key Key : {Host::Key{u'\r'}, Host::Key{SCAN_F4}, Host::Key{SCAN_DELETE}}) Press(Key);
    for (const INT32 X : {190, 50}) SendPointer({.Position = {X, 15}, .Third = true});
    // Hands over the events and empties the list, so the second call sees only its own.
    return std::exchange(Events, {});
  };
  EXPECT_THAT(UseEverything(), ElementsAre(RecordedEvent{WIDGET_EVENT_FOCUS_GAINED},
                                           RecordedEvent{WIDGET_EVENT_LABEL_CLICKED}, Remove, Choose, Remove, Choose));
  // The last pointer position was on the item, so the badge shows. It goes when the pointer
  // leaves.
  EXPECT_EQ(InkBounds({0, 0, 300, 50}), Rect::FromSize(185, 10, 10, 10));
  MoveTo({500, 500});
  EXPECT_TRUE(InkBounds({0, 0, 300, 50}).Empty());

  App.ClearFocusLists();
  Item->SetState(WidgetState::Greyed);
  // A greyed item sends nothing, not even that it gained the focus.
  EXPECT_THAT(UseEverything(), ElementsAre());
}

TEST_F(IconText, FitsItsTextWithTheIconOnEitherSide) {
  for (const auto Side : {::IconPlacement::Left, ::IconPlacement::Right}) {
    // Red text cannot be taken for the icon, whose colour is read below.
    auto* Item = Make<CIconTextItem>(Pages(), Size(300, 40), With(IconPlacement, Side), With(IconSize, 20),
                                     With(IconImage, PICTURE_CHART_POINT), With(TextColor, 0xFFFF0000));
    Item->SetValueKind(VALUE_KIND_STRING);
    Item->SetValue(TypedValue::FromText(u"HHHH"));
    Settle();
    const INT32 Right = Item->GetView()->GetWidth();
    // The item was made 300 wide but shrinks to its content, so the ink has to end close to its
    // right edge.
    EXPECT_NEAR(InkBounds({0, 0, 300, 40}).Right, Right, 8);
    // This point falls inside the 20 wide icon, near whichever edge it was placed at.
    EXPECT_EQ(Host::ColorAt(Side == ::IconPlacement::Left ? 12 : Right - 14, 20), 0x0B1016u);
    Item->GetView()->RemoveFromParent();
  }
}

}  // namespace
