// A fan's curve, whose three inner points the user drags in the manual profile. Reports WIDGET_EVENT_ACTIVATED when
// one is let go.
#pragma once

#include <array>
#include <optional>

#include "gui/widgets/charts/Plot.h"
#include "gui/widgets/panels/ItemsPanel.h"

// Its first five children are the points. The chart places, shows and hides them; they need only a size and a picture.
// All curves are scaled to FAN_PLOT_WIDTH x FAN_PLOT_HEIGHT.
class CFanCurveChart final : public CItemsPanel {
 public:
  // FanRecord, which also places the points; PlotX, PlotY. CurveColor and TextColorGreyed replace the colours of the
  // present curve and of the saved one.
  void ApplyAttributes(AttributeList List) override;

  void SetEditMode(FAN_PROFILE Mode);
  const FAN_CURVE& GetPointPositions() const { return Points; }
  void SetPointPositions(const FAN_CURVE& Curve);
  // From the points to the record's manual curve, and back.
  void SavePoints();
  void RestorePoints();

  bool HasDrawing() const override { return true; }
  void Draw(Canvas& Target) override;
  void OnPointerUp(const PointerEvent& Event) override;
  bool HandleKey(ORV_ACTION /*Action*/) override { return false; }
  void OnNotify(WIDGET_NOTIFY Code) override { View->NotifyOwnerAncestor(Code); }

  // Invalidate the view after changing the first two.
  FanRecord Record = {};
  bool StartAlongAxis = false;  // the fan is off below the first inner point
  bool Modified = false;        // since the last SavePoints

 protected:
  bool Build() override;
  void OnViewDied() override;

 private:
  class CFanCurveLayout;

  void PlacePoints();
  void FollowDrag(CView& Handle, UINTN Index);
  struct LET_GO {
    Point Pointer;  // on the screen
    Point Gap;      // from the whole place where the point was left to where the pointer held it, in the view
  };
  LET_GO* LetGoOf(UINTN Index);
  Point GapKept(UINTN Index, Point Press, INT32 PointWidth);
  Point PlaceOfHandle(const CView& Handle, UINTN Index) const;
  void ShowTooltip(Point InPlot);
  void HideTooltip();

  Plot Area;
  FAN_CURVE Points = {};
  FAN_PROFILE EditMode = FAN_PROFILE::Manual;
  Argb CurveColor = 0;
  bool TooltipShown = false;
  struct GRAB {
    UINTN Index;
    Point Offset;  // the pointer less where it holds the point
  };
  std::optional<GRAB> Grab;  // from the first move of a point until the pointer lets go
  // How each point of each fan was let go last.
  std::array<std::array<LET_GO, FAN_CURVE_POINTS>, FAN_COUNT> LetGo = {};
};
