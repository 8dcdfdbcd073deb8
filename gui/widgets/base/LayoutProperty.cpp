#include "gui/widgets/base/LayoutProperty.h"

#include "gui/core/render/Display.h"

LayoutProperty LayoutProperty::Scaled() const {
  using enum Attribute;
  switch (Id) {
    case X:
    case Width:
    case ContentX:
    case TextX:
    case TextInsetRight:
    case IconSize:
    case NominalWidth:
    case PlotX:
    case TitleX:
    case TitleY:
    case OpenButtonWidth:
    case FieldWidth: return {Id, ScaleX(Number)};
    case Y:
    case MinimumHeight:
    case ContentY:
    case PlotY:
    case FontSize:
    case CornerRadius:
    case OpenButtonHeight:
    case FieldHeight: return {Id, ScaleY(Number)};
    case Height: return {Id, Number == 1 ? 1 : ScaleY(Number)};  // a rule must not vanish on a low screen
    default: return *this;
  }
}
