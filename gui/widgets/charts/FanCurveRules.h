// The plot of the fan chart, and the rules that keep a curve in order while one of its points is dragged.
#pragma once

#include "gui/widgets/charts/Plot.h"

// 0 to 100 degrees from the left, and 100 to 0 percent from the top.
inline constexpr INT32 FAN_PLOT_WIDTH = 495, FAN_PLOT_HEIGHT = 246;
inline constexpr INT32 FAN_FULL_SCALE = 100;

INT32 TemperatureAt(INT32 X);
INT32 DutyAt(INT32 Y);
// Where a whole degree and a whole percent stand on the plot.
INT32 XOfTemperature(INT32 Degrees);
INT32 YOfDuty(INT32 Percent);
// The place of the whole degree and percent whose pixels lie nearest to a place in the view. Screens of another size
// give a degree more or less than one pixel, so this is how a point dragged back to its pixel has its value again.
Point NearestWholePlace(const Plot& Area, Point InView);

// Takes an inner point as near to Wanted as it may go. It stops a few degrees short of its neighbours, takes them along
// where the duty would fall towards the right, and stays between the first and the last point.
void DragCurvePoint(FAN_CURVE& Curve, UINTN Index, Point Wanted, INT32 PointWidth);
