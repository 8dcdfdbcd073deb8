// The PPPoE link. Its exchanges run in notifications at TPL_CALLBACK while Discovery and Session wait for the result.
#pragma once

#include "update/net/NetClient.h"
#include "update/net/ppp/EthernetPort.h"
#include "update/net/ppp/PppContext.h"

// One attempt to connect. Destroying it stops the session.
class PPPOE_STATE final : PppoeSender, EthernetPort::Listener {
 public:
  explicit PPPOE_STATE(const PPPOE_CONFIG& Config);
  ~PPPOE_STATE() { Stop(); }

  EFI_STATUS Open(EFI_HANDLE Controller);
  EFI_STATUS Discover();
  EFI_STATUS Connect(EFI_IPv4_ADDRESS& StationAddress, EFI_IPv4_ADDRESS& DnsServer);
  EFI_STATUS Stop();

 private:
  EFI_STATUS StartTimer();
  static void EFIAPI PppoeTimerNotify(EFI_EVENT, void* Context);
  EFI_STATUS PPPOE_Send_Frame(const PPPOE_FRAME& Frame) override;
  void Receive_PPPOE_Frame(ByteView Bytes) override;
  bool InSession() const { return Discovery.State() == PppoeState::Session; }
  EFI_STATUS ReportSessionFailure() const;
  EFI_STATUS Init_MnpConfig();
  void WithdrawSession();

  // A port for each EtherType, so that the concentrator's PADT is still heard during the session.
  EthernetPort DiscoveryPort;
  EthernetPort SessionPort;
  PppoeDiscovery Discovery;
  PPP_CONTEXT Ppp;
  ScopedEvent Timer;
  UINT32 SessionTicks = 0;
  TovuPppoeData* Published = nullptr;
};

EFI_STATUS EFIAPI PPPOEInit(TOVU_PPPOE_PROTOCOL* This, EFI_HANDLE Controller, PPPOE_STATE** State,
                            const PPPOE_CONFIG* Config);
EFI_STATUS EFIAPI PPPOE_Discovery(TOVU_PPPOE_PROTOCOL* This, PPPOE_STATE* State);
EFI_STATUS EFIAPI PPPOE_Session(TOVU_PPPOE_PROTOCOL* This, PPPOE_STATE* State, EFI_IPv4_ADDRESS* StationAddress,
                                EFI_IPv4_ADDRESS* DnsServer);
EFI_STATUS EFIAPI PPPOE_Stop(TOVU_PPPOE_PROTOCOL* This, PPPOE_STATE* State);
