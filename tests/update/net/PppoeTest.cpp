// The PPPoE link against a scripted access concentrator, frame by frame.
#include <gtest/gtest.h>

#include "platform/base/Protocol.h"
#include "tests/host/Machine.h"
#include "tests/host/Reports.h"
#include "tests/support/Network.h"
#include "update/net/ppp/Pppoe.h"

namespace {

using Host::Bytes;

constexpr EthernetAddress Concentrator = {2, 0, 0, 0, 0, 2}, Stranger = {2, 0, 0, 0, 0, 3};
constexpr UINT16 SessionId = 0x1234;
const Bytes AskForPap{3, 4, 0xC0, 0x23}, AskForChap{3, 5, 0xC2, 0x23, 5};

Bytes operator+(Bytes Left, const Bytes& Right) {
  Left.insert(Left.end(), Right.begin(), Right.end());
  return Left;
}
Bytes Word(UINTN Value) { return {UINT8(Value >> 8), UINT8(Value)}; }
Bytes Text(std::string_view Ascii) { return {Ascii.begin(), Ascii.end()}; }
Bytes Tag(UINT16 Type, const Bytes& Value) { return Word(Type) + Word(Value.size()) + Value; }

struct Packet {
  UINT16 Protocol;
  UINT8 Code, Id;
  Bytes Data;
};

class PppoeTest : public testing::Test {
 protected:
  void SetUp() override {
    Net.OnFrame = [this](const Bytes& Frame) { Sent.push_back(Frame); };
    const PPPOE_CONFIG Login{"me", "secret"};
    ASSERT_EQ(PPPOEInit(nullptr, Net.Controller, State.Out(), &Login), EFI_SUCCESS);
    Host::Start([this] {
      Status = PPPOE_Discovery(nullptr, State.Get());
      if (!EFI_ERROR(Status)) Status = PPPOE_Session(nullptr, State.Get(), &Address, &Dns);
    });
  }

  void TearDown() override {
    State.Reset();
    EXPECT_EQ(Net.OpenChildren() + Net.UnrecycledPackets, 0u);
    ASSERT_FALSE(Host::DebugText().empty());
    for (const char* Password : {"secret", "736563"}) EXPECT_EQ(Host::DebugText().find(Password), std::string::npos);
  }

  Bytes NextFrame() {
    if (!Host::RunUntil([this] { return !Sent.empty(); })) return Bytes(64);
    const Bytes Frame = Sent.front();
    Sent.pop_front();
    return Frame;
  }

  Packet Expect(UINT16 Protocol, UINT8 Code) {
    const Bytes Frame = NextFrame();
    const Packet Got{UINT16(Frame[20] << 8 | Frame[21]), Frame[22], Frame[23], {Frame.begin() + 26, Frame.end()}};
    EXPECT_EQ(std::pair(Got.Protocol, Got.Code), std::pair(Protocol, Code));
    return Got;
  }

  void ExpectSilence() {
    Host::RunFor(Host::Milliseconds(100));
    EXPECT_TRUE(Sent.empty());
  }

  void SendFrame(PPPOE_CODE Code, UINT16 Session, const Bytes& Payload, const EthernetAddress& From = Concentrator) {
    Net.DeliverFrame(Bytes{Net.OwnAddress.begin(), Net.OwnAddress.end()} + Bytes{From.begin(), From.end()} +
                     Word(Code ? 0x8863 : 0x8864) + Bytes{0x11, Code} + Word(Session) + Word(Payload.size()) + Payload);
  }

  void Send(const Packet& Sending) {
    SendFrame(PPPOE_SESSION_DATA, SessionId,
              Word(Sending.Protocol) + Bytes{Sending.Code, Sending.Id} + Word(4 + Sending.Data.size()) + Sending.Data);
  }

  void Acknowledge(const Packet& Request) { Send({Request.Protocol, PPP_CONFIGURE_ACK, Request.Id, Request.Data}); }

  static Bytes Tags(UINT8 HostUniq) {
    return Tag(TAG_SERVICE_NAME, Text("BIOS")) + Tag(TAG_HOST_UNIQ, {HostUniq, 0, 0, 0});
  }

  void Offer() {
    NextFrame();
    SendFrame(PPPOE_PADO, 0, Tags(1) + Tag(TAG_AC_NAME, Text("ac")) + Tag(TAG_AC_COOKIE, {7, 7}));
    const Bytes Request = NextFrame();
    EXPECT_EQ(Bytes(Request.begin() + 20, Request.end()), Tags(2) + Tag(TAG_AC_COOKIE, {7, 7}));
  }

  // Gives the client's first request.
  Packet GrantSession() {
    Offer();
    SendFrame(PPPOE_PADS, SessionId, Tags(2));
    return Expect(PPP_LCP, PPP_CONFIGURE_REQUEST);
  }

  void OpenLink(const Bytes& Options) {
    Acknowledge(GrantSession());
    Send({PPP_LCP, PPP_CONFIGURE_REQUEST, 9, Options});
    EXPECT_EQ(Expect(PPP_LCP, PPP_CONFIGURE_ACK).Data, Options);
  }

  EFI_STATUS Outcome() {
    Host::Finish();
    return Status;
  }

  Host::Network Net;
  std::deque<Bytes> Sent;
  PoolPtr<PPPOE_STATE> State;
  EFI_STATUS Status = EFI_NOT_READY;
  EFI_IPv4_ADDRESS Address{}, Dns{};
};

TEST_F(PppoeTest, AdoptsTheProposedAddressAndNotTheConcentratorsOwn) {
  OpenLink({});
  Packet Request = Expect(PPP_IPCP, PPP_CONFIGURE_REQUEST);
  Send({PPP_IPCP, PPP_CONFIGURE_REJECT, Request.Id, {131, 6, 0, 0, 0, 0}});
  Request = Expect(PPP_IPCP, PPP_CONFIGURE_REQUEST);
  const Bytes Proposal{3, 6, 10, 1, 2, 3, 129, 6, 10, 0, 0, 53};
  Send({PPP_IPCP, PPP_CONFIGURE_NAK, UINT8(Request.Id + 1), {3, 6, 9, 9, 9, 9}});
  Send({PPP_IPCP, PPP_CONFIGURE_NAK, Request.Id, Proposal});
  Request = Expect(PPP_IPCP, PPP_CONFIGURE_REQUEST);
  EXPECT_EQ(Request.Data, Proposal);
  Acknowledge(Request);
  Send({PPP_IPCP, PPP_CONFIGURE_REQUEST, 1, {3, 6, 10, 0, 0, 1}});
  Expect(PPP_IPCP, PPP_CONFIGURE_ACK);

  ASSERT_EQ(Outcome(), EFI_SUCCESS);
  EXPECT_EQ(Address, (EFI_IPv4_ADDRESS{10, 1, 2, 3}));
  EXPECT_EQ(Dns, (EFI_IPv4_ADDRESS{10, 0, 0, 53}));
  const auto* Published = Locate<TovuPppoeData>();
  EXPECT_TRUE(SameBytes(BytesOf(*Published),
                        Bytes{1, 2, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 2, 0, 0x64, 0x88, 0x11, 0, 0x12, 0x34, 0x21, 0}));

  PPPOE_Stop(nullptr, State.Get());
  EXPECT_EQ(NextFrame()[15], PPPOE_PADT);
  EXPECT_FALSE(Published->Active);
}

TEST_F(PppoeTest, GivesUpAfterSixUnansweredBroadcasts) {
  EXPECT_EQ(Outcome(), EFI_UNSUPPORTED);
  EXPECT_EQ(Sent.size(), 6u);
}

TEST_F(PppoeTest, OnlyTheChosenConcentratorGrantsAndEndsTheSession) {
  Offer();
  SendFrame(PPPOE_PADS, SessionId, Tags(2), Stranger);
  ExpectSilence();
  SendFrame(PPPOE_PADS, SessionId, Tags(2));
  Expect(PPP_LCP, PPP_CONFIGURE_REQUEST);
  SendFrame(PPPOE_PADT, SessionId, {}, Stranger);
  SendFrame(PPPOE_PADT, SessionId + 1, {});
  ExpectSilence();
  EXPECT_TRUE(Host::IsRunning());
  SendFrame(PPPOE_PADT, SessionId, {});
  EXPECT_EQ(Outcome(), EFI_UNSUPPORTED);
}

TEST_F(PppoeTest, RepeatsItsRequestToASilentPeerAndThenTimesOut) {
  const Packet First = GrantSession(), Second = Expect(PPP_LCP, PPP_CONFIGURE_REQUEST);
  EXPECT_EQ(std::tie(First.Id, First.Data), std::tie(Second.Id, Second.Data));
  EXPECT_EQ(Outcome(), EFI_TIMEOUT);
}

TEST_F(PppoeTest, LinkControlAnswersEachKindOfPacket) {
  const Packet Ours = GrantSession();
  const Bytes Magic{Ours.Data.begin() + 6, Ours.Data.end()};
  const struct {
    Packet Received;
    PPP_CODE Answer;
    Bytes Data;
  } Cases[] = {
      {{PPP_LCP, PPP_CONFIGURE_REQUEST, 1, {1, 4, 5, 0xD4, 13, 3, 6}}, PPP_CONFIGURE_REJECT, {13, 3, 6}},
      {{PPP_LCP, PPP_CONFIGURE_REQUEST, 2, {3, 4, 0xC2, 0x27}}, PPP_CONFIGURE_NAK, AskForPap},
      {{PPP_LCP, PPP_ECHO_REQUEST, 3, {1, 2, 3, 4, 5}}, PPP_ECHO_REPLY, Magic + Bytes{5}},
      {{PPP_LCP, 99, 4, {1}}, PPP_CODE_REJECT, {99, 4, 0, 5, 1}},
      {{0x80FD, 1, 5, {}}, PPP_PROTOCOL_REJECT, {0x80, 0xFD, 1, 5, 0, 4}},
  };
  for (const auto& Case : Cases) {
    Send(Case.Received);
    const Packet Answer = Expect(PPP_LCP, Case.Answer);
    EXPECT_EQ(std::tie(Answer.Id, Answer.Data), std::tie(Case.Received.Id, Case.Data));
  }

  Send({PPP_LCP, PPP_CONFIGURE_REQUEST, 6, Bytes{5, 6} + Magic});
  EXPECT_NE(Expect(PPP_LCP, PPP_CONFIGURE_NAK).Data, (Bytes{5, 6} + Magic));
  for (const Bytes& Malformed : {Bytes{1, 0}, Bytes{1, 9, 0}, Bytes{5, 3, 1}})
    Send({PPP_LCP, PPP_CONFIGURE_REQUEST, 7, Malformed});
  SendFrame(PPPOE_SESSION_DATA, SessionId, Word(PPP_LCP) + Bytes{PPP_ECHO_REQUEST, 8, 0x7F, 0xFF, 0, 0, 0, 0});
  ExpectSilence();

  Send({PPP_LCP, PPP_CONFIGURE_REJECT, Ours.Id, Bytes{5, 6} + Magic});
  EXPECT_EQ(Expect(PPP_LCP, PPP_CONFIGURE_REQUEST).Data, (Bytes{1, 4, 5, 0xD4}));
  Send({PPP_LCP, PPP_CODE_REJECT, 9, {}});
  EXPECT_EQ(Outcome(), EFI_UNSUPPORTED);
}

Bytes MagicOf(const Packet& Request) { return {Request.Data.end() - 4, Request.Data.end()}; }

// Each reply is to the request before it, so what one row changes holds for the rows after it.
TEST_F(PppoeTest, LinkControlFollowsTheNaksAndRejectsOfItsRequest) {
  const Bytes Mru1400{1, 4, 0x05, 0x78}, Mru1492{1, 4, 0x05, 0xD4};
  const struct {
    PPP_CODE Reply;
    Bytes Options, Expected;  // the request that follows, but for its magic number
  } Cases[] = {
      {PPP_CONFIGURE_NAK, Mru1400, Mru1400},
      {PPP_CONFIGURE_NAK, {1, 4, 0, 200}, {1, 4, 0x02, 0x40}},
      {PPP_CONFIGURE_NAK, {1, 4, 0x05, 0xDC}, Mru1492},
      {PPP_CONFIGURE_NAK, {2, 6, 0, 0, 0, 0, 3, 4, 0xC0, 0x23, 13, 3, 6}, Mru1492},
      {PPP_CONFIGURE_NAK, {}, Mru1492},
      {PPP_CONFIGURE_REJECT, Mru1492, {}},
      {PPP_CONFIGURE_NAK, Mru1400, Mru1400},
  };
  Packet Request = GrantSession();
  for (const auto& Case : Cases) {
    Send({PPP_LCP, Case.Reply, Request.Id, Case.Options});
    const Packet Next = Expect(PPP_LCP, PPP_CONFIGURE_REQUEST);
    EXPECT_NE(Next.Id, Request.Id);
    EXPECT_EQ(Next.Data, Case.Expected + Bytes({5, 6}) + MagicOf(Next));
    Request = Next;
  }

  // A Nak of our magic number is answered by the new request alone, with a new number.
  const Bytes Looped = Bytes{5, 6} + MagicOf(Request);
  Send({PPP_LCP, PPP_CONFIGURE_NAK, Request.Id, Looped});
  Request = Expect(PPP_LCP, PPP_CONFIGURE_REQUEST);
  EXPECT_EQ(Request.Data.size(), (Mru1400 + Looped).size());
  EXPECT_NE(MagicOf(Request), Bytes(Looped.begin() + 2, Looped.end()));

  Acknowledge(Request);
  Send({PPP_LCP, PPP_CONFIGURE_REQUEST, 9, {}});
  Expect(PPP_LCP, PPP_CONFIGURE_ACK);
  Expect(PPP_IPCP, PPP_CONFIGURE_REQUEST);
}

TEST_F(PppoeTest, LinkControlLeavesAPeerThatNeverAgreesAfterTenRequests) {
  Packet Request = GrantSession();
  UINTN Requests = 1;
  for (; Host::IsRunning() && Requests <= 10; ++Requests) {
    Send({PPP_LCP, PPP_CONFIGURE_NAK, Request.Id, {1, 4, 0x05, 0xDC}});
    if (!Host::RunUntil([this] { return !Sent.empty() || !Host::IsRunning(); }, Host::Milliseconds(100)) ||
        Sent.empty())
      break;
    Request = Expect(PPP_LCP, PPP_CONFIGURE_REQUEST);
  }
  EXPECT_EQ(Requests, 10u);
  EXPECT_EQ(Outcome(), EFI_UNSUPPORTED);
}

TEST_F(PppoeTest, ARefusedPapLoginIsReportedAndNeverLogged) {
  OpenLink(AskForPap);
  const Packet Login = Expect(PPP_PAP, 1);
  EXPECT_EQ(Login.Data, Bytes{2} + Text("me") + Bytes{6} + Text("secret"));
  Send({PPP_LCP, PPP_PROTOCOL_REJECT, 1, Word(PPP_PAP) + Bytes{1, Login.Id, 0, 14} + Login.Data});
  Send({PPP_PAP, 3, Login.Id, {0}});
  EXPECT_EQ(Outcome(), EFI_INVALID_PARAMETER);
}

TEST_F(PppoeTest, ChapAnswersWithTheDigestAndARejectedAddressFails) {
  OpenLink(AskForChap);
  Send({PPP_CHAP, 1, 7, {200, 1}});
  ExpectSilence();
  Send({PPP_CHAP, 1, 7, Bytes{4} + Text("abcd") + Text("ac")});
  EXPECT_EQ(Expect(PPP_CHAP, 2).Data,
            (Bytes{16, 0xEC, 0x0D, 0x54, 0x97, 0x80, 0x4B, 0xDE, 0xB6, 0x01, 0x9C, 0x40, 0x8A, 0xAE, 0x28, 0xCA, 0x2E} +
             Text("me")));
  Send({PPP_CHAP, 3, 7, {}});
  Send({PPP_IPCP, PPP_CONFIGURE_REJECT, Expect(PPP_IPCP, PPP_CONFIGURE_REQUEST).Id, {3, 6, 0, 0, 0, 0}});
  EXPECT_EQ(Outcome(), EFI_UNSUPPORTED);
}

}  // namespace
