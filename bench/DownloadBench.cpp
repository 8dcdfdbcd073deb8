// A download costs little more than moving its bytes, whatever its size.
#include <algorithm>
#include <deque>

#include "bench/harness/Bench.h"
#include "tests/host/Machine.h"
#include "tests/support/Network.h"
#include "update/net/http/Http.h"

namespace {

constexpr UINTN SegmentSize = 1460;

std::deque<std::string> Segmented(const std::string& Response) {
  std::deque<std::string> Segments;
  for (UINTN Start = 0; Start < Response.size(); Start += SegmentSize)
    Segments.push_back(Response.substr(Start, SegmentSize));
  return Segments;
}

Bench::Timed Download(UINTN Size) {
  return [Size](benchmark::State& State) {
    const std::string Response = Host::HttpOk(std::string(Size, 'x'));
    Host::SetPollInterval(1);
    Host::Network Net;
    Net.OnRequest = [&](const std::string&) {
      State.PauseTiming();
      std::deque<std::string> Segments = Segmented(Response);
      State.ResumeTiming();
      return Segments;
    };
    PoolPtr<HTTP_INSTANCE> Instance;
    HTTPInit(nullptr, Instance.Out(), &gStationAddress, &gStationAddress);
    HTTPConnect(nullptr, Net.Controller, nullptr, Instance.Get());
    TOVU_DOWNLOAD_PROTOCOL This{Instance.Get()};
    for (auto _ : State) {
      if (EFI_ERROR(Download_File(&This, "host", "/image", false, false, nullptr, nullptr)))
        State.SkipWithError("the download failed");
    }
  };
}

// What the bytes alone cost: the same segments copied into a buffer of the whole size as the network copies them, and
// nothing else.
Bench::Timed CopySegments(UINTN Size) {
  return [Size](benchmark::State& State) {
    const std::string Response(Size, 'x');
    for (auto _ : State) {
      State.PauseTiming();
      std::deque<std::string> Segments = Segmented(Response);
      State.ResumeTiming();
      const PoolPtr<UINT8> Body{static_cast<UINT8*>(AllocPool(Size))};
      for (UINTN At = 0; !Segments.empty(); Segments.pop_front())
        At += Segments.front().copy(reinterpret_cast<char*>(Body.Get()) + At, SegmentSize);
      benchmark::DoNotOptimize(Body.Get());
    }
  };
}

// What the client adds to the bytes that it must move anyway, small and large.
const Bench::Ratio Small{"4 MiB download / copying its bytes in the same segments", Download(4 << 20),
                         CopySegments(4 << 20), 1.3};
const Bench::Ratio Large{"16 MiB download / copying its bytes in the same segments", Download(16 << 20),
                         CopySegments(16 << 20), 1.3};

}  // namespace
