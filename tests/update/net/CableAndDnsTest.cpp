/*
 * Checks the two lowest steps of the network client against a simulated network: getting an
 * address by DHCP, and resolving a name by DNS. The cable test starts the same controller under
 * three kinds of DHCP server. The DNS test keeps one connected instance and changes a valid reply
 * a little for each case.
 */
#include <gtest/gtest.h>

#include "tests/host/Machine.h"
#include "tests/support/Network.h"
#include "update/net/dns/Dns.h"

namespace {

using Host::Bytes;

constexpr EFI_IPv4_ADDRESS Server = {203, 0, 113, 80};

TEST(Cable, NoLeaseIsAnErrorAndALaterAttemptWorks) {
  using enum Host::Network::DhcpServer;
  Host::Network Net;
  ASSERT_EQ(InstallNetworkClientProtocols(), EFI_SUCCESS);
  EFI_IP4_IPCONFIG_DATA Config{};
  // The lease comes last, so it also proves that the two failures before it left nothing behind
  // that blocks a new start.
  for (const auto& [Behaviour, Status] :
       {std::pair{Silent, EFI_TIMEOUT}, {Refuses, EFI_NO_MAPPING}, {Leases, EFI_SUCCESS}}) {
    Net.Dhcp = Behaviour;
    const Host::Duration Asked = Host::Now();
    EXPECT_EQ(gNetClient.Cable->Start(gNetClient.Cable, Net.Controller, &Config), Status);
    if (Behaviour == Silent) {  // the clock's second changes eleven times, seen at the half-second polls
      // The first change of the second may come right after the start, so eleven changes take
      // between 10 and 11 seconds, and the poll adds up to half a second.
      EXPECT_GE(Host::Now() - Asked, Host::Seconds(10));
      EXPECT_LE(Host::Now() - Asked, Host::Milliseconds(11'500));
    }
    EXPECT_EQ(Net.OpenChildren(), 0u);
  }
  // The route table was allocated for the caller, so it is freed here.
  const PoolPtr<EFI_IP4_ROUTE_TABLE> Route{Config.RouteTable};
  EXPECT_EQ(Config.StationAddress, Net.LeasedAddress);
  EXPECT_EQ(Route->GatewayAddress, Net.Router);
}

TEST(Dns, OnlyAWellFormedAnswerToOurQueryResolves) {
  // The header takes 12 bytes, the name a.b.c takes 7 with its length bytes and final zero, and
  // type and class take 4.
  constexpr UINTN Answer = 23;  // where the first record starts
  const struct {
    const char* Name;
    void (*Change)(Bytes& Reply);
    EFI_STATUS Status;
  } Cases[] = {
      {"silence", nullptr, EFI_TIMEOUT},
      {"plain", [](Bytes&) {}, EFI_SUCCESS},
      {"alias first, under its full name",
       [](Bytes& Reply) {
         // Announces two records and puts an alias before the address. Its data C0 0E points to
         // offset 14, where the name continues as b.c.
         Reply[7] = 2;
         Reply.insert(Reply.begin() + Answer, {1, 'a', 1, 'b', 1, 'c', 0, 0, 5, 0, 1, 0, 0, 0, 0, 0, 2, 0xC0, 14});
       },
       EFI_SUCCESS},
      {"other transaction", [](Bytes& Reply) { ++Reply[1]; }, DNS_REPLY_REFUSED},
      {"no recursion", [](Bytes& Reply) { Reply[3] = 0; }, DNS_REPLY_REFUSED},
      {"other name", [](Bytes& Reply) { Reply[13] = 'x'; }, DNS_REPLY_REFUSED},
      {"cut short", [](Bytes& Reply) { Reply.pop_back(); }, DNS_REPLY_REFUSED},
      {"address of two bytes", [](Bytes& Reply) { Reply[Answer + 11] = 2; }, DNS_REPLY_REFUSED},
  };
  Host::Network Net;
  PoolPtr<DNS_INSTANCE> Instance;
  ASSERT_EQ(DNSInit(nullptr, Instance.Out(), &gStationAddress), EFI_SUCCESS);
  ASSERT_EQ(DNSConnect(nullptr, Net.Controller, nullptr, Instance.Get()), EFI_SUCCESS);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Net.OnDatagram = [&](const EFI_IPv4_ADDRESS&, const Bytes& Query) -> std::optional<Bytes> {
      // The first two bytes are the transaction number, which differs between queries, so the
      // comparison starts behind it.
      EXPECT_EQ(Bytes(Query.begin() + 2, Query.end()),
                (Bytes{1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 'a', 1, 'b', 1, 'c', 0, 0, 1, 0, 1}));
      if (!Case.Change) return std::nullopt;
      Bytes Reply = Host::DnsReply(Query, Server);
      Case.Change(Reply);
      return Reply;
    };
    // Cleared so that an address resolved in an earlier case cannot pass for the result of this
    // one.
    gServerAddress = {};
    EXPECT_EQ(DNS_GetIPbyName(nullptr, Instance.Get(), "a.b.c"), Case.Status);
    EXPECT_EQ(gServerAddress == Server, Case.Status == EFI_SUCCESS);
    // Refused replies have to be given back to the network driver as well.
    EXPECT_EQ(Net.UnrecycledPackets, 0u);
  }
}

}  // namespace
