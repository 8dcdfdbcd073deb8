// Plain focusable items to put into containers, and names for them.
#pragma once

#include "tests/support/GuiFixture.h"

class ContainerFixture : public GuiFixture {
 protected:
  using enum Attribute;

  // Items are numbered as they are made.
  template <UINTN... Counts>
  CView* AddItem(CSetupItemWidget* Container, INT32 Wide, INT32 High, const Properties<Counts>&... More) {
    auto* Item = Make<CSetupItemWidget>(Container->GetFocusTarget(), Size(Wide, High), More...);
    Enable(*Item);
    Items.push_back(Item->GetView());
    return Items.back();
  }
  void AddItems(CSetupItemWidget* Container, int Count, INT32 Wide, INT32 High) {
    while (Count-- > 0) AddItem(Container, Wide, High);
    Settle();
  }

  void Focus(int Item) { App.SetFocus(Items[Item]); }
  // -1 when no item has the focus.
  int Focused() const {
    const auto Found = std::find(Items.begin(), Items.end(), App.GetFocusList().GetFocus());
    return Found == Items.end() ? -1 : static_cast<int>(Found - Items.begin());
  }
  // The focused item after each key, with time for scrolling between them.
  std::vector<int> Walk(std::initializer_list<Host::Key> Keys) {
    std::vector<int> Visited;
    for (const Host::Key& Key : Keys) {
      Press(Key);
      RunFor(120);
      Visited.push_back(Focused());
    }
    return Visited;
  }

  std::vector<CView*> Items;
};

// Stands around a container and notes the keys that it passes on.
struct KeyCatcher : CSetupItemWidget {
  CView* GetFocusTarget() override { return ContentView; }
  void OnNotify(WIDGET_NOTIFY Code) override {
    if (const auto Key = KeyOf(Code)) Keys.push_back(*Key);
  }

  std::vector<ORV_ACTION> Keys;
};
