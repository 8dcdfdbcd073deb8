// One fan as the fan page has it: the applied record, and the edits that wait for Apply. Curves are in plot units.
#pragma once

#include "platform/services/FanRecord.h"

class FanDraft {
 public:
  // From the fan's current record.
  void Load(FAN_HEADER Which);
  // The same, with the manual curve lifted to what the fan's drive and calibration allow.
  void LoadWithinLimits(FAN_HEADER Which);

  // Each of these three reaches the settings and the fan controller.
  void Apply();
  void ChooseProfile(FAN_PROFILE Profile);
  void ChooseControlType(FAN_CONTROL_TYPE Type);

  void Undo();
  bool IsManual() const { return Applied.Profile == FAN_PROFILE::Manual; }
  bool HasEdits() const;

  FanRecord Applied;
  FAN_CURVE Points;
  bool FanOff;

 private:
  void Take(const FanRecord& Record);
};
