#include "forms/health/DriverHealth.h"

#include "engine/boot/devices/DeviceNames.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/lib/Strings.h"
#include "forms/controls/runner/Application.h"
#include "forms/tables/Tables.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/EngineVariables.h"
#include "platform/services/PostManager.h"
#include "platform/uefi/ComponentName.h"
#include "platform/uefi/DriverModel.h"
#include "strings/Health.h"

namespace {

constexpr UINTN MAX_MESSAGES = 15;

// By EFI_DRIVER_HEALTH_STATUS.
constexpr EFI_STRING_ID STATUS_NAMES[] = {STR_HEALTHY,       STR_REPAIR_REQUIRED,    STR_CONFIGURATION_REQUIRED,
                                          STR_HEALTH_FAILED, STR_RECONNECT_REQUIRED, STR_REBOOT_REQUIRED};

struct DRIVER_HEALTH_NODE {
  EFI_HANDLE ControllerHandle = nullptr;
  EFI_HANDLE ChildHandle = nullptr;
  EFI_DRIVER_HEALTH_STATUS HealthStatus = EfiDriverHealthStatusHealthy;
};

// The chosen driver may unload while setup runs, so its protocol is looked up for each call.
EFI_HANDLE gHealthDriverHandle;
Vector<DRIVER_HEALTH_NODE> gHealthNodes;

EFI_HANDLE FindHealthDriver(UINTN Index) {
  const Vector<EFI_HANDLE> Drivers = HandlesWith(EFI_DRIVER_HEALTH_PROTOCOL::Guid);
  return Index < Drivers.Size() ? Drivers[Index] : nullptr;
}

bool ReadHealth(EFI_HANDLE Driver, DRIVER_HEALTH_NODE& Node, EFI_DRIVER_HEALTH_HII_MESSAGE** Messages = nullptr,
                EFI_HII_HANDLE* Form = nullptr) {
  auto* Health = ProtocolOn<EFI_DRIVER_HEALTH_PROTOCOL>(Driver);
  return Health && !EFI_ERROR(Health->GetHealthStatus(Health, Node.ControllerHandle, Node.ChildHandle,
                                                      &Node.HealthStatus, Messages, Form));
}

bool Repair(const DRIVER_HEALTH_NODE& Node) {
  auto* Health = ProtocolOn<EFI_DRIVER_HEALTH_PROTOCOL>(gHealthDriverHandle);
  return Health && !EFI_ERROR(Health->Repair(Health, Node.ControllerHandle, Node.ChildHandle, nullptr));
}

// Of the driver itself when the node has no controller. Null when the driver gives none.
PoolString AskName(EFI_HANDLE Driver, const DRIVER_HEALTH_NODE& Node) {
  auto* Names = ProtocolOn<EFI_COMPONENT_NAME2_PROTOCOL>(Driver);
  if (!Names || !Names->SupportedLanguages) return nullptr;
  std::string_view Languages = Names->SupportedLanguages;
  const PoolPtr<CHAR8> Language = DuplicateAsciiString(TakeListEntry(Languages));
  if (!Language) return nullptr;
  const CHAR16* Name = nullptr;
  const EFI_STATUS Status = Node.ControllerHandle ? Names->GetControllerName(Names, Node.ControllerHandle,
                                                                             Node.ChildHandle, Language.Get(), &Name)
                                                  : Names->GetDriverName(Names, Language.Get(), &Name);
  return EFI_ERROR(Status) || !Name ? nullptr : DuplicateText(Name);
}

PoolString WithStatus(PoolString Name, EFI_DRIVER_HEALTH_STATUS Status) {
  if (!Name || Status >= std::size(STATUS_NAMES)) return Name;
  return WideFormat(u"%s     %s", Name, GetHiiString(STATUS_NAMES[Status]));
}

// True when the user took the first button.
bool ShowHealthBox(const PoolString& Text, MESSAGE_BOX_KIND Kind) {
  const auto* PostManager = Locate<POST_MANAGER_PROTOCOL>();
  UINT8 Answer = MESSAGE_BOX_NOT_SHOWN;
  return PostManager && Text &&
         !EFI_ERROR(PostManager->DisplayMsgBox(GetHiiString(STR_DRIVER_HEALTH).Get(), Text.Get(), Kind, &Answer)) &&
         Answer == MESSAGE_BOX_ACCEPTED;
}

void ShowHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* Messages) {
  PoolString Text;
  for (UINTN Index = 0; Messages && Index < MAX_MESSAGES && Messages[Index].HiiHandle; ++Index) {
    if (const PoolString Line = GetHiiString(Messages[Index].HiiHandle, Messages[Index].StringId))
      Text = JoinText({ViewOf(Text), ViewOf(Line), u"\n"});
  }
  ShowHealthBox(Text, MESSAGE_BOX_OK);
}

void LinkToConfigurationForm(CONTROL_DESCRIPTOR& Link, EFI_HII_HANDLE Form) {
  for (PAGE_DESCRIPTOR& Page : gPageList) {
    if (Page.HiiHandle != Form) continue;
    Link.DestPage = Page.PageNumber;
    Page.Flags &= ~PAGE_FLAG_FORMSET_ROOT;
    Page.ParentPage = Link.PageIndex;
    if (gApplication && !EFI_ERROR(gApplication->RebuildPage(Page.PageNumber)))
      gApplication->ShowPage(Page.PageNumber, NAVIGATION::Link);
    return;
  }
}

void ReportHealth(CONTROL_DESCRIPTOR& Link, DRIVER_HEALTH_NODE& Node) {
  PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE> Messages;
  EFI_HII_HANDLE Form = nullptr;
  if (!ReadHealth(gHealthDriverHandle, Node, Messages.Out(), &Form)) return;
  const bool MustBeConfigured = Node.HealthStatus == EfiDriverHealthStatusConfigurationRequired;
  ShowHealthMessages(Messages.Get());
  if (MustBeConfigured && Form) LinkToConfigurationForm(Link, Form);
}

void OfferReconnect(EFI_HANDLE Controller) {
  if (!ShowHealthBox(GetHiiString(STR_ASK_RECONNECT), MESSAGE_BOX_OK_CANCEL)) return;
  gBS->DisconnectController(Controller, nullptr, nullptr);
  gBS->ConnectController(Controller, nullptr, nullptr, true);
}

void OfferReboot() {
  if (!ShowHealthBox(GetHiiString(STR_ASK_REBOOT), MESSAGE_BOX_OK_CANCEL)) return;
  for (const DRIVER_HEALTH_NODE& Node : gHealthNodes) {
    if (Node.HealthStatus == EfiDriverHealthStatusRepairRequired) Repair(Node);
  }
  gHealthNodes.Clear();
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

// The protocol cannot list what it manages, so it is asked about every handle.
void BuildControllerHealthList() {
  UINTN Count = 0;
  PoolPtr<EFI_HANDLE> Buffer;
  if (EFI_ERROR(gBS->LocateHandleBuffer(AllHandles, nullptr, nullptr, &Count, Buffer.Out()))) return;
  const auto AddHealthNode = [](DRIVER_HEALTH_NODE Node) {
    return ReadHealth(gHealthDriverHandle, Node) && gHealthNodes.Append(Node);
  };
  for (const EFI_HANDLE Controller : std::span{Buffer.Get(), Count}) {
    AddHealthNode({Controller});
    for (const EFI_HANDLE Child : std::span{Buffer.Get(), Count}) AddHealthNode({Controller, Child});
  }
}

}  // namespace

PoolString GetDriverHealthItemText(UINT16 DriverIndex) {
  const EFI_HANDLE Driver = FindHealthDriver(DriverIndex);
  if (!Driver) return nullptr;
  DRIVER_HEALTH_NODE Whole;
  PoolString Name = AskName(Driver, Whole);
  if (!Name) {
    const auto* Path = ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Driver);
    if (!Path) return WideFormat(GetHiiString(STR_DRIVER_AT_HANDLE).Get(), Driver);
    Name = DevicePathToDisplayString(Path);
  }
  return ReadHealth(Driver, Whole) ? WithStatus(std::move(Name), Whole.HealthStatus) : std::move(Name);
}

EFI_STATUS RefreshControllerHealthList(UINT16 DriverIndex) {
  gHealthNodes.Clear();
  gHealthDriverHandle = FindHealthDriver(DriverIndex);
  if (gHealthDriverHandle) BuildControllerHealthList();
  const auto [Name, Guid] = HEALTH_CONTROLLER_COUNT_VARIABLE;
  return WriteNvramValue<UINT64>(Name, Guid, VARIABLE_BS, gHealthNodes.Size());
}

PoolString GetControllerHealthItemText(UINT16 ControllerIndex) {
  if (ControllerIndex >= gHealthNodes.Size()) return nullptr;
  DRIVER_HEALTH_NODE& Node = gHealthNodes[ControllerIndex];
  if (!ReadHealth(gHealthDriverHandle, Node)) return nullptr;
  PoolString Name = AskName(gHealthDriverHandle, Node);
  if (!Name) Name = WideFormat(GetHiiString(STR_CONTROLLER_AND_CHILD).Get(), Node.ControllerHandle, Node.ChildHandle);
  return WithStatus(std::move(Name), Node.HealthStatus);
}

void ProcessControllerHealth(CONTROL_DESCRIPTOR& Link, UINT16 ControllerIndex) {
  if (ControllerIndex >= gHealthNodes.Size()) return;
  DRIVER_HEALTH_NODE& Node = gHealthNodes[ControllerIndex];
  switch (Node.HealthStatus) {
    case EfiDriverHealthStatusRepairRequired:
      if (Repair(Node)) ReportHealth(Link, Node);
      return;
    case EfiDriverHealthStatusReconnectRequired: return OfferReconnect(Node.ControllerHandle);
    case EfiDriverHealthStatusRebootRequired: return OfferReboot();
    default: return ReportHealth(Link, Node);
  }
}
