/*
 * Sends one tree from one endpoint to another within a single process, by handing over the output
 * directly, and prints a text read from the received copy.
 */
#include <ucd9012/Ucd9012.h>

#include <iostream>

int main() {
  using namespace Hardware::Ucd9012;
  using namespace Zix::NboAttrLog;

  auto const status = statusFactory("status");
  status->realPsocControllerIs("fans")->firmwareVersionIs("the installed copy works");

  Endpoint source(Side::first);
  Endpoint sink(Side::second);
  source.offer(status, Access::readOnly);
  source.flush();
  sink.receive(source.output());

  std::cout << sink.take<Status>("status")->realPsocController("fans")->firmwareVersion() << '\n';
}
