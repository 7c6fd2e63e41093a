// Offers a configuration to the agent, and holds a replica of the agent's status.

#include <ucd9012/Ucd9012.h>

#include <array>
#include <string>

#include "Connection.h"
#include "Demo.h"

using namespace Hardware::Ucd9012;
using namespace Zix::NboAttrLog;

namespace {

// Serves three connections from the agent in turn: two that mirror and one that brings plain text.
// ask writes a round number into the configuration, and the connection then runs until isAnswered
// finds that number throughout the status. Both trees outlive the connections, so what changes
// between them reaches the agent when the configuration is offered again. The exit status tells
// whether the agent's printout equals the manager's own.
Zix::Ptr<Config> buildConfig() {
  auto config = configFactory("config");
  auto const reset = Zix::make<Hardware::Gpio::PinConfig>("reset");
  auto const board = config->realUcd9012ControllerIs("board", "Board", nullptr, reset, nullptr);
  config->controllerIs(board);
  config->controllerIs(config->realUcd9032ControllerIs("asic", "ASIC", nullptr, nullptr, nullptr));
  config->controllerIs(config->realPsocControllerIs("fans", "Fans", nullptr, nullptr, nullptr));

  board->voltageRailIs(1, nullptr, nullptr)->overrideVoutOvLimitIs(3.6);
  board->voltageRailIs(2, nullptr, nullptr)->overrideVoutUvLimitIs(0.85);
  board->reloadCauseIs(1, {powerLoss, gpio, 4, false});
  config->realPsocController("fans")->psocReloadCauseIs(1, {fansMissing, 2, true});
  return config;
}

/// Asks every controller for its temperature, and the board for a diagnostic command.
void ask(Config const& config, unsigned round, Ucd9012DiagCommand what) {
  // The round must differ from the last one, since an equal value is no change and the agent would
  // not answer.
  for (auto const& entry : config.controllerMap()) entry.value()->generationIdTemperatureIs(round);
  auto const command = config.controller("board")->diagCommandConfigIs("check");
  command->commandIs(what);
  command->parameterIs(0, "rail 1");
  // A new epoch starts the command at the agent, so the command and its parameter are set first.
  command->epochIs(round);
}

bool isAnswered(Config const& config, Status const& status, unsigned round) {
  for (auto const& entry : config.controllerMap()) {
    auto const controller = status.controller(entry.key());
    if (!controller || controller->generationIdTemperature() != round) return false;
  }
  // The loop has found a status for each configured controller, and the board is one of them, so
  // this lookup is not null.
  auto const outcome = status.controller("board")->diagCommandStatus();
  // The outcome of round 1 is still there in round 2, so its presence alone proves nothing.
  return outcome && outcome->epoch() == round;
}

void report(Status const& status) {
  for (auto const& entry : status.controllerMap()) {
    ControllerStatus const& controller = *entry.value();
    say("manager: ", controller.name(), " runs firmware ", controller.firmwareVersion(), " at ",
        controller.temperature().value(), " degrees");
    // Only the board is given a command, so the others print just the line above.
    if (auto const outcome = controller.diagCommandStatus()) {
      say("manager: its command ended in ", outcome->result(), ": ", outcome->data());
    }
  }
}

std::string readAll(int socket) {
  std::string text;
  std::array<char, 4096> buffer;
  // A size of 0 is the end of input and ends the loop; an error throws.
  while (auto const size = checked(read(socket, buffer.data(), buffer.size()), "read")) {
    text.append(buffer.data(), static_cast<std::size_t>(size));
  }
  close(socket);
  return text;
}

int run(char const* path) {
  int const listener = checked(socket(AF_UNIX, SOCK_STREAM, 0), "socket");
  // Binding fails if the path already exists, so each run needs a new one.
  checked(withAddress(bind, listener, path), "bind");
  checked(listen(listener, 1), "listen");
  auto const nextSocket = [&] { return checked(accept(listener, nullptr, nullptr), "accept"); };

  auto const config = buildConfig();
  auto const status = statusFactory("status");
  auto const exchange = [&](Connection& connection, unsigned round) {
    say("manager: connected; offering the configuration read-only");
    connection.endpoint().offer(config, Access::readOnly);
    connection.endpoint().attach(status);
    connection.runUntil([&] { return isAnswered(*config, *status, round); });
  };

  ask(*config, 1, commandReadVoltage);
  {
    // The end of this scope closes the socket, which ends the agent's first round and makes it
    // connect again.
    Connection connection(nextSocket(), Side::first, "agent");
    exchange(connection, 1);
    report(*status);
    say("manager: cutting the connection");
  }

  say("manager: deleting controller fans and rail 2, and asking again");
  // The fans are in two collections. Were they left in this one, ask and isAnswered would still
  // include them.
  config->controllerDel("fans");
  config->realPsocControllerDel("fans");
  config->controller("board")->voltageRailDel(2);
  ask(*config, 2, commandMarginHigh);
  {
    Connection connection(nextSocket(), Side::first, "agent");
    exchange(connection, 2);
    // Takes whatever the agent still sends, so the status is complete before it is compared.
    connection.finish();
    report(*status);
  }

  // The agent sends what it holds as plain text, past the mirror.
  bool const agree = readAll(nextSocket()) == printed(*config, *status);
  say(agree ? "mirrors agree" : "mirrors differ");
  return agree ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return mainOf(run, argc, argv); }
