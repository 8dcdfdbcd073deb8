/*
 * Holds one fan's working copy for the fan page, in plot units. Loading copies a record from
 * gFanRecords and resets the edits to it. Applying scales the edited points back, hands them to
 * ApplyFanProfile and loads the resulting record again, so that both copies agree.
 */
#include "screens/fans/FanDraft.h"

#include <algorithm>

#include "gui/widgets/charts/FanCurveRules.h"
#include "screens/fans/FanGraph.h"
#include "screens/fans/FanSettings.h"

namespace {

constexpr GRAPH_SIZE PLOT{FAN_PLOT_WIDTH, FAN_PLOT_HEIGHT};

}  // namespace

void FanDraft::Take(const FanRecord& Record) {
  Applied = ScaleRecordToGraph(Record, PLOT);
  Undo();
}

void FanDraft::Load(FAN_HEADER Which) { Take(gFanRecords[Which]); }

void FanDraft::LoadWithinLimits(FAN_HEADER Which) {
  FanRecord Record = gFanRecords[Which];
  for (UINT32& Degrees : Record.Manual.Temperature) Degrees = std::max(Degrees, Record.ManualMinTemperature);
  for (UINT32& Duty : Record.Manual.Duty) Duty = std::max(Duty, Record.MinDuty);
  Record.Manual.Duty[FAN_CURVE_POINTS - 1] = FULL_DUTY;
  Take(Record);
}

void FanDraft::Apply() {
  const FAN_HEADER Fan = Applied.GetHeader();
  ApplyFanProfile(Fan, Applied.Profile, ScaleGraphToCurve(Points, PLOT), Applied.ControlType, FanOff);
  Load(Fan);
}

void FanDraft::ChooseProfile(FAN_PROFILE Profile) {
  // Puts the drive's kept record back, so edits not yet applied are dropped before the profile
  // changes.
  SelectFanControlType(Applied.GetHeader(), Applied.ControlType);
  Load(Applied.GetHeader());
  Applied.Profile = Profile;
  Apply();
}

void FanDraft::ChooseControlType(FAN_CONTROL_TYPE Type) {
  // Saved first, because the load below overwrites Applied.
  const FAN_PROFILE Profile = Applied.Profile;
  SelectFanControlType(Applied.GetHeader(), Type);
  LoadWithinLimits(Applied.GetHeader());
  Applied.Profile = Profile;
  Apply();
}

void FanDraft::Undo() {
  Points = Applied.Manual;
  FanOff = Applied.FanOff;
}

bool FanDraft::HasEdits() const {
  // Compared in record units: a drag too short to reach another whole degree or percent is no
  // edit.
  const bool CurveChanged = ScaleGraphToCurve(Points, PLOT) != ScaleGraphToCurve(Applied.Manual, PLOT);
  return IsManual() && (CurveChanged || FanOff != static_cast<bool>(Applied.FanOff));
}
