// A download costs little more than receiving its bytes, whatever its size, and copies each of them once.
#include <dlfcn.h>

#include <cmath>
#include <deque>

#include "bench/harness/BareTcp4.h"
#include "bench/harness/Bench.h"
#include "tests/host/Machine.h"
#include "tests/support/Network.h"
#include "update/net/Ascii.h"
#include "update/net/http/Http.h"

namespace {

// While set, the bytes that pass through the C library's copies are counted: the client's and the host firmware's,
// whose TCP4 copies each segment into the room that a receive offers, as a TCP4 driver must.
bool gCounting;
UINT64 gCopied;

using CopyFunction = void* (*)(void*, const void*, size_t);

// Until the library's own is found, and while it is looked for, the bytes go one at a time.
void* CopyBytesSlowly(void* To, const void* From, size_t Size) {
  volatile UINT8* Target = static_cast<UINT8*>(To);
  const auto* Source = static_cast<const volatile UINT8*>(From);
  if (Target <= Source) {
    for (size_t Index = 0; Index < Size; ++Index) Target[Index] = Source[Index];
  } else {
    for (size_t Index = Size; Index > 0; --Index) Target[Index - 1] = Source[Index - 1];
  }
  return To;
}

template <const char* Name>
void* CountedCopy(void* To, const void* From, size_t Size) {
  static CopyFunction Library;
  static bool Looking;
  if (!Library && !std::exchange(Looking, true)) Library = reinterpret_cast<CopyFunction>(dlsym(RTLD_NEXT, Name));
  if (gCounting) gCopied += Size;
  return Library ? Library(To, From, Size) : CopyBytesSlowly(To, From, Size);
}

constexpr char MemoryCopy[] = "memcpy", MemoryMove[] = "memmove";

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
  ImageServer(benchmark::State* State, UINTN Size) : Response(Host::HttpOk(std::string(Size, 'x'))) {
    Net.OnRequest = [this, State](const std::string& Request) {
      if (Request != ImageRequest) return std::deque<std::string>{""};
      if (State) State->PauseTiming();
      const bool Counting = std::exchange(gCounting, false);
      std::deque<std::string> Segments;
      for (UINTN Start = 0; Start < Response.size(); Start += SegmentSize)
        Segments.push_back(Response.substr(Start, SegmentSize));
      gCounting = Counting;
      if (State) State->ResumeTiming();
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

// The client, connected to the server.
struct Client {
  explicit Client(const ImageServer& Server) {
    gServerAddress = ServerAddress;
    HTTPInit(nullptr, Instance.Out(), &Link.StationAddress, &Link.SubnetMask);
    Connected = !EFI_ERROR(HTTPConnect(nullptr, Server.Net.Controller, nullptr, Instance.Get()));
  }

  bool Download() {
    TOVU_DOWNLOAD_PROTOCOL This{Instance.Get()};
    return !EFI_ERROR(Download_File(&This, "host", "/image", false, false, nullptr, nullptr));
  }

  PoolPtr<HTTP_INSTANCE> Instance;
  bool Connected = false;
};

Bench::Timed Download(UINTN Size) {
  return [Size](benchmark::State& State) {
    ImageServer Server{&State, Size};
    Client Downloader{Server};
    if (!Downloader.Connected) return State.SkipWithError("the connection failed");
    for (auto _ : State) {
      if (!Downloader.Download()) return State.SkipWithError("the download failed");
    }
    if (!Server.Holds(Downloader.Instance->ZipRom, Size)) State.SkipWithError("the download is not the body");
  };
}

// The bytes copied in one download, per byte of the response: one copy of each from TCP4's room on is 1.
double CopiesPerByte(UINTN Size) {
  ImageServer Server{nullptr, Size};
  Client Downloader{Server};
  if (!Downloader.Connected) return NAN;
  gCopied = 0;
  gCounting = true;
  const bool Done = Downloader.Download();
  gCounting = false;
  if (!Done || !Server.Holds(Downloader.Instance->ZipRom, Size)) return NAN;
  return static_cast<double>(gCopied) / Server.Response.size();
}

// What receiving the bytes costs: the client's request sent over a TCP4 connection of its own to the same server, and
// the whole response received into a buffer of its size, with nothing read in it.
Bench::Timed ReceiveBare(UINTN Size) {
  return [Size](benchmark::State& State) {
    ImageServer Server{&State, Size};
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

// What the client copies beyond the one copy that receiving the bytes takes. It is counted, not timed, so the machine's
// load cannot move it: one more copy of each segment reads 2.
const Bench::Figure Copies{"4 MiB download: bytes copied per byte received, host",
                           [] { return CopiesPerByte(4 << 20); }, 1.25, "x"};
// What the client adds to receiving the bytes in the time that a user waits for them: a wait, or a slow copy.
const Bench::Ratio Large{"16 MiB download / bare TCP4 receive loop, host", Download(16 << 20), ReceiveBare(16 << 20),
                         1.3, Bench::Clock::Waited};

}  // namespace

extern "C" void* memcpy(void* __restrict To, const void* __restrict From, size_t Size) noexcept {
  return CountedCopy<MemoryCopy>(To, From, Size);
}
extern "C" void* memmove(void* To, const void* From, size_t Size) noexcept {
  return CountedCopy<MemoryMove>(To, From, Size);
}
