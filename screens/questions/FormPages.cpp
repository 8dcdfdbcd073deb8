#include "screens/questions/FormPages.h"

#include "engine/FrontEnd.h"
#include "engine/boot/launch/BootFlow.h"
#include "engine/lib/HiiString.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/tables/Lookups.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/run/GraphicalSetup.h"

namespace {

constexpr EFI_GUID RECOVERY_FORMSET_GUID = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr EFI_FORM_ID RECOVERY_FORM_ID = 1;

// By page number: the page from which a driver's form was entered, or 0. The parser's choice of a parent is a guess,
// and is made anew whenever the driver replaces its forms.
Vector<UINT16> gEnteredFrom;
const AtSetupEnd ForgetWaysBack{[] { gEnteredFrom.Clear(); }};

bool IsMainForm(const PAGE_DESCRIPTOR& Page, EFI_FORM_ID FormId) {
  return Page.FormId == FormId && Page.PageId().FormSetGuid == MAIN_FORMSET_GUID;
}

PoolString JoinPath(const PoolString& Above, const PoolString& Below) {
  return JoinText({ViewOf(Above), u"\\", ViewOf(Below)});
}

}  // namespace

PAGE_DESCRIPTOR* FindPageByFormId(EFI_FORM_ID FormId) {
  return FindLivePage([FormId](const PAGE_DESCRIPTOR& Page) { return IsMainForm(Page, FormId); });
}

bool IsShownPage(const PAGE_DESCRIPTOR& Page) {
  if (!Page.IsLive() || Page.PageNumber == 0 || IsMainForm(Page, FORM_ROOT) || IsMainForm(Page, FORM_HIDDEN))
    return false;
  // This form is only for the boot flow that asks for it.
  const bool IsBootFlowForm = Page.FormId == RECOVERY_FORM_ID && Page.PageId().FormSetGuid == RECOVERY_FORMSET_GUID;
  return !IsBootFlowForm || gStartPageIndex;
}

bool IsTabPage(const PAGE_DESCRIPTOR& Page) {
  return IsShownPage(Page) && !GetParentPage(Page) && !Page.Has(PAGE_FLAG_FORMSET_ROOT);
}

// The page from which the user entered it, while that is still shown: the driver may have replaced its forms without it
// since. Else the parser's guess.
const PAGE_DESCRIPTOR* GetParentPage(const PAGE_DESCRIPTOR& Page) {
  const auto ShownOther = [&Page](UINT16 Number) -> const PAGE_DESCRIPTOR* {
    const PAGE_DESCRIPTOR* Parent = Number != 0 ? GetPageByIndex(Number) : nullptr;
    return Parent && Parent != &Page && IsShownPage(*Parent) ? Parent : nullptr;
  };
  const UINT16 EnteredFrom = Page.PageNumber < gEnteredFrom.Size() ? gEnteredFrom[Page.PageNumber] : 0;
  const PAGE_DESCRIPTOR* Entered = ShownOther(EnteredFrom);
  return Entered ? Entered : ShownOther(Page.ParentPage);
}

const PAGE_DESCRIPTOR& GetTopPage(const PAGE_DESCRIPTOR& Page) {
  const PAGE_DESCRIPTOR* Top = &Page;
  // Bounded, since a driver's forms may be one another's parents.
  for (UINTN Steps = gPageList.Size(); Steps > 0 && GetParentPage(*Top); --Steps) Top = GetParentPage(*Top);
  return *Top;
}

PoolString GetPageTitle(const PAGE_DESCRIPTOR& Page) { return GetHiiString(Page.HiiHandle, Page.Title); }

PoolString BuildPagePath(const PAGE_DESCRIPTOR& Page) {
  const PAGE_DESCRIPTOR* Favourites = gFavouriteNavigation ? FindPageByFormId(FORM_FAVOURITES) : nullptr;
  PoolString Path = GetPageTitle(Page);
  const PAGE_DESCRIPTOR* Parent = GetParentPage(Page);
  for (UINTN Depth = 1; Parent && Depth < (Favourites ? gFavouriteDepth : gPageList.Size()); ++Depth) {
    Path = JoinPath(GetPageTitle(*Parent), Path);
    Parent = GetParentPage(*Parent);
  }
  return Favourites ? JoinPath(GetPageTitle(*Favourites), Path) : std::move(Path);
}

void AttachDriverFormSets() {
  ForEachLiveControl([](const CONTROL_DESCRIPTOR& Control) {
    const SPECIAL_CONDITION Special = FindSpecialCondition(Control);
    if (Special.Entry && Special.Entry->Type == SPECIAL_TYPE_ATTACHED_FORMSET) gFormSetParentPage = Control.PageIndex;
  });
  for (PAGE_DESCRIPTOR& Page : gPageList) {
    if (Page.Has(PAGE_FLAG_ATTACH) && Page.ParentPage == 0) Page.ParentPage = gFormSetParentPage;
  }
}

void AdoptLinkTarget(const CONTROL_DESCRIPTOR& Link) {
  const PAGE_DESCRIPTOR* Target = GetPageByIndex(Link.DestPage);
  if (!Target || !GetParentPage(*Target) || Target->PageId().FormSetGuid == MAIN_FORMSET_GUID) return;
  const PAGE_DESCRIPTOR* Above = GetPageByIndex(Link.PageIndex);
  for (UINTN Steps = gPageList.Size(); Above && Above != Target && Steps > 0; --Steps) Above = GetParentPage(*Above);
  if (!Above && gEnteredFrom.Resize(gPageList.Size())) gEnteredFrom[Link.DestPage] = Link.PageIndex;
}
