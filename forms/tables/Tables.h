// The engine's tables of pages and their controls. The variables are in engine/variables/Variables.h.
#pragma once

#include "forms/tables/Control.h"
#include "forms/tables/StableList.h"
#include "platform/services/SetupForms.h"

enum PAGE_FLAG : UINT32 {
  PAGE_FLAG_FORMSET_ROOT = 0x01,  // the first form of a form set that the setup data does not describe
  PAGE_FLAG_MODAL = 0x10,
  PAGE_FLAG_ATTACH = 0x20,  // such a form that wants a link on gFormSetParentPage
  PAGE_FLAG_STANDARD_FORM_MAP = 0x40,
};

struct PAGE_ID_DESCRIPTOR {
  EFI_GUID FormSetGuid;
  UINT16 Class;
  UINT16 SubClass;

  bool operator==(const PAGE_ID_DESCRIPTOR&) const = default;
};

struct PAGE_DESCRIPTOR {
  bool Has(PAGE_FLAG Flag) const { return Flags & Flag; }
  // False for the engine's own pages and for a form that its driver took away.
  bool IsLive() const { return HiiHandle != nullptr; }
  const PAGE_ID_DESCRIPTOR& PageId() const;

  EFI_HII_HANDLE HiiHandle = nullptr;
  UINT16 PageIdIndex = 0;
  EFI_FORM_ID FormId = 0;
  EFI_STRING_ID Title = 0;
  UINT16 PageNumber = 0;
  UINT16 ParentPage = 0;
  UINT32 Flags = 0;
  StableList<CONTROL_DESCRIPTOR> Controls;  // in display order
};

enum SPECIAL_FLAG : UINT32 {
  SPECIAL_FLAG_TYPED_ACTION = 0x01,
  SPECIAL_FLAG_LAUNCH_BY_PATH = 0x02,
  SPECIAL_FLAG_TRY_FILE_LIST = 0x04,
  SPECIAL_FLAG_REFRESH_FIRST = 0x08,
};

enum SPECIAL_TYPE : UINT32 {
  SPECIAL_TYPE_BOOT_OPTION = 1,
  SPECIAL_TYPE_ACTION = 2,
  SPECIAL_TYPE_FORM_CALLBACK = 3,
  SPECIAL_TYPE_LANGUAGE = 5,
  SPECIAL_TYPE_LEGACY_GROUP = 7,
  SPECIAL_TYPE_DRIVE_SECURITY = 8,
  SPECIAL_TYPE_ATTACHED_FORMSET = 14,
  SPECIAL_TYPE_DRIVER_HEALTH = 16,
  SPECIAL_TYPE_CONTROLLER_HEALTH = 17,
  SPECIAL_TYPE_DRIVER_OPTION = 18,
};

// A condition on a variable of this GUID makes a control special.
struct SPECIAL_GUID_DESCRIPTOR {
  EFI_GUID Guid;
  CHAR16 FileList[40];  // paths separated by '|'
  UINT32 Flags;
  SPECIAL_TYPE Type;
};

// Page 0 is the root page. Outside ParseHiiFormSets ... FreeHiiParseData the list holds the setup data's pages, without
// controls. A form keeps its page number, and its record its address, when its driver replaces the package.
extern StableList<PAGE_DESCRIPTOR> gPageList;
extern Vector<PAGE_ID_DESCRIPTOR> gPageIdList;
extern Vector<SPECIAL_GUID_DESCRIPTOR> gSpecialGuidList;

// Null when there is no such page.
PAGE_DESCRIPTOR* GetPageByIndex(UINTN Index);
// Null also when the page is not live.
CONTROL_DESCRIPTOR* GetPageControl(UINTN PageIndex, UINTN Position);
bool IsModalPage(UINTN PageIndex);

// Calls Visit(CONTROL_DESCRIPTOR&) for every control of every live page, in order.
template <class Visitor>
void ForEachLiveControl(Visitor Visit) {
  for (PAGE_DESCRIPTOR& Page : gPageList) {
    if (!Page.IsLive()) continue;
    for (CONTROL_DESCRIPTOR& Control : Page.Controls) Visit(Control);
  }
}

// Whether the variable is kept in NVRAM. The others belong to drivers and are reached through configuration routing.
bool IsLiveVariable(UINT32 Index);
