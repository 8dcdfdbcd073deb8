// Turns a control that stands for a whole list into one control for each of its items.
#include "engine/boot/legacy/LegacyGroups.h"
#include "engine/boot/menus/BootEntries.h"
#include "engine/boot/options/OrderQuestions.h"
#include "engine/drives/DrivePasswords.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/setup/Languages.h"
#include "engine/variables/VariableIndex.h"
#include "engine/variables/Variables.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/health/DriverHealth.h"
#include "forms/tables/Lookups.h"
#include "forms/values/Question.h"
#include "platform/base/ByteReader.h"
#include "platform/uefi/LegacyBios.h"
#include "screens/questions/FormPages.h"
#include "screens/questions/RowItems.h"
#include "strings/Advanced.h"

namespace {

// An entry of the table through which a driver names its callback items.
struct [[gnu::packed]] CALLBACK_ITEM {
  EFI_HII_HANDLE HiiHandle;
  EFI_STRING_ID Prompt, Help;
  UINT16 Unused[6];
};
static_assert(sizeof(CALLBACK_ITEM) == 24);

template <class T>
T* GetNth(auto& List, UINTN Index, auto Counts) {
  for (T& Each : List) {
    if (Counts(Each) && Index-- == 0) return &Each;
  }
  return nullptr;
}

bool IsAttachedPage(const PAGE_DESCRIPTOR& Page) { return Page.Has(PAGE_FLAG_ATTACH) && IsShownPage(Page); }

UINT16 CountItems(const SPECIAL_CONDITION& List) {
  if (List.VariableIndex == VARIABLE_INDEX_LANGUAGE_CODES) return 1;
  if ((List.Entry->Flags & SPECIAL_FLAG_REFRESH_FIRST) || List.VariableIndex == VARIABLE_INDEX_CALLBACK_ITEMS)
    RefreshCachedVariable(List.VariableIndex);
  UINT16 Count = 0;
  GetCachedVariableData(List.VariableIndex, 0, sizeof Count, &Count);
  return Count;
}

bool IsLeftOut(const CONTROL_DESCRIPTOR& Template, UINT32 Counter, UINT16 Index) {
  const UINT32 Own = Template.VariableIndex;
  const bool EditsOptions = Own == VARIABLE_INDEX_DELETE_BOOT_OPTION || Own == VARIABLE_INDEX_ADD_BOOT_OPTION ||
                            Own == VARIABLE_INDEX_ADD_DRIVER_OPTION || Own == VARIABLE_INDEX_DELETE_DRIVER_OPTION;
  const bool SkipsHidden = gSkipHiddenBootOptions && !EditsOptions;
  const auto IsHidden = [&](const Vector<BOOT_OPTION_ENTRY>& Options) {
    return SkipsHidden && Index < Options.Size() && Options[Index].IsHidden();
  };
  if (Counter == VARIABLE_INDEX_DRIVER_OPTION_COUNT) return IsHidden(gDriverOptions);
  if (Counter != VARIABLE_INDEX_BOOT_OPTION_COUNT && Counter != VARIABLE_INDEX_BOOT_MENU_COUNT) return false;
  if (Template.ControlType == CONTROL_TYPE_POPUP_SEL) return IsHidden(gBootOptions);
  const BOOT_OPTION_ENTRY* Option = FindBootEntry(Index).Option;
  return !Option || IsBootEntryDisabled(Index, false, true) || (SkipsHidden && Option->IsHidden());
}

// The prompt is a driver's text: only its first number field is filled in, and the rest is taken as it stands.
PoolString NumberPrompt(TextView Prompt, UINTN Position) {
  for (UINTN Start = Prompt.find(u'%'); Start != TextView::npos; Start = Prompt.find(u'%', Start + 1)) {
    const UINTN Last = Prompt.find_first_not_of(u"0123456789l", Start + 1);
    constexpr UINTN LongestField = 4;
    if (Last == TextView::npos || Last - Start > LongestField || TextView{u"dixX"}.find(Prompt[Last]) == TextView::npos)
      continue;
    const PoolString Field = DuplicateText(TextView{Prompt.data() + Start, Last + 1 - Start});
    const PoolString Number = WideFormat(Field.Get(), Position);
    return JoinText({{Prompt.data(), Start}, ViewOf(Number), {Prompt.data() + Last + 1, Prompt.size() - Last - 1}});
  }
  return nullptr;
}

// Hidden options keep their places in the cached order. The rows pass over them, and do not offer them.
EFI_STATUS PassOverHiddenOptions(CONTROL_DESCRIPTOR& Choice, BOOT_OPTION_ENTRY* (*FindOption)(UINT16)) {
  const auto IsHidden = [FindOption](UINT64 Number) { return FindOption(Number) && FindOption(Number)->IsHidden(); };
  ByteReader Order{CachedBytes(gVariableCache, Choice.VariableIndex)};
  for (UINTN Place = 0, Shown = 0; !Order.Empty() && !Order.Failed(); ++Place) {
    if (!IsHidden(Order.U16()) && Shown++ == Choice.ItemIndex) Choice.Offset = Place * sizeof(UINT16);
  }
  CONTROL_OPTIONS Offered;
  RETURN_IF_ERROR(GetControlOptions(Choice, Offered));
  Offered.Options.RemoveIf([&](const CONTROL_OPTION& Option) { return IsHidden(Option.Value); });
  return ReplaceControlOptions(Choice, Offered.Options.Span());
}

EFI_STATUS DescribeChoice(ROW_SOURCE& Source, SPECIAL_TYPE Type) {
  CONTROL_DESCRIPTOR& Choice = *Source.Item;
  Source.Prompt = NumberPrompt(ViewOf(GetHiiString(Choice.HiiHandle, Choice.Prompt)), Choice.ItemIndex + 1);
  Choice.Offset = Choice.ItemIndex * sizeof(UINT16);
  if (Type == SPECIAL_TYPE_BOOT_OPTION && Choice.VariableIndex == VARIABLE_INDEX_BOOT_ORDER) {
    RETURN_IF_ERROR(BuildBootOrderOptions(Choice));
    return PassOverHiddenOptions(Choice, FindBootOption);
  }
  if (Type == SPECIAL_TYPE_DRIVER_OPTION && Choice.VariableIndex == VARIABLE_INDEX_DRIVER_ORDER) {
    RETURN_IF_ERROR(BuildDriverOrderOptions(Choice));
    return PassOverHiddenOptions(Choice, FindDriverOption);
  }
  if (Type == SPECIAL_TYPE_LEGACY_GROUP) return BuildLegacyDevOrderOptions(Choice);
  if (Type == SPECIAL_TYPE_LANGUAGE && gLanguages) return BuildLanguageOptions(Choice);
  return EFI_SUCCESS;
}

PoolString GetLegacyGroupTitle(UINTN GroupIndex) {
  static constexpr std::pair<UINT16, EFI_STRING_ID> Titles[] = {
      {BBS_FLOPPY, STR_FLOPPY_PRIORITIES},  {BBS_HARDDISK, STR_HARD_DRIVE_PRIORITIES},
      {BBS_CDROM, STR_OPTICAL_PRIORITIES},  {BBS_PCMCIA, STR_PCMCIA_PRIORITIES},
      {BBS_USB, STR_USB_PRIORITIES},        {BBS_EMBED_NETWORK, STR_NETWORK_PRIORITIES},
      {BBS_BEV_DEVICE, STR_BEV_PRIORITIES},
  };
  const auto IsGroup = [](const BOOT_OPTION_ENTRY& Option) { return Option.IsLegacyGroup(); };
  const auto* Group = GetNth<BOOT_OPTION_ENTRY>(gBootOptions, GroupIndex, IsGroup);
  if (!Group) return nullptr;
  if (Group->BbsDeviceType() == BBS_HARDDISK && ViewOf(Group->Description).starts_with(u"USB"))
    return DuplicateText(ViewOf(Group->Description));
  const auto Title = std::ranges::find(Titles, Group->BbsDeviceType(), &std::pair<UINT16, EFI_STRING_ID>::first);
  return GetHiiString(Title == std::end(Titles) ? EFI_STRING_ID{STR_OTHER_PRIORITIES} : Title->second);
}

void DescribeCallbackItem(CONTROL_DESCRIPTOR& Link) {
  CALLBACK_ITEM Entry{};
  GetCachedVariableData(VARIABLE_INDEX_CALLBACK_ITEMS, Link.ItemIndex * sizeof Entry, sizeof Entry, &Entry);
  if (!Entry.HiiHandle) return;
  Link.HiiHandle = Entry.HiiHandle;
  Link.Prompt = Entry.Prompt;
  Link.Help = Entry.Help;
}

// False when there is no such form set: the count also includes those that want no link.
bool DescribeFormSet(CONTROL_DESCRIPTOR& Link) {
  const auto* Page = GetNth<PAGE_DESCRIPTOR>(gPageList, Link.ItemIndex, IsAttachedPage);
  if (!Page || EFI_ERROR(GetFormSetTitleAndHelp(Page->HiiHandle, &Link.Prompt, &Link.Help))) return false;
  Link.HiiHandle = Page->HiiHandle;
  Link.DestPage = Page->PageNumber;
  return true;
}

// False when the item gets no row.
bool DescribeLink(ROW_SOURCE& Source, SPECIAL_TYPE Type) {
  CONTROL_DESCRIPTOR& Link = *Source.Item;
  switch (Type) {
    case SPECIAL_TYPE_BOOT_OPTION: Source.Prompt = DuplicateText(GetBootEntryName(Link.ItemIndex)); return true;
    case SPECIAL_TYPE_FORM_CALLBACK: DescribeCallbackItem(Link); return true;
    case SPECIAL_TYPE_LEGACY_GROUP: Source.Prompt = GetLegacyGroupTitle(Link.ItemIndex); return true;
    case SPECIAL_TYPE_DRIVE_SECURITY:
      Source.Prompt = GetHiiString(UpdateIdeSecDev(Link.ItemIndex));
      return !!Source.Prompt;
    case SPECIAL_TYPE_DRIVER_HEALTH: Source.Prompt = GetDriverHealthItemText(Link.ItemIndex); return !!Source.Prompt;
    case SPECIAL_TYPE_CONTROLLER_HEALTH:
      Source.Prompt = GetControllerHealthItemText(Link.ItemIndex);
      return !!Source.Prompt;
    case SPECIAL_TYPE_ATTACHED_FORMSET: return DescribeFormSet(Link);
    default: return true;
  }
}

}  // namespace

bool ExpandSpecialControl(const CONTROL_DESCRIPTOR& Template, Vector<ROW_SOURCE>& Sources) {
  const SPECIAL_CONDITION List = FindSpecialCondition(Template);
  const bool IsChoice = Template.ControlType == CONTROL_TYPE_POPUP_SEL;
  UINT16 Position = 0;
  for (UINT16 Index = 0, Count = CountItems(List); Index < Count; ++Index) {
    if (IsLeftOut(Template, List.VariableIndex, Index)) continue;
    // The places of an order are numbered without gaps.
    ROW_SOURCE Source{&Template, MakeItemControl(Template, IsChoice ? Position++ : Index)};
    if (IsChoice && EFI_ERROR(DescribeChoice(Source, List.Entry->Type))) continue;
    if (Template.IsPageLink() && !DescribeLink(Source, List.Entry->Type)) continue;
    if (!Sources.Append(std::move(Source))) return false;
  }
  return true;
}
