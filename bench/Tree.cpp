// What a large tree costs to hold, and to mirror for the first time.

#include <ucd9012/Ucd9012.h>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "Pump.h"

namespace {

using namespace Hardware::Ucd9012;
using namespace Zix::NboAttrLog;

// Builds trees of many controllers to time their first mirroring and to measure their memory. What
// each controller holds follows from its number alone, so isComplete can work out the expected
// content again instead of keeping a copy. syncTree builds one tree and mirrors it into a new pair
// of endpoints on each iteration, while heap compares the allocator's count before and after a
// build. Both report an error if isComplete finds a difference.
constexpr std::uint8_t membersPerController = 32;

// The longest text made here is "name-220000", from 22 * 10'000.
Zix::String8 shortText(unsigned number) { return "name-" + std::to_string(number); }

/// No scalar and no text keeps its default.
void fill(ControllerConfig& controller, unsigned id) {
  controller.autoStartPowerProgramIs(true);
  controller.controllerStateIs(ControllerConfig::stateEnabled);
  controller.generationIdReadVoltageIs(id);
  controller.generationIdTemperatureIs(2 * id);
  controller.isMainControllerIs(true);
  // Different factors keep the texts of one controller apart: number 1 gets name-19, name-20 and
  // name-21 here, and name-22 as customer name. A mix-up between attributes therefore shows in
  // isFilled.
  controller.locationIs(shortText(19 * id));
  controller.reloadCauseSortKeyIs(3 * id);
  controller.operationalModeIs(diagMode);
  controller.shutdownEnabledIs(false);
  controller.pollingEnabledIs(false);
  controller.configReadyIs(true);
  controller.modelNameIs(shortText(20 * id));
  controller.descriptionIs(shortText(21 * id));
  controller.readyIs(true);
  controller.debugPowerOffIs(true);
  // The index has eight bits, so membersPerController must stay below 255; at 255 the condition
  // could never become false.
  for (std::uint8_t i = 1; i <= membersPerController; ++i) {
    auto const rail = controller.voltageRailIs(i, nullptr, nullptr);
    // Halves and quarters of this size are exact in binary, so isFilled can compare with !=. Rail
    // 3 of controller 7 gets 1.5, 4.5 and 7.25.
    rail->overrideVoutUvLimitIs(i * 0.5);
    rail->overrideVoutOvLimitIs(i * 1.5);
    rail->overridePowerGoodOffIs(id + 0.25);
    controller.reloadCauseIs(i, {powerLoss, mon, id + i, true});
  }
}

/// Whether the controller holds all that `fill` gives it, and no other member.
bool isFilled(ControllerConfig const& c, unsigned id) {
  for (std::uint8_t i = 1; i <= membersPerController; ++i) {
    auto const rail = c.voltageRail(i);
    if (!rail || rail->overrideVoutUvLimit() != i * 0.5 || rail->overrideVoutOvLimit() != i * 1.5 ||
        rail->overridePowerGoodOff() != id + 0.25 ||
        c.reloadCause(i) != UcdCause(powerLoss, mon, id + i, true)) {
      return false;
    }
  }
  // The loop has found keys 1 to 32, so a size of 32 leaves no room for an extra member.
  return c.voltageRailMap().size() == membersPerController &&
         c.reloadCauseMap().size() == membersPerController && c.autoStartPowerProgram() &&
         c.controllerState() == ControllerConfig::stateEnabled &&
         c.generationIdReadVoltage() == id && c.generationIdTemperature() == 2 * id &&
         c.isMainController() && c.location() == shortText(19 * id) &&
         c.reloadCauseSortKey() == 3 * id && c.operationalMode() == diagMode &&
         !c.shutdownEnabled() && !c.pollingEnabled() && c.configReady() &&
         c.modelName() == shortText(20 * id) && c.description() == shortText(21 * id) &&
         c.ready() && c.debugPowerOff();
}

Zix::Ptr<Config> buildTree(unsigned controllers) {
  auto config = configFactory("config");
  for (unsigned id = 1; id <= controllers; ++id) {
    // The second argument comes back as customerName, which isComplete checks itself because fill
    // does not set it.
    fill(*config->realUcd9012ControllerIs(shortText(id), shortText(22 * id), nullptr, nullptr,
                                          nullptr),
         id);
  }
  return config;
}

bool isComplete(Config const& config, unsigned controllers) {
  for (unsigned id = 1; id <= controllers; ++id) {
    auto const controller = config.realUcd9012Controller(shortText(id));
    if (!controller || controller->customerName() != shortText(22 * id)) return false;
    if (!isFilled(*controller, id)) return false;
  }
  return config.realUcd9012ControllerMap().size() == controllers;
}

void syncTree(benchmark::State& state, unsigned controllers) {
  mallopt(M_TRIM_THRESHOLD,
          1 << 30);  // keep freed pages, so that page faults are not what is timed
  auto const config = buildTree(controllers);
  for ([[maybe_unused]] auto each : state) {
    auto const start = std::chrono::steady_clock::now();
    Endpoint a(Side::first);
    Endpoint b(Side::second);
    a.offer(config, Access::readOnly);
    pump(a, b);
    // Making the endpoints, offering and pumping are timed. The check below and the destruction of
    // the replica fall outside the span.
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    auto const replica = b.take<Config>("config");
    if (!replica || !isComplete(*replica, controllers)) state.SkipWithError("the replica differs");
  }
}

void sync1k(benchmark::State& state) { syncTree(state, 1000); }
void sync10k(benchmark::State& state) { syncTree(state, 10'000); }

double heapInUse() {
  struct mallinfo2 const info = mallinfo2();
  // Large blocks are mapped outside the arenas and counted separately, so both figures are needed.
  return static_cast<double>(info.uordblks + info.hblkhd);
}

void heap(benchmark::State& state) {
  constexpr unsigned controllers = 1000;
  for ([[maybe_unused]] auto each : state) {
    double const before = heapInUse();
    auto const config = buildTree(controllers);
    // The tree is still alive at the second reading, so the difference is what it holds, not what
    // building it used for a while. A growth of 5,000,000 bytes would give 5000 per controller.
    state.counters["bytes_per_controller"] = (heapInUse() - before) / controllers;
    if (!isComplete(*config, controllers)) state.SkipWithError("the tree is not whole");
  }
}

BENCHMARK(sync1k)->Name("sync")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(sync10k)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(heap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
