// What the rows of a page share: a prompt, a value column, the form's conditions and the way to the driver.
#pragma once

#include "engine/text/ControlColors.h"
#include "forms/controls/base/Control.h"
#include "platform/base/Text.h"

class PageRow : public ORV_CONTROL {
 public:
  // In the normal colours.
  PageRow();

  // EFI_UNSUPPORTED while the row is hidden.
  EFI_STATUS Draw() override;
  EFI_STATUS SetFocus(bool Focus) override { return SetFocusIfSelectable(Focus); }
  // That of the prompt in its column.
  UINTN GetControlHeight(FRAME_COLUMNS Frame) override;

  // Reads the value from storage again when its refresh interval has run out.
  EFI_STATUS HandleTick();

 protected:
  virtual void DrawRow() = 0;

  // Never null, unless memory ran out.
  PoolString FetchPrompt() const;

  // Colours as they are to be drawn: a greyed-out row has only one.
  UINT8 UnlessGreyed(UINT8 Wanted) const { return Greyed ? EFI_DARKGRAY | Background : Wanted; }
  UINT8 PromptAttribute() const;
  UINT8 FocusAttribute() const { return Colors.FocusedForeground | Colors.FocusedBackground; }
  UINT8 ValueAttribute() const { return UnlessGreyed(HasFocus ? FocusAttribute() : Attribute()); }

  UINTN ValueColumn() const { return Left + PromptColumn; }
  UINTN ValueCells() const;
  UINTN CountValueLines(const CHAR16* Text, FRAME_COLUMNS Frame) const;

  // Cut on a row of one line, else wrapped.
  void DrawField(UINTN Column, UINTN Cells, const CHAR16* Text, UINT8 TextAttribute) const;
  void DrawPrompt(UINT8 TextAttribute) const;
  void DrawPrompt() const { DrawPrompt(PromptAttribute()); }

  // The driver may have the page rebuilt. A row that is gone has been destroyed and must not be touched.
  struct DRIVER_ANSWER {
    EFI_STATUS Status = EFI_SUCCESS;
    bool RowIsGone = false;

    bool Refused() const { return EFI_ERROR(Status) && Status != EFI_UNSUPPORTED; }
  };

  // Tells the driver of an interactive question about the change.
  DRIVER_ANSWER CallDriver();

  // Has the container store Value, then calls the driver.
  DRIVER_ANSWER CommitValue(ByteView Value);

  static void ShowError(EFI_STRING_ID Message);

  const CONTROL_COLORS Colors = GetControlColors();
  const UINTN PromptColumn = gPromptColumnWidth;

 private:
  bool Greyed = false;  // as of the last Draw
};

// A row that is only a prompt, as wide as the frame, and does something when it is chosen.
class ButtonRow : public PageRow {
 public:
  UINTN GetControlHeight(FRAME_COLUMNS Frame) override;

 protected:
  void DrawRow() override;
};
