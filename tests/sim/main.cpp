// mirror-sim [--seed N] [--runs M] [--trace]
//
// Plays the runs of the seeds from N on, and stops at the first that fails.

#include <sim/Check.h>
#include <sim/Heap.h>
#include <sim/Run.h>
#include <sim/Trace.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

namespace {

/// Made before each run, so that a signal handler has only to write it.
std::string replayHint;

void printReplayHint() {
  [[maybe_unused]] auto const written = write(STDERR_FILENO, replayHint.data(), replayHint.size());
}

void onFatalSignal(int signal) {
  printReplayHint();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

bool leavesMemoryBehind(std::uint64_t seed) {
  std::size_t const before = Sim::liveAllocations();
  Sim::run(seed);
  return Sim::liveAllocations() != before;
}

bool parse(std::string_view text, std::uint64_t& number) {
  auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// A sanitizer's finding is to end in `onFatalSignal` too.
extern "C" char const* __asan_default_options() { return "abort_on_error=1"; }
extern "C" char const* __ubsan_default_options() { return "abort_on_error=1"; }

int main(int argc, char** argv) {
  std::uint64_t first = 1;
  std::uint64_t runs = 1;
  for (int i = 1; i < argc; ++i) {
    std::string_view const option = argv[i];
    if (option == "--trace") {
      Sim::isTracing = true;
    } else if ((option != "--seed" && option != "--runs") || ++i == argc ||
               !parse(argv[i], option == "--seed" ? first : runs)) {
      std::cerr << "usage: mirror-sim [--seed N] [--runs M] [--trace]\n";
      return 2;
    }
  }
  for (int const signal : {SIGABRT, SIGALRM, SIGSEGV}) std::signal(signal, onFatalSignal);

  constexpr unsigned secondsUntilHung = 120;
  for (std::uint64_t seed = first; seed - first < runs; ++seed) {
    replayHint = "replay with: mirror-sim --seed " + std::to_string(seed) + " --runs 1 --trace\n";
    alarm(secondsUntilHung);
    try {
      // What is made once, at its first use, is not left behind a second time.
      Sim::check(!leavesMemoryBehind(seed) || !leavesMemoryBehind(seed), "nothing leaks");
    } catch (std::exception const& error) {
      std::cerr << "seed " << seed << " failed: " << error.what() << '\n';
      printReplayHint();
      return 1;
    }
  }
  std::cout << runs << " runs from seed " << first << " passed\n";
}
