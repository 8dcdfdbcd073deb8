#include "update/net/ppp/Pppoe.h"

#include "platform/hardware/Hardware.h"
#include "update/net/NetLog.h"

namespace {

constexpr UINT64 TickPeriod = TimerMilliseconds(500);
constexpr UINT32 RetransmitTicks = 6;
constexpr UINT32 SessionLimitTicks = 60;
constexpr UINT16 DelayPort = 0xEB;
constexpr int DelayReads = 10;

// Done looks at what the notifications change, so it runs while they are held off.
template <class Condition>
void WaitUntil(Condition Done) {
  while (true) {
    if (TplGuard HoldOff{TPL_CALLBACK}; Done()) return;
    for (int Reads = 0; Reads < DelayReads; ++Reads) IoRead8(DelayPort);
  }
}

void LogMacAddress(const CHAR8* Name, const EthernetAddress& Mac) {
  NetDebugPrint(u"IpConfigPtr->%a = %X %X %X %X %X %X\n", Name, Mac[0], Mac[1], Mac[2], Mac[3], Mac[4], Mac[5]);
}

}  // namespace

PPPOE_STATE::PPPOE_STATE(const PPPOE_CONFIG& Config)
    : DiscoveryPort(*this), SessionPort(*this), Discovery(*this), Ppp(*this, Discovery.Address(), Config) {}

EFI_STATUS PPPOE_STATE::Open(EFI_HANDLE Controller) {
  NetDebugPrint(u"PPPOE Environment Init\n");
  EFI_STATUS Status = DiscoveryPort.Open(Controller, ETHER_TYPE_PPPOE_DISCOVERY);
  if (!EFI_ERROR(Status)) Status = SessionPort.Open(Controller, ETHER_TYPE_PPPOE_SESSION);
  RETURN_IF_ERROR(LogFailure(Status, u"PPPOE Environment Init Fail = %r\n"));

  NetDebugPrint(u"Init Event Start\n");
  RETURN_IF_ERROR(LogFailure(StartTimer(), u"Init create Callback event = %r\n"));
  NetDebugPrint(u"PPPOE Environment Success\n");
  return EFI_SUCCESS;
}

EFI_STATUS PPPOE_STATE::StartTimer() {
  RETURN_IF_ERROR(LogFailure(Timer.Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, PppoeTimerNotify, this),
                             u"CreateEvent() = %r\n"));
  return LogFailure(gBS->SetTimer(Timer.Get(), TimerPeriodic, TickPeriod), u"Set Timer Error, %r\n");
}

EFI_STATUS PPPOE_STATE::Discover() {
  NetDebugPrint(u"PPPOE Discovery Phase\n");
  {
    TplGuard HoldOff{TPL_CALLBACK};
    if (InSession()) return LogFailure(EFI_ALREADY_STARTED, u"EFI ALREADY STARTED\n");
    NetDebugPrint(u"PPPOE Pre Receive\n");
    RETURN_IF_ERROR(DiscoveryPort.Listen());
    RETURN_IF_ERROR(SessionPort.Listen());
    Discovery.Start(DiscoveryPort.Address());
  }
  WaitUntil([this] { return !Discovery.IsSearching(); });
  return Discovery.State() != PppoeState::Idle ? EFI_SUCCESS : LogFailure(EFI_UNSUPPORTED, u"Discovery fail\n");
}

EFI_STATUS PPPOE_STATE::Connect(EFI_IPv4_ADDRESS& StationAddress, EFI_IPv4_ADDRESS& DnsServer) {
  NetDebugPrint(u"PPPOE Session Phase start\n");
  if (Discovery.State() < PppoeState::Session) return EFI_NOT_READY;
  const auto IsConnected = [this] { return InSession() && Ppp.CurrentPhase() == PPP_CONTEXT::Phase::Connected; };
  WaitUntil([&] { return IsConnected() || !InSession() || Ppp.HasFailed() || SessionTicks >= SessionLimitTicks; });

  TplGuard HoldOff{TPL_CALLBACK};
  if (!IsConnected()) return ReportSessionFailure();
  StationAddress = Ppp.Addresses().Address();
  DnsServer = Ppp.Addresses().DnsServer();
  NetDebugPrint(u"!!PPP Connect IpConfig!!\n");
  return LogFailure(Init_MnpConfig(), u"Init_MnpConfig = %r\n");
}

EFI_STATUS PPPOE_STATE::ReportSessionFailure() const {
  switch (Ppp.CurrentPhase()) {
    case PPP_CONTEXT::Phase::Lcp: NetDebugPrint(u"LCP_FAIL\n"); break;
    case PPP_CONTEXT::Phase::Pap: NetDebugPrint(u"PAP_FAIL\n"); break;
    case PPP_CONTEXT::Phase::Chap: NetDebugPrint(u"CHAP_FAIL\n"); break;
    default: NetDebugPrint(u"IPCP_FAIL\n");
  }
  if (Ppp.WasRefused()) return EFI_INVALID_PARAMETER;
  return InSession() && !Ppp.HasFailed() ? EFI_TIMEOUT : EFI_UNSUPPORTED;
}

// The record stays installed for the rest of the boot, and later sessions fill it again.
EFI_STATUS PPPOE_STATE::Init_MnpConfig() {
  Published = Locate<TovuPppoeData>();
  if (!Published) {
    auto Record = MakePool<TovuPppoeData>();
    const EFI_STATUS Status = Record ? InstallProtocol(gImageHandle, Record.Get()) : EFI_OUT_OF_RESOURCES;
    NetDebugPrint(u"TovuPppoeData InstallProtocolInterface Status=%r\n", Status);
    RETURN_IF_ERROR(Status);
    Published = Record.Release();
  }
  const PPPOE_ADDRESS& Address = Discovery.Address();
  *Published = {
      .Active = true,
      .ClientAddress = Address.ClientAddress,
      .ServerAddress = Address.ServerAddress,
      .EtherType = ETHER_TYPE_PPPOE_SESSION,
      .VersionType = PPPOE_VERSION_TYPE,
      .Code = PPPOE_SESSION_DATA,
      .SessionId = __builtin_bswap16(Address.SessionId),
      .Protocol = PPP_IPV4,
  };
  LogMacAddress("ClientAddress", Address.ClientAddress);
  LogMacAddress("ServerAddress", Address.ServerAddress);
  return EFI_SUCCESS;
}

void PPPOE_STATE::WithdrawSession() {
  if (Published) std::exchange(Published, nullptr)->Active = false;
}

EFI_STATUS PPPOE_STATE::Stop() {
  if (!Timer) return EFI_SUCCESS;
  NetDebugPrint(u"PPPOE_Stop start\n");
  {
    TplGuard HoldOff{TPL_CALLBACK};
    WithdrawSession();
    NetDebugPrint(u"PPPOE Stop\n");
    Discovery.PPPOETerminate();
    Timer.Close();
    Ppp.ForgetLogin();
  }
  const EFI_STATUS Status = LogFailure(SessionPort.Close(), u"Change Discovery Mode = %r\n");
  DiscoveryPort.Close();
  return Status;
}

void EFIAPI PPPOE_STATE::PppoeTimerNotify(EFI_EVENT, void* Context) {
  PPPOE_STATE& State = *static_cast<PPPOE_STATE*>(Context);
  State.Discovery.OnTimer();
  if (State.InSession() && ++State.SessionTicks % RetransmitTicks == 0) State.Ppp.Retransmit();
}

EFI_STATUS PPPOE_STATE::PPPOE_Send_Frame(const PPPOE_FRAME& Frame) {
  LogPppoeFrame("PPPOE_Send_Frame", Frame);
  return (Frame.EtherType == ETHER_TYPE_PPPOE_DISCOVERY ? DiscoveryPort : SessionPort).Send(Frame);
}

void PPPOE_STATE::Receive_PPPOE_Frame(ByteView Bytes) {
  NetDebugPrint(u"PPPOE Input Frame\n");
  const auto Frame = ParsePppoeFrame(Bytes);
  if (!Frame) return;
  LogPppoeFrame("Receive_PPPOE_Frame", *Frame);

  const bool WasInSession = InSession();
  if (Frame->EtherType == ETHER_TYPE_PPPOE_DISCOVERY) {
    Discovery.Receive(*Frame);
  } else if (WasInSession) {
    Ppp.Receive(*Frame);
  }
  if (InSession() && !WasInSession) Ppp.Start();
  if (!InSession()) WithdrawSession();
}

EFI_STATUS EFIAPI PPPOEInit(TOVU_PPPOE_PROTOCOL*, EFI_HANDLE Controller, PPPOE_STATE** State,
                            const PPPOE_CONFIG* Config) {
  NetDebugPrint(u"PPPOE Start\n");
  if (!Controller) return EFI_ABORTED;
  if (!PppAuthentication::IsUsableLogin(*Config)) return EFI_INVALID_PARAMETER;
  NetDebugPrint(u"Init PPPOE Configuratrion Table\n");
  NetDebugPrint(u"ConfigPtr->Login_Name = %a\n", Config->Login_Name);

  NetDebugPrint(u"Init PPPOE Address\n");
  auto Attempt = MakePool<PPPOE_STATE>(*Config);
  if (!Attempt) return LogFailure(EFI_OUT_OF_RESOURCES, u"EFI OUT OF RESOURCES\n");
  NetDebugPrint(u"End init environment\n");
  RETURN_IF_ERROR(Attempt->Open(Controller));
  *State = Attempt.Release();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI PPPOE_Discovery(TOVU_PPPOE_PROTOCOL*, PPPOE_STATE* State) { return State->Discover(); }

EFI_STATUS EFIAPI PPPOE_Session(TOVU_PPPOE_PROTOCOL*, PPPOE_STATE* State, EFI_IPv4_ADDRESS* StationAddress,
                                EFI_IPv4_ADDRESS* DnsServer) {
  return State->Connect(*StationAddress, *DnsServer);
}

EFI_STATUS EFIAPI PPPOE_Stop(TOVU_PPPOE_PROTOCOL*, PPPOE_STATE* State) { return State ? State->Stop() : EFI_SUCCESS; }
