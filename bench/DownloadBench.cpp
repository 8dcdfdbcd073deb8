// The cost of a download grows with its size and no faster.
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

// What the bytes alone cost: the same segments copied into a cleared buffer of the whole size, and nothing else.
Bench::Timed CopySegments(UINTN Size) {
  return [Size](benchmark::State& State) {
    const std::string Response(Size, 'x');
    for (auto _ : State) {
      State.PauseTiming();
      std::deque<std::string> Segments = Segmented(Response);
      State.ResumeTiming();
      const PoolPtr<UINT8> Body = AllocArray<UINT8>(Size);
      for (UINT8* At = Body.Get(); !Segments.empty(); Segments.pop_front())
        At = std::ranges::copy(Segments.front(), At).out;
      benchmark::DoNotOptimize(Body.Get());
    }
  };
}

const Bench::Ratio Growth{"16 MiB download / 4 MiB download", Download(16 << 20), Download(4 << 20), 5};

const Bench::Ratio CopyGrowth{"16 MiB copied in segments / 4 MiB, the memory's share", CopySegments(16 << 20),
                              CopySegments(4 << 20), 5};

}  // namespace
