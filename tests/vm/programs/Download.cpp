// Fetches the file that the option "path" names through the network client: over PPPoE when the options "account" and
// "password" are given, else over DHCP. Then times that against a bare TCP4 receive loop of the same bytes over a
// connection of its own, as many times as the option "rounds" says (once without it), each in a line of its own.

#include <algorithm>

#include "BuildSettings.h"
#include "bench/harness/BareTcp4.h"
#include "platform/hardware/Hardware.h"
#include "tests/vm/programs/Guest.h"
#include "update/net/Ascii.h"
#include "update/net/dns/Dns.h"
#include "update/net/http/Http.h"
#include "update/net/ppp/Pppoe.h"

namespace {

struct LINK {
  EFI_HANDLE Controller;
  EFI_IP4_IPCONFIG_DATA Config{.SubnetMask = {255, 255, 255, 255}};
  PoolPtr<PPPOE_STATE> Pppoe;
};

template <UINTN Size>
bool ReadTextOption(std::string_view Name, CHAR8 (&Text)[Size]) {
  const auto Option = ReadOption(Name);
  return Option && CopyBytes(WritableBytesOf(Text).first(Size - 1), *Option);
}

EFI_STATUS BringUp(LINK& Link) {
  const auto [Cable, Pppoe, Dns, Http, Download] = gNetClient;
  UINTN Count;
  PoolPtr<EFI_HANDLE> Controllers;
  RETURN_IF_ERROR(Cable->DeviceHandle(Cable, &Count, Controllers.Out()));
  Link.Controller = Controllers[0];

  PPPOE_CONFIG Login{};
  if (!ReadTextOption("account", Login.Login_Name) || !ReadTextOption("password", Login.Login_Password)) {
    Http->StrToIPv4(u"" TOVU_PUBLIC_RESOLVER, &gDnsServerAddress);
    Log("asking for a lease");
    return Cable->Start(Cable, Link.Controller, &Link.Config);
  }
  RETURN_IF_ERROR(Pppoe->PPPOEInit(Pppoe, Link.Controller, Link.Pppoe.Out(), &Login));
  RETURN_IF_ERROR(Pppoe->Discovery(Pppoe, Link.Pppoe.Get()));
  return Pppoe->Session(Pppoe, Link.Pppoe.Get(), &Link.Config.StationAddress, &gDnsServerAddress);
}

EFI_STATUS Connect(LINK& Link, PoolPtr<HTTP_INSTANCE>& Connection) {
  const auto [Cable, Pppoe, Dns, Http, Download] = gNetClient;
  gStationAddress = Link.Config.StationAddress;
  PoolPtr<DNS_INSTANCE> Resolver;
  RETURN_IF_ERROR(Dns->DNSInit(Dns, Resolver.Out(), &Link.Config.SubnetMask));
  RETURN_IF_ERROR(Dns->DNSConnect(Dns, Link.Controller, &Link.Config, Resolver.Get()));
  // As the update does: the first query can leave before the concentrator has brought its side of the link up.
  EFI_STATUS Resolved = EFI_TIMEOUT;
  for (int Attempt = 0; Attempt < 3 && Resolved == EFI_TIMEOUT; ++Attempt)
    Resolved = Dns->GetIdxIPbyName(Dns, Resolver.Get());
  if (Resolved != EFI_SUCCESS) return EFI_NO_MAPPING;
  RETURN_IF_ERROR(Http->HTTPInit(Http, Connection.Out(), &gStationAddress, &Link.Config.SubnetMask));
  Download->HttpInstance = Connection.Get();
  return Http->HTTPConnect(Http, Link.Controller, &Link.Config, Connection.Get());
}

// Reads one whole response whose body is Size bytes long, and of its bytes looks only for the end of the header.
EFI_STATUS ReceiveBare(BareTcp4& Connection, const CHAR8* Path, UINTN Size) {
  constexpr AsciiView HeaderEnd = "\r\n\r\n";
  ByteBuffer Request, Scratch;
  for (const AsciiView Text : std::initializer_list<AsciiView>{"GET ", Path, " HTTP/1.1\r\nHost: bare\r\n\r\n"}) {
    if (!Request.AppendAll(BytesAt(Text.data(), Text.size()))) return EFI_OUT_OF_RESOURCES;
  }
  if (!Scratch.Resize(UINT16_MAX)) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(Connection.Send(Request.Span()));
  UINTN Matched = 0;  // of HeaderEnd, up to the last byte received
  for (UINTN Received = 0; Matched < HeaderEnd.size() || Received < Size;) {
    ByteSpan Room =
        Scratch.Span().first(Matched < HeaderEnd.size() ? Scratch.Size() : std::min(Scratch.Size(), Size - Received));
    RETURN_IF_ERROR(Connection.Receive(Room));
    UINTN Index = 0;
    for (; Matched < HeaderEnd.size() && Index < Room.size(); ++Index) {
      if (Room[Index] == HeaderEnd[Matched])
        ++Matched;
      else
        Matched = Room[Index] == HeaderEnd[0] ? 1 : 0;
    }
    Received += Room.size() - Index;
  }
  return EFI_SUCCESS;
}

UINT64 ReadRounds() {
  const auto Option = ReadOption("rounds");
  AsciiView Text = Option ? AsAscii(*Option) : "1";
  return TakeDecimal(Text).value_or(1);
}

EFI_STATUS Fetch() {
  CHAR8 Path[128] = {};
  ReadTextOption("path", Path);
  LINK Link;
  PoolPtr<HTTP_INSTANCE> Connection;
  RETURN_IF_ERROR(InstallNetworkClientProtocols());
  RETURN_IF_ERROR(BringUp(Link));
  RETURN_IF_ERROR(Connect(Link, Connection));

  const auto Download = [&Path] {
    return gNetClient.Download->DownloadFile(gNetClient.Download, TOVU_UPDATE_SERVER, Path, false, false, nullptr,
                                             nullptr);
  };
  BareTcp4 BareConnection;
  RETURN_IF_ERROR(BareConnection.Connect(Link.Controller, Link.Config, gServerAddress, 80));
  const auto Bare = [&] { return ReceiveBare(BareConnection, Path, Connection->ZipRom.Size()); };
  const auto Ticks = [](auto Receive, UINT64& Taken) {
    const UINT64 Start = ReadTsc();
    const EFI_STATUS Status = Receive();
    Taken = ReadTsc() - Start;
    return Status;
  };
  // Untimed: the emulator translates the code, and TCP opens its window.
  RETURN_IF_ERROR(Download());
  RETURN_IF_ERROR(Bare());
  for (UINT64 Round = 0, Rounds = ReadRounds(); Round < Rounds; ++Round) {
    // Each goes first in every other round, so that neither has the machine to itself more often.
    UINT64 Downloading, Receiving;
    if (Round % 2 == 0) {
      RETURN_IF_ERROR(Ticks(Download, Downloading));
      RETURN_IF_ERROR(Ticks(Bare, Receiving));
    } else {
      RETURN_IF_ERROR(Ticks(Bare, Receiving));
      RETURN_IF_ERROR(Ticks(Download, Downloading));
    }
    Log("ticks: download ", Downloading, " bare ", Receiving);
  }

  UINT32 Crc = 0;
  gBS->CalculateCrc32(Connection->ZipRom.Data(), Connection->ZipRom.Size(), &Crc);
  Log("crc ", Crc);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  Log("fetch ended with ", Hex{Fetch()});
  return EFI_SUCCESS;
}
