// The rows that have no value and do something when they are chosen.
#pragma once

#include "forms/controls/base/PageRow.h"

// A line of the engine's own pages, which has no statement. It notifies its container.
class LabelControl : public ButtonRow {
 public:
  EFI_STATUS Initialize(const CONTROL_DESCRIPTOR& Source) override { return InitializeWithoutStatement(Source); }
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;
};

// Sends the question's configuration string to its driver, and calls it.
class ActionControl : public ButtonRow {
 public:
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;

 private:
  EFI_STATUS Refresh();
};

// Gives the questions of its page the defaults of one default store.
class ResetButtonControl : public ButtonRow {
 public:
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;
};
