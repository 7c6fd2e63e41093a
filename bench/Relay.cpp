// What a relay costs that offers each root downstream as soon as it arrives.

#include <ucd9012/Ucd9012.h>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "Pump.h"

namespace {

using namespace Zix::NboAttrLog;

constexpr std::size_t readSize = 4096;

/// Mirrors as many sensors as the argument says from a source through a relay to a far end. The
/// relay reads 4 KiB at a time and, after each read, offers what has arrived and passes it on.
void relay(benchmark::State& state) {
  // Freed pages are kept, so that page faults are not what is timed.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  auto const count = static_cast<std::size_t>(state.range(0));
  std::vector<Zix::Ptr<EntityMib::Sensor>> sensors;
  sensors.reserve(count);
  for (std::size_t n = 0; n < count; ++n) {
    sensors.push_back(Zix::make<EntityMib::Sensor>(std::to_string(n)));
  }
  for ([[maybe_unused]] auto each : state) {
    auto const start = std::chrono::steady_clock::now();
    Endpoint source(Side::first);
    Endpoint upstream(Side::second);
    Endpoint downstream(Side::first);
    Endpoint far(Side::second);
    for (auto const& sensor : sensors) source.offer(sensor, Access::readOnly);
    std::size_t offered = 0;
    while (source.owes()) {
      source.flush();
      std::span<std::byte const> const bytes = source.output();
      for (std::size_t at = 0; at < bytes.size(); at += readSize) {
        upstream.receive(bytes.subspan(at, std::min(readSize, bytes.size() - at)));
        for (; offered < upstream.roots().size(); ++offered) {
          downstream.offer(upstream.roots()[offered], Access::readOnly);
        }
        pump(downstream, far);
      }
      source.consume(bytes.size());
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    bool const works = std::ranges::all_of(sensors, [&](auto const& sensor) {
      return far.take<EntityMib::Sensor>(sensor->name()) != nullptr;
    });
    if (!works || far.roots().size() != count) state.SkipWithError("a root did not arrive whole");
  }
}

BENCHMARK(relay)->Arg(8000)->Arg(32'000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
