// What one change of one attribute costs, on each road that it can take.

#include <ucd9012/Ucd9012.h>

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "Pump.h"

namespace {

using namespace Hardware::Ucd9012;
using namespace Zix::NboAttrLog;

// Each benchmark here drives the same counter attribute and times one path for its changes:
// in-process listeners, reflection by attribute id, two endpoints joined in memory, or a socket to
// a forked process. Source makes the changes by writing 1, 2, 3 and so on, so its last value is
// also the number of changes made. Tally counts what a listener hears. The benchmarks compare such
// counts, or wait for them, and report an error when a change was lost.
constexpr std::size_t batchBytes = std::size_t{64} * 1024;

/// Counts the changes and reads each new value.
struct Tally : ControllerConfig::Notifiee {
  explicit Tally(Zix::Ptr<ControllerConfig> const& controller) {
    notifierIs(controller);
    isRegisteredNotifieeIs(true);
  }

  void onGenerationIdTemperature() override {
    ++heard;
    // The callback carries no value, so the listener reads it back, and that read is part of the
    // time measured.
    last = notifier()->generationIdTemperature();
  }

  unsigned heard = 0;
  unsigned last = 0;
};

struct Source {
  Zix::Ptr<Config> config = configFactory("config");
  Zix::Ptr<ControllerConfig> controller =
      config->realUcd9012ControllerIs("main", "", nullptr, nullptr, nullptr);
  unsigned value = 0;

  // The increment comes first, so the first change writes 1 and each write differs from the one
  // before. Writing an equal value would tell nobody.
  void change() { controller->generationIdTemperatureIs(++value); }
};

// Gives null while the endpoint has no such config, or while the config has no controller "main"
// yet. receiveChanges tests for this after each read.
Zix::Ptr<ControllerConfig> replicaAt(Endpoint const& endpoint) {
  auto const config = endpoint.take<Config>("config");
  return config ? config->realUcd9012Controller("main") : nullptr;
}

void notify(benchmark::State& state, std::size_t listeners) {
  Source source;
  std::vector<Zix::Ptr<Tally>> tallies(listeners);
  for (auto& tally : tallies) tally = Zix::make<Tally>(source.controller);
  for ([[maybe_unused]] auto each : state) source.change();
  for (auto const& tally : tallies) {
    if (tally->heard != source.value || tally->last != source.value) {
      state.SkipWithError("a listener missed a change");
    }
  }
}

void notify1(benchmark::State& state) { notify(state, 1); }
void notify8(benchmark::State& state) { notify(state, 8); }

void reflect(benchmark::State& state) {
  using Op = Zix::GenericIf::AttributeOp;
  Source const source;
  auto const generic = Zix::ZixType::genericIf(source.controller.get(), false);
  Zix::AttributeId const id = generic->attributeId("generationIdTemperature");
  std::array const values{Zix::genericValue(1U), Zix::genericValue(2U)};
  unsigned count = 0;
  unsigned wrong = 0;
  for ([[maybe_unused]] auto each : state) {
    // Count 0 picks index 0 and sets 1, count 1 picks index 1 and sets 2, and count 2 sets 1
    // again. Repeating a value would not be a change, and modificationCount would fall behind
    // count.
    unsigned const which = count++ % 2;
    generic->attributeOp({id, Op::opSet}, nullptr, values[which]);
    wrong += generic->attributeOp({id, Op::opGet}, nullptr, nullptr)->as<unsigned>() != which + 1;
  }
  if (wrong != 0 || source.controller->modificationCount() != count) {
    state.SkipWithError("a value was not set or not read");
  }
}

void codec(benchmark::State& state) {
  constexpr unsigned batch = 1000;
  Source source;
  Endpoint a(Side::first);
  Endpoint b(Side::second);
  a.offer(source.config, Access::readOnly);
  // Carries the initial tree across before the loop, so that only later changes are timed.
  pump(a, b);
  auto const replica = replicaAt(b);
  // One pass counts as 1000 iterations, so the reported time is per change although the pump runs
  // once per 1000.
  while (state.KeepRunningBatch(batch)) {
    for (unsigned i = 0; i < batch; ++i) source.change();
    pump(a, b);
  }
  // Changes between two pumps must not be merged: 1000 of them have to raise the replica's count
  // by 1000, not by 1.
  if (replica->modificationCount() != source.value ||
      replica->generationIdTemperature() != source.value) {
    state.SkipWithError("the replica missed a change");
  }
}

/// The other process: reports how many changes its listener has heard, once it has a replica and
/// then after each `round` changes of the source.
void receiveChanges(int socket, unsigned round) {
  Endpoint endpoint(Side::second);
  Zix::Ptr<Tally> tally;
  unsigned reportAt = 0;
  std::vector<std::byte> buffer(batchBytes);
  for (ssize_t size = 0; (size = read(socket, buffer.data(), buffer.size())) > 0;) {
    endpoint.receive(std::span(buffer).first(static_cast<std::size_t>(size)));
    if (!tally && replicaAt(endpoint)) tally = Zix::make<Tally>(replicaAt(endpoint));
    // The first report is due at value 0, as soon as the replica exists, then at 1,000,000 and
    // 2,000,000. An exact match is enough, because the sender makes no change beyond reportAt
    // until it has read the report.
    if (!tally || tally->last != reportAt) continue;
    if (write(socket, &tally->heard, sizeof tally->heard) != sizeof tally->heard) return;
    reportAt += round;
  }
}

bool sendAll(Endpoint& endpoint, int socket) {
  for (endpoint.flush(); endpoint.owes(); endpoint.flush()) {
    ssize_t const sent =
        send(socket, endpoint.output().data(), endpoint.output().size(), MSG_NOSIGNAL);
    if (sent < 0) return false;
    // A send may take only part of the output; the rest stays for the next turn of the loop.
    endpoint.consume(static_cast<std::size_t>(sent));
  }
  return true;
}

void mirror(benchmark::State& state) {
  constexpr unsigned round = 1'000'000;
  std::array<int, 2> sockets{};
  pid_t const receiver = socketpair(AF_UNIX, SOCK_STREAM, 0, sockets.data()) == 0 ? fork() : -1;
  if (receiver < 0) return state.SkipWithError("there is no second process");
  auto const [ours, theirs] = sockets;
  // If the child kept a copy of `ours`, its read would never see the end of input, and the parent
  // would wait for it for ever.
  close(receiver == 0 ? ours : theirs);
  if (receiver == 0) {
    receiveChanges(theirs, round);
    // Skips exit handlers and stdio flushing, which would repeat output that the parent had
    // buffered before the fork.
    _exit(0);
  }

  Source source;
  Endpoint endpoint(Side::first);
  endpoint.offer(source.config, Access::readOnly);
  unsigned heard = 0;
  auto const arrives = [&, socket = ours] {
    return sendAll(endpoint, socket) && read(socket, &heard, sizeof heard) == sizeof heard;
  };
  bool works = arrives();
  for ([[maybe_unused]] auto each : state) {
    for (unsigned i = 0; i < round && works; ++i) {
      source.change();
      if (endpoint.output().size() >= batchBytes) works = sendAll(endpoint, ours);
    }
    works = works && arrives();
  }
  close(ours);
  waitpid(receiver, nullptr, 0);
  // This is the listener's last reported total, so three iterations count as 3,000,000 items.
  state.SetItemsProcessed(heard);
  if (!works) state.SkipWithError("the last change did not arrive");
}

BENCHMARK(notify1);
BENCHMARK(notify8);
BENCHMARK(reflect);
BENCHMARK(codec);
// Much of the work happens in the other process, whose CPU time this process's clock does not
// include, so wall time is used.
BENCHMARK(mirror)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
