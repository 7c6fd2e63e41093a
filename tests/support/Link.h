#pragma once

#include <zix/attrlog/Endpoint.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <vector>

namespace Zix::NboAttrLog {

/// Names the parameter in a test's name.
inline void PrintTo(FlowControl flowControl, std::ostream* out) {
  *out << std::array{"stream", "adapter", "alwaysDefer"}[static_cast<std::size_t>(flowControl)];
}

}  // namespace Zix::NboAttrLog

namespace Support {

using Bytes = std::vector<std::byte>;
using Zix::NboAttrLog::Access;
using Zix::NboAttrLog::Endpoint;
using Zix::NboAttrLog::EndpointOptions;
using Zix::NboAttrLog::FlowControl;
using Zix::NboAttrLog::Side;

inline constexpr std::array flowControls{FlowControl::stream, FlowControl::adapter,
                                         FlowControl::alwaysDefer};

/// Takes what has been written, without a flush.
inline Bytes takeOutput(Endpoint& endpoint) {
  Bytes bytes(endpoint.output().begin(), endpoint.output().end());
  endpoint.consume(bytes.size());
  return bytes;
}

/// Flushes and takes until nothing is owed.
inline Bytes drain(Endpoint& endpoint) {
  Bytes bytes;
  do {
    endpoint.flush();
    Bytes const more = takeOutput(endpoint);
    bytes.insert(bytes.end(), more.begin(), more.end());
  } while (endpoint.owes());
  return bytes;
}

/// Two endpoints joined by nothing but bytes.
struct Link {
  explicit Link(EndpointOptions const& options = {})
      : a(Side::first, options), b(Side::second, options) {}

  /// Runs until both ends are quiet.
  void settle() {
    while (a.owes() || b.owes()) {
      b.receive(drain(a));
      a.receive(drain(b));
    }
  }

  /// Offers `root` at `a`, and returns its replica at `b`.
  template <class T>
  Zix::Ptr<T> mirror(Zix::Ptr<T> const& root, Access access = Access::writable) {
    a.offer(root, access);
    settle();
    return b.take<T>(root->name());
  }

  Endpoint a;
  Endpoint b;
};

}  // namespace Support
