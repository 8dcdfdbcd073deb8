// A download costs little more than receiving its bytes, whatever its size.
#include <deque>

#include "bench/harness/BareTcp4.h"
#include "bench/harness/Bench.h"
#include "tests/host/Machine.h"
#include "tests/support/Network.h"
#include "update/net/Ascii.h"
#include "update/net/http/Http.h"

namespace {

constexpr UINTN SegmentSize = 1460;
constexpr UINT16 HttpPort = 80;
constexpr EFI_IP4_IPCONFIG_DATA Link{.StationAddress = Host::Network::LeasedAddress, .SubnetMask = {255, 255, 255, 0}};
constexpr EFI_IPv4_ADDRESS ServerAddress = {203, 0, 113, 80};

// What the client asks for the image.
constexpr AsciiView ImageRequest =
    "GET /image HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: host\r\nConnection: Keep-Alive\r\n"
    "\r\n";

// The host's network, with a server that answers the client's request with a body of Size bytes in segments of
// SegmentSize, and closes the connection on any other. Cutting the answer up is the server's work, so it is not timed.
struct ImageServer {
  ImageServer(benchmark::State& State, UINTN Size) : Response(Host::HttpOk(std::string(Size, 'x'))) {
    Net.OnRequest = [this, &State](const std::string& Request) {
      if (Request != ImageRequest) return std::deque<std::string>{""};
      State.PauseTiming();
      std::deque<std::string> Segments;
      for (UINTN Start = 0; Start < Response.size(); Start += SegmentSize)
        Segments.push_back(Response.substr(Start, SegmentSize));
      State.ResumeTiming();
      return Segments;
    };
  }

  // Whether Received is the last Count bytes of the response.
  bool Holds(const ByteBuffer& Received, UINTN Count) const {
    return Received.Size() == Count && AsAscii(Received) == AsciiView{Response}.substr(Response.size() - Count);
  }

  const std::string Response;
  Host::Network Net;
};

Bench::Timed Download(UINTN Size) {
  return [Size](benchmark::State& State) {
    ImageServer Server{State, Size};
    PoolPtr<HTTP_INSTANCE> Instance;
    gServerAddress = ServerAddress;
    HTTPInit(nullptr, Instance.Out(), &Link.StationAddress, &Link.SubnetMask);
    if (EFI_ERROR(HTTPConnect(nullptr, Server.Net.Controller, nullptr, Instance.Get())))
      return State.SkipWithError("the connection failed");
    TOVU_DOWNLOAD_PROTOCOL This{Instance.Get()};
    for (auto _ : State) {
      if (EFI_ERROR(Download_File(&This, "host", "/image", false, false, nullptr, nullptr)))
        return State.SkipWithError("the download failed");
    }
    if (!Server.Holds(Instance->ZipRom, Size)) State.SkipWithError("the download is not the body");
  };
}

// What receiving the bytes costs: the client's request sent over a TCP4 connection of its own to the same server, and
// the whole response received into a buffer of its size, with nothing read in it.
Bench::Timed ReceiveBare(UINTN Size) {
  return [Size](benchmark::State& State) {
    ImageServer Server{State, Size};
    BareTcp4 Connection;
    if (EFI_ERROR(Connection.Connect(Server.Net.Controller, Link, ServerAddress, HttpPort)))
      return State.SkipWithError("the connection failed");
    ByteBuffer Whole;
    for (auto _ : State) {
      if (EFI_ERROR(Connection.Send(BytesAt(ImageRequest.data(), ImageRequest.size()))))
        return State.SkipWithError("the request failed");
      // As the client does: the last one goes once the next is asked for.
      Whole.Clear();
      Whole = ByteBuffer::Adopt(static_cast<UINT8*>(AllocPool(Server.Response.size())), Server.Response.size());
      if (Whole.Empty()) return State.SkipWithError("no room for the response");
      for (ByteSpan Rest = Whole.Span(); !Rest.empty();) {
        ByteSpan Room = Rest;
        if (EFI_ERROR(Connection.Receive(Room))) return State.SkipWithError("the receive failed");
        Rest = Rest.subspan(Room.size());
      }
    }
    if (!Server.Holds(Whole, Server.Response.size())) State.SkipWithError("what came is not the response");
  };
}

// What the client adds to receiving the bytes that it must receive anyway, small and large, in the time that a user
// waits for them.
const Bench::Ratio Small{"4 MiB download / bare TCP4 receive loop, host", Download(4 << 20), ReceiveBare(4 << 20), 1.3,
                         Bench::Clock::Waited};
const Bench::Ratio Large{"16 MiB download / bare TCP4 receive loop, host", Download(16 << 20), ReceiveBare(16 << 20),
                         1.3, Bench::Clock::Waited};

}  // namespace
