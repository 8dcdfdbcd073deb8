#include "forms/controls/runner/Frame.h"

#include "engine/lib/HiiString.h"
#include "engine/text/ControlColors.h"
#include "forms/controls/base/Drawing.h"
#include "forms/controls/runner/ControlTypes.h"
#include "forms/controls/statements/Subtitle.h"
#include "platform/base/Scope.h"

namespace {

CONTROL_COLORS OnBackground(CONTROL_COLORS Colors, UINT8 Background) {
  Colors.StaticBackground = Colors.TextBackground = Colors.FocusedBackground = Background;
  Colors.NormalBackground = Colors.PromptBackground = Colors.PopupBackground = Background;
  return Colors;
}

}  // namespace

EFI_STATUS ORV_FRAME::Initialize(const FRAME_INFO& Layout, const PAGE_DESCRIPTOR& Page) {
  Info = Layout;
  PageNumber = Page.PageNumber;
  const ScopedValue Lent{gDefaultControlColors, OnBackground(gDefaultControlColors, Info.Background)};
  return Fill(Page);
}

void ORV_FRAME::Clear(UINTN Rows) const {
  for (UINTN Row = 0; Row < Rows && !IsOfRootPage(); ++Row) {
    DrawRepeated(Info.Left, Info.Top + Row, u' ', Info.Width, Info.Foreground | Info.Background);
  }
  MarkRowsDirty(Info.Top, Info.Top + Info.Height - 1);
}

EFI_STATUS SideFrame::Fill(const PAGE_DESCRIPTOR& Page) {
  return Info.FrameType == FRAME_TYPE_MENU_BAR ? AddMenuBar(Page) : AddFrameTextControl();
}

EFI_STATUS SideFrame::AddMenuBar(const PAGE_DESCRIPTOR& Page) {
  // The chosen entry is set off in the colours of the page below it.
  gDefaultControlColors.TextForeground = EFI_BLUE;
  gDefaultControlColors.TextBackground = TextBackground(EFI_LIGHTGRAY);
  gDefaultControlColors.PopupForeground = Info.Foreground;
  RETURN_IF_ERROR(CreateControl({.HiiHandle = gHiiHandle,
                                 .ControlType = CONTROL_TYPE_MENU,
                                 .Flags = CONTROL_FLAG_VALID,
                                 .PageIndex = Page.PageNumber},
                                this, Control));
  Control->FrameType = Info.FrameType;
  Control->SetDimensions(Info.Width, 1);
  Control->SetPosition(Info.Left + gControlIndent, Info.Top);
  return Control->SetFocus(true);
}

EFI_STATUS SideFrame::AddFrameTextControl() {
  PoolPtr<Subtitle> Text{new Subtitle};
  if (!Text) return EFI_OUT_OF_RESOURCES;
  const bool IsOneLine = Info.FrameType == FRAME_TYPE_TITLE || Info.FrameType == FRAME_TYPE_STATUS_LINE;
  Text->Justify = IsOneLine ? TEXT_ALIGNMENT::Center : TEXT_ALIGNMENT::Left;
  Text->FrameType = Info.FrameType;
  Text->SetPosition(Info.Left, Info.Top);
  Text->SetDimensions(Info.Width - (Info.FrameType == FRAME_TYPE_HELP), Info.Height);
  Text->SetAttributes(Info.Foreground, Info.Background);
  Control = std::move(Text);
  return EFI_SUCCESS;
}

void SideFrame::SetFrameText(EFI_HII_HANDLE Strings, EFI_STRING_ID Token) {
  if (Token == 0) return;
  Control->Descriptor.HiiHandle = Strings;
  Control->Descriptor.Prompt = Token;
}

EFI_STATUS SideFrame::Draw() {
  Clear(Info.Height);
  Control->Draw();
  return EFI_SUCCESS;
}

EFI_STATUS SideFrame::HandleAction(ORV_INPUT_EVENT& Event) {
  return Event.IsMouse() ? EFI_UNSUPPORTED : Control->HandleAction(Event);
}
