/*
 * Checks how a setup item draws its box, chooses the cursor, passes on focus news and keys,
 * scrolls and scales. The fixture nests Item in a plain widget inside the probe Page, so what
 * climbs out of Item ends up in Page's Notifications or in the log. Each look has a fill colour of
 * its own, and the first test reads the look back from a single pixel of the screen.
 */
#include "gui/core/render/Compositor.h"
#include "platform/base/Scope.h"
#include "tests/gui/core/Probe.h"

namespace {

using testing::ElementsAre;

class SetupItem : public ProbeFixture {
 protected:
  void SetUp() override {
    ProbeFixture::SetUp();
    Page = AddProbe("Page", Pages(), {0, 0, 500, 500});
    Item = Make<CResponsiveWidget>(Make<CSetupItemWidget>(Page->ContentView, Size(500, 200))->ContentView, ITEM_LAYOUT);
    Enable(*Item);
  }

  static bool CursorIs(CursorShape Shape) {
    // The comparison is by address and relies on Load giving the same bitmap for the same shape. A
    // picture that fails to load counts as no match, even if the cursor has no image either.
    const Bitmap* Wanted = Picture{static_cast<UINT16>(Shape)}.Load();
    return Wanted && CCompositor::Instance().CursorView->GetImage() == Wanted;
  }

  static constexpr auto ITEM_LAYOUT =
      Join(At(100, 100), Size(80, 40), With(Attribute::DrawFill), With(Attribute::FillColor, 0xFF000001),
           With(Attribute::FillColorFocused, 0xFF000002), With(Attribute::FillColorGreyed, 0xFF000003),
           With(Attribute::FillColorHover, 0xFF000004), With(Attribute::FillColorHoverFocused, 0xFF000005));

  Probe* Page;
  CResponsiveWidget* Item;
};

TEST_F(SetupItem, TheBoxAndTheCursorFollowPointerFocusAndState) {
  const auto Fill = [this] {
    Settle();
    return Host::ColorAt(140, 120);
  };
  EXPECT_EQ(Fill(), 1u);
  // The box keeps 3 pixels from the edges of its view: (100, 100, 180, 140) is drawn as (103, 103,
  // 177, 137).
  EXPECT_EQ(InkBounds({0, 0, 500, 500}), Item->GetView()->GetRect().Grown(-3));
  MoveTo({110, 110});
  EXPECT_EQ(Fill(), 4u);
  EXPECT_TRUE(CursorIs(CursorShape::Hand));
  App.SetFocus(Item->GetView());
  EXPECT_EQ(Fill(), 5u);
  // Greyed wins over hover and focus, yet the focus is kept: back at Normal, with the pointer
  // gone, the focused colour 2 returns.
  Item->SetState(WidgetState::Greyed);
  EXPECT_EQ(Fill(), 3u);
  MoveTo({700, 700});
  EXPECT_TRUE(CursorIs(CursorShape::Arrow));
  Item->SetState(WidgetState::Normal);
  EXPECT_EQ(Fill(), 2u);
  Item->SetState(WidgetState::Hidden);
  EXPECT_EQ(Fill(), 0u);
}

TEST_F(SetupItem, ABoxThatFillsItsViewHasASharpShadow) {
  Item->BoxStyle.ShadowColor = 0xFF123456;
  Bind(*Item, Join(With(Attribute::BoxInset, 0), With(Attribute::DrawFill, false), With(Attribute::DrawFrame, false),
                   With(Attribute::DrawShadow)));
  Settle();
  EXPECT_EQ(InkBounds({0, 0, 500, 500}), Item->GetView()->GetRect());
  EXPECT_EQ(Host::ColorAt(140, 120), 0x123456u);
}

TEST_F(SetupItem, TheHandGoesWithTheWidgetAndNeverComesForAnUnboundOne) {
  MoveTo({110, 110});
  Item->GetView()->RemoveFromParent();
  EXPECT_TRUE(CursorIs(CursorShape::Arrow));

  Item = Make<CResponsiveWidget>(Pages(), ITEM_LAYOUT);
  Enable(*Item);
  Item->SetEngineHandle(nullptr);
  MoveTo({111, 110});
  // The look still follows the pointer; only the hand needs an engine handle.
  EXPECT_EQ(Item->GetLook(), Look::Hover);
  EXPECT_TRUE(CursorIs(CursorShape::Arrow));
}

TEST_F(SetupItem, OnlyNewsOfTheFocusClimbsThroughPlainWidgets) {
  App.SetFocus(Item->GetView());
  MoveTo({110, 110});
  Press(SCAN_DOWN);
  EXPECT_THAT(Page->Notifications, ElementsAre(WIDGET_NOTIFY_FOCUS_GAINED));
  EXPECT_EQ(gFocusedView, Item->GetView());
}

TEST_F(SetupItem, NavigationKeysBecomeNotificationsAndOthersBubble) {
  auto* Child = Make<CSetupItemWidget>(Page->ContentView);
  Enable(*Child);
  App.SetFocus(Child->GetView());
  Page->Notifications.clear();
  for (const auto Key :
       {SCAN_LEFT, SCAN_RIGHT, SCAN_UP, SCAN_DOWN, SCAN_PAGE_UP, SCAN_PAGE_DOWN, SCAN_HOME, SCAN_END}) {
    Press(Key);
  }
  // Tab becomes a notification. Enter does not, and climbs to Page as a key.
  Type(u"\t\r");
  EXPECT_THAT(Page->Notifications,
              ElementsAre(WIDGET_NOTIFY_KEY_LEFT, WIDGET_NOTIFY_KEY_RIGHT, WIDGET_NOTIFY_KEY_UP, WIDGET_NOTIFY_KEY_DOWN,
                          WIDGET_NOTIFY_KEY_PAGE_UP, WIDGET_NOTIFY_KEY_PAGE_DOWN, WIDGET_NOTIFY_KEY_HOME,
                          WIDGET_NOTIFY_KEY_END, WIDGET_NOTIFY_KEY_NEXT));
  EXPECT_EQ(TakeLog(), "Page.key9");
}

TEST_F(SetupItem, OnlyADraggedControlPassesItsReleaseOn) {
  for (bool* Capture : {&Item->Draggable, &Item->Resizable, &Item->KineticScroll}) {
    // Puts the flag back at the end of the round, so that each round has just one of the three
    // set.
    const ScopedValue Captures{*Capture, true};
    ButtonDown({110, 110});
    ButtonUp({140, 110});
    EXPECT_EQ(TakeLog(), Capture == &Item->Draggable ? "Page.up" : "");
  }
}

TEST_F(SetupItem, ScrollingLinesAChildUpWithAnEdge) {
  CView* Viewport = AddView(Pages(), {100, 100, 300, 300});
  CView* Content = AddView(Viewport, {0, 0, 1000, 1000});
  CView* Child = AddView(Content, {600, 500, 640, 520});
  // The child is to stand 5 pixels inside the viewport's left edge at 100, hence X 105. Y is not
  // touched: 100 + 500 = 600.
  Item->ScrollIntoViewAnimated(*Content, *Child, *Viewport, 5, Axis::Horizontal, ScrollEdge::Start);
  RunFor(100);
  EXPECT_EQ(Child->GetAbsPosition(), (Point{105, 600}));
  Item->ScrollIntoViewAnimated(*Content, *Child, *Viewport, 0, Axis::Vertical, ScrollEdge::Start);
  RunFor(50);
  // This comes 50 ms into the animated scroll and must also end it, or the child would be carried
  // on to the top edge. The viewport's bottom at 300 less 5 gives 295.
  Item->ScrollIntoView(*Content, *Child, *Viewport, 5, ScrollEdge::End);
  RunFor(100);
  EXPECT_EQ(Child->GetRect().Bottom, 295);
}

// Truncated toward zero from the exact ratio: 240 x 800 / 768 is 250, which a rounded ratio would make 249.
TEST_F(SetupItem, PlacesAndSizesScaleWithTheScreen) {
  // X and widths scale by the screen's width over 1024, Y, heights and fonts by its height over
  // 768. On 1920 x 1080, an X of -10 becomes -18.75 and then -18, and a font of 20 becomes 28.125
  // and then 28. ItemGap is not scaled.
  const struct {
    Host::Resolution Screen;
    Point Place, Size;
    Rect Scaled;
    INT32 FontSize;
  } Cases[] = {
      {{1920, 1080}, {-10, 10}, {100, 100}, Rect::FromSize(-18, 14, 187, 140), 28},
      {{1280, 800}, {-10, 240}, {120, 480}, Rect::FromSize(-12, 250, 150, 500), 20},
      {{1024, 768}, {-10, 240}, {120, 480}, Rect::FromSize(-10, 240, 120, 480), 20},
  };
  for (const auto& [Screen, Place, Extent, Scaled, FontSize] : Cases) {
    Host::SetDisplayModes({Screen});
    ASSERT_TRUE(OpenDesktop());
    auto* Widget = Make<CSetupItemWidget>(Pages(), At(Place.X, Place.Y), Size(Extent.X, Extent.Y), Font(20),
                                          With(Attribute::ItemGap, 8));
    EXPECT_EQ(Widget->GetView()->GetRect(), Scaled) << Screen.Width;
    EXPECT_EQ(Widget->FontSize, FontSize) << Screen.Width;
    EXPECT_EQ(Widget->ItemGap, 8);
  }
}

}  // namespace
