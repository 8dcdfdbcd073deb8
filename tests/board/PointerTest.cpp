#include <gmock/gmock.h>

#include "board/Services.h"
#include "platform/base/Protocol.h"
#include "platform/services/PointerDevice.h"
#include "tests/support/Tablet.h"

namespace {

using enum POINTER_STATE_CODE;
using testing::ElementsAre;
using Sample = std::tuple<UINT32, UINT32, POINTER_STATE_CODE>;

struct BoardPointer : testing::Test {
  void SetUp() override { Start(Host::PlugTablet); }

  void Start(void (*Plug)()) {
    ASSERT_EQ(Board::InstallPointer(), EFI_SUCCESS);
    Plug();
    Pointer = Locate<POINTER_DEVICE_PROTOCOL>();
    Pointer->SetRange(Pointer, 0, 0, 1024, 768);
    Pointer->SetMode(Pointer, POINTER_MODE::Graphics);
  }

  std::vector<Sample> TakeSamples() {
    std::vector<Sample> Samples;
    while (Pointer->Refresh(Pointer) == EFI_SUCCESS) {
      auto& [X, Y, State] = Samples.emplace_back();
      Pointer->GetPosition(Pointer, &X, &Y, nullptr);
      Pointer->GetState(Pointer, &State);
    }
    return Samples;
  }

  static void Click() {
    Host::SetTabletButtons(Board::TABLET_LEFT);
    Host::SetTabletButtons(0);
  }

  POINTER_DEVICE_PROTOCOL* Pointer;
};

TEST_F(BoardPointer, KeepsPressesWhereTheyHappenedAndCollapsesMoves) {
  Host::MoveTablet(5, 5);
  Host::MoveTablet(0, 767);
  Host::SetTabletButtons(Board::TABLET_LEFT);
  Host::MoveTablet(500, 5);
  Host::MoveTablet(1023, 0);
  Host::SetTabletButtons(0);
  Host::TurnTabletWheel(-2);
  EXPECT_THAT(TakeSamples(), ElementsAre(Sample{0, 767, None}, Sample{0, 767, Primary}, Sample{1023, 0, Primary},
                                         Sample{1023, 0, None}, Sample{1023, 0, WheelDown}, Sample{1023, 0, None},
                                         Sample{1023, 0, WheelDown}, Sample{1023, 0, None}));
}

TEST_F(BoardPointer, AFloodEndsWithTheButtonUp) {
  for (int Count = 0; Count < 200; ++Count) Click();
  EXPECT_EQ(TakeSamples().back(), (Sample{512, 384, None}));
}

TEST_F(BoardPointer, DropsClicksWhileStoppedOrHidden) {
  Pointer->Stop(Pointer);
  Click();
  Pointer->SetMode(Pointer, POINTER_MODE::Graphics);
  Pointer->SetVisibility(Pointer, POINTER_VISIBILITY::Hidden);
  Click();
  EXPECT_THAT(TakeSamples(), testing::Each(Sample{512, 384, None}));
}

struct BoardMouse : BoardPointer {
  void SetUp() override { Start(Host::PlugMouse); }
};

TEST_F(BoardMouse, MovesByItsCountsAndStopsAtTheEdges) {
  Host::MoveMouse(10, -20);
  Host::SetMouseButtons(Board::TABLET_LEFT);
  for (int Count = 0; Count < 10; ++Count) Host::MoveMouse(-127, 127);
  Host::SetMouseButtons(0);
  Host::TurnMouseWheel(1);
  EXPECT_THAT(TakeSamples(), ElementsAre(Sample{522, 364, None}, Sample{522, 364, Primary}, Sample{0, 767, Primary},
                                         Sample{0, 767, None}, Sample{0, 767, WheelUp}, Sample{0, 767, None}));
}

TEST_F(BoardMouse, KeepsToWholePixelsOnEveryScreen) {
  for (const auto& [Left, Width] : {std::pair{0u, 800u}, {0u, 1366u}, {64u, 1920u}, {0u, 3840u}}) {
    Pointer->SetRange(Pointer, Left, 0, Width, 600);
    for (UINT32 Count = 0; Count <= Width / 127; ++Count) Host::MoveMouse(-127, 0);
    TakeSamples();
    for (UINT32 Step = 1; Step <= 300; ++Step) {
      Host::MoveMouse(1, 0);
      Host::MoveMouse(100, 0);
      Host::MoveMouse(-100, 0);
      ASSERT_EQ(std::get<0>(TakeSamples().back()), Left + Step) << Width << " wide";
    }
  }
}

TEST_F(BoardMouse, TakesThePointerOnFromTheTablet) {
  Host::PlugTablet();
  Pointer->SetMode(Pointer, POINTER_MODE::Graphics);
  Host::MoveTablet(100, 200);
  Host::MoveMouse(5, -5);
  EXPECT_EQ(TakeSamples().back(), (Sample{105, 195, None}));
}

}  // namespace
