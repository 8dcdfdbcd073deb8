// The base of the text-mode controls: an object with a place on the screen, colours, a focus and, mostly, a question.
#pragma once

#include "forms/controls/base/Object.h"
#include "forms/tables/Control.h"

enum FRAME_TYPE : UINT32 {
  FRAME_TYPE_MAIN,
  FRAME_TYPE_TITLE,
  FRAME_TYPE_HELP,
  FRAME_TYPE_KEY_LEGEND,
  FRAME_TYPE_MENU_BAR,
  FRAME_TYPE_STATUS_LINE,
};

// The columns of the frame in which a control is stacked.
struct FRAME_COLUMNS {
  UINTN Left;
  UINTN Width;
};

// The layout of a page, in cells.
constexpr UINTN NARROW_PROMPT_COLUMN = 24;
inline UINTN gControlIndent = 2;
inline UINTN gPromptColumnWidth = NARROW_PROMPT_COLUMN;
inline UINTN gPromptMargin = 2;

// The width that a frame gives its controls.
inline UINTN ControlWidthIn(FRAME_COLUMNS Frame) { return Frame.Width - gControlIndent - 2; }

class ORV_CONTROL : public ORV_OBJECT {
 public:
  // Refuses a descriptor that is not valid or has no statement.
  virtual EFI_STATUS Initialize(const CONTROL_DESCRIPTOR& Source);

  // Controls refuse the focus unless they say otherwise.
  virtual EFI_STATUS SetFocus(bool) { return EFI_UNSUPPORTED; }
  virtual void SetPosition(UINTN NewLeft, UINTN NewTop);
  virtual void SetDimensions(UINTN NewWidth, UINTN NewHeight);
  // 0 keeps a colour.
  void SetAttributes(UINT8 NewForeground, UINT8 NewBackground);

  // The rows that the control needs in that frame.
  virtual UINTN GetControlHeight(FRAME_COLUMNS) { return 1; }

  UINT8 Attribute() const { return Foreground | Background; }
  bool Contains(const POINTER_EVENT& Click) const;
  void MarkDirty() const;

  CONTROL_DESCRIPTOR Descriptor;
  UINTN Left = 0, Top = 0, Width = 0, Height = 0;
  UINT8 Foreground = 0, Background = 0;
  bool HasFocus = false;
  bool PopupOpen = false;  // the page then draws this control alone and gives it all input
  FRAME_TYPE FrameType = FRAME_TYPE_MAIN;

 protected:
  // Initialize for a control that the engine makes up itself.
  EFI_STATUS InitializeWithoutStatement(const CONTROL_DESCRIPTOR& Source);

  // Refuses the focus while the question is hidden or greyed out.
  EFI_STATUS SetFocusIfSelectable(bool Focus);

  // Enter, or a double click on the control.
  bool IsSelectedBy(const ORV_INPUT_EVENT& Event) const;

  // Counts a tick towards the question's refresh interval, and tells when that has run out.
  bool IsRefreshDue();

  // Sends the container a new value of the question.
  void NotifyValue(ByteView Value, ORV_NOTIFY_KIND Kind = ORV_NOTIFY_VALUE);

 private:
  UINT8 RefreshCountdown = 0;
};
