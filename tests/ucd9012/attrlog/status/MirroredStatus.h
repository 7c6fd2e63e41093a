#pragma once

#include <support/Link.h>
#include <support/Records.h>
#include <support/Trees.h>

#include <cstdint>

namespace Support {

/// The smallest status tree that has an entity of each level, mirrored writable from `link.a` to
/// `link.b`. Both ends are quiet.
struct MirroredStatus {
  using Status = Hardware::Ucd9012::Status;
  using ControllerStatus = Hardware::Ucd9012::ControllerStatus;
  using MakeController = Zix::Ptr<ControllerStatus> (*)(Status&);

  static constexpr std::uint64_t rootId = 3;
  static constexpr std::uint64_t controllerId = 7;
  static constexpr std::uint64_t commandId = 11;
  static constexpr std::uint64_t modeId = 15;
  /// The id that `link.a` gives next.
  static constexpr std::uint64_t newId = 19;

  /// Each makes the controller "c": a UCD9012, a UCD9032, a PSoC.
  static constexpr MakeController kinds[] = {
      [](Status& s) -> Zix::Ptr<ControllerStatus> { return s.realUcd9012ControllerIs("c"); },
      [](Status& s) -> Zix::Ptr<ControllerStatus> { return s.realUcd9032ControllerIs("c"); },
      [](Status& s) -> Zix::Ptr<ControllerStatus> { return s.realPsocControllerIs("c"); }};

  explicit MirroredStatus(MakeController kind = kinds[0], EndpointOptions const& options = {})
      : link(options), controller(kind(*status)) {
    controller->diagCommandStatusIs("command");
    controller->diagModeStatusIs("mode");
    status->controllerIs(controller);
    replica = link.mirror(status);
  }

  /// What `link.a` has to say.
  Records sent() { return decode(drain(link.a)); }

  Link link;
  Zix::Ptr<Status> status = Hardware::Ucd9012::statusFactory("status");
  Zix::Ptr<ControllerStatus> controller;
  Zix::Ptr<Status> replica;
};

}  // namespace Support
