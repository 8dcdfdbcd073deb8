// The toolkit, up on the host firmware with an empty desktop. The test makes the passes of the main loop itself, and
// time stands still unless it calls RunFor. The cursor is hidden.
#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gui/core/Desktop.h"
#include "gui/core/loop/Application.h"
#include "gui/widgets/base/SetupItemWidget.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Screen.h"

// What reached an engine callback.
struct RecordedEvent {
  WIDGET_EVENT Code;
  std::optional<UINT64> Number = {};
  std::vector<UINT8> Value = {};

  std::u16string Text() const { return TypedValue::FromBytes(Value).Text(); }
  bool operator==(const RecordedEvent&) const = default;
};
void PrintTo(const RecordedEvent& Event, std::ostream* Stream);
void PrintTo(const Point& Where, std::ostream* Stream);
void PrintTo(const Rect& Area, std::ostream* Stream);

class GuiFixture : public testing::Test, protected CPointerSource {
 protected:
  void SetUp() override;
  void TearDown() override;
  // SetUp has done it; call it again after Host::SetDisplayModes or CDesktop::Close.
  [[nodiscard]] bool OpenDesktop();

  static CView* Pages() { return CDesktop::Instance()->GetView(); }

  // A widget with its attributes applied, bound to Events:  Make<CButton>(Pages(), At(10, 10), Size(80, 30))
  template <class T, UINTN... Counts>
  T* Make(CView* Parent, const Properties<Counts>&... Groups) {
    T* Widget = MakeWidget<T>(Parent);
    if (Widget) Bind(*Widget, Join(Properties<0>{}, Groups...));
    return Widget;
  }
  // Scales and applies the attributes and sends the widget's events to Events.
  void Bind(CSetupItemWidget& Widget, AttributeList Attributes = {});
  // Focusable, enabled and registered.
  static void Enable(CSetupItemWidget& Widget);
  static CView* AddView(CView* Parent, const Rect& Place, Argb Color = 0);

  void Pass();
  // Enough passes for the handlers to run and for their work to reach the screen.
  void Settle();
  // With a pass every 10 ms.
  void RunFor(UINT32 Milliseconds);

  // Each of these settles afterwards.
  void Press(Host::Key Stroke);
  void Type(std::u16string_view Text);
  void SendPointer(const PointerState& State);
  void MoveTo(Point Where);
  void ButtonDown(Point Where) { SendPointer({Where, true}); }
  void ButtonUp(Point Where) { SendPointer({Where}); }
  void Click(Point Where);
  void Click(const CView* View) { Click(CentreOf(View)); }
  // Ends at rest, so nothing is flung.
  void Drag(Point From, Point To);
  // Lets go while moving at the speed that covers the way in that time.
  void Fling(Point From, Point To, UINT32 Milliseconds);
  static Point CentreOf(const CView* View);

  // Runs Step inside the next pass, as a handler would be. Steps run one to a pass, so a step that opens a dialog
  // leaves the later ones to the dialog's loop.
  void InNextPass(std::function<void()> Step) { Steps.push_back(std::move(Step)); }

  // Settles, then compares the display with what painting every view anew gives.
  testing::AssertionResult ScreenIsUpToDate();
  // Settles and writes build/screenshots/<Name>.png.
  void Screenshot(const std::string& Name);
  // Of the pixels in Area that are not Background (0xRRGGBB), as the display shows them; empty when there are none.
  static Rect InkBounds(const Rect& Area, UINT32 Background = 0);

  CApplication& App = CApplication::Instance();
  std::vector<RecordedEvent> Events;
  std::function<void(WidgetEvent&)> OnEvent;  // runs after an event was recorded

 private:
  EFI_STATUS GetState(PointerState& State) override;
  void Service() override {}
  void Slide(Point From, Point To, UINT32 Milliseconds);

  std::deque<std::function<void()>> Steps;
  std::optional<PointerState> NextSample;
  PointerState LastSample;
  UINTN PollsInPass = 0;
};
