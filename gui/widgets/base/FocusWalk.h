// How containers look for the child that takes the focus next.
#pragma once

#include <optional>

#include "gui/core/view/View.h"

enum class Direction : UINT8 { Backwards, Forwards };
enum class Wrapping : UINT8 { Stop, Wrap };

// Left and Up go backwards; Right, Down and Tab forwards. Nothing for other keys.
std::optional<Direction> DirectionOf(ORV_ACTION Action);

// The first focusable view of Parent's children, or the last one when going backwards.
CView* FindFocusableIn(const CView& Parent, Direction Way);

// The nearest focusable view beside From, among its siblings; without From, in Parent. Makes at most one round.
CView* FindFocusableBeside(const CView* From, const CView& Parent, Direction Way, Wrapping AtEnd);

// Answers whether there was a view.
bool GiveFocus(CView* View);
