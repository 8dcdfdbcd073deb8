#include "tests/support/GuiFixture.h"

#include "board/Services.h"
#include "engine/lib/HiiString.h"
#include "gui/core/render/Compositor.h"
#include "gui/port/FontFiles.h"
#include "platform/base/Protocol.h"
#include "tests/host/HiiDatabase.h"
#include "tests/host/Machine.h"
#include "tests/host/Volumes.h"
#include "tests/support/Driver.h"

namespace {

constexpr UINT32 PASS_MS = 10;
constexpr int SLIDE_STEPS = 10;
constexpr UINTN MAX_MODAL_PASSES = 10000;

void InvalidateAll(CView& View) {
  View.Invalidate();
  for (CView& Child : View.Children()) InvalidateAll(Child);
}

std::vector<UINT32> DisplayedPixels() {
  std::vector<UINT32> Pixels(Host::FrameBuffer().size());
  memcpy(Pixels.data(), Host::FrameBuffer().data(), Host::FrameBuffer().size_bytes());
  return Pixels;
}

}  // namespace

void PrintTo(const RecordedEvent& Event, std::ostream* Stream) {
  *Stream << "event " << Event.Code;
  if (Event.Number) *Stream << " number " << *Event.Number;
  if (!Event.Value.empty()) *Stream << " value " << testing::PrintToString(Event.Value);
}

void PrintTo(const Point& Where, std::ostream* Stream) { *Stream << '(' << Where.X << ", " << Where.Y << ')'; }

void PrintTo(const Rect& Area, std::ostream* Stream) {
  *Stream << Area.Width() << " x " << Area.Height() << " at (" << Area.Left << ", " << Area.Top << ')';
}

void GuiFixture::SetUp() {
  Host::SetPollInterval(0);
  ASSERT_EQ(Board::InstallKeyCode(), EFI_SUCCESS);
  ASSERT_EQ(Board::InstallPictures(), EFI_SUCCESS);
  Host::MountDriverVolume();
  ASSERT_EQ(LocateHiiProtocols(), EFI_SUCCESS);
  gHiiHandle = Host::AddPackageList(Host::ReadHostFile(TOVU_BUILD_DIR "/resources/Strings.hii"));
  LoadFontFiles();
  ASSERT_TRUE(OpenDesktop());
}

void GuiFixture::TearDown() {
  CDesktop::Close();
  ReleaseFontFiles();
}

bool GuiFixture::OpenDesktop() {
  if (!CDesktop::Open(*Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), this)) return false;
  CCompositor::Instance().CursorView->SetVisible(false);
  return true;
}

void GuiFixture::Bind(CSetupItemWidget& Widget, AttributeList Attributes) {
  std::vector<LayoutProperty> Scaled;
  for (const LayoutProperty& Property : Attributes) Scaled.push_back(Property.Scaled());
  Widget.SetEngineHandle(this);
  Widget.ApplyAttributes(Scaled);
  Widget.SetEngineCallback([](void* Handle, WidgetEvent& Event) {
    auto& Test = *static_cast<GuiFixture*>(Handle);
    Test.Events.push_back({Event.Code, Event.Number, {Event.Value.Bytes().begin(), Event.Value.Bytes().end()}});
    if (Test.OnEvent) Test.OnEvent(Event);
  });
}

void GuiFixture::Enable(CSetupItemWidget& Widget) {
  Widget.SetFocusable(true);
  Widget.SetState(WidgetState::Normal);
  Widget.RegisterFocus();
}

CView* GuiFixture::AddView(CView* Parent, const Rect& Place, Argb Color) {
  CView* View = CView::Create(Parent);
  if (!View) return nullptr;
  View->SetPosition({Place.Left, Place.Top});
  View->SetSize(Place.Width(), Place.Height());
  if (Color != 0) View->SetBackgroundColor(Color);
  return View;
}

EFI_STATUS GuiFixture::GetState(PointerState& State) {
  if (++PollsInPass > MAX_MODAL_PASSES) {
    ADD_FAILURE() << "nothing ends the nested loop";
    App.ModalQuit = App.Quit = true;
  }
  if (!Steps.empty()) {
    const std::function<void()> Step = std::move(Steps.front());
    Steps.pop_front();
    Step();
  }
  if (!NextSample) return EFI_NOT_READY;
  State = LastSample = *std::exchange(NextSample, std::nullopt);
  return EFI_SUCCESS;
}

void GuiFixture::Pass() {
  PollsInPass = 0;
  App.RunPass();
}

void GuiFixture::Settle() {
  Pass();
  Pass();
}

void GuiFixture::RunFor(UINT32 Milliseconds) {
  for (UINT32 Left = Milliseconds, Step; Left > 0; Left -= Step) {
    Step = std::min(Left, PASS_MS);
    Host::Advance(Host::Milliseconds(Step));
    Pass();
  }
}

void GuiFixture::Press(Host::Key Stroke) {
  Host::BufferKey(Stroke);
  Settle();
}

void GuiFixture::Type(std::u16string_view Text) {
  for (const CHAR16 Char : Text) Press(Char);
}

void GuiFixture::SendPointer(const PointerState& State) {
  NextSample = State;
  Settle();
}

void GuiFixture::MoveTo(Point Where) { SendPointer({Where, LastSample.Primary}); }

void GuiFixture::Click(Point Where) {
  MoveTo(Where);
  ButtonDown(Where);
  ButtonUp(Where);
}

void GuiFixture::Slide(Point From, Point To, UINT32 Milliseconds) {
  for (int Step = 1; Step <= SLIDE_STEPS; ++Step) {
    Host::Advance(Host::Milliseconds(Milliseconds) / SLIDE_STEPS);
    MoveTo(From + Point{(To.X - From.X) * Step / SLIDE_STEPS, (To.Y - From.Y) * Step / SLIDE_STEPS});
  }
}

void GuiFixture::Drag(Point From, Point To) {
  MoveTo(From);
  ButtonDown(From);
  Slide(From, To, 0);
  Slide(To, To, 0);
  ButtonUp(To);
}

void GuiFixture::Fling(Point From, Point To, UINT32 Milliseconds) {
  MoveTo(From);
  ButtonDown(From);
  Slide(From, To, Milliseconds);
  ButtonUp(To);
}

Point GuiFixture::CentreOf(const CView* View) {
  return View->GetAbsPosition() + Point{View->GetWidth() / 2, View->GetHeight() / 2};
}

testing::AssertionResult GuiFixture::ScreenIsUpToDate() {
  Settle();
  const std::vector<UINT32> Shown = DisplayedPixels();
  CCompositor& Compositor = CCompositor::Instance();
  InvalidateAll(*Compositor.GetRootView());
  Compositor.InvalidateRect(Compositor.GetRootRect());
  Compositor.Update();
  const std::vector<UINT32> Fresh = DisplayedPixels();
  if (memcmp(Shown.data(), Fresh.data(), Shown.size() * sizeof(UINT32)) == 0) return testing::AssertionSuccess();

  const auto [Stale, Wanted] = std::mismatch(Shown.begin(), Shown.end(), Fresh.begin());
  const INT32 Index = Stale - Shown.begin(), Width = Compositor.GetRootRect().Width();
  return testing::AssertionFailure() << (testing::Message() << "pixel (" << Index % Width << ", " << Index / Width
                                                            << ") is " << std::hex << *Stale << ", not " << *Wanted);
}

void GuiFixture::Screenshot(const std::string& Name) {
  Settle();
  Host::SaveScreenshot(Name);
}

Rect GuiFixture::InkBounds(const Rect& Area, UINT32 Background) {
  Rect Bounds;
  for (INT32 Y = Area.Top; Y < Area.Bottom; ++Y) {
    for (INT32 X = Area.Left; X < Area.Right; ++X) {
      if (Host::ColorAt(X, Y) != Background) Bounds = Bounds.Union(Rect::FromSize(X, Y, 1, 1));
    }
  }
  return Bounds;
}
