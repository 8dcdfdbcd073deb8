// A numeric question: typed in its display base, or stepped with '+' and '-'.
#pragma once

#include "engine/lib/Strings.h"
#include "forms/controls/questions/EditControl.h"

class NumericControl;
extern ORV_OBJECT_METHODS<NumericControl> gNumericControlMethods;

class NumericControl : public EditControl {
 public:
  EFI_STATUS Initialize(const CONTROL_DESCRIPTOR& Source) override;
  EFI_STATUS Draw() override { return gNumericControlMethods.Draw(*this); }
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override { return gNumericControlMethods.HandleAction(*this, Event); }

  // What the table holds at first.
  static EFI_STATUS DrawNumericControl(NumericControl& Control) { return Control.EditControl::Draw(); }
  static EFI_STATUS HandleNumericControlAction(NumericControl& Control, ORV_INPUT_EVENT& Event);

 private:
  // Holds any value of any question, signed or not, and whatever can be typed into the field.
  using NUMBER = __int128;

  NUMBER FromStored(UINT64 Bits) const;
  NUMBER ReadNumber(bool FromStdDefaults) const;
  NUMBER Minimum() const;
  NUMBER Maximum() const;
  bool IsNumericInRange(NUMBER Value) const { return Value >= Minimum() && Value <= Maximum(); }
  UINT8 Radix() const { return Base == NUMBER_BASE::Hexadecimal ? 16 : 10; }

  void ShowStoredValue();
  void FormatNumericText(NUMBER Value);
  NUMBER ParseText() const;

  void DrawRow() override;
  EFI_STATUS HandleInput(ORV_INPUT_EVENT& Event);
  EFI_STATUS StepNumericValue(bool Up);
  DRIVER_ANSWER CommitText();

  NUMBER_BASE Base = NUMBER_BASE::Hexadecimal;
};
