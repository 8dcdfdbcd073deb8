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
  void SetUp() override {
    ASSERT_EQ(Board::InstallPointer(), EFI_SUCCESS);
    Host::PlugTablet();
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

}  // namespace
