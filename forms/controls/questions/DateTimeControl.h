// Date and time questions: three fields, of which one is stepped or typed into. PopupOpen is set while digits wait
// to be committed.
#pragma once

#include "forms/controls/base/PageRow.h"
#include "platform/uefi/SystemTable.h"

class DateTimeControl : public PageRow {
 public:
  EFI_STATUS SetFocus(bool Focus) override;

  // Where a board's editors differ from the engine's.
  struct INPUT_RULES {
    bool WholeRowSelects = false;  // a click counts in any column
    bool CommitsDigits = true;
  };
  EFI_STATUS HandleEvent(ORV_INPUT_EVENT& Event, INPUT_RULES Rules);

 protected:
  static constexpr UINTN FieldCount = 3;

  struct FIELD {
    UINT16 First, Last;
    UINT8 EFI_TIME::*Member;  // null for the year, which is wider

    UINTN Digits() const { return Member ? 2 : 4; }
    UINT16 Get(const EFI_TIME& Time) const { return Member ? Time.*Member : Time.Year; }
    void Set(EFI_TIME& Time, UINT16 Value) const;
  };

  explicit DateTimeControl(const FIELD (&OwnFields)[FieldCount]) : Fields(OwnFields) {}

  EFI_TIME Read() const;
  bool Write(const EFI_TIME& Time) const;

  // "[", Lead, the fields with Separator between them, "]".
  void DrawFields(const EFI_TIME& Time, const CHAR16* Lead, CHAR16 Separator) const;

  // A stepped value was refused; may try others in its place.
  virtual void RetryStep(EFI_TIME&, bool /*Up*/) const {}

 private:
  ORV_ACTION ActionOf(const ORV_INPUT_EVENT& Event, INPUT_RULES Rules) const;
  void StepField(bool Up);
  void TypeDigit(CHAR16 Digit);
  DRIVER_ANSWER CommitTypedField();

  const FIELD (&Fields)[FieldCount];
  UINTN SelectedField = 0;
  UINT16 Typed = 0;
};

class DateControl;
class TimeControl;
extern ORV_OBJECT_METHODS<DateControl> gDateControlMethods;
extern ORV_OBJECT_METHODS<TimeControl> gTimeControlMethods;

class DateControl : public DateTimeControl {
 public:
  DateControl() : DateTimeControl(DateFields) {}
  EFI_STATUS Draw() override { return gDateControlMethods.Draw(*this); }
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override { return gDateControlMethods.HandleAction(*this, Event); }

 private:
  static constexpr FIELD DateFields[] = {{1, 12, &EFI_TIME::Month}, {1, 31, &EFI_TIME::Day}, {0, 9999, nullptr}};

  void DrawRow() override;
  void RetryStep(EFI_TIME& Date, bool Up) const override;
};

class TimeControl : public DateTimeControl {
 public:
  TimeControl() : DateTimeControl(TimeFields) {}
  EFI_STATUS Draw() override { return gTimeControlMethods.Draw(*this); }
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override { return gTimeControlMethods.HandleAction(*this, Event); }

 private:
  static constexpr FIELD TimeFields[] = {
      {0, 23, &EFI_TIME::Hour}, {0, 59, &EFI_TIME::Minute}, {0, 59, &EFI_TIME::Second}};

  void DrawRow() override;

  EFI_TIME Shown = {};  // stands still while the user types
};
