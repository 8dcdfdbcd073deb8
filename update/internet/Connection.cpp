/*
 * Brings up a link, finds the update server and keeps one HTTP connection to it, over which the
 * index and then the image are fetched. Connecting runs in a fixed order: the client protocols,
 * the link, the server's name, the HTTP connection; a failure at any point takes down what was
 * already up. The state lives in the globals below. The HTTP instance also owns the index entries,
 * so stopping the connection ends them too. The version check has to find a new version before the
 * download, because it prepares the download path.
 */
#include "update/internet/Connection.h"

#include <algorithm>

#include "BuildSettings.h"
#include "platform/base/Nvram.h"
#include "platform/services/FirmwareIdentity.h"
#include "update/capsule/FlashDriver.h"
#include "update/net/dns/Dns.h"
#include "update/net/download/UsbCopy.h"
#include "update/net/http/Http.h"
#include "update/net/ppp/Pppoe.h"

namespace {

struct UPDATE_SERVER {
  const CHAR8* Name;
  const CHAR16* IndexDirectory;
};
constexpr UPDATE_SERVER PRIMARY_SERVER{TOVU_UPDATE_SERVER, u"/AM4/private/"};
constexpr UPDATE_SERVER ALTERNATIVE_SERVER{TOVU_ALTERNATIVE_UPDATE_SERVER, u"/Z2/"};
constexpr EFI_GUID SERVER_CHOICE_GUID = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

constexpr UINTN DNS_ATTEMPTS = 3;
constexpr EFI_IPv4_ADDRESS POINT_TO_POINT_MASK = {255, 255, 255, 255};

using SERVER_PATH = std::array<CHAR8, 100>;

// Chosen anew at the start of each connection. The name lookup, the index request and the download
// all use it, so it must not change while connected.
UPDATE_SERVER gUpdateServer;
SERVER_PATH gDownloadPath;
// Also tells the kind of link: when set, routes are left out and the stop goes to PPPoE instead of
// the cable.
PoolPtr<PPPOE_STATE> gPppoeSession;
// Set only once a connection is complete, so its presence is the answer to whether the server is
// connected.
PoolPtr<HTTP_INSTANCE> gHttpInstance;

// ---- The link

struct LINK : LINK_ADDRESSES {
  UINTN ControllerIndex;  // the same in the lists of all the interfaces
};

// The network ports as one interface lists them. Each interface makes its own list, and a port is
// carried from one to the next by its index.
class ControllerList {
 public:
  template <class Interface>
  EFI_STATUS Fill(Interface* This, NET_DEVICE_HANDLE<Interface> DeviceHandle) {
    return DeviceHandle(This, &Count, Handles.Out());
  }

  EFI_STATUS Fill(const EFI_GUID& Protocol) {
    return gBS->LocateHandleBuffer(ByProtocol, &Protocol, nullptr, &Count, Handles.Out());
  }

  // The interfaces refuse the null that stands for a missing one.
  EFI_HANDLE operator[](UINTN Index) const { return Index < Count ? Handles[Index] : nullptr; }

  // A board with exactly two ports gets a second try.
  template <class Attempt>
  EFI_STATUS TryInTurn(Attempt Try) const {
    // The second port is tried only if the first fails and there are exactly two. With one port,
    // or with three, the result of port 0 stands.
    const EFI_STATUS Status = Try(0);
    return EFI_ERROR(Status) && Count == 2 ? Try(1) : Status;
  }

 private:
  UINTN Count = 0;
  PoolPtr<EFI_HANDLE> Handles;
};

EFI_IPv4_ADDRESS GetPublicResolver() {
  EFI_IPv4_ADDRESS Address{};
  gNetClient.Http->StrToIPv4(u"" TOVU_PUBLIC_RESOLVER, &Address);
  return Address;
}

EFI_STATUS StartDhcpLink(LINK& Link) {
  TOVU_CABLE_PROTOCOL* Cable = gNetClient.Cable;
  ControllerList Controllers;
  RETURN_IF_ERROR(Controllers.Fill(Cable, Cable->DeviceHandle));
  return Controllers.TryInTurn([&](UINTN Index) {
    EFI_IP4_IPCONFIG_DATA Lease{};
    RETURN_IF_ERROR(Cable->Start(Cable, Controllers[Index], &Lease));
    // Takes over the route table that came with the lease and frees it on return, so the gateway
    // is copied out in the next line.
    const PoolPtr<EFI_IP4_ROUTE_TABLE> DefaultRoute{Lease.RouteTable};
    // The name server is the public resolver here, not one taken from the lease.
    Link = {{Lease.StationAddress, Lease.SubnetMask, DefaultRoute->GatewayAddress, GetPublicResolver()}, Index};
    return EFI_SUCCESS;
  });
}

EFI_STATUS StartPppoeLink(const PPPOE_CONFIG& Login, LINK& Link) {
  TOVU_PPPOE_PROTOCOL* Pppoe = gNetClient.Pppoe;
  ControllerList Controllers;
  RETURN_IF_ERROR(Controllers.Fill(Pppoe, Pppoe->DeviceHandle));
  return Controllers.TryInTurn([&](UINTN Index) {
    // Set before the session starts, which then fills in the station and the name server. The
    // gateway stays zero, as a point-to-point link gets no route table.
    Link = {{.SubnetMask = POINT_TO_POINT_MASK}, Index};
    RETURN_IF_ERROR(Pppoe->PPPOEInit(Pppoe, Controllers[Index], gPppoeSession.Out(), &Login));
    RETURN_IF_ERROR(Pppoe->Discovery(Pppoe, gPppoeSession.Get()));
    return Pppoe->Session(Pppoe, gPppoeSession.Get(), &Link.Station, &Link.DnsServer);
  });
}

// ---- The server

EFI_STATUS ResolveServerName(const LINK& Link, const EFI_IP4_IPCONFIG_DATA* Routes) {
  TOVU_DNS_PROTOCOL* Dns = gNetClient.Dns;
  ControllerList Controllers;
  if (const EFI_STATUS Status = Controllers.Fill(Dns, Dns->DNSDeviceHandle); EFI_ERROR(Status)) {
    // The protocol is closed and its pointer cleared together, so that gNetClient keeps no pointer
    // to an interface that has been given up.
    gBS->CloseProtocol(gNetClientHandle, &TOVU_DNS_PROTOCOL::Guid, gImageHandle, gNetClientHandle);
    gNetClient.Dns = nullptr;
    return Status;
  }

  gStationAddress = Link.Station;
  EFI_STATUS Status = EFI_TIMEOUT;
  // Only a timeout leads to another attempt; any other result ends the loop. The first attempt
  // asks the link's own name server, the second and third ask the public one.
  for (UINTN Attempt = 0; Attempt < DNS_ATTEMPTS && Status == EFI_TIMEOUT; ++Attempt) {
    gDnsServerAddress = Attempt == 0 ? Link.DnsServer : GetPublicResolver();
    // A fresh instance for each attempt, released at the end of the round.
    PoolPtr<DNS_INSTANCE> Resolver;
    RETURN_IF_ERROR(Dns->DNSInit(Dns, Resolver.Out(), &Link.SubnetMask));
    RETURN_IF_ERROR(Dns->DNSConnect(Dns, Controllers[Link.ControllerIndex], Routes, Resolver.Get()));
    Status = Dns->GetIPbyName(Dns, Resolver.Get(), gUpdateServer.Name);
  }
  return Status == DNS_REPLY_REFUSED ? EFI_PROTOCOL_ERROR : Status;
}

EFI_STATUS OpenHttpConnection(const LINK& Link, const EFI_IP4_IPCONFIG_DATA* Routes) {
  TOVU_HTTP_PROTOCOL* Http = gNetClient.Http;
  ControllerList Controllers;
  PoolPtr<HTTP_INSTANCE> Instance;
  RETURN_IF_ERROR(Controllers.Fill(Http, Http->DeviceHandle));
  RETURN_IF_ERROR(Http->HTTPInit(Http, Instance.Out(), &Link.Station, &Link.SubnetMask));
  RETURN_IF_ERROR(Http->HTTPConnect(Http, Controllers[Link.ControllerIndex], Routes, Instance.Get()));
  // Handed to the global only after the connection stands. On an earlier failure the local owner
  // frees it, and nothing takes the link for connected.
  gHttpInstance = std::move(Instance);
  // Both protocols keep a plain pointer to what gHttpInstance owns. StopUpdateConnection therefore
  // clears the two before it frees the instance.
  Http->HttpInstance = gNetClient.Download->HttpInstance = gHttpInstance.Get();
  return EFI_SUCCESS;
}

EFI_STATUS ReachServer(LINK Link) {
  // The route and the configuration live on this stack frame, and Routes points to them, so they
  // serve only for the calls made here.
  EFI_IP4_ROUTE_TABLE DefaultRoute{.GatewayAddress = Link.Gateway};
  const EFI_IP4_IPCONFIG_DATA Config{Link.Station, Link.SubnetMask, 1, &DefaultRoute};
  const EFI_IP4_IPCONFIG_DATA* Routes = gPppoeSession ? nullptr : &Config;
  RETURN_IF_ERROR(ResolveServerName(Link, Routes));
  return OpenHttpConnection(Link, Routes);
}

// With no link to start, only reaching the server tells which port has the cable.
EFI_STATUS ReachServerFrom(const LINK_ADDRESSES& Fixed) {
  ControllerList Controllers;
  // Firmware that does not offer the newer IPv4 configuration protocol is searched for the older
  // one.
  if (EFI_ERROR(Controllers.Fill(EFI_IP4_CONFIG2_PROTOCOL_GUID))) {
    RETURN_IF_ERROR(
        LogFailure(Controllers.Fill(EFI_IP4_CONFIG_PROTOCOL_GUID), u"Locate Handle Buffer support Ip4 Config = %r\n"));
  }
  return Controllers.TryInTurn([&](UINTN Index) { return ReachServer({Fixed, Index}); });
}

EFI_STATUS Connect(const CONNECTION_SETTINGS& Settings) {
  RETURN_IF_ERROR(InstallNetworkClientProtocols());
  LINK Link{};
  switch (Settings.Method) {
    case CONNECTION_METHOD::Dhcp: RETURN_IF_ERROR(StartDhcpLink(Link)); break;
    case CONNECTION_METHOD::Pppoe: RETURN_IF_ERROR(StartPppoeLink(Settings.Login, Link)); break;
    // Returns from here, since a fixed address has no link step of its own and the whole way to
    // the server is tried once for each port.
    case CONNECTION_METHOD::FixedAddress: return ReachServerFrom(Settings.Fixed);
  }
  return ReachServer(Link);
}

// ---- The index

// Joins the pieces as the server wants them. False when they do not fit.
bool MakeServerPath(SERVER_PATH& Path, std::initializer_list<TextView> Pieces) {
  const PoolString Joined = JoinText(Pieces);
  const TextView Text = ViewOf(Joined);
  // Room is kept for the terminator: of the 100 places 99 may hold text. The array is cleared
  // next, so a zero follows whatever is copied in.
  if (Text.empty() || Text.size() >= Path.size()) return false;
  Path = {};
  std::replace_copy(Text.begin(), Text.end(), Path.begin(), u'\\', u'/');
  return true;
}

// Null without a usable release.
const INDEX_ENTRY* FetchNewestRelease() {
  FIRMWARE_IDENTITY Firmware = RunningFirmware();
  // The server's file names have hyphens where the model has spaces. On the alternative server the
  // model "AB 12" gives /pub/TOVU/mb/idx/Z2/AB-12.idx. The change is made to a local copy of the
  // identity.
  std::ranges::replace(Firmware.Model, ' ', '-');
  const PoolString Model = WidenAscii(Firmware.Model);
  SERVER_PATH Path;
  if (!Model || !MakeServerPath(Path, {u"/pub/TOVU/mb/idx", gUpdateServer.IndexDirectory, ViewOf(Model), u".idx"}))
    return nullptr;
  const EFI_STATUS Status =
      gNetClient.Http->GetIdx(gNetClient.Http, gHttpInstance.Get(), gUpdateServer.Name, Path.data());
  // The first entry is taken as the newest. The pointer leads into gHttpInstance and ends with it.
  return EFI_ERROR(Status) || gHttpInstance->IdexDataptr.Empty() ? nullptr : &gHttpInstance->IdexDataptr[0];
}

}  // namespace

EFI_STATUS ConnectToUpdateServer(const CONNECTION_SETTINGS& Settings) {
  StopUpdateConnection();
  // Without the variable the value counts as 1, so the alternative server is used only when some
  // other value has been stored.
  const bool UsesPrimary = ReadNvramValue<UINT8>(u"FTMActiveFlag", SERVER_CHOICE_GUID).value_or(1) == 1;
  gUpdateServer = UsesPrimary ? PRIMARY_SERVER : ALTERNATIVE_SERVER;
  const EFI_STATUS Status = Connect(Settings);
  if (EFI_ERROR(Status)) StopUpdateConnection();
  return Status;
}

bool IsConnectedToUpdateServer() { return static_cast<bool>(gHttpInstance); }

// The HTTP instance goes before the link that carries it. May be called with nothing connected, as
// ConnectToUpdateServer does before each attempt.
void StopUpdateConnection() {
  if (gHttpInstance) gNetClient.Http->HttpInstance = gNetClient.Download->HttpInstance = nullptr;
  gHttpInstance.Reset();
  if (gPppoeSession) {
    gNetClient.Pppoe->Stop(gNetClient.Pppoe, gPppoeSession.Get());
    gPppoeSession.Reset();
  } else if (gNetClient.Cable) {
    gNetClient.Cable->Stop(gNetClient.Cable);
  }
}

VERSION_CHECK CheckForNewVersion() {
  if (const INDEX_ENTRY* Newest = FetchNewestRelease()) {
    // The same version counts as up to date, and the connection stays open. An unknown running
    // version counts as 0, so any release above that is new.
    if (Newest->Version <= GetRunningVersion().value_or(0)) return VERSION_CHECK::UpToDate;
    if (MakeServerPath(gDownloadPath, {ViewOf(Newest->ROMPath), u"/", ViewOf(Newest->Name)}))
      return VERSION_CHECK::NewVersion;
  }
  // Reached without an index, and also when the path of the new file does not fit; both are
  // reported as NoIndex.
  StopUpdateConnection();
  return VERSION_CHECK::NoIndex;
}

const CHAR16* GetNewVersionFileName() { return gHttpInstance->IdexDataptr[0].Name.Get(); }

UINT64 GetNewVersion() { return gHttpInstance->IdexDataptr[0].Version; }

ByteView DownloadNewVersion() {
  constexpr bool Unzip = true, CopyToUsb = false;  // not before the image has passed
  TOVU_DOWNLOAD_PROTOCOL* Download = gNetClient.Download;
  UINT8* Image;
  UINT64 Size;
  // Image and Size have no value until the call succeeds, so they are read only in that case.
  if (!EFI_ERROR(
          Download->DownloadFile(Download, gUpdateServer.Name, gDownloadPath.data(), Unzip, CopyToUsb, &Image, &Size)))
    return {Image, Size};
  StopUpdateConnection();
  return {};
}

void CopyNewVersionToUsb() {
  // The copy is made from the connection's own data, so once the link has been stopped there is
  // nothing to copy.
  if (gHttpInstance) CopyFileToUSB(*gHttpInstance, true);
}
