#include "update/net/ppp/Authentication.h"

#include <bearssl/bearssl_hash.h>

#include <algorithm>

#include "platform/base/LibraryGuard.h"
#include "update/net/NetLog.h"

namespace {

enum : UINT8 { PAP_REQUEST = 1, PAP_ACK, PAP_NAK };
enum : UINT8 { CHAP_CHALLENGE = 1, CHAP_RESPONSE, CHAP_SUCCESS, CHAP_FAILURE };

using Md5Digest = std::array<UINT8, br_md5_SIZE>;

ByteView FieldText(std::span<const CHAR8> Field) {
  return BytesAt(Field.data(), std::find(Field.begin(), Field.end(), '\0') - Field.begin());
}

Md5Digest Md5(ByteView Input) {
  Md5Digest Digest;
  Secret<br_md5_context> Hash;
  LibraryGuard Guard;
  br_md5_init(&Hash.Value);
  br_md5_update(&Hash.Value, Input.data(), Input.size());
  br_md5_out(&Hash.Value, Digest.data());
  return Digest;
}

}  // namespace

bool PppAuthentication::IsUsableLogin(const PPPOE_CONFIG& Config) {
  return std::max(FieldText(Config.Login_Name).size(), FieldText(Config.Login_Password).size()) <=
         PPPOE_CONFIG::MaxLoginLength;
}

void PppAuthentication::PapSendAuthenticate() {
  NetDebugPrint(u"PAP Send Authentication\n");
  if (!PapIdentifier) PapIdentifier = Sender.NewIdentifier();
  PacketBuilder Request;
  for (const ByteView Text : {FieldText(Login.Value.Login_Name), FieldText(Login.Value.Login_Password)})
    Request.U8(Text.size()).Bytes(Text);
  Sender.SendPacket(PPP_PAP, PAP_REQUEST, *PapIdentifier, Request.View());
}

void PppAuthentication::PPP_PAP_Interpret(const PPP_PACKET& Packet) {
  NetDebugPrint(u"PPP_PAP_Interpret\n");
  if (Verdict != Result::Pending || Packet.Identifier != PapIdentifier) return;
  if (Packet.Code == PAP_NAK) Verdict = Result::Refused;
  if (Packet.Code == PAP_ACK) {
    NetDebugPrint(u"Authentication Success\n");
    NetDebugPrint(u"IPCP CurrentState set to REQ_SENT\n");
    Verdict = Result::Accepted;
  }
}

// The peer may challenge again at any time during the session.
void PppAuthentication::PPP_CHAP_Interpret(const PPP_PACKET& Packet) {
  NetDebugPrint(u"PPP_CHAP_Interpret\n");
  if (Verdict == Result::Refused) return;
  if (Packet.Code == CHAP_CHALLENGE) ChapSendResponse(Packet);
  if (Packet.Code == CHAP_SUCCESS) Verdict = Result::Accepted;
  if (Packet.Code == CHAP_FAILURE) Verdict = Result::Refused;
}

void PppAuthentication::ChapSendResponse(const PPP_PACKET& Challenge) {
  ByteReader Reader{Challenge.Data};
  const ByteView Value = Reader.Take(Reader.U8());
  if (Reader.Failed()) return;

  PacketBuilder Input, Response;
  const Md5Digest Digest =
      Md5(Input.U8(Challenge.Identifier).Bytes(FieldText(Login.Value.Login_Password)).Bytes(Value).View());
  Response.U8(Digest.size()).Bytes(Digest).Bytes(FieldText(Login.Value.Login_Name));
  Sender.SendPacket(PPP_CHAP, CHAP_RESPONSE, Challenge.Identifier, Response.View());
}
