// What a node of the setup tree stands for: the value its widget shows, and the reaction to what the widget reports.
#pragma once

#include "gui/widgets/base/SetupItemWidget.h"
#include "platform/uefi/HiiPackage.h"

struct CONTROL_DESCRIPTOR;
class SetupTreeNode;

// As it stands it shows a text, or nothing, and runs a command. A page derives from it whatever else it needs.
//
// A handler may free or rebuild its own page: the item's memory lasts until the event has been dealt with.
class SetupItem : public PoolObject, public WeakTarget {
 public:
  virtual ~SetupItem() = default;

  // ---- What the widget is given. They are asked whenever the node is refreshed.
  // A string when the item has a text.
  virtual VALUE_KIND GetValueKind() const;
  // No value leaves the widget as it is.
  virtual TypedValue GetValue();
  // The limits or the options; null for none.
  virtual Ref<CQuestionData> BuildValueDescriptor() { return {}; }
  virtual WidgetState ComputeAccessState() { return AccessState; }
  // By the type of the widget: buttons, boxes and lists are.
  virtual bool IsFocusable() const;
  // The engine control behind the item, if there is one.
  virtual const CONTROL_DESCRIPTOR* GetControl() const { return nullptr; }

  // Each marks the node for the next RefreshSetupTree or ShowSetupPage. A string id follows the language.
  void SetText(TextView NewText);
  // Null when none was set, or memory ran out.
  const CHAR16* GetOwnText() const { return Text.Get(); }
  void SetStringId(EFI_STRING_ID Id);
  void SetAccessState(WidgetState State);

  // ---- What the widget reports. OnEvent sees everything, and calls the others.
  virtual void OnEvent(WidgetEvent& Event);
  // Runs the command. Event carries the new value, if the widget has one.
  virtual void OnActivated(WidgetEvent& Event);
  // Esc. It goes up to the root, which ends the modal loop if one runs, and else returns to the current page.
  virtual void OnCancelled();
  // A key that the widgets had no use for; see CApplication::GetLastKey. It goes up to the root, which offers it to the
  // hot keys. True when it is used up.
  virtual bool OnKey(WidgetEvent& Event);
  // Only while the page is shown: each second on its root, and at its RefreshTicks on a container that has them.
  virtual void OnTimer() {}
  // Of a button, or of any child of an item row.
  virtual void OnFocusChanged(bool /*Gained*/) {}
  // A button needs ReportPointer for this.
  virtual void OnPointerCrossed(bool /*Entered*/) {}

  SetupTreeNode* Node = nullptr;
  void (*Command)() = nullptr;

 protected:
  // Null on a root.
  SetupItem* GetParentItem() const;

 private:
  friend class SetupTreeNode;

  EFI_STRING_ID StringId = 0;  // of the driver's own package
  PoolString Text;             // wins over the id
  WidgetState AccessState = WidgetState::Normal;
};

// The item of a list box or a drop-down.
class ListSource : public SetupItem {
 public:
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_OPTION; }
  TypedValue GetValue() override { return TypedValue::FromNumber(SelectedIndex); }
  Ref<CQuestionData> BuildValueDescriptor() override;
  void OnActivated(WidgetEvent& Event) override;

  UINTN SelectedIndex = 0;

 protected:
  // Appends the rows' texts, and may set SelectedIndex. False without memory.
  virtual bool Fill(Vector<PoolString>& Rows) = 0;
  // The row has become SelectedIndex.
  virtual void OnChosen(UINTN /*Index*/) {}
};

// The engine callback of every widget of the setup tree.
void SetupItemEventHandler(void* Item, WidgetEvent& Event);
