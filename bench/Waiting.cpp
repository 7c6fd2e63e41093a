// What references that wait for their targets cost the changes around them.

#include <ucd9012/Ucd9012.h>

#include <benchmark/benchmark.h>

#include <string>

#include "Pump.h"

namespace {

using namespace Hardware::Ucd9012;
using namespace Zix::NboAttrLog;

constexpr unsigned references = 3200;

/// Makes, mirrors and deletes one controller. Half of the references are members of its parent's
/// `controller`, and half are sensors. Their targets are offered only if they are not to wait, so
/// the tree is the same either way.
void waiting(benchmark::State& state) {
  bool const wait = state.range(0) != 0;
  auto const config = configFactory("config");
  Endpoint a(Side::first);
  Endpoint b(Side::second);
  for (unsigned n = 0; n < references / 2; ++n) {
    Zix::Name const name = std::to_string(n);
    auto const outsider = Zix::make<ControllerConfig>(name, "", nullptr, nullptr, nullptr);
    auto const sensor = Zix::make<EntityMib::Sensor>(name);
    config->controllerIs(outsider);
    config->realUcd9012ControllerIs(name, "", nullptr, nullptr, nullptr)
        ->voltageRailIs(1, nullptr, nullptr)
        ->sensorMibIs(sensor);
    if (wait) continue;
    a.offer(outsider, Access::readOnly);
    a.offer(sensor, Access::readOnly);
  }
  a.offer(config, Access::readOnly);
  pump(a, b);

  auto const replica = b.take<Config>("config");
  Zix::Name const name = "new";
  bool works = replica && a.waits() == wait;
  for ([[maybe_unused]] auto each : state) {
    config->realPsocControllerIs(name, "", nullptr, nullptr, nullptr);
    pump(a, b);
    works = works && replica->realPsocController(name);
    config->realPsocControllerDel(name);
  }
  if (!works) state.SkipWithError("a child did not arrive, or the references do not wait");
}

BENCHMARK(waiting)->Arg(0)->Arg(references);

}  // namespace
