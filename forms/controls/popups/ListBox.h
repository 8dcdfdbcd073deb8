// A popup list, of a question's options or of a menu's items. It notifies the chosen index, or that the user cancelled.
#pragma once

#include "forms/controls/popups/Memo.h"
#include "platform/services/PostManager.h"

constexpr bool IsHiddenItem(const POST_MENU_ITEM& Item) {
  return Item.Kind == POST_MENU_HIDDEN || Item.Kind == POST_MENU_EXIT_KEY;
}

class ListBox : public Memo {
 public:
  EFI_STATUS Initialize(const CONTROL_DESCRIPTOR& Source) override;

  // Hidden items come last. May be called again, with other items.
  void InitializeListBoxItems(EFI_HII_HANDLE Strings, EFI_STRING_ID TitleToken, EFI_STRING_ID LegendToken,
                              Vector<POST_MENU_ITEM> NewItems);

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ORV_INPUT_EVENT& Event) override;

  // On the screen, as of the last Draw.
  UINTN SelectedRow() const { return Top + 1 + Selected - FirstShown; }

  Vector<POST_MENU_ITEM> Items;
  UINTN Selected = 0;

 protected:
  // Neither hidden, disabled nor a separator.
  bool IsSelectable(UINTN Index) const;
  // To the next selectable entry, wrapping round.
  void MoveSelection(bool Down);
  void FetchTitle(EFI_HII_HANDLE Strings, EFI_STRING_ID Token);

  UINTN ShownCount = 0;

 private:
  void LayOut();
  bool IsSeparator(UINTN Index) const { return LegendMode && Items[Index].PromptToken == POST_MENU_SEPARATOR_TOKEN; }
  UINTN VisibleRows() const { return Height - 2; }
  bool Scrolls() const { return ShownCount > VisibleRows(); }
  void FollowSelection();
  void DrawScrollBar() const;
  void DrawEntry(UINTN Index, UINTN Row) const;
  void ChooseByHotKey(const EXTENDED_KEY_DATA& Key);

  EFI_HII_HANDLE HiiHandle = nullptr;  // of the items
  UINTN FirstShown = 0;
};
