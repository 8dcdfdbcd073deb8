/*
 * Drives the connection to the update server from the choice of an address to the downloaded
 * image, against simulated network controllers. A test sets how the server behaves, connects, and
 * then looks at the status, the resolvers asked and the children still open. The link is state
 * shared by the whole program: ConnectToUpdateServer opens it, the version check and the download
 * use it, and StopUpdateConnection ends it.
 */
#include <gmock/gmock.h>

#include "tests/host/Machine.h"
#include "tests/host/Memory.h"
#include "tests/support/UpdateServer.h"
#include "update/internet/Connection.h"
#include "update/net/Ascii.h"

namespace {

using namespace Host;
using enum CONNECTION_METHOD;
using testing::HasSubstr;

constexpr EFI_IPv4_ADDRESS PUBLIC_RESOLVER{192, 0, 2, 53}, TYPED_RESOLVER{10, 0, 0, 53};
constexpr CONNECTION_SETTINGS FIXED{FixedAddress, {}, {{10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, TYPED_RESOLVER}};

struct Connection : testing::Test {
  // Runs before Net is destroyed, so the link is closed while its controller still exists.
  void TearDown() override { StopUpdateConnection(); }

  // What is left open tells as much as the status.
  bool Connects(const CONNECTION_SETTINGS& Settings) {
    const bool Connected = ConnectToUpdateServer(Settings) == EFI_SUCCESS;
    EXPECT_EQ(IsConnectedToUpdateServer(), Connected);
    EXPECT_EQ(Net.UnrecycledPackets, 0u);
    // A failed attempt must close all it opened, while a successful one keeps its children for the
    // requests that follow.
    if (!Connected) {
      EXPECT_EQ(Net.OpenChildren(), 0u);
    }
    return Connected;
  }

  Server Net;
};

TEST_F(Connection, ATimeOutIsRetriedTwiceWithThePublicResolver) {
  // The first attempt uses up three of the five: the typed resolver once, the public one twice.
  // The second loses two more and is answered at its third query.
  Net.UnansweredQueries = 5;
  EXPECT_FALSE(Connects(FIXED));
  EXPECT_EQ(Net.Asked, (std::vector{TYPED_RESOLVER, PUBLIC_RESOLVER, PUBLIC_RESOLVER}));
  EXPECT_TRUE(Connects(FIXED));
}

TEST_F(Connection, ARefusedReplyResolvesNothing) {
  Net.OnDatagram = [](const EFI_IPv4_ADDRESS&, const Bytes& Query) { return Query; };
  EXPECT_FALSE(Connects({Dhcp}));
}

TEST_F(Connection, TheSecondOfExactlyTwoControllersIsTried) {
  Net.Dhcp = Network::DhcpServer::Silent;
  // With a fixed address no lease is needed, so the first controller must also fail at the name
  // query for the second to get its turn.
  Net.OnDatagram = nullptr;
  UINTN Broadcasts = 0;
  Server Second;
  Second.OnFrame = [&](const Bytes&) { ++Broadcasts; };
  EXPECT_TRUE(Connects({Dhcp}));
  EXPECT_TRUE(Connects(FIXED));
  EXPECT_EQ(Second.Asked, (std::vector{PUBLIC_RESOLVER, TYPED_RESOLVER}));
  EXPECT_FALSE(Connects({Pppoe, {"me", "secret"}}));
  // Nobody answers PPPoE, so the frames sent are the proof that the second controller was tried.
  EXPECT_GT(Broadcasts, 0u);
  EXPECT_EQ(Second.OpenChildren(), 0u);

  const Server Third;
  // With three controllers the second is left alone, although it would give a lease.
  EXPECT_FALSE(Connects({Dhcp}));
}

TEST(ConnectionOnOtherFirmware, NeedsAControllerAndKnowsTheWithdrawnAddressProtocol) {
  for (const auto Method : {Dhcp, Pppoe, FixedAddress}) EXPECT_EQ(ConnectToUpdateServer({Method}), EFI_NOT_FOUND);
  const Server Net{EFI_IP4_CONFIG_PROTOCOL_GUID};
  EXPECT_EQ(ConnectToUpdateServer(FIXED), EFI_SUCCESS);
  StopUpdateConnection();
}

TEST_F(Connection, TheIndexDecidesAndOnlyAnUnusableOneStopsTheLink) {
  using enum VERSION_CHECK;
  // The slash and 98 letters make 99 characters, the longest path accepted here. One more makes
  // the index unusable, which also closes the link.
  const std::pair<std::string, VERSION_CHECK> Cases[] = {
      {IndexOf(RUNNING_VERSION, "/a.zip"), UpToDate},
      {IndexOf(RUNNING_VERSION + 1, "/a.zip"), NewVersion},
      {IndexOf(RUNNING_VERSION + 1, "/" + std::string(98, 'a')), NewVersion},
      {IndexOf(RUNNING_VERSION + 1, "/" + std::string(99, 'a')), NoIndex},
      {"no release", NoIndex},
  };
  for (const auto& [Index, Verdict] : Cases) {
    SCOPED_TRACE(Index);
    Net.Offer(INDEX_PATH, Index);
    ASSERT_TRUE(Connects({Dhcp}));
    EXPECT_EQ(CheckForNewVersion(), Verdict);
    EXPECT_EQ(IsConnectedToUpdateServer(), Verdict != NoIndex);
  }
}

TEST_F(Connection, AVariableChoosesTheServerAndItsIndex) {
  const std::pair<UINT8, const char*> Cases[] = {
      {1, "GET /pub/TOVU/mb/idx/AM4/private/SARVO-T810Q-V.idx .*Host: update.example.com"},
      {0, "GET /pub/TOVU/mb/idx/Z2/SARVO-T810Q-V.idx .*Host: update.example.net"},
  };
  for (const auto& [Flag, Request] : Cases) {
    PutVariable(u"FTMActiveFlag", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid, Bytes{Flag});
    ASSERT_TRUE(Connects({Dhcp}));
    // No index comes back for either request, so the test judges the request itself: the flag
    // changes both the directory and the host.
    EXPECT_EQ(CheckForNewVersion(), VERSION_CHECK::NoIndex);
    EXPECT_THAT(Net.LastRequest, testing::ContainsRegex(Request));
  }
}

TEST_F(Connection, AnyAllocationMayFailOnTheWayToTheImage) {
  // The index writes its path with backslashes, yet the file is requested with forward slashes.
  Net.Offer(INDEX_PATH, IndexOf(RUNNING_VERSION + 1, "\\pub\\new\\a.zip"));
  Net.Offer("/pub/new/a.zip", ZipOf("A.CAP", "image"));
  std::string Image;
  // The failing allocation moves one further each round until a download gets through. Whatever
  // step it hits, no child may stay open without an image.
  for (UINTN Successes = 0; Image != "image"; ++Successes) {
    ASSERT_LT(Successes, 500u);
    FailAllocations(Successes, 1);
    if (Connects({Dhcp}) && CheckForNewVersion() == VERSION_CHECK::NewVersion) Image = AsAscii(DownloadNewVersion());
    EXPECT_EQ(Net.OpenChildren(), Image.empty() ? 0u : 1u);
  }
}

}  // namespace
