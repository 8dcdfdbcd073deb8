// An attribute with its value, and the words in which constant tables of them are written:
//   constexpr auto Title = Join(At(24, 12), Size(640, 28), Font(20), With(Attribute::TextAlign, Alignment::Center));
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>

#include "gui/widgets/base/Attributes.h"
#include "platform/canvas/Color.h"

class LayoutProperty {
 public:
  constexpr LayoutProperty() = default;

  // A number, colour, flag or enumerator.
  template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
  constexpr LayoutProperty(Attribute Which, T Value) : Id(Which), Number(static_cast<INT32>(Value)) {}

  // A GUID, which must be a constant of the program; or a record, which must last until the list is applied.
  constexpr LayoutProperty(Attribute Which, const void* Value) : Id(Which), Pointer(Value) {}

  constexpr INT32 Int() const { return Number; }
  constexpr bool Flag() const { return Number != 0; }
  constexpr Argb Color() const { return static_cast<Argb>(Number); }
  constexpr UINT16 ImageId() const { return static_cast<UINT16>(Number); }
  template <class Enumeration>
  constexpr Enumeration As() const {
    return static_cast<Enumeration>(Number);
  }
  const EFI_GUID* Guid() const { return Record<EFI_GUID>(); }
  template <class T>
  const T* Record() const {
    return static_cast<const T*>(Pointer);
  }

  // With a position or size turned from design units into pixels of this screen.
  LayoutProperty Scaled() const;

  Attribute Id = {};

 private:
  INT32 Number = 0;
  const void* Pointer = nullptr;
};

// What ApplyAttributes takes, already scaled. A later property wins. Widgets do not keep the list.
using AttributeList = std::span<const LayoutProperty>;

template <UINTN Count>
using Properties = std::array<LayoutProperty, Count>;

template <class T = bool>
constexpr Properties<1> With(Attribute Which, T Value = true) {
  return {{{Which, Value}}};
}

template <UINTN... Counts>
constexpr Properties<(Counts + ...)> Join(const Properties<Counts>&... Groups) {
  Properties<(Counts + ...)> All;
  auto Next = All.begin();
  ((Next = std::copy(Groups.begin(), Groups.end(), Next)), ...);
  return All;
}

constexpr Properties<2> At(INT32 X, INT32 Y) { return Join(With(Attribute::X, X), With(Attribute::Y, Y)); }
constexpr Properties<2> Size(INT32 Width, INT32 Height) {
  return Join(With(Attribute::Width, Width), With(Attribute::Height, Height));
}
constexpr Properties<1> Font(INT32 Pixels) { return With(Attribute::FontSize, Pixels); }
constexpr Properties<1> TextColor(Argb Color) { return With(Attribute::TextColor, Color); }
constexpr Properties<1> Background(Argb Color) { return With(Attribute::Background, Color); }
