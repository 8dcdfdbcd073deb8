#include "gui/widgets/pages/PageContainer.h"

#include "gui/core/Desktop.h"
#include "gui/core/loop/Application.h"

bool gTransitionDone = true;

namespace {

constexpr UINT32 TRANSITION_MS = 400;

enum class Reaction : UINT8 { Drop, PassOn, Move, MoveOrPassOn, MoveAndWrap };

struct KeyRules {
  Reaction Up, Down, Sideways;
};

constexpr bool CyclesTab(PageKeyMode Mode) {
  return Mode == PageKeyMode::TabCycles || Mode == PageKeyMode::ArrowsCycle;
}

constexpr KeyRules RulesOf(PageKeyMode Mode) {
  using enum Reaction;
  switch (Mode) {
    case PageKeyMode::Wrap: return {MoveAndWrap, MoveAndWrap, MoveAndWrap};
    case PageKeyMode::PassAtEnds: return {MoveOrPassOn, MoveOrPassOn, MoveOrPassOn};
    case PageKeyMode::TabCycles: return {Drop, Drop, MoveOrPassOn};
    case PageKeyMode::ArrowsCycle: return {MoveAndWrap, MoveAndWrap, MoveOrPassOn};
    case PageKeyMode::RowPassDown: return {Drop, PassOn, MoveAndWrap};
    case PageKeyMode::RowPassUp: return {PassOn, Drop, MoveAndWrap};
    case PageKeyMode::RowPassBoth: return {PassOn, PassOn, MoveAndWrap};
    case PageKeyMode::ClosedRow: return {Drop, Drop, Move};
    default: return {PassOn, PassOn, PassOn};
  }
}

}  // namespace

CPageContainer::CPageContainer() { Animation.DurationMs = TRANSITION_MS; }

void CPageContainer::ApplyAttributes(AttributeList List) {
  CSetupItemWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    if (Property.Id == Attribute::KeyMode) KeyMode = Property.As<PageKeyMode>();
    if (Property.Id == Attribute::RefreshTicks) RefreshTimer.Start(Property.Int());
    if (Property.Id == Attribute::ClipChildren) {
      View->SetClipChildren(Property.Flag());
      ContentView->SetClipChildren(Property.Flag());
    }
  }
}

void CPageContainer::OnViewDied() {
  CSetupItemWidget::OnViewDied();
  if (Animation.IsRunning()) gTransitionDone = true;
  Animation.Stop();
}

void CPageContainer::StartSlideIn() {
  if (!Home) Home = View->GetPosition();
  if (FadeOut) View->SetVisible(true);
  Animation.Start();
  gTransitionDone = false;
  OnAnimationStep(0);  // or the next frame would show the page at rest
}

void CPageContainer::FinishTransition() {
  if (!Animation.IsRunning()) return;
  Animation.Stop();
  OnAnimationEnd();
}

void CPageContainer::OnAnimationStep(double Progress) {
  if (FadeOut) return View->SetAlpha(static_cast<UINT8>((1 - Progress) * ALPHA_OPAQUE));
  View->SetPosition(Interpolate(*Home + Point{View->GetWidth(), 0}, *Home, Progress));
}

void CPageContainer::OnAnimationEnd() {
  if (std::exchange(FadeOut, false)) View->SetVisible(false);
  View->SetAlpha(ALPHA_OPAQUE);
  View->SetPosition(*Home);
  gTransitionDone = true;
}

bool CPageContainer::HandleKey(ORV_ACTION Action) {
  CFocusList& Focus = GetFocusList();
  if (const std::optional<Direction> Way = DirectionOf(Action)) {
    const bool Forwards = Way == Direction::Forwards;
    // Without a focus, the keys come to the shown page: an arrow brings the focus back to where the page had it.
    if (!Focus.GetFocus() && GiveFocus(Focus.Neighbour(FocusStep::Remembered))) return true;
    if (GiveFocus(Focus.Neighbour(Forwards ? FocusStep::Later : FocusStep::Earlier)) ||
        GiveFocus(Focus.Neighbour(Forwards ? FocusStep::FirstEnabled : FocusStep::LastEnabled))) {
      return true;
    }
  }
  if (Action == ORV_ACTION_HOME) {
    Focus.FocusFirst();
    return true;
  }
  if (Action == ORV_ACTION_END && FocusLastItem()) return true;
  return Report({.Code = EventOfKey(Action)});
}

// The lists around the item scroll to it. A page would only come back here.
bool CPageContainer::FocusLastItem() {
  CView* Last = GetFocusList().Neighbour(FocusStep::LastEnabled);
  if (!GiveFocus(Last)) return false;
  for (CView* Around = Last->GetOwnerAncestor(); Around; Around = Around->GetOwnerAncestor()) {
    if (Around->OwnerAs<CPageContainer>() || Around->HandleKey(ORV_ACTION_END)) break;
  }
  return true;
}

void CPageContainer::OnNotify(WIDGET_NOTIFY Code) {
  if (KeyMode == PageKeyMode::Transparent) return View->NotifyOwnerAncestor(Code);
  const bool TabCycles = CyclesTab(KeyMode);
  switch (Code) {
    case WIDGET_NOTIFY_KEY_LEFT:
    case WIDGET_NOTIFY_KEY_UP: return OnArrow(Code, Direction::Backwards);
    case WIDGET_NOTIFY_KEY_RIGHT:
    case WIDGET_NOTIFY_KEY_DOWN: return OnArrow(Code, Direction::Forwards);
    case WIDGET_NOTIFY_KEY_NEXT:
      if (!TabCycles) return View->NotifyOwnerAncestor(Code);
      MoveFocus(Direction::Forwards, Wrapping::Wrap);
      return;
    case WIDGET_NOTIFY_FOCUS_GAINED: return TabCycles ? RememberFocusedChild() : TakeFocusNews();
    case WIDGET_NOTIFY_POPUP_CLOSED: View->Invalidate(); return View->NotifyOwnerAncestor(Code);
    default: return;
  }
}

void CPageContainer::OnArrow(WIDGET_NOTIFY Code, Direction Way) {
  const KeyRules Rules = RulesOf(KeyMode);
  const Reaction Rule = Code == WIDGET_NOTIFY_KEY_UP     ? Rules.Up
                        : Code == WIDGET_NOTIFY_KEY_DOWN ? Rules.Down
                                                         : Rules.Sideways;
  if (Rule == Reaction::Drop) return;
  if (Rule == Reaction::PassOn) return View->NotifyOwnerAncestor(Code);

  const bool TopLevel = View->GetOwnerAncestor() == CDesktop::Instance()->GetView();
  const bool Wraps = Rule == Reaction::MoveAndWrap || (TopLevel && !CyclesTab(KeyMode));
  const bool Moved = MoveFocus(Way, Wraps ? Wrapping::Wrap : Wrapping::Stop);
  if (!Moved && !Wraps && Rule == Reaction::MoveOrPassOn) View->NotifyOwnerAncestor(Code);
}

bool CPageContainer::MoveFocus(Direction Way, Wrapping AtEnd) {
  return GiveFocus(FindFocusableBeside(View->GetTag(), *ContentView, Way, AtEnd));
}

void CPageContainer::TakeFocusNews() {
  RememberFocusedChild();
  View->UpdateLinkedMark();
}
