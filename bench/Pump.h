#pragma once

#include <ucd9012/Ucd9012.h>

/// Hands over all that `from` owes.
inline void pump(Zix::NboAttrLog::Endpoint& from, Zix::NboAttrLog::Endpoint& to) {
  while (from.owes()) {
    from.flush();
    to.receive(from.output());
    from.consume(from.output().size());
  }
}
