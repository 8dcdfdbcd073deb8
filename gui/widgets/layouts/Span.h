// A view seen along one axis, for code that serves rows and columns alike.
#pragma once

#include "gui/core/render/Display.h"
#include "gui/core/view/View.h"

struct Span {
  INT32 Start = 0, End = 0;

  constexpr INT32 Length() const { return End - Start; }
  constexpr INT32 Middle() const { return Start + Length() / 2; }
};

constexpr Span SpanOf(const Rect& Area, Axis Along) {
  return Along == Axis::Vertical ? Span{Area.Top, Area.Bottom} : Span{Area.Left, Area.Right};
}

// In the view's parent.
inline Rect PlaceOf(const CView& View) {
  return Rect::FromSize(View.GetX(), View.GetY(), View.GetWidth(), View.GetHeight());
}

inline Span SpanOf(const CView& View, Axis Along) { return SpanOf(PlaceOf(View), Along); }

inline void MoveAlong(CView& View, Axis Along, INT32 Position) {
  Along == Axis::Vertical ? View.SetY(Position) : View.SetX(Position);
}

inline INT32 ScaleAlong(Axis Along, INT32 Length) { return Along == Axis::Vertical ? ScaleY(Length) : ScaleX(Length); }
