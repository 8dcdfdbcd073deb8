#include "gui/widgets/panels/OutputWindow.h"

#include "gui/core/render/Display.h"
#include "platform/canvas/Canvas.h"

namespace {

constexpr INT32 BORDER = 2, TITLE_SHARE = 5;  // the band is a fifth as high as the keyboard
constexpr INT32 GRIP_WIDTH = 48, GRIP_HEIGHT = 4;
constexpr Argb FRAME_COLOR = 0xFFF08040, BLANK_COLOR = 0xFFEFEFEF;

INT32 KeepOnScreen(INT32 Start, INT32 Length, INT32 ScreenLength) {
  return std::max(std::min(Start, ScreenLength - Length), 0);
}

}  // namespace

bool COutputWindow::Build() {
  if (!CSetupItemWidget::Build()) return false;
  KeyboardView = CView::Create(ContentView);
  if (!KeyboardView) return false;
  KeyboardView->SetBackgroundColor(BLANK_COLOR);
  KeyboardView->SetHitTestable(true);
  View->SetBackgroundColor(FRAME_COLOR);
  return true;
}

Rect COutputWindow::GetKeyboardRect() const {
  UINT32 X = 0, Y = 0, Width = 0, Height = 0;
  Keyboard.GetPosition(&Keyboard, 0, &Y, &X);
  Keyboard.GetSize(&Keyboard, &Width, &Height);
  const auto Bounded = [](UINT32 Value) { return static_cast<INT32>(std::min<UINT32>(Value, Bitmap::MAX_SIDE)); };
  return Rect::FromSize(Bounded(X), Bounded(Y), Bounded(Width), Bounded(Height));
}

void COutputWindow::FollowKeyboard(const Rect& Keys) {
  if (Keys.Height() != 0) TitleHeight = Keys.Height() / TITLE_SHARE;
  View->SetPosition({Keys.Left - InsetX - BORDER, Keys.Top - InsetY - TitleHeight});
  View->SetSize(Keys.Width() + 2 * (InsetX + BORDER), TitleHeight + 2 * InsetY + Keys.Height() + BORDER);
}

void COutputWindow::Refresh() {
  const Rect Keys = GetKeyboardRect();
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Pixels =
      AllocArray<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(Keys.Width() * Keys.Height()).Release();
  if (Pixels) Keyboard.GetPixels(&Keyboard, &Pixels);
  Refresh(Pixels);
  FreePool(Pixels);
}

void COutputWindow::Refresh(const void* Pixels) {
  const Rect Keys = GetKeyboardRect();
  FollowKeyboard(Keys);
  Vector<Pixel> Opaque;
  if (!Pixels || Keys.Empty() || !Opaque.Resize(Keys.Width() * Keys.Height())) return;
  memcpy(Opaque.Data(), Pixels, Opaque.Span().size_bytes());
  for (Pixel& Each : Opaque) Each |= OPAQUE_BLACK;  // the fourth byte of a BLT pixel is no alpha
  KeyboardView->SetShowImage(true);
  KeyboardView->SetImageFromPixels(Opaque.Data(), Opaque.Span().size_bytes(), Keyboard.Guid);
}

void COutputWindow::Draw(Canvas& Target) {
  const Rect Grip =
      Rect::FromSize((View->GetWidth() - GRIP_WIDTH) / 2, (TitleHeight - GRIP_HEIGHT) / 2, GRIP_WIDTH, GRIP_HEIGHT);
  Target.FillRect(Grip, {.Color = AccentColor}, GRIP_HEIGHT / 2);
}

void COutputWindow::OnPointerDown(const PointerEvent& Event) {
  Draggable = OnFrame;
  CControl::OnPointerDown(Event);
  Pressed = true;
}

void COutputWindow::OnPointerUp(const PointerEvent& Event) {
  CControl::OnPointerUp(Event);
  Pressed = Draggable = false;
  OnFrame = Event.Target == View;
  View->SetPosition({KeepOnScreen(View->GetAbsX(), View->GetWidth(), gScreenWidth),
                     KeepOnScreen(View->GetAbsY(), View->GetHeight(), gScreenHeight)});
  Keyboard.SetPosition(&Keyboard, 0, KeyboardView->GetAbsY(), KeyboardView->GetAbsX());
}

void COutputWindow::OnWidthChanged() {
  CSetupItemWidget::OnWidthChanged();
  KeyboardView->SetWidth(GetInnerWidth() - 2 * BORDER);
}

void COutputWindow::OnHeightChanged() {
  CSetupItemWidget::OnHeightChanged();
  KeyboardView->SetPosition({BORDER, TitleHeight});
  KeyboardView->SetHeight(GetInnerHeight() - TitleHeight - BORDER);
}
