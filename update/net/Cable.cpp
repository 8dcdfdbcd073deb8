#include "update/net/Cable.h"

#include "platform/base/Event.h"
#include "platform/uefi/Dhcp4.h"
#include "platform/uefi/SystemTable.h"
#include "update/net/NetLog.h"
#include "update/net/transport/ServiceChild.h"

namespace {

// The wait ends when the clock's second has changed this often: after ten to eleven seconds. A stall takes longer than
// it is asked to on an emulated machine, so the polls count time only when the clock does not move.
constexpr UINTN SecondsLimit = 11;
constexpr UINTN PollMicroseconds = 500'000;
constexpr UINTN PollLimit = 30;

enum : UINT8 { OPTION_SUBNET_MASK = 1, OPTION_ROUTER = 3, OPTION_DNS_SERVER = 6, OPTION_PARAMETER_LIST = 55 };
constexpr UINT8 ParameterRequest[] = {OPTION_PARAMETER_LIST, 3, OPTION_SUBNET_MASK, OPTION_ROUTER, OPTION_DNS_SERVER};
constexpr const UINT8* RequestOptions[] = {ParameterRequest};

constexpr CHILD_LOG_TEXTS ChildTexts{
    .LocateBinding = {u"Cable_Init create service child fail -%r!\n"},
    .CreateChild = {u"Cable_Init create service child fail -%r!\n"},
    .OpenProtocol = {u"Cable_Init open protocol fail -%r!\n"},
};

void EFIAPI DhcpDoneNotify(EFI_EVENT, void* Done) { *static_cast<volatile bool*>(Done) = true; }

UINT8 ClockSecond() {
  EFI_TIME Now{};
  gRT->GetTime(&Now, nullptr);
  return Now.Second;
}

// True when Done was set in time.
bool WaitBySeconds(const volatile bool& Done) {
  UINT8 Second = ClockSecond();
  for (UINTN Changes = 0, Polls = 0; !Done; ++Polls) {
    if (const UINT8 Now = ClockSecond(); Now != Second) {
      Second = Now;
      ++Changes;
    }
    if (Changes >= SecondsLimit || Polls >= PollLimit) return false;
    gBS->Stall(PollMicroseconds);
  }
  return true;
}

EFI_STATUS RunExchange(EFI_DHCP4_PROTOCOL* Dhcp, EFI_DHCP4_CONFIG_DATA Config) {
  Config.OptionCount = std::size(RequestOptions);
  Config.OptionList = RequestOptions;
  RETURN_IF_ERROR(LogFailure(Dhcp->Configure(Dhcp, &Config), u"Cable_Init DHCP configurature fail -%r!\n"));

  volatile bool Done = false;
  ScopedEvent Completion;
  RETURN_IF_ERROR(
      LogFailure(Completion.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, DhcpDoneNotify, const_cast<bool*>(&Done)),
                 u"Cable_Init create event fail -%r!\n"));
  RETURN_IF_ERROR(LogFailure(Dhcp->Start(Dhcp, Completion.Get()), u"Cable_Init start fail -%r!\n"));
  if (WaitBySeconds(Done)) return EFI_SUCCESS;

  // Left running, the exchange would signal the closed event and refuse the next attempt's Configure.
  Dhcp->Stop(Dhcp);
  return LogFailure(EFI_TIMEOUT, u"Cable_Init timeout fail -%r!\n");
}

EFI_STATUS ReportLease(const EFI_DHCP4_MODE_DATA& Mode, EFI_IP4_IPCONFIG_DATA& Config) {
  auto DefaultRoute = MakePool<EFI_IP4_ROUTE_TABLE>();
  if (!DefaultRoute) return EFI_OUT_OF_RESOURCES;
  DefaultRoute->GatewayAddress = Mode.RouterAddress;
  Config = {Mode.ClientAddress, Mode.SubnetMask, 1, DefaultRoute.Release()};

  NetDebugPrint(u"Cable_Init start success:\n");
  for (const auto& Address : {Mode.ClientAddress, Mode.SubnetMask, Mode.RouterAddress})
    LogAddress(u"    %d.%d.%d.%d\n", Address);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS EFIAPI Cable_Init(TOVU_CABLE_PROTOCOL* This, EFI_HANDLE Controller, EFI_IP4_IPCONFIG_DATA* Config) {
  if (!This || !Controller || !Config) return LogFailure(EFI_INVALID_PARAMETER, u"Cable_Init invalid parameters!\n");
  ServiceChild<EFI_DHCP4_PROTOCOL> Dhcp{ChildTexts};
  RETURN_IF_ERROR(Dhcp.Open(Controller));

  EFI_DHCP4_MODE_DATA Mode{};
  RETURN_IF_ERROR(Dhcp->GetModeData(Dhcp.Get(), &Mode));
  if (Mode.State == Dhcp4Bound) {
    NetDebugPrint(u"Cable_Init DHCP already complete!\n");
  } else {
    RETURN_IF_ERROR(RunExchange(Dhcp.Get(), Mode.ConfigData));
    RETURN_IF_ERROR(Dhcp->GetModeData(Dhcp.Get(), &Mode));
  }
  return Mode.State == Dhcp4Bound ? ReportLease(Mode, *Config) : EFI_NO_MAPPING;
}

EFI_STATUS EFIAPI Cable_Stop(TOVU_CABLE_PROTOCOL*) { return EFI_SUCCESS; }
