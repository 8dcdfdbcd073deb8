// The text field, for numbers, strings and passwords. It takes its limits from the question data.
#pragma once

#include "gui/core/text/TextLabel.h"
#include "gui/widgets/base/SetupItemWidget.h"
#include "gui/widgets/editors/NumberRange.h"

// A number is reported as the event's Number, a text as its Value. Each key typed into a password is reported with its
// Character, which the callback may replace.
//
// A box with a separator is one of a row, such as the four numbers of an address, whose next box is the one after it in
// the focus order. Typing the separator, or as many characters as the box takes, goes on to the next box, where a
// separator straight after is dropped, as is one typed into a box that is empty or shows a 0 not yet typed over;
// Backspace there before anything is typed, or in an emptied box, goes back to the end of the box before.
class CEditBox : public CResponsiveWidget {
 public:
  static constexpr WidgetIdentity Identity{u"CEditBox"};
  const WidgetIdentity* GetIdentity() const override { return &Identity; }

  static constexpr CHAR16 REFUSED_CHARACTER = 0x2000;  // and so is 0

  void ApplyAttributes(AttributeList List) override;
  void SetValue(TypedValue NewValue) override;
  CView* GetFocusTarget() override { return Label->GetView(); }
  void UpdateAppearance() override;

  bool CommitTyping() override { return Leave(); }
  bool HandleKey(ORV_ACTION Action) override;
  void OnClick(const PointerEvent& Event) override;
  void OnClickOutside(const PointerEvent& Event) override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  CTextLabel* Label = nullptr;

 protected:
  bool Build() override;

 private:
  bool IsNumber() const { return IsIntegerKind(ValueKind); }
  bool IsPassword() const { return ValueKind == VALUE_KIND_PASSWORD; }
  NumberRange GetRange() const { return {*QuestionData, ValueKind}; }
  DisplayFormat GetFormat() const { return QuestionData ? QuestionData->Format : DisplayFormat::SignedDecimal; }
  UINTN GetMaxLength() const;
  bool HasRoom() const { return EditText.View().size() + 1 < EditText.Field().size(); }

  bool SetDisplayText(TextView Text);
  void SetEditText(TextView Text);
  bool ShowEditText();
  bool Show(TextView Text, bool KeepEnd);

  bool TypeCharacter(ORV_ACTION Action, CHAR16 JustEnteredAfter);
  bool Accepts(CHAR16 Char) const;
  bool Append(CHAR16 Char);
  bool Replace(CHAR16 Char);
  bool HasNothingToEnd() const;
  bool Erase();
  void MoveOn();
  bool GoBack();
  CEditBox* PassFocusTo(CView* Box);
  bool Step(ORV_ACTION Action);
  void StepNumber(bool Up);

  bool TakeBack();
  bool Select();
  bool Leave();
  bool Commit();
  bool CommitNumber();
  void CommitText();

  SecretText DisplayText;       // the value as it was last set or committed
  SecretText EditText;          // as typed; it has room for the longest text, and is null when nothing can be typed
  bool CommitOnChange = false;  // the first key replaces the value, and leaving the field commits
  bool CommitOnLeave = false;
  bool ReportPassword = false;
  bool Editing = false;
  CHAR16 Separator = 0;
  CHAR16 EnteredAfter = 0;  // the separator of the box before, from which typing has just come here
  bool PassingFocus = false;
};
