#pragma once

#include <support/Link.h>
#include <support/Trees.h>

#include <cstdint>

namespace Fuzz {

/// The first byte of an input says what the rest is, and in what state the endpoint meets it.
struct Mode {
  bool isText() const noexcept { return (byte & 0x80) != 0; }
  Support::FlowControl flowControl() const noexcept {
    return static_cast<Support::FlowControl>((byte & 0x03) % 3);
  }
  std::size_t bufferSize() const noexcept { return (byte & 0x04) != 0 ? 256 : 65536; }
  /// The endpoint is in the middle of sending its trees again.
  bool isBusy() const noexcept { return (byte & 0x08) != 0; }
  bool readsBytewise() const noexcept { return (byte & 0x10) != 0; }

  std::uint8_t byte;
};

/// The endpoint under test. It is built the same way every time, so that the ids in recorded
/// traffic fit it.
struct Subject {
  explicit Subject(Mode mode)
      : endpoint(Support::Side::second, {.flowControl = mode.flowControl(),
                                         .limits = {.outputBufferSize = mode.bufferSize()}}) {
    writable.offerOn(endpoint, Support::Access::writable);
    readOnly.offerOn(endpoint, Support::Access::readOnly);
    endpoint.attach(attached.config);
    endpoint.attach(attached.status);
    greeting = Support::drain(endpoint);
    if (!mode.isBusy()) return;
    auto const controller = writable.config->realUcd9012Controller("ucd9012");
    controller->diagCommandConfig()->parameterIs(1, std::string(2 * mode.bufferSize(), 'p'));
    controller->zixNboAttrLogSa(endpoint.out())->doThis();
    writable.config->zixNboAttrLogSa(endpoint.out())->doThis();
    writable.status->zixNboAttrLogSa(endpoint.out())->doThis();
    endpoint.flush();
  }

  Support::SampleTrees const writable;
  Support::SampleTrees const readOnly;
  Support::SampleTrees const attached;
  Support::Endpoint endpoint;
  /// All that the endpoint has sent of the trees that it offers.
  Support::Bytes greeting;
};

}  // namespace Fuzz
