// Mirrors a tree between two endpoints in one process.

#include <ucd9012/Ucd9012.h>

#include <iostream>

using namespace Hardware::Ucd9012;
using namespace Zix::NboAttrLog;

int main() {
  auto const status = statusFactory("status");
  status->realPsocControllerIs("fans")->firmwareVersionIs("2.3.4");

  Endpoint source(Side::first);
  Endpoint sink(Side::second);
  source.offer(status, Access::readOnly);

  // One flush may stop with part of the tree still owed, so the rounds go on until nothing is.
  while (source.owes()) {
    source.flush();
    sink.receive(source.output());
    // Consumed only after the sink has read it; the size comes from that same output.
    source.consume(source.output().size());
  }
  auto const replica = sink.take<Status>("status");

  std::cout << "the replica runs " << replica->realPsocController("fans")->firmwareVersion()
            << '\n';
}
