#include "gui/widgets/base/SetupItemWidget.h"

#include "gui/core/Desktop.h"
#include "gui/core/loop/Application.h"

Weak<CView> gFocusedView;

namespace {

constexpr UINT32 SCROLL_MS = 100;
constexpr INT32 BOX_INSET = 3;

constexpr std::pair<ORV_ACTION, WIDGET_NOTIFY> NAVIGATION_KEYS[] = {
    {ORV_ACTION_LEFT, WIDGET_NOTIFY_KEY_LEFT},       {ORV_ACTION_RIGHT, WIDGET_NOTIFY_KEY_RIGHT},
    {ORV_ACTION_UP, WIDGET_NOTIFY_KEY_UP},           {ORV_ACTION_DOWN, WIDGET_NOTIFY_KEY_DOWN},
    {ORV_ACTION_PAGE_UP, WIDGET_NOTIFY_KEY_PAGE_UP}, {ORV_ACTION_PAGE_DOWN, WIDGET_NOTIFY_KEY_PAGE_DOWN},
    {ORV_ACTION_HOME, WIDGET_NOTIFY_KEY_HOME},       {ORV_ACTION_END, WIDGET_NOTIFY_KEY_END},
    {ORV_ACTION_NEXT, WIDGET_NOTIFY_KEY_NEXT},
};

// How far Child must move to lie Margin inside that edge of Viewport.
Point ScrollDistance(const CView& Child, const CView& Viewport, INT32 Margin, Axis Along, ScrollEdge Edge) {
  const Rect From = Child.GetRect(), To = Viewport.GetRect().Grown(-Margin);
  const Point Distance = Edge == ScrollEdge::Start ? Point{To.Left - From.Left, To.Top - From.Top}
                                                   : Point{To.Right - From.Right, To.Bottom - From.Bottom};
  return Along == Axis::Vertical ? Point{0, Distance.Y} : Point{Distance.X, 0};
}

}  // namespace

CSetupItemWidget::CSetupItemWidget() : Animation(*this, SCROLL_MS) {
  InsetX = InsetY = 0;
  BoxStyle = {.FillColor = 0, .FrameColor = 0, .CornerRadius = 0, .ShadowSize = BOX_INSET};
}

bool CSetupItemWidget::Build() {
  View->SetHitTestable(true);
  View->SetDrawFrame(false);
  View->SetDrawFill(false);
  return CControl::Build();
}

// The item may be freed with the page, and no leave will come to take the hand away.
void CSetupItemWidget::OnViewDied() {
  if (ShowsHand) CDesktop::SetCursorShape(CursorShape::Arrow);
  EngineHandle = nullptr;
  EngineCallback = nullptr;
}

void CSetupItemWidget::SetState(WidgetState NewState) {
  State = NewState;
  View->SetVisible(State != WidgetState::Hidden);
  View->SetEnabled(IsEnabled());
  // Also while it fades out.
  View->SetFocusWithheld(State == WidgetState::Hidden);
}

void CSetupItemWidget::RegisterFocus() {
  if (View->GetFocusable()) CApplication::Instance().AddFocusable(View, IsEnabled());
}

void CSetupItemWidget::RegisterFocusAfter(CView* Earlier) {
  if (View->GetFocusable()) GetFocusList().Add(View, IsEnabled(), Earlier);
}

Look CSetupItemWidget::GetLook() const {
  if (State == WidgetState::Greyed) return Look::Greyed;
  if (Hovered) return Focused ? Look::HoverFocused : Look::Hover;
  return Focused ? Look::Focused : Look::Normal;
}

void CSetupItemWidget::ApplyBoxColors(Look Which) {
  const auto Take = [this](Argb& Current, Argb Wanted) {
    if (Wanted == 0 || Wanted == Current) return;
    Current = Wanted;
    View->Invalidate();
  };
  Take(BoxStyle.FrameColor, FrameColors[Which]);
  Take(BoxStyle.FillColor, FillColors[Which]);
}

void CSetupItemWidget::ApplyBackground(Look Which) {
  if (Which == Look::Normal || BackgroundColors[Which] != 0) View->SetBackgroundColor(BackgroundColors[Which]);
}

bool CSetupItemWidget::ActivateOnSelect(ORV_ACTION Action) {
  if (Action != ORV_ACTION_SELECT) return CSetupItemWidget::HandleKey(Action);
  Activate();
  return true;
}

bool CSetupItemWidget::HandleKey(ORV_ACTION Action) {
  for (const auto& [Key, Code] : NAVIGATION_KEYS) {
    if (Key != Action) continue;
    View->NotifyOwnerAncestor(Code);
    return true;
  }
  return false;
}

std::optional<ORV_ACTION> CSetupItemWidget::KeyOf(WIDGET_NOTIFY Code) {
  for (const auto& [Key, KeyCode] : NAVIGATION_KEYS) {
    if (KeyCode == Code) return Key;
  }
  return std::nullopt;
}

void CSetupItemWidget::OnPointerHover(const PointerEvent& /*Event*/) {
  if (std::exchange(Hovered, true)) return;
  View->NotifyOwnerAncestor(WIDGET_NOTIFY_POINTER_ENTER);
  ShowsHand = IsActive();
  if (ShowsHand) CDesktop::SetCursorShape(CursorShape::Hand);
}

void CSetupItemWidget::OnPointerLeave(const PointerEvent& /*Event*/) {
  Hovered = false;
  View->NotifyOwnerAncestor(WIDGET_NOTIFY_POINTER_LEAVE);
  if (std::exchange(ShowsHand, false)) CDesktop::SetCursorShape(CursorShape::Arrow);
}

void CSetupItemWidget::OnFocusGained() {
  Focused = true;
  gFocusedView = View;
  View->NotifyOwnerAncestor(WIDGET_NOTIFY_FOCUS_GAINED);
}

void CSetupItemWidget::OnFocusLost() {
  Focused = false;
  View->NotifyOwnerAncestor(WIDGET_NOTIFY_FOCUS_LOST);
}

void CSetupItemWidget::OnNotify(WIDGET_NOTIFY Code) {
  if (Code == WIDGET_NOTIFY_REVEAL_FOCUS || Code == WIDGET_NOTIFY_FOCUS_GAINED || Code == WIDGET_NOTIFY_FOCUS_LOST) {
    View->NotifyOwnerAncestor(Code);
  }
}

void CSetupItemWidget::RememberFocusedChild() {
  View->SetTag(gFocusedView);
  gFocusedView = View;
  View->NotifyOwnerAncestor(WIDGET_NOTIFY_FOCUS_GAINED);
}

void CSetupItemWidget::RelinkParent() {
  if (CView* Parent = View->GetParent(); Parent && Parent->GetLayout()) Parent->Relink();
}

void CSetupItemWidget::ScrollIntoViewAnimated(CView& Target, const CView& Child, const CView& Viewport, INT32 Margin,
                                              Axis Along, ScrollEdge Edge) {
  SlideTarget = &Target;
  SlideStart = Target.GetPosition();
  SlideEnd = SlideStart + ScrollDistance(Child, Viewport, Margin, Along, Edge);
  Animation.Start();
}

void CSetupItemWidget::ScrollIntoView(CView& Target, const CView& Child, const CView& Viewport, INT32 Margin,
                                      ScrollEdge Edge) {
  if (SlideTarget == &Target) Animation.Stop();  // it would take the view back
  Target.SetY(Target.GetY() + ScrollDistance(Child, Viewport, Margin, Axis::Vertical, Edge).Y);
}

void CSetupItemWidget::OnAnimationStep(double Progress) {
  if (SlideTarget) SlideTarget->SetPosition(Interpolate(SlideStart, SlideEnd, Progress));
}

bool CSetupItemWidget::Report(WidgetEvent Event) {
  if (EngineCallback) EngineCallback(EngineHandle, Event);
  return Event.Handled;
}

bool CSetupItemWidget::ReportIfBound(WidgetEvent Event) { return EngineHandle && Report(std::move(Event)); }
bool CSetupItemWidget::ReportIfActive(WidgetEvent Event) { return IsActive() && Report(std::move(Event)); }

CFocusList& CSetupItemWidget::GetFocusList() { return CApplication::Instance().GetFocusList(); }

CSetupItemWidget* CSetupItemWidget::GetFocusedItem() {
  for (CView* View = GetFocusList().GetFocus(); View; View = View->GetParent()) {
    CWidget* Owner = View->IsExpired() ? nullptr : View->GetOwner();
    if (CSetupItemWidget* Item = Owner ? Owner->AsSetupItem() : nullptr) return Item;
  }
  return nullptr;
}
CHAR16 CSetupItemWidget::GetLastUnicodeChar() { return CApplication::Instance().GetLastKey().UnicodeChar; }
UINT16 CSetupItemWidget::GetLastScanCode() { return CApplication::Instance().GetLastKey().ScanCode; }

void CResponsiveWidget::OnPointerHover(const PointerEvent& Event) {
  if (!NoticesHover()) return;
  CSetupItemWidget::OnPointerHover(Event);
  UpdateAppearance();
}

void CResponsiveWidget::OnPointerLeave(const PointerEvent& Event) {
  if (!NoticesLeave()) return;
  CSetupItemWidget::OnPointerLeave(Event);
  UpdateAppearance();
}

void CResponsiveWidget::OnFocusGained() {
  CSetupItemWidget::OnFocusGained();
  UpdateAppearance();
}

void CResponsiveWidget::OnFocusLost() {
  CSetupItemWidget::OnFocusLost();
  UpdateAppearance();
}

void CResponsiveWidget::SetState(WidgetState NewState) {
  CSetupItemWidget::SetState(NewState);
  if (State != WidgetState::Hidden) UpdateAppearance();
}
