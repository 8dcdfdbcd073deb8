// Labels, buttons, action items and switches.
#include "artwork/Controls.h"
#include "gui/widgets/buttons/ActionItem.h"
#include "gui/widgets/buttons/Button.h"
#include "gui/widgets/buttons/CheckBox.h"
#include "gui/widgets/lists/ListItem.h"
#include "tests/gui/controls/ControlFixture.h"

namespace {

using A = Attribute;
using Label = ControlFixture;
using Button = ControlFixture;
using Switch = ControlFixture;

// One line needs no more than the minimum of 24, so the minimum decides there, while two lines
// come to 36 and pass it. An empty text takes the height to 0, so the minimum holds only while
// there is text.
TEST_F(Label, AFittedOneFollowsItsTextAndVanishesWithIt) {
  auto* Text = Make<CLabel>(Pages(), Size(120, 0), Font(12), With(A::FitHeight), With(A::MinimumHeight, 24));
  GiveText(Text, u"One line");
  EXPECT_EQ(Text->GetView()->GetHeight(), 24);
  GiveText(Text, u"A text that needs a second line");
  EXPECT_EQ(Text->GetView()->GetHeight(), 36);
  GiveText(Text, u"");
  EXPECT_EQ(Text->GetView()->GetHeight(), 0);
}

TEST_F(Label, AnEmptyTextReplacesTheOldOneInLabelsAndButtons) {
  for (CSetupItemWidget* Widget : std::initializer_list<CSetupItemWidget*>{Make<CLabel>(Pages(), Size(200, 30)),
                                                                           Make<CButton>(Pages(), Size(200, 30))}) {
    // Both widgets lie on the same rectangle, so the label's text must be gone before the button's
    // turn. Running Old before the empty text is what shows that an empty text erases the previous
    // one.
    for (const TextView Text : {u"Old", u""}) {
      GiveText(Widget, Text);
      Settle();
      EXPECT_EQ(InkBounds({0, 0, 200, 30}).Empty(), Text.empty());
    }
  }
}

TEST_F(Label, ItReportsClicksUnlessGreyedAndItsFocusShowsOverItsBackground) {
  auto* Text = Make<CLabel>(Pages(), Size(200, 30), Background(RED), With(A::BackgroundFocused, BLUE));
  GiveText(Text, u"Text");
  Focus(Text);
  EXPECT_EQ(ColorAt({150, 15}), BLUE);
  // A label that takes no focus still reports its click and a greyed one does not, so the two
  // clicks leave one event.
  Text->SetFocusable(false);
  Click(Text);
  Text->SetState(WidgetState::Greyed);
  Click(Text);
  EXPECT_THAT(Events, ElementsAre(RecordedEvent{WIDGET_EVENT_LABEL_CLICKED}));
}

TEST_F(Button, EveryActivatableControlAnswersEnterAndClickOnceAndOnlyWhileFocusable) {
  const auto Place = Size(100, 30);
  for (CSetupItemWidget* Widget : std::initializer_list<CSetupItemWidget*>{
           Make<CListItem>(Pages(), At(0, 0), Place), Make<CButton>(Pages(), At(0, 40), Place),
           Make<CActionItem>(Pages(), At(0, 80), Place)}) {
    GiveText(Widget, u"Go");
    Focus(Widget);
    // Enter alone activates; the tab and the letter must add nothing. Together with the click
    // below that makes two activations.
    Type(u"\r\tx");
    Click(Widget);
    EXPECT_THAT(TakeActivations(), ElementsAre(ACTIVATED, ACTIVATED));
    // Unlike a label, these controls stop answering a click once they are not focusable.
    Widget->SetFocusable(false);
    Click(Widget);
    EXPECT_THAT(TakeActivations(), IsEmpty());
  }
}

TEST_F(Button, ItTellsOfPointerAndFocusInOrder) {
  const RecordedEvent Entered{WIDGET_EVENT_POINTER_ENTER, 0}, Left{WIDGET_EVENT_POINTER_LEAVE, 1};
  auto* Widget = Make<CButton>(Pages(), Size(100, 30), With(A::ReportPointer));
  GiveText(Widget, u"Go");
  MoveTo({5, 5});
  // This move stays inside the button, so it must not produce a second Entered.
  MoveTo({6, 5});
  Focus(Widget);
  Press(u'\r');
  Focus(AddOther());
  EXPECT_THAT(TakeEvents(), ElementsAre(Entered, RecordedEvent{WIDGET_EVENT_FOCUS_GAINED, 1}, Left, ACTIVATED, Left,
                                        RecordedEvent{WIDGET_EVENT_FOCUS_LOST, 0}));
  // TakeEvents has emptied the list, so whatever a greyed button reported for the focus or the
  // click would show up here.
  Widget->SetState(WidgetState::Greyed);
  Widget->RegisterFocus();
  Click(Widget);
  EXPECT_THAT(Events, IsEmpty());
}

TEST_F(Button, ATabIsActivatedByTheFocusAndNotAgainByTheClick) {
  auto* Tab = Make<CButton>(Pages(), Size(100, 30), With(A::ActivateOnFocus));
  GiveText(Tab, u"Main");
  // The focus starts elsewhere so that the click brings it to the tab. That gain of focus
  // activates the tab, and the click itself must not add a second event.
  Focus(AddOther());
  Click(Tab);
  EXPECT_THAT(Events, ElementsAre(ACTIVATED));
}

TEST_F(Button, AMarkedOneIsTintedAndTakesTheAccent) {
  auto* Bar = Make<CSetupItemWidget>(Pages(), Size(200, 30), With(A::LinkMarking));
  auto* Tab =
      Make<CButton>(Bar->ContentView, Size(100, 30), With(A::BackgroundFocused, RED), With(A::AccentColor, BLUE));
  GiveText(Tab, u"Main");
  // The tag ties the bar's view to the tab's view and has to be set before the update, which reads
  // the mark from it.
  Bar->GetView()->SetTag(Tab->GetView());
  Bar->GetView()->UpdateLinkedMark();
  // The tab was never focused, yet it takes its tint from BackgroundFocused: 0x14 is 20 of 255, a
  // faint red instead of the full RED.
  EXPECT_EQ(ColorAt({95, 15}), 0xFF140000);
  EXPECT_EQ(Tab->Title->GetView()->GetColor(), BLUE);
}

TEST_F(Button, TheIconLiesBesideOrAboveATitleOfAnyLength) {
  for (const IconPlacement Where : {IconPlacement::Left, IconPlacement::Right, IconPlacement::Above}) {
    auto* Widget = Make<CButton>(Pages(), Size(0, 40), With(A::IconImage, PICTURE_CLOCK), With(A::IconSize, 24),
                                 With(A::IconPlacement, Where), With(A::FaceFitToChildren));
    // The same widget gets the short title and then the longer one, so the layout has to be worked
    // out anew and not kept from the first text.
    for (const TextView Text : {u"Go", u"A longer title"}) {
      GiveText(Widget, Text);
      const Rect Whole = Widget->GetView()->GetRect(), Icon = Widget->Icon->GetRect();
      const Rect Title = Widget->Title->GetView()->GetRect();
      EXPECT_TRUE(Whole.Contains(Icon) && Whole.Contains(Title) && !Icon.Intersects(Title));
      EXPECT_EQ(Title.Height(), 28);
      // Beside the icon the title is centred in the height of 40: (40 - 28) / 2 = 6. Under the
      // icon it starts at 24 and ends at 52, so the button must grow beyond 40 to contain it.
      EXPECT_EQ(Title.Top, Where == IconPlacement::Above ? 24 : 6);
      EXPECT_EQ(Whole.Width(), Where == IconPlacement::Above ? 200 : Title.Width() + 33);
      // Above the title the icon is centred in the width of 200: (200 - 24) / 2 = 88. On the right
      // it starts 5 after the title's width and ends 4 before the button's edge, which gives the
      // 33 added above.
      EXPECT_EQ(Icon.Left, Where == IconPlacement::Left ? 2 : Where == IconPlacement::Right ? Title.Width() + 5 : 88);
    }
  }
}

TEST_F(Button, AToggledActionItemShowsTheFocusOverItsOnPicture) {
  auto* Item =
      Make<CActionItem>(Pages(), Size(24, 24), With(A::PictureImage, PICTURE_ARROW_DOWN),
                        With(A::PictureImageFocused, PICTURE_CLOCK), With(A::PictureImageHover, PICTURE_ARROW_UP));
  Enable(*Item);
  EXPECT_EQ(Item->PictureView->GetImage(), Picture{PICTURE_ARROW_DOWN}.Load());
  Item->Toggled = true;
  Focus(Item);
  // While the item is on, its hover picture takes the place of the normal one, and the focused
  // picture goes to a second view on top. Checking both views shows that the focus does not hide
  // the on state.
  EXPECT_EQ(Item->PictureView->GetImage(), Picture{PICTURE_ARROW_UP}.Load());
  EXPECT_EQ(Item->HoverView->GetImage(), Picture{PICTURE_CLOCK}.Load());
}

TEST_F(Switch, OnlyTheOtherHalfAndEnterAskForTheOtherState) {
  auto* Box = Make<CCheckBox>(Pages(), Size(100, 30));
  const struct {
    bool Checked;
    INT32 X;
    bool Asks;
  } Cases[] = {{false, 30, true}, {false, 50, false}, {false, 70, false},
               {true, 30, false}, {true, 50, false},  {true, 70, true}};
  for (const auto [Checked, X, Asks] : Cases) {
    // The value 2 stands for checked, as anything but zero does. Such a box must still ask for 0,
    // not for some other number.
    Give(Box, VALUE_KIND_BOOLEAN, TypedValue::FromNumber(Checked ? 2 : 0));
    Focus(Box);
    Click(Point{X, 15});
    Press(u'\r');
    // Enter asks in each case, so a click that asks makes two events and one that does not leaves
    // one. Both carry the same number because nothing writes the value back between them. The
    // middle, 50, asks in neither state.
    EXPECT_EQ(TakeActivations(), std::vector(Asks ? 2 : 1, Chosen(!Checked))) << X;
  }
}

TEST_F(Switch, ANewValueShowsAtOnceEvenInALookThatLacksAPicture) {
  auto* Box = Make<CCheckBox>(Pages(), Size(96, 30), With(A::CheckedImageHover, 0));
  Give(Box, VALUE_KIND_BOOLEAN, TypedValue::FromNumber(0));
  MoveTo({5, 5});
  // The pointer rests on the box, whose hover look has no checked picture. The plain one must
  // stand in, and without a Settle in between.
  Box->SetValue(TypedValue::FromNumber(1));
  EXPECT_EQ(Box->GetFocusTarget()->GetImage(), Picture{PICTURE_SWITCH_ON}.Load());
}

}  // namespace
