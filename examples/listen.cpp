// Builds a tree, listens to it, and changes it.

#include <ucd9012/model/Config.h>

#include <iostream>

using namespace Hardware::Ucd9012;

// Printer writes a line for each change it hears, and main registers it before making the changes.
class Printer : public ControllerConfig::Notifiee {
  void onLocation() override { std::cout << name() << " is in " << notifier()->location() << '\n'; }

  void onVoltageRail(std::uint8_t id) override {
    // Adding and removing share this callback, and a null lookup means removed. The unary plus
    // makes the eight-bit id print as a number, not as a character.
    std::cout << "rail " << +id << (notifier()->voltageRail(id) ? " added\n" : " removed\n");
  }
};

int main() {
  auto const config = configFactory("config");
  auto const controller = config->realUcd9012ControllerIs("main", "", nullptr, nullptr, nullptr);

  auto const printer = Zix::make<Printer>();
  printer->notifierIs(controller);
  printer->isRegisteredNotifieeIs(true);

  controller->locationIs("slot 1");
  controller->locationIs("slot 1");  // no change, so nobody is told
  controller->voltageRailIs(3, nullptr, nullptr)->overrideVoutOvLimitIs(1.25);
  controller->voltageRailDel(3);
}
