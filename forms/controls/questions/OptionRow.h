// What the questions with options share: the options as the form offers them now, and the popup that lists them.
#pragma once

#include "forms/controls/base/PageRow.h"
#include "forms/controls/popups/ListBox.h"
#include "forms/values/Question.h"

class OptionRow : public PageRow {
 public:
  EFI_STATUS Initialize(const CONTROL_DESCRIPTOR& Source) override;
  EFI_STATUS Draw() override { return Popup ? Popup->Draw() : PageRow::Draw(); }
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;

 protected:
  // Both get only keys and clicks, and only when the question may be edited.
  virtual EFI_STATUS HandleClosed(ORV_INPUT_EVENT& Event) = 0;
  virtual EFI_STATUS HandleOpen(ORV_INPUT_EVENT& Event);

  // The user accepted that entry of the popup, which is closed by now.
  virtual void Choose(UINTN Index) = 0;

  EFI_STATUS FetchOptions() { return GetControlOptions(Descriptor, Offered); }
  Vector<CONTROL_OPTION>& Options() { return Offered.Options; }
  PoolString OptionText(UINTN Index) const;

  // Lists the options in their present order. Nothing opens without memory.
  void OpenPopup(UINTN Highlighted, UINTN MinWidth = 0);

  PoolPtr<ListBox> Popup;

 private:
  static void NotePopupAnswer(ORV_OBJECT* Row, ORV_OBJECT& List, const ORV_NOTIFICATION* Choice);

  CONTROL_OPTIONS Offered;
  enum class ANSWER { None, Cancelled, Chosen } Answer = ANSWER::None;
};
