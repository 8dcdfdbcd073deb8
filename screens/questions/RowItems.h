// The items of which a question's row is made. Only the files of this folder need them.
#pragma once

#include "screens/questions/QuestionRows.h"

// What a row shows: a record of the engine's tables, or a copy of one that stands for one item of a list.
struct ROW_SOURCE {
  const CONTROL_DESCRIPTOR& Control() const { return Item ? *Item : *Record; }

  const CONTROL_DESCRIPTOR* Record = nullptr;
  std::optional<CONTROL_DESCRIPTOR> Item = {};
  PoolString Prompt = {};  // in place of the control's
};

// Appends what the template stands for: a source for each boot option, language, form set and so on. False without
// memory.
bool ExpandSpecialControl(const CONTROL_DESCRIPTOR& Template, Vector<ROW_SOURCE>& Sources);

class QuestionRow final : public SetupItem {
 public:
  QuestionRow(ROW_SOURCE Shown, bool FillsHelp) : Source(std::move(Shown)), WithHelp(FillsHelp) {}

  const CONTROL_DESCRIPTOR* GetControl() const override { return &Source.Control(); }
  WidgetState ComputeAccessState() override;
  void OnFocusChanged(bool Gained) override;

  ROW_SOURCE Source;
  WidgetState State = WidgetState::Normal;  // as last computed; the children share it

 private:
  const bool WithHelp;
};

// A child of a question's row.
class ControlItem : public SetupItem {
 public:
  explicit ControlItem(QuestionRow& Owner) : Row(Owner) {}

  const CONTROL_DESCRIPTOR* GetControl() const override { return Row.GetControl(); }
  WidgetState ComputeAccessState() override { return Row.State; }
  void OnEvent(WidgetEvent& Event) override;
  // Counts one second off. True when the page must be read again.
  bool Tick();

  UINT8 RefreshInterval = 0;  // in seconds; 0 for never

 protected:
  const CONTROL_DESCRIPTOR& Control() const { return *GetControl(); }
  // The interval has passed. Answers like Tick.
  virtual bool Reload() { return false; }

  QuestionRow& Row;

 private:
  UINT8 SecondsWaited = 0;
};

// The prompt. As a button it follows a link, runs an action or opens the password dialog.
class PromptItem final : public ControlItem {
 public:
  using ControlItem::ControlItem;

  VALUE_KIND GetValueKind() const override { return VALUE_KIND_STRING; }
  TypedValue GetValue() override;
  void OnActivated(WidgetEvent& Event) override;

 protected:
  bool Reload() override;
};

struct VALUE_WIDGET {
  WIDGET_TYPE Type;
  PoolPtr<ControlItem> Item;  // null without memory
};
// Nothing for a control that shows no value.
std::optional<VALUE_WIDGET> MakeValueWidget(QuestionRow& Row);

// CHANGING, for something that the user did; success for a control without a callback.
// DriverWrote, when given, tells whether the driver wrote on the console meanwhile, as one does that puts up a box of
// its own.
EFI_STATUS TellDriver(const CONTROL_DESCRIPTOR& Control, bool* DriverWrote = nullptr);
// Holds the periodic refresh back while an editor is open. One that is destroyed cannot say that it has closed.
extern Weak<CWidget> gOpenEditor;
