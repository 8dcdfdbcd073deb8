// The boot options as rows of a scroll container, which the user drags into a new order.
#pragma once

#include "screens/Theme.h"
#include "screens/tree/MenuTemplate.h"

// The id of the rows, for the page's layout table, and what their run starts from.
constexpr NODE_ID NODE_BOOT_OPTION = 0x80;
inline constexpr auto BootOptionRow =
    Join(Theme::RowButton, With(Attribute::TextX, 10), With(Attribute::ContentX, 12), With(Attribute::IconSize, 24),
         With(Attribute::IconPlacement, 1), With(Attribute::WrapTitle));

// Hidden, disabled and unknown options have no row, and keep their places in the order.
class BootOrderList : public SetupItem {
 public:
  // Replaces the rows. Without memory some or all are missing.
  void Build(std::span<const UINT16> Numbers, LayoutTable Layout);
  // All the numbers that Build was given, with the drags so far.
  std::span<const UINT16> GetOrder() const { return Order.Span(); }

  VALUE_KIND GetValueKind() const override { return VALUE_KIND_ID_LIST; }
  TypedValue GetValue() override;
  void OnActivated(WidgetEvent& Event) override;

 private:
  Vector<UINT16> Order;
  Vector<UINT16> Shown;  // the rows' option numbers, from the top down
};
