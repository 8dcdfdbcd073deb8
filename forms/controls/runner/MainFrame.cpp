#include "forms/controls/runner/MainFrame.h"

#include <algorithm>

#include "engine/lib/HiiString.h"
#include "forms/conditions/Conditions.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/controls/runner/Application.h"
#include "forms/controls/runner/ControlTypes.h"
#include "forms/controls/runner/HotItems.h"
#include "forms/controls/runner/ScrollBar.h"
#include "strings/Exit.h"
#include "strings/Save.h"
#include "strings/TextPages.h"

EFI_STATUS MainFrame::AddFrameControl(const CONTROL_DESCRIPTOR& Descriptor) {
  PoolPtr<ORV_CONTROL> Control;
  RETURN_IF_ERROR(CreateControl(Descriptor, this, Control));
  return Controls.Append(std::move(Control)) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS MainFrame::AddRootLabels() {
  static constexpr struct {
    EFI_STRING_ID Prompt, Help;
  } Labels[] = {
      {STR_LOAD_FAIL_SAFE_DEFAULTS, STR_LOAD_FAIL_SAFE_DEFAULTS},
      {STR_LOAD_OPTIMIZED_DEFAULTS, STR_LOAD_OPTIMIZED_DEFAULTS},
      {STR_SAVE_AND_EXIT, STR_SAVE_DATA_HELP},
      {STR_EXIT_WITHOUT_SAVING, STR_ABANDON_DATA_HELP},
      {STR_SAVE_AND_RESET, STR_SAVE_DATA_HELP},
      {STR_RESET_WITHOUT_SAVING, STR_ABANDON_DATA_HELP},
  };
  for (const auto [Prompt, Help] : Labels) {
    RETURN_IF_ERROR(AddFrameControl({.HiiHandle = gHiiHandle,
                                     .ControlType = CONTROL_TYPE_LABEL,
                                     .Flags = CONTROL_FLAG_VALID,
                                     .Prompt = Prompt,
                                     .Help = Help}));
  }
  return EFI_SUCCESS;
}

EFI_STATUS MainFrame::Fill(const PAGE_DESCRIPTOR& Page) {
  if (IsOfRootPage()) {
    RETURN_IF_ERROR(AddRootLabels());
  } else {
    // A template has only a stand-in option, which drawing it would store. Controls that cannot be made are left out.
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      if (GetSpecialControlValue(Control) != SPECIAL_VALUE_TEMPLATE) AddFrameControl(Control);
    }
  }
  Rewind();
  return EFI_SUCCESS;
}

ORV_CONTROL* MainFrame::FocusedControl() const { return FocusIndex == NoFocus ? nullptr : Controls[FocusIndex].Get(); }

bool MainFrame::IsEditing() const { return FocusedControl() && FocusedControl()->PopupOpen; }

ORV_CONTROL* MainFrame::FindControl(const CONTROL_DESCRIPTOR& Question) const {
  ORV_CONTROL* Found = nullptr;
  for (const PoolPtr<ORV_CONTROL>& Control : Controls) {
    const CONTROL_DESCRIPTOR& Shown = Control->Descriptor;
    if (Shown.HiiHandle != Question.HiiHandle || Shown.ControlType != Question.ControlType) continue;
    // A form may have one question in several places, under different conditions.
    if (Shown.QuestionId == Question.QuestionId && (!Found || Shown.QuestionKey == Question.QuestionKey)) {
      Found = Control.Get();
    }
  }
  return Found;
}

UINTN MainFrame::RowsBefore(INTN Index) const {
  UINTN Rows = 0;
  for (const PoolPtr<ORV_CONTROL>& Control : Controls.Span().first(Index)) Rows += Control->Height;
  return Rows;
}

void MainFrame::LayoutFrameControls() {
  const FRAME_COLUMNS Columns{Info.Left, Info.Width};
  for (const PoolPtr<ORV_CONTROL>& Control : Controls) {
    const CONDITION_STATE State = EvaluateControlCondition(Control->Descriptor);
    const bool Shown = State == COND_NONE || State == COND_GRAYOUT;
    const UINTN Rows = Shown ? std::clamp<UINTN>(Control->GetControlHeight(Columns), 1, UsableRows()) : 0;
    Control->SetDimensions(ControlWidthIn(Columns), Rows);
  }
}

void MainFrame::ComputeVisibleRange(INTN Anchor, DIRECTION Way) {
  INTN End = Anchor;
  for (UINTN Rows = Controls[Anchor]->Height; IsIndex(End + Way); End += Way) {
    Rows += Controls[End + Way]->Height;
    if (Rows > UsableRows()) break;
  }
  FirstVisible = std::min(Anchor, End);
  LastVisible = std::max(Anchor, End);
}

bool MainFrame::FocusFrameControl(INTN Index) {
  if (EFI_ERROR(Controls[Index]->SetFocus(true))) return false;
  if (Index != FocusIndex) DropFocus();
  FocusIndex = Index;
  return true;
}

bool MainFrame::FocusFirstVisible(INTN Start, DIRECTION Way) {
  for (INTN Index = Start; IsVisible(Index); Index += Way) {
    if (FocusFrameControl(Index)) return true;
  }
  return false;
}

void MainFrame::DropFocus() {
  if (ORV_CONTROL* Focused = FocusedControl()) Focused->SetFocus(false);
  FocusIndex = NoFocus;
}

void MainFrame::Rewind() {
  FirstVisible = 0;
  for (INTN Index = 0; IsIndex(Index) && !FocusFrameControl(Index); ++Index) continue;
}

void MainFrame::FocusPosition(UINTN Position) {
  for (INTN Index = 0; IsIndex(Index); ++Index) {
    if (Controls[Index]->Descriptor.QuestionKey != Position || !FocusFrameControl(Index)) continue;
    LayoutFrameControls();
    ComputeVisibleRange(FirstVisible, Down);
    if (!IsVisible(Index)) ComputeVisibleRange(Index, Up);
    return;
  }
}

void MainFrame::MoveFrameFocus(DIRECTION Way) {
  if (IsVisible(FocusIndex) && FocusFirstVisible(FocusIndex + Way, Way)) return;

  const auto Back = static_cast<DIRECTION>(-Way);
  INTN Next = VisibleEnd(Way) + Way;
  while (IsIndex(Next) && Controls[Next]->Height == 0) Next += Way;
  if (IsIndex(Next)) {
    ComputeVisibleRange(Next, Back);
    FocusFrameControl(Next);
  } else {
    ComputeVisibleRange(Way == Down ? 0 : LastIndex(), Way);
    FocusFirstVisible(VisibleEnd(Back), Way);
  }
  if (!IsVisible(FocusIndex)) DropFocus();
}

void MainFrame::TurnPage(DIRECTION Way) {
  const auto Back = static_cast<DIRECTION>(-Way);
  if (CanTurnPage(Way)) {
    ComputeVisibleRange(VisibleEnd(Way) + Way, Way);
    if (!CanTurnPage(Way)) ComputeVisibleRange(VisibleEnd(Way), Back);
  }
  if (!FocusFirstVisible(VisibleEnd(Way), Back)) DropFocus();
}

EFI_STATUS MainFrame::HandleKey(ORV_INPUT_EVENT& Event) {
  if (FocusedControl() && !EFI_ERROR(FocusedControl()->HandleAction(Event))) return EFI_SUCCESS;

  // The user stays where the values do not go together.
  const ORV_ACTION Action = Event.Action();
  if ((Action != ORV_ACTION_NONE || IsHotKey(Event.Key)) && CheckActivePageInconsistency()) {
    Event.ClearAction();
    return EFI_SUCCESS;
  }

  LayoutFrameControls();
  ComputeVisibleRange(FirstVisible, Down);
  const DIRECTION Way =
      Action == ORV_ACTION_UP || Action == ORV_ACTION_PAGE_UP || Action == ORV_ACTION_HOME ? Up : Down;
  switch (Action) {
    case ORV_ACTION_UP:
    case ORV_ACTION_DOWN: MoveFrameFocus(Way); return EFI_SUCCESS;
    case ORV_ACTION_PAGE_UP:
    case ORV_ACTION_PAGE_DOWN: TurnPage(Way); return EFI_SUCCESS;
    case ORV_ACTION_HOME:
    case ORV_ACTION_END:
      while (CanTurnPage(Way)) TurnPage(Way);
      return EFI_SUCCESS;
    default: return EFI_UNSUPPORTED;
  }
}

EFI_STATUS MainFrame::HandleTick(ORV_INPUT_EVENT& Event) {
  bool Taken = false;
  for (const PoolPtr<ORV_CONTROL>& Control : Controls) Taken |= !EFI_ERROR(Control->HandleAction(Event));
  return Taken ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS MainFrame::HandleAction(ORV_INPUT_EVENT& Event) {
  if (Controls.Empty()) return EFI_UNSUPPORTED;
  if (Event.IsKey()) return HandleKey(Event);
  return Event.IsTick() ? HandleTick(Event) : EFI_UNSUPPORTED;
}

void MainFrame::UpdateScrollBar() {
  const UINTN Total = RowsBefore(Controls.Size());
  const bool WasShown = std::exchange(ScrollBarShown, Total > UsableRows());
  if (IsOfRootPage()) return;
  if (ScrollBarShown) {
    DrawScrollBar(Info, {.Total = Total,
                         .BeforeFirst = RowsBefore(FirstVisible),
                         .BeforeLast = RowsBefore(LastVisible),
                         .ShowsEnd = RowsBefore(LastVisible + 1) == Total});
  } else if (WasShown) {
    EraseScrollBar(Info);
  }
}

EFI_STATUS MainFrame::Draw() {
  if (Controls.Empty()) return EFI_UNSUPPORTED;
  if (IsEditing()) return FocusedControl()->Draw();

  Clear(UsableRows());
  LayoutFrameControls();
  ComputeVisibleRange(RowsBefore(Controls.Size()) <= UsableRows() ? 0 : FirstVisible, Down);
  // The focused control may have been hidden or greyed out since.
  if (!IsVisible(FocusIndex) || !FocusFrameControl(FocusIndex)) {
    DropFocus();
    FocusFirstVisible(FirstVisible, Down);
  }

  UINTN Row = Info.Top;
  for (INTN Index = FirstVisible; Index <= LastVisible; ++Index) {
    ORV_CONTROL& Control = *Controls[Index];
    Control.SetPosition(Info.Left + gControlIndent, Row);
    if (Control.Height > 0) Control.Draw();
    Row += Control.Height;
  }
  UpdateScrollBar();
  return EFI_SUCCESS;
}
