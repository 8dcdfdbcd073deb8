#include "gui/core/Desktop.h"

#include "gui/core/Tooltip.h"
#include "gui/core/loop/Application.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/render/Display.h"

namespace {

constexpr INT32 CURSOR_SIDE = 32;

CView* gScreenView;  // holds a reference
CDesktop* gDesktop;

CView* CreatePointerCursor(CView* Parent) {
  CView* Cursor = CView::Create(Parent);
  if (!Cursor) return nullptr;
  Cursor->SetSize(CURSOR_SIDE, CURSOR_SIDE);
  Cursor->SetPosition({gScreenWidth / 2, gScreenHeight / 2});
  return Cursor;
}

}  // namespace

bool CDesktop::Open(EFI_GRAPHICS_OUTPUT_PROTOCOL& Screen, CPointerSource* Pointer) {
  Close();
  CDisplay::Instance().Attach(Screen);
  gScreenView = CView::CreateDetached().Detach();
  gDesktop = MakeWidget<CDesktop>(gScreenView);
  if (!gDesktop) {
    Close();
    return false;
  }
  CApplication::Instance().Start(Pointer, *gDesktop->View);
  return true;
}

bool CDesktop::Build() {
  CView* Screen = GetScreenView();
  Screen->SetSize(gScreenWidth, gScreenHeight);
  View->SetSize(gScreenWidth, gScreenHeight);
  Tooltip = MakeWidget<CTooltip>(Screen);
  CView* Cursor = CreatePointerCursor(Screen);
  CCompositor& Compositor = CCompositor::Instance();
  if (!Tooltip || !Cursor || !Compositor.Attach(*Screen)) return false;
  Compositor.TooltipView = Tooltip->GetView();
  Compositor.CursorView = Cursor;
  SetCursorShape(CursorShape::Arrow);
  return true;
}

void CDesktop::Close() {
  CApplication::Instance().Stop();
  CCompositor::Instance().Detach();
  CDisplay::Instance().Detach();
  gDesktop = nullptr;
  if (gScreenView) std::exchange(gScreenView, nullptr)->Release();
  CView::FreeDead();
}

CDesktop* CDesktop::Instance() { return gDesktop; }

void CDesktop::SetCursorShape(CursorShape Shape) {
  if (CView* Cursor = CCompositor::Instance().CursorView) Cursor->ShowPicture({.ImageId = static_cast<UINT16>(Shape)});
}
