#include "screens/favourites/FavouritesPage.h"

#include "artwork/Containers.h"
#include "artwork/Helpers.h"
#include "engine/lib/HiiString.h"
#include "forms/conditions/Conditions.h"
#include "forms/conditions/SpecialControls.h"
#include "gui/widgets/pages/PageContainer.h"
#include "gui/widgets/rows/IconTextItem.h"
#include "gui/widgets/scrolling/VerticalListContainer.h"
#include "screens/Header.h"
#include "screens/Theme.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/events/HotKeys.h"
#include "screens/favourites/Favourites.h"
#include "screens/questions/FormPages.h"
#include "screens/questions/QuestionRows.h"
#include "screens/save/SettingText.h"
#include "screens/tree/MenuTemplate.h"
#include "strings/Favourites.h"

namespace {

enum : NODE_ID {
  NODE_PAGE = 1,
  NODE_FORMS_PANEL,
  NODE_TREE_PANEL,
  NODE_LIST_PANEL,
  NODE_TREE_TITLE,
  NODE_LIST_TITLE,
  NODE_FORMS,
  NODE_TREE,
  NODE_LIST,
  NODE_EXPAND,
  NODE_SCROLL_UP,
  NODE_SCROLL_DOWN,
  NODE_DESCRIPTION_PANEL,
  NODE_DESCRIPTION,
  NODE_USAGE,
  NODE_BOTTOM_BAR,
  NODE_RECOVER,
  NODE_DELETE_ALL,
  NODE_EXIT,
  NODE_FORM,
  NODE_LEAF,
  NODE_BRANCH,
  NODE_FAVOURITE,
};

// Three columns above two texts.
constexpr INT32 TITLE_TOP = 52, TOP = 88, COLUMN_HEIGHT = 472, TEXTS_TOP = TOP + COLUMN_HEIGHT + 8, TEXTS_HEIGHT = 128;
constexpr INT32 FORMS_LEFT = 16, FORMS_WIDTH = 160, TREE_LEFT = 184, TREE_WIDTH = 432, LIST_LEFT = 624,
                LIST_WIDTH = 384;
constexpr INT32 INSET = 8, THUMB_ROOM = 14, ICON_BUTTON = 28, TREE_RIGHT = TREE_LEFT + TREE_WIDTH;

constexpr auto Column(INT32 Left, INT32 Wide) { return Join(At(Left, TOP), Size(Wide, COLUMN_HEIGHT)); }
constexpr auto InColumn(INT32 Left, INT32 Wide, INT32 Gap) {
  return Join(At(Left + INSET, TOP + INSET), Size(Wide - INSET - 2, COLUMN_HEIGHT - 2 * INSET),
              With(Attribute::ItemGap, Gap), With(Attribute::AccentColor, Theme::Greyed));
}
constexpr auto IconButton(INT32 Left, UINT16 Icon) {
  return Join(At(Left, TITLE_TOP), Size(ICON_BUTTON, ICON_BUTTON), Image(Icon));
}
constexpr auto BarPlace(INT32 FromRight) {
  constexpr INT32 Wide = 216;
  return Join(At(1024 - FromRight * (Wide + 8), Theme::BottomBarTop + 3), Size(Wide, Theme::BottomBarHeight - 6));
}

constexpr auto EntryLook =
    Join(Font(Theme::SmallSize), TextColors({Theme::Text, Theme::Text, Theme::Greyed, Theme::Text, Theme::Text}),
         With(Attribute::BackgroundFocused, Theme::FocusTint), With(Attribute::BackgroundHover, Theme::Raised),
         With(Attribute::BackgroundHoverFocused, Theme::FocusTint));
constexpr auto TreeEntryLook = Join(
    EntryLook, Width(TREE_WIDTH - 2 * INSET), FitHeight(), With(Attribute::MarginBottom, 4),
    With(Attribute::NodeButtonImage, PICTURE_TREE_ADD), With(Attribute::NodeButtonImageHover, PICTURE_TREE_ADD_HOVER));

constexpr LayoutRun FavouritesLayout[] = {
    {NODE_PAGE, Theme::Page, With(Attribute::KeyMode, PageKeyMode::TabCycles)},
    {NODE_FORMS_PANEL, Theme::PanelBox, Column(FORMS_LEFT, FORMS_WIDTH)},
    {NODE_TREE_PANEL, Theme::PanelBox, Column(TREE_LEFT, TREE_WIDTH)},
    {NODE_LIST_PANEL, Theme::PanelBox, Column(LIST_LEFT, LIST_WIDTH)},
    {NODE_TREE_TITLE, Theme::Heading, At(FORMS_LEFT + INSET, TITLE_TOP), Size(360, ICON_BUTTON)},
    {NODE_LIST_TITLE, Theme::Heading, At(LIST_LEFT + INSET, TITLE_TOP), Size(LIST_WIDTH - INSET, ICON_BUTTON)},
    {NODE_FORMS, InColumn(FORMS_LEFT, FORMS_WIDTH, 4)},
    {NODE_TREE, InColumn(TREE_LEFT, TREE_WIDTH, 4)},
    {NODE_LIST, InColumn(LIST_LEFT, LIST_WIDTH, 2)},
    {NODE_EXPAND, Theme::Button, At(TREE_RIGHT - 2 * (ICON_BUTTON + 4) - 144, TITLE_TOP), Size(144, ICON_BUTTON)},
    {NODE_SCROLL_UP, Theme::Button, IconButton(TREE_RIGHT - 2 * ICON_BUTTON - 4, PICTURE_PAGE_UP)},
    {NODE_SCROLL_DOWN, Theme::Button, IconButton(TREE_RIGHT - ICON_BUTTON, PICTURE_PAGE_DOWN)},
    {NODE_DESCRIPTION_PANEL, Theme::PanelBox, At(FORMS_LEFT, TEXTS_TOP), Size(TREE_RIGHT - FORMS_LEFT, TEXTS_HEIGHT)},
    {NODE_DESCRIPTION, At(FORMS_LEFT + Theme::Padding, TEXTS_TOP + 12), Font(Theme::SmallSize),
     Size(TREE_RIGHT - FORMS_LEFT - 2 * Theme::Padding, TEXTS_HEIGHT - 16), TextColor(Theme::Secondary)},
    {NODE_USAGE, Theme::Tiny, At(LIST_LEFT + INSET, TEXTS_TOP), Size(LIST_WIDTH - INSET, TEXTS_HEIGHT)},
    {NODE_BOTTOM_BAR, Theme::Bar, At(0, Theme::BottomBarTop), Size(1024, Theme::BottomBarHeight)},
    {NODE_RECOVER, Theme::BarButton, BarPlace(3)},
    {NODE_DELETE_ALL, Theme::BarButton, BarPlace(2)},
    {NODE_EXIT, Theme::BarButton, BarPlace(1)},
    {NODE_FORM, Theme::BarButton, Size(FORMS_WIDTH - 2 * INSET, Theme::ButtonHeight), Align(Alignment::None),
     With(Attribute::TextX, 12)},
    {NODE_LEAF, TreeEntryLook},
    {NODE_BRANCH, TreeEntryLook, With(Attribute::Expandable), With(Attribute::CollapsedImage, PICTURE_TREE_COLLAPSED),
     With(Attribute::ExpandedImage, PICTURE_TREE_EXPANDED)},
    {NODE_FAVOURITE, EntryLook, Size(LIST_WIDTH - INSET - THUMB_ROOM, 30), With(Attribute::FitToChildren, false),
     With(Attribute::FitHeight, false), With(Attribute::TextX, INSET),
     With(Attribute::BadgeImage, PICTURE_BADGE_REMOVE), With(Attribute::BadgeImageHover, PICTURE_BADGE_REMOVE_HOVER)},
};

// The forms whose questions a board keeps out of the tree.
constexpr EFI_FORM_ID CLOSED_FORMS[] = {0, FORM_HIDDEN, 10022, 10023, 10024, 10025, 10027, 10028, 10038, 10081, 10259};

SetupPage gFavouritesPage;
bool gTreesExpanded;

SetupTreeNode* NodeOf(NODE_ID Id) { return FindNodeById(gFavouritesPage, Id); }

template <class Item, class Subject>
SetupTreeNode* AppendEntry(SetupTreeNode* Parent, NODE_ID Id, WIDGET_TYPE Type, const Subject& Shown) {
  return AppendMenuItem(Parent, Id, Type, PoolPtr<SetupItem>{new Item(Shown)}, FavouritesLayout);
}

void ScrollToTop(const SetupTreeNode* List) {
  if (List && List->Widget) List->Widget->GetFocusTarget()->SetY(0);
}

void CloseFavouritesPage() {
  FreeSetupSubtree(gFavouritesPage);
  ReturnToCurrentPage();
  RebindAdvancedPages();
}

class FavouritesRoot final : public SetupItem {
  void OnCancelled() override { CloseFavouritesPage(); }
  bool OnKey(WidgetEvent&) override { return DispatchScreenshotKey(); }
};

// Shows a question's prompt, and its help while it has the focus.
class QuestionEntry : public SetupItem {
 public:
  explicit QuestionEntry(const CONTROL_DESCRIPTOR& Control) : Question(Control) {
    SetText(ViewOf(GetTrimmedPrompt(Control)));
  }

 protected:
  WidgetState ComputeAccessState() override {
    const auto Condition = EvaluateControlCondition(Question);
    if (Condition == COND_SUPPRESS) return WidgetState::Hidden;
    return Condition == COND_GRAYOUT ? WidgetState::Greyed : WidgetState::Normal;
  }

  void OnFocusChanged(bool Gained) override {
    SetupTreeNode* Description = NodeOf(NODE_DESCRIPTION);
    if (!Gained || !Description) return;
    Description->Item->SetText(ViewOf(GetHiiString(Question.HiiHandle, Question.Help)));
    RefreshSetupTree(Description);
  }

  const CONTROL_DESCRIPTOR& Question;
};

// ---- The list

class FavouriteEntry final : public QuestionEntry {
  using QuestionEntry::QuestionEntry;

  void OnEvent(WidgetEvent& Event) override {
    Event.Code == WIDGET_EVENT_LABEL_CLICKED ? GoToQuestion() : SetupItem::OnEvent(Event);
  }
  void OnActivated(WidgetEvent& Event) override { Event.Number == ICON_TEXT_CHOOSE ? GoToQuestion() : Remove(); }

  void GoToQuestion() {
    CloseFavouritesPage();
    OpenAdvancedQuestion(Question);
  }

  void Remove() {
    if (!RemoveFavouriteRecord(Question)) return;
    const auto FirstEnabled = [](SetupTreeNode* From, SetupTreeNode* SetupTreeNode::*Step) {
      while (From && !(From->Widget && From->Widget->IsEnabled())) From = From->*Step;
      return From;
    };
    SetupTreeNode* Heir = FirstEnabled(Node->Next, &SetupTreeNode::Next);
    if (!Heir) Heir = FirstEnabled(Node->Prev, &SetupTreeNode::Prev);
    FreeSetupSubtree(Node);
    FocusNode(Heir ? Heir : NodeOf(NODE_RECOVER));
  }
};

void AppendFavourite(const CONTROL_DESCRIPTOR& Question) {
  AppendEntry<FavouriteEntry>(NodeOf(NODE_LIST), NODE_FAVOURITE, WIDGET_TYPE_ICON_TEXT_ITEM, Question);
}

void FillFavouriteList() {
  FreeChildNodes(NodeOf(NODE_LIST));
  ScrollToTop(NodeOf(NODE_LIST));
  for (const CONTROL_DESCRIPTOR* Question : GetFavouriteQuestions()) AppendFavourite(*Question);
  RefreshSetupTree(NodeOf(NODE_LIST));
}

template <void (*Change)()>
void ChangeList() {
  Change();
  FillFavouriteList();
}

// ---- The tree

class TreeEntry final : public QuestionEntry {
  using QuestionEntry::QuestionEntry;

  void OnActivated(WidgetEvent&) override {
    Node->RefreshState = NODE_UP_TO_DATE;  // an update would fold the branch
    if (!AddFavourite(Question)) return;
    AppendFavourite(Question);
    RefreshSetupTree(NodeOf(NODE_LIST));
    auto* List = FindWidgetById<CVerticalListContainer>(gFavouritesPage, NODE_LIST);
    if (List) List->HandleKey(CVerticalListContainer::ACTION_SHOW_END);
    OnFocusChanged(true);
  }
};

bool BelongsInTree(const CONTROL_DESCRIPTOR& Control) {
  constexpr CONTROL_TYPE Statements[] = {CONTROL_TYPE_LABEL, CONTROL_TYPE_TEXT, CONTROL_TYPE_SUBTITLE};
  return Control.Prompt != 0 && !Control.IsCheck() && std::ranges::count(Statements, Control.ControlType) == 0 &&
         GetSpecialControlValue(Control) != SPECIAL_VALUE_TEMPLATE;
}

// The pages from a branch up to the top one. Forms may link to one another.
struct PAGE_PATH {
  const PAGE_DESCRIPTOR& Page;
  const PAGE_PATH* Above;

  bool Holds(const PAGE_DESCRIPTOR& Other) const { return &Page == &Other || (Above && Above->Holds(Other)); }
};

const PAGE_DESCRIPTOR* GetPageBehind(const CONTROL_DESCRIPTOR& Control, const PAGE_PATH& Path) {
  const PAGE_DESCRIPTOR* Page =
      Control.ControlType == CONTROL_TYPE_SUBMENU ? GetPageByIndex(Control.DestPage) : nullptr;
  return Page && Page->IsLive() && !Path.Holds(*Page) && std::ranges::count(CLOSED_FORMS, Page->FormId) == 0 ? Page
                                                                                                             : nullptr;
}

void AddTreeEntries(SetupTreeNode* Parent, const PAGE_PATH& Path) {
  for (const CONTROL_DESCRIPTOR& Control : Path.Page.Controls) {
    if (!BelongsInTree(Control)) continue;
    const PAGE_DESCRIPTOR* Behind = GetPageBehind(Control, Path);
    SetupTreeNode* Entry =
        AppendEntry<TreeEntry>(Parent, Behind ? NODE_BRANCH : NODE_LEAF, WIDGET_TYPE_TREE_NODE_CONTAINER, Control);
    if (Entry && Behind) AddTreeEntries(Entry, {*Behind, &Path});
  }
}

void SetTreesExpanded(bool Expanded) {
  gTreesExpanded = Expanded;
  SetupTreeNode* Button = NodeOf(NODE_EXPAND);
  if (Button) Button->Item->SetStringId(Expanded ? STR_COLLAPSE_ALL : STR_EXPAND_ALL);
  RefreshSetupTree(Button);
  ScrollToTop(NodeOf(NODE_TREE));
}

void ToggleExpandAll() {
  const CSetupItemWidget* Tree = FindWidgetById(gFavouritesPage, NODE_TREE);
  if (Tree) Tree->GetView()->BroadcastNotify(gTreesExpanded ? WIDGET_NOTIFY_COLLAPSE : WIDGET_NOTIFY_EXPAND);
  SetTreesExpanded(!gTreesExpanded);
}

template <ORV_ACTION PageKey>
void ScrollTree() {
  if (CSetupItemWidget* Tree = FindWidgetById(gFavouritesPage, NODE_TREE)) Tree->HandleKey(PageKey);
}

// ---- The forms

class FormEntry final : public SetupItem {
 public:
  explicit FormEntry(const PAGE_DESCRIPTOR& Form) : Page(Form) { SetText(ViewOf(GetPageTitle(Form))); }

  void ShowFormTree() {
    for (SetupTreeNode* Entry = Node->Parent->FirstChild; Entry; Entry = Entry->Next) {
      Entry->AddLayout(TextColor(Entry == Node ? Theme::Accent : Theme::Secondary));
      if (Entry->Widget) Entry->Widget->UpdateAppearance();
    }
    SetupTreeNode* Tree = NodeOf(NODE_TREE);
    FreeChildNodes(Tree);
    AddTreeEntries(Tree, {Page, nullptr});
    RefreshSetupTree(Tree);
    SetTreesExpanded(false);
    FocusNode(FindFocusableNode(Tree));
  }

 private:
  void OnActivated(WidgetEvent&) override { ShowFormTree(); }

  const PAGE_DESCRIPTOR& Page;
};

// Answers the entry to begin with.
FormEntry* FillFormList() {
  SetupTreeNode* Start = nullptr;
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (!IsTabPage(Page) || Page.FormId == FORM_FAVOURITES || Page.PageId().FormSetGuid != MAIN_FORMSET_GUID) continue;
    SetupTreeNode* Entry = AppendEntry<FormEntry>(NodeOf(NODE_FORMS), NODE_FORM, WIDGET_TYPE_BUTTON, Page);
    if (!Start || Page.FormId == FORM_MAIN) Start = Entry;
  }
  return Start ? Start->ItemAs<FormEntry>() : nullptr;
}

// The Tab key goes through the rows in this order.
constexpr MenuItemTemplate FavouritesRows[] = {
    {NODE_PAGE, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER, ItemOf<FavouritesRoot>()},
    {NODE_FORMS_PANEL, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_TREE_PANEL, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_LIST_PANEL, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_DESCRIPTION_PANEL, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_BOTTOM_BAR, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_TREE_TITLE, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_SETUP_TREE_MAP)},
    {NODE_LIST_TITLE, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_FAVOURITES_TITLE)},
    {NODE_DESCRIPTION, NODE_PAGE, WIDGET_TYPE_LABEL},
    {NODE_USAGE, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_FAVOURITES_USAGE)},
    {NODE_FORMS, NODE_PAGE, WIDGET_TYPE_VERTICAL_LIST},
    {NODE_TREE, NODE_PAGE, WIDGET_TYPE_VERTICAL_LIST},
    {NODE_LIST, NODE_PAGE, WIDGET_TYPE_VERTICAL_LIST},
    {NODE_RECOVER, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_RECOVER_DEFAULT, ChangeList<RecoverDefaultFavourites>)},
    {NODE_DELETE_ALL, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_DELETE_ALL, ChangeList<DeleteAllFavourites>)},
    {NODE_EXIT, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_FAVOURITES_EXIT, CloseFavouritesPage)},
    {NODE_EXPAND, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_EXPAND_ALL, ToggleExpandAll)},
    {NODE_SCROLL_UP, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(ScrollTree<ORV_ACTION_PAGE_UP>)},
    {NODE_SCROLL_DOWN, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(ScrollTree<ORV_ACTION_PAGE_DOWN>)},
};

}  // namespace

void OpenFavouritesPage() {
  if (!gShownPage || gShownPage != gAdvancedPage || !BuildSetupPage(gFavouritesPage, FavouritesRows, FavouritesLayout))
    return;
  AppendPageFrame(gFavouritesPage, STR_FAVOURITES_TITLE);
  FormEntry* Start = FillFormList();
  FillFavouriteList();
  ShowSetupPage(gFavouritesPage);
  if (Start) Start->ShowFormTree();
}
