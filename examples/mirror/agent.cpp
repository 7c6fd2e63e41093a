// Holds a replica of the manager's configuration, reacts to it, and offers a status in return.

#include <ucd9012/Ucd9012.h>

#include <chrono>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "Connection.h"
#include "Demo.h"

using namespace Hardware::Ucd9012;
using namespace Zix::NboAttrLog;

namespace {

// Connects to the manager twice in a row, keeping the same config and status trees, and then sends
// a printout of both. Changes that arrive in the config reach Agent, which keeps a status and a
// Driver for each controller. Driver answers temperature requests and hands the diagnostic command
// to a CommandRunner. Their answers are written to the status, which is offered on the same
// connection and so travels back. The listeners are registered before the first connection, so
// they also hear the initial tree arrive.
template <class Listener>
Zix::Ptr<Listener> listenTo(Zix::Ptr<Zix::Entity> const& entity, auto const& status) {
  auto listener = Zix::make<Listener>(status);
  listener->notifierIs(entity);
  listener->isRegisteredNotifieeIs(true);
  return listener;
}

/// Runs a command when its epoch moves. The epoch has the highest id, and so arrives last.
class CommandRunner : public Ucd9012DiagConfig::Notifiee {
 public:
  explicit CommandRunner(Zix::Ptr<ControllerStatus> status) : status_(std::move(status)) {}

  void onEpoch() override {
    auto const command = notifier();
    say("agent:   running ", command->command(), " on ", command->parameter(0));
    auto const outcome = status_->diagCommandStatusIs(command->name());
    outcome->resultIs(success);
    outcome->dataIs(command->command() == commandMarginHigh ? "3.46 V" : "3.30 V");
    // Written after result and data, because the manager takes a matching epoch as the sign that
    // the command is answered.
    outcome->epochIs(command->epoch());
  }

 private:
  Zix::Ptr<ControllerStatus> status_;
};

/// Stands in for the hardware of one controller.
class Driver : public ControllerConfig::Notifiee {
 public:
  explicit Driver(Zix::Ptr<ControllerStatus> status) : status_(std::move(status)) {
    status_->firmwareVersionIs("2.3.4");
  }

  void onGenerationIdTemperature() override {
    unsigned const generation = notifier()->generationIdTemperature();
    // Generation 2, for example, gives 43 degrees. The generation is written afterwards, since the
    // manager waits for it and then reads the temperature.
    status_->temperatureIs(40 + 1.5 * generation);
    status_->generationIdTemperatureIs(generation);
  }

  void onVoltageRail(std::uint8_t id) override {
    say("agent:   ", name(), notifier()->voltageRail(id) ? " gets rail " : " loses rail ", +id);
  }

  void onDiagCommandConfig() override {
    runner_ = listenTo<CommandRunner>(notifier()->diagCommandConfig(), status_);
  }

 private:
  Zix::Ptr<ControllerStatus> status_;
  Zix::Ptr<CommandRunner> runner_;
};

/// Keeps one status and one driver for each configured controller.
class Agent : public Config::Notifiee {
 public:
  explicit Agent(Zix::Ptr<Status> status) : status_(std::move(status)) {}

  void onRealUcd9012Controller(Zix::Name name) override {
    auto const config = notifier()->realUcd9012Controller(name);
    // A null config means that the controller was deleted. The deletion returns the status it
    // removed, whose name follow still needs.
    follow(config, config ? status_->realUcd9012ControllerIs(name)
                          : status_->realUcd9012ControllerDel(name));
  }
  void onRealUcd9032Controller(Zix::Name name) override {
    auto const config = notifier()->realUcd9032Controller(name);
    follow(config, config ? status_->realUcd9032ControllerIs(name)
                          : status_->realUcd9032ControllerDel(name));
  }
  void onRealPsocController(Zix::Name name) override {
    auto const config = notifier()->realPsocController(name);
    follow(config,
           config ? status_->realPsocControllerIs(name) : status_->realPsocControllerDel(name));
  }

 private:
  void follow(Zix::Ptr<ControllerConfig> const& config, Zix::Ptr<ControllerStatus> const& status) {
    say("agent:   controller ", status->name(), config ? " has come" : " has gone");
    if (config) {
      drivers_[status->name()] = listenTo<Driver>(config, status);
      // This collection holds controllers of all three kinds, so the manager can find a status by
      // name without knowing its kind.
      status_->controllerIs(status);
    } else {
      drivers_.erase(status->name());
      status_->controllerDel(status->name());
    }
  }

  Zix::Ptr<Status> status_;
  // One map serves all three kinds, so a name must be unique across them; a second controller of
  // the same name would replace the first one's driver.
  std::map<Zix::Name, Zix::Ptr<Driver>> drivers_;
};

int connectTo(char const* path) {
  int const connected = checked(socket(AF_UNIX, SOCK_STREAM, 0), "socket");
  // The manager may still be starting.
  for (int attempt = 1; withAddress(connect, connected, path) != 0; ++attempt) {
    // Passing -1 throws with the errno that connect left. With 10 ms between attempts, this gives
    // up after about ten seconds.
    if (attempt == 1000) checked(-1, "connect");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return connected;
}

int run(char const* path) {
  auto const config = configFactory("config");
  auto const status = statusFactory("status");
  auto const agent = listenTo<Agent>(config, status);

  std::vector<Zix::Ptr<Zix::Entity>> replicas{config};
  for (int round = 1; round <= 2; ++round) {
    Connection connection(connectTo(path), Side::second, "manager");
    // Attaching the existing entities lets the new connection update them in place, so the
    // listeners stay registered and `config` is still the tree printed at the end.
    for (auto const& replica : replicas) connection.endpoint().attach(replica);
    connection.endpoint().offer(status, Access::readOnly);
    // The condition is never true, so this returns only when the manager sends no more and nothing
    // is left that can be sent.
    connection.runUntil([] { return false; });
    replicas = connection.endpoint().replicas();
  }

  int const audit = connectTo(path);
  std::string const text = printed(*config, *status);
  for (std::string_view rest = text; !rest.empty();) {
    // A write may take only part of the text, so only that part is dropped.
    rest.remove_prefix(
        static_cast<std::size_t>(checked(write(audit, rest.data(), rest.size()), "write")));
  }
  // Closing gives the manager's readAll its end of input.
  close(audit);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return mainOf(run, argc, argv); }
