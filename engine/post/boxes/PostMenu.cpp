// The popup menu over a caller's items, which its callbacks may change while it is open.
#include <algorithm>
#include <optional>

#include "engine/lib/HiiString.h"
#include "engine/post/boxes/Boxes.h"
#include "forms/controls/popups/ListBox.h"

namespace {

bool SameItem(const POST_MENU_ITEM& A, const POST_MENU_ITEM& B) {
  return A.PromptToken == B.PromptToken && A.Kind == B.Kind && A.Callback == B.Callback && A.Key == B.Key;
}

class PostMenu : public ListBox {
 public:
  PostMenu(EFI_HII_HANDLE Handle, EFI_STRING_ID TitleId, EFI_STRING_ID LegendId, std::span<POST_MENU_ITEM> Entries,
           UINT16& Chosen)
      : Strings(Handle), TitleToken(TitleId), LegendToken(LegendId), CallersItems(Entries), Selection(Chosen) {
    SetCallback(this, PostMenuNotify);
  }

  EFI_STATUS Run();

 private:
  static void PostMenuNotify(ORV_OBJECT* Menu, ORV_OBJECT&, const ORV_NOTIFICATION* Choice);

  EFI_STATUS CopyItems();
  void SelectFirstOf(UINTN Preferred);
  void Choose(UINT16 Index);
  void FollowChangedItems();
  bool HasExitKey(const EXTENDED_KEY_DATA* Key) const;

  EFI_HII_HANDLE Strings;
  EFI_STRING_ID TitleToken, LegendToken;
  std::span<POST_MENU_ITEM> CallersItems;
  UINT16& Selection;
  Vector<UINT16> CallersIndex;  // of each item of the list
  std::optional<EFI_STATUS> Result;
};

EFI_STATUS PostMenu::CopyItems() {
  for (POST_MENU_ITEM& Item : CallersItems) {
    if (Item.PromptToken == POST_MENU_HIDDEN_TOKEN) Item.Kind = POST_MENU_HIDDEN;
  }
  Vector<POST_MENU_ITEM> Copies;
  Vector<UINT16> Indexes;
  for (const bool Hidden : {false, true}) {
    for (UINT16 Index = 0; Index < CallersItems.size(); ++Index) {
      if (IsHiddenItem(CallersItems[Index]) != Hidden) continue;
      if (!Copies.Append(CallersItems[Index]) || !Indexes.Append(Index)) return EFI_OUT_OF_RESOURCES;
    }
  }
  CallersIndex = std::move(Indexes);
  InitializeListBoxItems(Strings, TitleToken, LegendToken, std::move(Copies));
  return ShownCount > 0 ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

// Preferred when it can be selected, else the first that can.
void PostMenu::SelectFirstOf(UINTN Preferred) {
  Selected = IsSelectable(Preferred) ? Preferred : 0;
  if (!IsSelectable(Selected)) MoveSelection(true);
}

// With null, whether the menu has any.
bool PostMenu::HasExitKey(const EXTENDED_KEY_DATA* Key) const {
  return std::any_of(Items.begin(), Items.end(), [Key](const POST_MENU_ITEM& Item) {
    return Item.Kind == POST_MENU_EXIT_KEY && (!Key || MatchKey(*Key, Item.Key));
  });
}

void PostMenu::PostMenuNotify(ORV_OBJECT* Menu, ORV_OBJECT&, const ORV_NOTIFICATION* Choice) {
  auto& Self = *static_cast<PostMenu*>(Menu);
  if (Choice) return Self.Choose(Choice->Index);
  if (!Self.HasExitKey(nullptr)) Self.Result = EFI_ABORTED;
}

void PostMenu::Choose(UINT16 Index) {
  Selection = CallersIndex[Index];
  const POST_MENU_ITEM Item = Items[Index];
  if (!Item.Callback) {
    Result = EFI_SUCCESS;
    return;
  }
  Item.Callback(Item.Context, this, &Index, 0);
  FetchTitle(Strings, TitleToken);
  FollowChangedItems();
}

void PostMenu::FollowChangedItems() {
  const auto Unchanged = [this](const POST_MENU_ITEM& Item, UINT16 Index) {
    return SameItem(Item, CallersItems[Index]);
  };
  if (std::equal(Items.begin(), Items.end(), CallersIndex.begin(), Unchanged)) return;

  const UINTN Position = Selected;
  RestoreTextScreen(std::move(SavedScreen));
  if (const EFI_STATUS Status = CopyItems(); EFI_ERROR(Status)) {
    Result = Status;
  } else if (Position < ShownCount) {
    Selected = Position;
    if (!IsSelectable(Selected)) MoveSelection(true);
  } else if (Items[Position].Callback) {
    SelectFirstOf(0);
  } else {
    Result = EFI_SUCCESS;
  }
}

EFI_STATUS PostMenu::Run() {
  RETURN_IF_ERROR(CopyItems());
  SelectFirstOf(CallersIndex.IndexOf(Selection));
  ActionReader Reader;
  while (!Result) {
    Selection = CallersIndex[Selected];
    Draw();
    FlushTextScreen();
    while (!Reader.GetNextAction() || !Reader.IsKey()) continue;
    HandleAction(Reader);
    if (HasExitKey(&Reader.Key)) Result = EFI_ABORTED;
  }
  return *Result;
}

}  // namespace

EFI_STATUS ShowPostMenu(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken, EFI_STRING_ID LegendToken,
                        POST_MENU_ITEM* Items, UINT16 Count, UINT16* Selection) {
  if (!Items || !Selection) return EFI_INVALID_PARAMETER;
  return PostMenu{HiiHandle ? HiiHandle : gHiiHandle, TitleToken, LegendToken, {Items, Count}, *Selection}.Run();
}
