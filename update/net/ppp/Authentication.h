// Proves our login to the access concentrator, by PAP (RFC 1334) or CHAP with MD5 (RFC 1994).
#pragma once

#include "platform/base/Text.h"
#include "update/net/ppp/PppPacket.h"

// What the caller of PPPOEInit supplies. Hold it in a Secret.
struct PPPOE_CONFIG {
  static constexpr UINTN MaxLoginLength = 32;

  CHAR8 Login_Name[41];
  CHAR8 Login_Password[41];
  EFI_IPv4_ADDRESS PrimaryDns;  // proposed to the peer; normally 0.0.0.0
  EFI_IPv4_ADDRESS SecondaryDns;
};

class PppAuthentication {
 public:
  enum class Result : UINT8 { Pending, Accepted, Refused };

  static bool IsUsableLogin(const PPPOE_CONFIG& Config);

  PppAuthentication(PppSender& Sender, const PPPOE_CONFIG& Config) : Sender(Sender), Login{Config} {}

  Result Outcome() const { return Verdict; }

  void PapSendAuthenticate();
  void PPP_PAP_Interpret(const PPP_PACKET& Packet);
  void PPP_CHAP_Interpret(const PPP_PACKET& Packet);

  void ForgetLogin() { WipeBytes(&Login.Value, sizeof(Login.Value)); }

 private:
  void ChapSendResponse(const PPP_PACKET& Challenge);

  PppSender& Sender;
  Secret<PPPOE_CONFIG> Login;
  std::optional<UINT8> PapIdentifier;
  Result Verdict = Result::Pending;
};
