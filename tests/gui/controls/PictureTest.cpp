// Picture items, the cross-fade, the spinner and the gauges.
#include "artwork/Controls.h"
#include "artwork/Fan.h"
#include "gui/widgets/gauges/Graph.h"
#include "gui/widgets/gauges/RangeBar.h"
#include "gui/widgets/pictures/BusySpinner.h"
#include "gui/widgets/pictures/CrossFadeWidget.h"
#include "gui/widgets/pictures/ImageItem.h"
#include "tests/gui/controls/ControlFixture.h"

namespace {

using A = Attribute;

class Pictures : public ControlFixture {
 protected:
  // Settles first, so the colours come from the finished frame. They run row by row, with Right
  // and Bottom left out.
  std::vector<UINT32> Pixels(const Rect& Area) {
    Settle();
    std::vector<UINT32> Colors;
    for (INT32 Y = Area.Top; Y < Area.Bottom; ++Y) {
      for (INT32 X = Area.Left; X < Area.Right; ++X) Colors.push_back(Host::ColorAt(X, Y));
    }
    return Colors;
  }
};

TEST_F(Pictures, TheOverlayGoesWithThePointer) {
  auto* Item = Make<CImageItem>(Pages(), Size(24, 24), With(A::PictureImage, PICTURE_ARROW_DOWN),
                                With(A::PictureImageHover, PICTURE_ARROW_UP));
  Enable(*Item);
  const auto Plain = Pixels({0, 0, 24, 24});
  MoveTo({5, 5});
  EXPECT_NE(Pixels({0, 0, 24, 24}), Plain);
  MoveTo({500, 500});
  EXPECT_EQ(Pixels({0, 0, 24, 24}), Plain);
}

// On a screen of 2048 by 1536 lengths double: the title placed at (3, 4) lies at (6, 8), and font
// size 10 becomes 20. Scaling the font twice would give 40.
TEST_F(Pictures, ATitleIsCentredUnlessPlacedAndItsFontIsScaledOnce) {
  Host::SetDisplayModes({{2048, 1536}});
  ASSERT_TRUE(OpenDesktop());
  auto* Centred = Make<CImageTextItem>(Pages(), Size(100, 40), Font(10));
  auto* Placed = Make<CImageTextItem>(Pages(), Size(100, 40), With(A::TitleX, 3), With(A::TitleY, 4));
  GiveText(Centred, u"SATA");
  GiveText(Placed, u"SATA");
  EXPECT_EQ(Centred->Title->GetStyle().FontSize, 20);
  EXPECT_EQ(CentreOf(Centred->Title->GetView()), (Point{98, 40}));
  EXPECT_EQ(Placed->Title->GetView()->GetPosition(), (Point{6, 8}));
}

TEST_F(Pictures, AnInterruptedTransitionStillEndsAtHome) {
  auto* Fade = Make<CCrossFadeWidget>(Pages(), Size(200, 40), With(A::PictureImage, PICTURE_SWITCH_ON));
  Fade->SetImageId(PICTURE_SWITCH_OFF);
  Fade->StartTransition();
  // Halfway through a run of 400 ms: the front layer is still 100 of its 200 pixels from home, and
  // the back layer is at half of alpha 255.
  RunFor(200);
  EXPECT_NEAR(Fade->FrontLayer->GetX(), 100, 2);
  EXPECT_NEAR(Fade->BackLayer->GetAlpha(), 128, 2);

  // The second run starts while the first is halfway and has to begin afresh: 100 ms open a
  // quarter of the width, 50 of 200. The 310 ms after that pass the end.
  Fade->TransitionMode = FadeMode::Grow;
  Fade->StartTransition();
  RunFor(100);
  EXPECT_NEAR(Fade->FrontLayer->GetRect().Right, 50, 2);
  EXPECT_EQ(Fade->BackLayer->GetAlpha(), 0);
  RunFor(310);
  EXPECT_EQ(Fade->FrontLayer->GetRect(), (Rect{0, 0, 200, 40}));
  Click(Fade);
  EXPECT_THAT(Events, ElementsAre(ACTIVATED));
}

TEST_F(Pictures, TheSpinnerGoesRoundItsFramesAndComesBack) {
  const struct {
    SpinMode Mode;
    UINT16 SpinImageId;
    int Cycles;
  } Cases[] = {{SpinMode::SixFrames, 0, 6}, {SpinMode::TenFrames, 0, 10}, {SpinMode::Quick, PICTURE_CLOCK, 15}};
  auto* Spinner = Make<CBusySpinner>(Pages(), Size(48, 48));
  for (const auto [Mode, SpinImageId, Cycles] : Cases) {
    // Slow may set just the pace. The number of frames chosen by the mode before it has to
    // survive, or the cases of 6 and 10 would come out alike.
    Spinner->SetSpeedMode(Mode);
    Spinner->SetSpeedMode(SpinMode::Slow);
    Spinner->SpinImageId = SpinImageId;
    Spinner->SetRunning(true);
    const auto First = Pixels({0, 0, 48, 48});
    for (int Cycle = 1; Cycle <= Cycles; ++Cycle) {
      RunFor(510);
      EXPECT_EQ(Pixels({0, 0, 48, 48}) == First, Cycle == Cycles) << Cycle << " of " << Cycles;
    }
    Spinner->SetRunning(false);
    RunFor(1000);
    EXPECT_TRUE(Pixels({0, 0, 48, 48}) == First);
  }
}

TEST_F(Pictures, TheBarIsItsShareOfTheTrack) {
  // The bar can fill 200 of its 202 pixels. Scale 0 counts in percent, a value beyond the scale
  // fills the bar, and 200 * 1 / 3 is cut to 66. In the last case 200 times Value no longer fits
  // in 32 bits.
  const struct {
    UINT32 Value, Scale;
    INT32 Width;
  } Cases[] = {{50, 0, 100}, {0, 0, 0}, {7, 7, 200}, {1, 3, 66}, {300, 0, 200}, {0x40000000, 0x80000000, 100}};
  auto* Bar = Make<CRangeBar>(Pages(), Size(202, 10));
  for (const auto [Value, Scale, Width] : Cases) {
    Bar->SetValue(TypedValue::FromNumber(Value), Scale);
    Settle();
    EXPECT_EQ(InkBounds({0, 0, 202, 10}, 0xFFFFFF).Width(), Width) << Value;
  }
}

TEST_F(Pictures, TheDialTurnsToItsValueAndTicksOnlyItsArc) {
  auto* Dial = Make<CGraph>(Pages(), Size(200, 200), With(A::StartAngle, 0), With(A::EndAngle, 270));
  Give(Dial, VALUE_KIND_UINT64, TypedValue::FromBytes(BytesOf(UINT16{450})));
  Settle();
  EXPECT_EQ(Dial->NeedleView->GetRotation(), 225);
  EXPECT_EQ(Dial->ValueLabel->GetText(), u"450");
  // An arc of 270 degrees leaves one quarter without ticks, and that has to be the top right one.
  EXPECT_FALSE(InkBounds({0, 0, 80, 80}).Empty());
  EXPECT_TRUE(InkBounds({120, 0, 200, 80}).Empty());
}

}  // namespace
