#include "screens/advanced/FormPage.h"

#include "engine/lib/HiiString.h"
#include "forms/browser/Callbacks.h"
#include "gui/core/loop/Application.h"
#include "gui/widgets/pages/PageContainer.h"
#include "screens/Theme.h"
#include "screens/favourites/Favourites.h"
#include "screens/questions/FormPages.h"
#include "screens/questions/QuestionRows.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/tree/MenuTemplate.h"

Weak<SetupTreeNode> gCurrentFormPage;
EFI_FORM_ID gActiveFormId;
bool gFavouriteNavigation;
UINT8 gFavouriteDepth;

namespace {

enum : NODE_ID { NODE_FORM_PAGE = 0x7100, NODE_QUESTION_LIST };

constexpr LayoutRun FormPageLayout[] = {
    {NODE_FORM_PAGE, At(0, 0), Size(FORM_PAGE_WIDTH, FORM_PAGE_HEIGHT), Background(Theme::Backdrop)},
    {NODE_QUESTION_LIST, At(0, 5), Size(QUESTION_LIST_WIDTH, FORM_PAGE_HEIGHT - 10),
     With(Attribute::AccentColor, Theme::Greyed)},
};

Weak<SetupTreeNode> gPreviousFormPage;  // shows only while it fades out
// By page number, so that they outlast the pages that drivers replace.
Vector<std::optional<CONTROL_DESCRIPTOR>> gRememberedQuestions;

const AtSetupEnd ForgetFormPages{[] {
  gRememberedQuestions.Clear();
  gActiveFormPage = gActiveFormId = gFavouriteDepth = 0;
  gFavouriteNavigation = false;
}};

// The one that last had the focus on the active page.
std::optional<CONTROL_DESCRIPTOR> FindRememberedQuestion() {
  return gActiveFormPage < gRememberedQuestions.Size() ? gRememberedQuestions[gActiveFormPage] : std::nullopt;
}

class FormPageItem final : public SetupItem {
 public:
  explicit FormPageItem(const PAGE_DESCRIPTOR& Shown) : Page(Shown) {}

  WidgetState ComputeAccessState() override {
    return Node == gCurrentFormPage ? WidgetState::Normal : WidgetState::Hidden;
  }

  // Brings the rows in line with the engine's records. True when they were replaced.
  bool Rebind() {
    if (&Page == FindPageByFormId(FORM_FAVOURITES))
      return SetControlRows(Node->FirstChild, GetFavouriteQuestions().Span(), {});
    Vector<const CONTROL_DESCRIPTOR*> Controls;
    for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
      if (!Controls.Append(&Control)) return false;
    }
    return SetControlRows(Node->FirstChild, Controls.Span(), {});
  }

  const PAGE_DESCRIPTOR& Page;
  std::optional<UINT64> ReadAt;  // the count of value changes when the rows were last read
};

FormPageItem& ItemOfPage(const SetupTreeNode& Node) { return *Node.ItemAs<FormPageItem>(); }

SetupTreeNode* GetFormPageHolder() { return FindNodeById(gAdvancedPage, NODE_ADVANCED_FORM_PAGES); }

SetupTreeNode* FindAdvancedPageNode(UINT32 PageNumber) {
  const SetupTreeNode* Holder = GetFormPageHolder();
  SetupTreeNode* Node = Holder ? Holder->FirstChild : nullptr;
  while (Node && ItemOfPage(*Node).Page.PageNumber != PageNumber) Node = Node->Next;
  return Node;
}

// The rows are made when the page is opened.
SetupTreeNode* BuildFormPage(const PAGE_DESCRIPTOR& Page) {
  SetupTreeNode* Node = AppendMenuItem(GetFormPageHolder(), NODE_FORM_PAGE, WIDGET_TYPE_PAGE_CONTAINER,
                                       PoolPtr<SetupItem>{new FormPageItem(Page)}, FormPageLayout);
  SetupTreeNode* List = AppendMenuItem(Node, NODE_QUESTION_LIST, WIDGET_TYPE_VERTICAL_LIST,
                                       PoolPtr<SetupItem>{new SetupItem}, FormPageLayout);
  if (!List) {
    FreeSetupSubtree(Node);
    return nullptr;
  }
  if (GetParentPage(Page)) AddParentPageLink(List, Page, [] { OpenParentPage(); });
  return Node;
}

void FinishPageTransitions() {
  for (const SetupTreeNode* Page : {gPreviousFormPage.Get(), gCurrentFormPage.Get()}) {
    if (Page && Page->Widget) Page->WidgetAs<CPageContainer>()->FinishTransition();
  }
}

void SlidePageTransition() {
  if (gPreviousFormPage && gPreviousFormPage->Widget) {
    auto* Outgoing = gPreviousFormPage->WidgetAs<CPageContainer>();
    Outgoing->FadeOut = true;
    Outgoing->StartSlideIn();
  }
  if (gCurrentFormPage && gCurrentFormPage->Widget) gCurrentFormPage->WidgetAs<CPageContainer>()->StartSlideIn();
}

// Wanted if it can take the focus, else the first question, else the way back, else the tab.
void FocusQuestion(std::optional<CONTROL_DESCRIPTOR> Wanted) {
  if (!gCurrentFormPage) return;
  SetupTreeNode* List = gCurrentFormPage->FirstChild;
  SetupTreeNode* Target = Wanted ? FindQuestionNode(List, *Wanted) : nullptr;
  for (SetupTreeNode* Row = List->FirstChild; Row && !Target; Row = Row->Next) {
    if (Row->Item->GetControl() && Row->Widget && Row->Widget->IsEnabled()) Target = FindFocusableNode(Row);
  }
  if (!Target) Target = FindFocusableNode(List);
  if (!Target && gLastTabItem) Target = gLastTabItem->Node;
  if (!Target) return;
  if (gCurrentPage == gAdvancedPage) gCurrentItem = Target->Item.Get();
  if (gShownPage == gAdvancedPage) FocusNode(Target);
}

bool ShowFormPage(UINT32 PageNumber, bool RestoreFocus) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(PageNumber);
  if (!Page || !IsShownPage(*Page)) return false;
  const TreeInUse Keep;
  // An edit box commits when it loses the focus, and its driver must find the page still open.
  CFocusList& Focus = CApplication::Instance().GetFocusList();
  if (gShownPage == gAdvancedPage && PageNumber != gActiveFormPage) Focus.ClearFocus(Focus.GetFocus());
  FinishPageTransitions();
  if (PageNumber != gActiveFormPage) InvokeFormOpenCallbacks(PageNumber);
  SetupTreeNode* Node = FindAdvancedPageNode(PageNumber);
  if (!Node) Node = BuildFormPage(*Page);
  if (!Node) {
    // Short of memory for the page: the focus goes back to where the page shown had it.
    Focus.EnsureFocus();
    return false;
  }

  // A page that its driver has just replaced is new, but the user is still on it.
  const bool Stays = PageNumber == gActiveFormPage;
  gPreviousFormPage = Stays ? nullptr : gCurrentFormPage.Get();
  gCurrentFormPage = Node;
  gActiveFormPage = PageNumber;
  gActiveFormId = Page->FormId;
  const auto Wanted = Stays || RestoreFocus ? FindRememberedQuestion() : std::nullopt;
  FormPageItem& Shown = ItemOfPage(*Node);
  const bool Rebound = Shown.Rebind();
  if (gPreviousFormPage) gPreviousFormPage->Mark(NODE_UPDATE_STATE);
  RefreshSetupTree(gPreviousFormPage);
  // Rows read since the values last changed show them as they are, and a long page comes back at once.
  if (Rebound || Shown.ReadAt != CountValueChanges()) {
    RereadSetupTree(Node);
  } else {
    Node->Mark(NODE_UPDATE_STATE);
    RefreshSetupTree(Node);
  }
  Shown.ReadAt = CountValueChanges();
  if (Node->Widget) Node->GetView()->BringToFront();
  FocusQuestion(Wanted);
  return true;
}

}  // namespace

bool SwitchFormPage(UINT16 PageNumber, bool Slide) {
  if (!ShowFormPage(PageNumber, false)) return false;
  if (Slide && gPreviousFormPage) SlidePageTransition();
  return true;
}

void OpenAdvancedPage(UINT32 PageNumber) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(PageNumber);
  if (!gAdvancedPage || !Page) return;
  // The form that was shown has gone, and its form set hung nowhere.
  if (!IsShownPage(*Page)) return gCurrentFormPage ? void() : OpenStartForm();
  const PAGE_DESCRIPTOR* Left = GetPageByIndex(gActiveFormPage);
  const bool GoingBack = Left && GetParentPage(*Left) == Page;
  if (gFavouriteNavigation && Left != Page) gFavouriteDepth += !GoingBack ? 1 : gFavouriteDepth > 0 ? -1 : 0;
  RememberTabPage(*Page);
  ShowFormPage(PageNumber, GoingBack);
}

bool OpenParentPage() {
  const PAGE_DESCRIPTOR* Shown = gAdvancedPage ? GetPageByIndex(gActiveFormPage) : nullptr;
  const PAGE_DESCRIPTOR* Favourites = FindPageByFormId(FORM_FAVOURITES);
  if (gFavouriteNavigation && gFavouriteDepth == 1 && Favourites) {
    gFavouriteDepth = 0;
    RememberTabPage(*Favourites);
    return ShowFormPage(Favourites->PageNumber, true);
  }
  const PAGE_DESCRIPTOR* Parent = Shown ? GetParentPage(*Shown) : nullptr;
  if (Parent) OpenAdvancedPage(Parent->PageNumber);
  return Parent;
}

void OpenAdvancedQuestion(const CONTROL_DESCRIPTOR& Control) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(Control.PageIndex);
  if (!gAdvancedPage || !Page) return;
  const bool FromFavourites = std::exchange(gFavouriteNavigation, false);
  MakePageCurrent(gAdvancedPage);
  FocusTabOfForm(*Page);
  OpenAdvancedPage(Page->PageNumber);
  // Short of memory for the page: the mark goes back to the tab of the page still shown.
  if (gActiveFormPage != Page->PageNumber) {
    gFavouriteNavigation = FromFavourites;
    FocusTabOfShownPage();
  }
  FocusQuestion(Control);
}

TypedValue HelpItem::GetValue() {
  const auto Question = HasQuestion ? FindRememberedQuestion() : std::nullopt;
  return TypedValue::FromText(ViewOf(Question ? GetHiiString(Question->HiiHandle, Question->Help) : nullptr));
}

void ShowQuestionHelp(const CONTROL_DESCRIPTOR* Control) {
  if (Control && gRememberedQuestions.Resize(gPageList.Size())) gRememberedQuestions[gActiveFormPage] = *Control;
  SetupTreeNode* Panel = FindNodeById(gAdvancedPage, NODE_ADVANCED_HELP);
  if (!Panel) return;
  Panel->ItemAs<HelpItem>()->HasQuestion = Control;
  RereadSetupTree(Panel);
}

void BuildAdvancedPages(UINT32 FirstPage, UINT32 EndPage) {
  for (UINT32 Number = FirstPage; gAdvancedPage && Number < EndPage; ++Number) {
    const PAGE_DESCRIPTOR* Page = GetPageByIndex(Number);
    if (Page && IsShownPage(*Page) && !FindAdvancedPageNode(Number)) BuildFormPage(*Page);
  }
}

void RetireAdvancedPage(UINT16 PageNumber) { FreeSetupSubtree(FindAdvancedPageNode(PageNumber)); }

// The other pages are rebound when they are opened.
void RebindAdvancedPages() {
  if (!gCurrentFormPage) return;
  if (ItemOfPage(*gCurrentFormPage).Rebind()) {
    RefreshSetupTree(gCurrentFormPage);
    return FocusQuestion(FindRememberedQuestion());
  }
  // An item of a list is a new copy, whose help may have another id.
  const SetupTreeNode* Focused = gShownPage == gAdvancedPage ? GetFocusedNode() : nullptr;
  if (Focused && Focused->Item->GetControl()) ShowQuestionHelp(Focused->Item->GetControl());
}
