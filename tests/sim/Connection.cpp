#include <support/Records.h>

#include <sim/Check.h>
#include <sim/Connection.h>
#include <sim/Trace.h>

#include <algorithm>
#include <limits>

namespace Sim {
namespace {

using namespace Support;

constexpr std::size_t everything = std::numeric_limits<std::size_t>::max();

bool contains(Entities const& entities, Ptr<Zix::Entity> const& entity) {
  return std::ranges::find(entities, entity) != entities.end();
}

bool isOn(Endpoint const& endpoint, Ptr<Zix::Entity> const& entity) {
  return entity->zixNboAttrLogSa(endpoint.out()) != nullptr;
}

}  // namespace

void Connection::connect(End& end) {
  auto const flowControl = static_cast<FlowControl>(random_.below(3));
  auto const buffer = random_.among<std::size_t>({128, 200, 1000, 8000, 66000, 100000, 262144});
  trace("connect", &end, "flow control", static_cast<int>(flowControl), "buffer", buffer,
        "attached", end.attached.size());
  end.endpoint.emplace(
      end.isFirst ? Side::first : Side::second,
      EndpointOptions{.flowControl = flowControl, .limits = {.outputBufferSize = buffer}});
  for (std::size_t tree = 0; tree < treeNames.size(); ++tree) {
    Ptr<Zix::Entity> const& stale = end.site[tree].root;
    if (stale && !isSource(end, tree) && !contains(end.attached, stale)) {
      end.attached.push_back(stale);
    }
  }
  for (auto const& replica : end.attached) end.endpoint->attach(replica);
}

void Connection::cut() {
  if (!isUp()) return;
  for (End& end : ends_) {
    trace("cut", &end);
    check(!end.endpoint->failure(), "no endpoint fails");
    try {
      end.endpoint->endOfInput();
    } catch (Zix::StreamException const& error) {
      check(error.reason().view().starts_with("the input ends"), "a cut is reported as one");
    }
    end.attached = random_.oneIn(2) ? end.endpoint->replicas() : Entities();
    end.endpoint.reset();
    end.inFlight.clear();
    end.offered.clear();
  }
}

bool Connection::offer(End& end, Ptr<Zix::Entity> const& root, Access access) {
  if (!root || contains(end.offered, root)) return false;
  trace("offer", &end, root->fwkType()->name(), root.get(), root->name());
  end.endpoint->offer(root, access);
  end.offered.push_back(root);
  return true;
}

bool Connection::offerTrees(End& end) {
  bool any = false;
  for (std::size_t tree = 0; tree < treeNames.size(); ++tree) {
    if (isSource(end, tree)) any |= offer(end, end.site[tree].root, routes_[tree].access);
  }
  return any;
}

bool Connection::offerTargets(End& end) {
  for (Editor const& editor : end.site) {
    for (auto const& target : Census(editor.root).targets) {
      bool const isKnown = isOn(*end.endpoint, target) || contains(end.attached, target);
      if (!isKnown && !contains(end.targets, target)) end.targets.push_back(target);
    }
  }
  bool any = false;
  for (auto const& target : end.targets) any |= offer(end, target, Access::readOnly);
  return any;
}

bool Connection::offerTargets() {
  bool const any = offerTargets(ends_[0]);
  return offerTargets(ends_[1]) || any;
}

void Connection::write(End& end, std::size_t most) {
  constexpr std::size_t longestAnnouncement = 2000;
  auto const output = end.endpoint->output();
  check(output.size() <= end.endpoint->out()->limits().outputBufferSize + longestAnnouncement,
        "the output stops at the size of its buffer");
  auto const sent = output.first(std::min(most, output.size()));
  if (!sent.empty()) trace("write", &end, sent.size(), "of", output.size());
  end.inFlight.insert(end.inFlight.end(), sent.begin(), sent.end());
  end.endpoint->consume(sent.size());
}

void Connection::read(End& end, std::size_t most) {
  Bytes& bytes = peerOf(end).inFlight;
  auto const received = std::span(bytes).first(std::min(most, bytes.size()));
  if (received.empty()) return;
  trace("read", &end, received.size(), "of", bytes.size());
  end.endpoint->receive(received);
  bytes.erase(bytes.begin(), bytes.begin() + std::ssize(received));
  for (std::size_t tree = 0; tree < treeNames.size(); ++tree) {
    Ptr<Zix::Entity>& root = end.site[tree].root;
    if (!root) root = end.endpoint->take<Zix::Entity>(treeNames[tree]);
  }
}

void Connection::step() {
  if (!isUp()) {
    if (!random_.oneIn(8)) return;
    for (End& end : ends_) connect(end);
  }
  End& end = random_.among(ends_);
  if (random_.oneIn(100)) end.stall = random_.below(60);
  if (end.stall != 0) {
    --end.stall;
    return;
  }
  if (random_.oneIn(2)) offerTrees(end);
  if (random_.oneIn(30)) offerTargets(end);
  auto const some = [&] { return 1 + random_.below(random_.among({30U, 500U, 50000U, 500000U})); };
  if (!random_.oneIn(4)) read(end, some());
  if (!random_.oneIn(4)) end.endpoint->flush();
  if (!random_.oneIn(4)) write(end, some());
}

bool Connection::hurry() {
  if (!isUp()) {
    for (End& end : ends_) connect(end);
  }
  bool any = false;
  for (End& end : ends_) {
    any |= offerTrees(end) || end.endpoint->owes() || !peerOf(end).inFlight.empty();
    read(end, everything);
    end.endpoint->flush();
    write(end, everything);
    any |= !end.inFlight.empty();
  }
  return any;
}

void Connection::checkQuiet() {
  std::size_t expected = argumentCount();
  for (Editor const& editor : ends_[0].site) expected += Census(editor.root).members.size();
  for (End const& end : ends_) expected += end.targets.size();
  for (End& end : ends_) {
    Endpoint& endpoint = *end.endpoint;
    endpoint.flush();
    check(!endpoint.owes() && !endpoint.waits(), "the stream is quiet");
    check(endpoint.entityCount() == expected, "the stream holds the entities that it should");
  }
}

std::size_t Connection::argumentCount() const {
  std::size_t count = 0;
  for (End const& end : ends_) {
    Endpoint const& endpoint = *end.endpoint;
    for (auto const& replica : endpoint.replicas()) {
      // One that is attached may have gone out as this end's own, and is counted at the other.
      bool const hasCome =
          isOn(endpoint, replica) && (idOn(endpoint, replica) % 4 == 1) == end.isFirst;
      if (hasCome && !contains(endpoint.roots(), replica)) ++count;
    }
  }
  return count;
}

std::size_t Connection::attachedCount() const {
  return ends_[0].attached.size() + ends_[1].attached.size();
}

}  // namespace Sim
