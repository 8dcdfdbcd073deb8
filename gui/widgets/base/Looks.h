// The five looks of a widget, and tables of colours and pictures that follow them.
#pragma once

#include "gui/core/view/Picture.h"
#include "gui/widgets/base/LayoutProperty.h"

enum class Look : UINT8 { Normal, Focused, Greyed, Hover, HoverFocused };

inline constexpr Look ALL_LOOKS[] = {Look::Normal, Look::Focused, Look::Greyed, Look::Hover, Look::HoverFocused};

template <class T>
struct PerLook {
  T Normal = {}, Focused = {}, Greyed = {}, Hover = {}, HoverFocused = {};

  constexpr T& operator[](Look Which) { return this->*MEMBERS[static_cast<UINTN>(Which)]; }
  constexpr const T& operator[](Look Which) const { return this->*MEMBERS[static_cast<UINTN>(Which)]; }

 private:
  static constexpr T PerLook::*MEMBERS[] = {&PerLook::Normal, &PerLook::Focused, &PerLook::Greyed, &PerLook::Hover,
                                            &PerLook::HoverFocused};
};

// The attribute that sets each entry of a table; a look may have none.
using LookAttributes = PerLook<Attribute>;

struct PictureAttributes {
  LookAttributes File, Package, Image;
};

// Store the property if it is one of Ids, and answer the entry that it changed; else null.
const Argb* ApplyColor(const LayoutProperty& Property, const LookAttributes& Ids, PerLook<Argb>& Colors);
const Picture* ApplyPicture(const LayoutProperty& Property, const PictureAttributes& Ids, PerLook<Picture>& Pictures);
