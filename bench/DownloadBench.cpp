// The cost of a download grows with its size and no faster.
#include "bench/harness/Bench.h"
#include "tests/host/Machine.h"
#include "tests/support/Network.h"
#include "update/net/http/Http.h"

namespace {

constexpr UINTN SegmentSize = 1460;

Bench::Timed Download(UINTN Size) {
  return [Size](benchmark::State& State) {
    const std::string Response = Host::HttpOk(std::string(Size, 'x'));
    Host::SetPollInterval(1);
    Host::Network Net;
    Net.OnRequest = [&](const std::string&) {
      State.PauseTiming();
      std::deque<std::string> Segments;
      for (UINTN Start = 0; Start < Response.size(); Start += SegmentSize)
        Segments.push_back(Response.substr(Start, SegmentSize));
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

const Bench::Ratio Growth{"16 MiB download / 4 MiB download", Download(16 << 20), Download(4 << 20), 5};

}  // namespace
