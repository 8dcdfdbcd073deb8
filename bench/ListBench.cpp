// A long list of rows against a short one: building it, moving the focus through it, and moving the pointer over it.

#include "bench/harness/Bench.h"
#include "gui/core/Desktop.h"
#include "gui/core/loop/Application.h"
#include "gui/widgets/buttons/Button.h"
#include "gui/widgets/labels/Label.h"
#include "gui/widgets/rows/ItemRowContainer.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"
#include "platform/base/Protocol.h"
#include "tests/host/Machine.h"
#include "tests/host/Screen.h"

namespace {

constexpr INT32 SHORT_LIST = 20, LONG_LIST = 500;

template <class T>
T* Add(CView* Parent, AttributeList Style, const CHAR16* Text = nullptr) {
  T* Widget = MakeWidget<T>(Parent);
  Widget->ApplyAttributes(Style);
  Widget->SetValueKind(VALUE_KIND_STRING);
  Widget->SetValue(TypedValue::FromText(ViewOf(Text)));
  Widget->SetState(WidgetState::Normal);
  Widget->RegisterFocus();
  return Widget;
}

// Answers each sample that the bench gives it once.
struct Samples : CPointerSource {
  EFI_STATUS GetState(PointerState& State) override {
    if (!Next) return EFI_NOT_READY;
    State = *std::exchange(Next, std::nullopt);
    return EFI_SUCCESS;
  }
  void Service() override {}
  std::optional<PointerState> Next;
};

void OpenDesktop(CPointerSource* Pointer = nullptr) {
  Host::SkipBltDrawing(true);
  if (!CDesktop::Open(*Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), Pointer)) std::abort();
}

CView* BuildList(INT32 Rows) {
  using A = Attribute;
  auto* List = Add<CVerticalListContainer>(CDesktop::Instance()->GetView(),
                                           Join(At(0, 150), Size(837, 456), Background(0xFF101820)));
  for (INT32 Index = 0; Index < Rows; ++Index) {
    auto* Row = Add<CItemRowContainer>(List->GetFocusTarget(),
                                       Join(Size(816, 50), With(A::FitHeight), With(A::BackgroundFocused, 0xFF12384A)));
    Add<CLabel>(Row->GetFocusTarget(), Size(500, 50), u"A question's prompt");
    Add<CButton>(Row->GetFocusTarget(), Join(Size(200, 34), With(A::Focusable), With(A::DrawFill)), u"Value");
  }
  List->GetFocusTarget()->FinishLayout();
  return List->GetView();
}

// The same number of rows in either case.
Bench::Timed Building(INT32 Rows) {
  return [Rows](benchmark::State& State) {
    OpenDesktop();
    for (auto _ : State) {
      std::vector<CView*> Lists;
      for (INT32 Built = 0; Built < LONG_LIST; Built += Rows) Lists.push_back(BuildList(Rows));
      for (CView* List : Lists) List->RemoveFromParent();
      CView::FreeDead();
    }
    CDesktop::Close();
  };
}

// Down and up again over the first rows; nine are in sight, so more of them make the list scroll.
Bench::Timed FocusMoves(INT32 Rows, INT32 Reach) {
  return [Rows, Reach](benchmark::State& State) {
    OpenDesktop();
    BuildList(Rows);
    CApplication& App = CApplication::Instance();
    App.FocusFirst();
    INT32 Move = 0;
    for (auto _ : State) {
      App.GetFocusList().HandleKey(Move++ / Reach % 2 == 0 ? ORV_ACTION_DOWN : ORV_ACTION_UP);
      Host::Advance(Host::Milliseconds(100));
      App.RunPass();
      App.RunPass();
      Host::BltLog().clear();
    }
    CDesktop::Close();
  };
}

// Down and up again over the rows in sight in steps of 10 pixels, as a hand moves the mouse: a sample in five enters
// another row.
Bench::Timed PointerMoves(INT32 Rows) {
  return [Rows](benchmark::State& State) {
    static Samples Pointer;
    OpenDesktop(&Pointer);
    BuildList(Rows);
    CApplication& App = CApplication::Instance();
    constexpr INT32 TOP = 160, STEPS = 44;
    INT32 Step = 0;
    for (auto _ : State) {
      const INT32 Along = Step++ % (2 * STEPS);
      Pointer.Next = PointerState{.Position = {300, TOP + 10 * (Along < STEPS ? Along : 2 * STEPS - Along)}};
      Host::Advance(Host::Milliseconds(10));
      App.RunPass();
      App.RunPass();
      Host::BltLog().clear();
    }
    CDesktop::Close();
  };
}

const Bench::Ratio Build{"Building a row of 500 / of 20", Building(LONG_LIST), Building(SHORT_LIST), 2};
const Bench::Ratio Move{"Focus move in 500 rows / in 20", FocusMoves(LONG_LIST, 5), FocusMoves(SHORT_LIST, 5), 2};
const Bench::Ratio Scroll{"Scrolling focus move in 500 rows / in 20", FocusMoves(LONG_LIST, 19),
                          FocusMoves(SHORT_LIST, 19), 2};
const Bench::Ratio Hover{"Pointer move over 500 rows / over 20", PointerMoves(LONG_LIST), PointerMoves(SHORT_LIST), 2};

}  // namespace
