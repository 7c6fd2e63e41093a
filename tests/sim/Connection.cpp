/*
 * Drives two endpoints against each other over a simulated link, where bytes wait in `inFlight`
 * between a `write` at one end and a `read` at the other. `step` makes random, partial progress at
 * one end, `hurry` moves all that there is at both, and `cut` drops the link but keeps the copies
 * for the next `connect`. How early roots are offered depends on `care`, and an end offers each
 * root at most once per connection. Once the stream has run dry, `checkQuiet` and `compare` hold
 * the two ends against each other.
 */
#include <sim/Check.h>
#include <sim/Connection.h>
#include <sim/Trace.h>

#include <algorithm>
#include <limits>
#include <map>
#include <ranges>
#include <string_view>
#include <tuple>

namespace Sim {
namespace {

using namespace Support;

constexpr std::size_t everything = std::numeric_limits<std::size_t>::max();

bool isOn(Endpoint const& endpoint, Zix::Entity const& entity) {
  // An entity has such an adapter for this output only while the endpoint's stream knows it.
  return entity.zixNboAttrLogSa(endpoint.out()) != nullptr;
}

/// Whether the entity was a child, and its parent has let go of it.
bool isTakenOut(Zix::Entity const& entity) {
  return entity.parentAttrId() != 0 && !entity.parent();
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
  // Only the replicas beside the trees can be lost here: the loop below puts the copy of each tree
  // back.
  if (care == Care::little && random_.oneIn(3)) end.attached.clear();
  for (std::size_t const tree : trees) {
    Ptr<Zix::Entity> const& stale = end.site[tree].root;
    if (stale && !isSource(end, tree) && !contains(end.attached, stale)) {
      end.attached.push_back(stale);
    }
  }
  // Copies from the last connection are attached before any byte is read, so that what arrives can
  // update them instead of building new ones.
  for (auto const& replica : end.attached) end.endpoint->attach(replica);
  for (std::size_t const tree : trees) {
    if (!isSource(end, tree) || !end.site[tree].root) continue;
    // Whatever is already out of its tree at this point counts as taken out before the connection,
    // hence `false`. `checkTakenOut` expects more of these than of those taken out later.
    noteTakenOut(end, tree, Census(end.site[tree].root), false);
    for (auto const& target : end.targets[tree]) noteTakenOut(end, tree, Census(target), false);
  }
}

void Connection::cut() {
  if (!isUp()) return;
  for (End& end : ends_) {
    trace("cut", &end);
    check(!end.endpoint->failure(), "no endpoint fails");
    try {
      // The cut may fall in the middle of a record. The endpoint then throws, and the only reason
      // accepted is that the input has ended.
      end.endpoint->endOfInput();
    } catch (Zix::StreamException const& error) {
      check(error.reason().view().starts_with("the input ends"), "a cut is reported as one");
    }
    for (std::size_t const tree : trees) {
      // Only the receiver of a tree has to wait for it anew; the end that sends it still has it.
      if (!isSource(end, tree)) end.site[tree].hasArrived = end.site[tree].isReady = false;
    }
    // The replicas have to be fetched before the endpoint is destroyed. Bytes in flight are lost,
    // while `takenOut`, `targets` and `passedOn` are kept, so the next connection can offer them
    // again.
    end.attached = end.endpoint->replicas();
    end.endpoint.reset();
    end.inFlight.clear();
    end.offered.clear();
    end.takenOutHere.clear();
  }
}

void Connection::restart() {
  cut();
  for (End& end : ends_) connect(end);
}

bool Connection::offer(End& end, Ptr<Zix::Entity> const& root, Access access) {
  // The result says whether something new was offered. A repeated call gives false, which lets
  // callers go on until nothing is new.
  if (!root || contains(end.offered, root)) return false;
  trace("offer", &end, root->fwkType()->name(), root.get(), root->name());
  end.endpoint->offer(root, access);
  end.offered.push_back(root);
  return true;
}

bool Connection::offerTrees(End& end) {
  bool any = false;
  for (std::size_t const tree : trees) {
    Editor const& editor = end.site[tree];
    // With little care a tree is offered at any time, with the utmost only when it is ready, and
    // otherwise as soon as it has arrived.
    bool const isDue =
        care == Care::little || (care == Care::utmost ? editor.isReady : editor.hasArrived);
    if (!isSource(end, tree) || !isDue) continue;
    // What the tree has taken out may go ahead of the tree, but only as long as the tree itself is
    // not offered. Half of the time it is left for later, so both orders occur.
    bool const isEarly = !end.takenOut[tree].empty() && !contains(end.offered, editor.root);
    if (isEarly && random_.oneIn(2)) any |= offerTakenOut(end, tree);
    if (!contains(end.offered, editor.root) && random_.oneIn(3)) offerStanding(end, tree);
    any |= offer(end, editor.root, routes_[tree].access);
    if (care != Care::little) any |= offerTargets(end, tree);
  }
  if (care != Care::little) any |= offerPassedOn(end);
  return any;
}

/// One that is built on a member of the tree must not go ahead of it.
bool Connection::mayOfferTargets(End const& end, std::size_t tree) const {
  Editor const& editor = end.site[tree];
  // The sending end must have offered the tree on this connection, while the receiving end waits
  // until `take` gives the copy.
  return isSource(end, tree) ? contains(end.offered, editor.root) : editor.isReady;
}

bool Connection::offerTargets(End& end, std::size_t tree) {
  if (!mayOfferTargets(end, tree)) return false;
  return offerTargetsOf(end, {end.site[tree].root}, end.targets[tree],
                        isSource(end, tree) ? std::optional(tree) : std::nullopt);
}

/// What the roots name, and what that names in turn, unless the stream knows it already. Where this
/// end sends the tree, also what the tree has taken out and they still hold.
bool Connection::offerTargetsOf(End& end, Entities const& roots, Entities& targets,
                                std::optional<std::size_t> sentTree) {
  Entities const replicas = end.endpoint->replicas();
  auto const addTargetsOf = [&](Ptr<Zix::Entity> const& root) {
    Census const census(root);
    if (sentTree) noteTakenOut(end, *sentTree, census, true);
    for (auto const& target : census.targets) {
      bool const isKnown = isOn(*end.endpoint, *target) || contains(replicas, target);
      if (!isKnown && !contains(targets, target)) targets.push_back(target);
    }
  };
  for (auto const& root : roots) addTargetsOf(root);
  bool any = false;
  // The list grows while it is walked: if A names B, the round for A appends B and the next round
  // handles it. Names in a circle end as well, since a target in the list is not added twice.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // A copy of the pointer, as `addTargetsOf` may append to `targets` and move its elements while
    // it still uses its argument.
    addTargetsOf(Ptr(targets[i]));
    any |= offer(end, targets[i], Access::readOnly);
  }
  // The call stands before `any`, as the other order would skip it whenever a target had been
  // offered.
  return (sentTree && offerTakenOut(end, *sentTree)) || any;
}

void Connection::noteTakenOut(End& end, std::size_t tree, Census const& census, bool isHere) {
  for (auto const& argument : census.arguments) {
    // An argument is noted once per tree and stays noted, even after the link is cut.
    if (!isTakenOut(*argument) || contains(end.takenOut[tree], argument)) continue;
    trace("taken out", argument.get(), argument->name(), isHere ? "while connected" : "at connect");
    end.takenOut[tree].push_back(argument);
    if (isHere) end.takenOutHere.push_back(argument);
  }
}

/// Read-only, as an argument that stands in no tree is read-only at the receiver anyway.
bool Connection::offerTakenOut(End& end, std::size_t tree) {
  bool any = false;
  for (std::size_t i = 0; i < end.takenOut[tree].size(); ++i) {
    any |= offer(end, end.takenOut[tree][i], Access::readOnly);
  }
  return any;
}

/// Tries to offer as a root a child that still stands in a tree of this end: most often an argument
/// that something is built on, such as the descriptor of a controller taken out of the tree, else
/// any member. Offered on its own it would be taken out of the peer's copy while this end still
/// holds it, so the offer is refused, whether its tree is offered yet or not, and leaves the stream
/// as it was.
void Connection::offerStanding(End& end, std::size_t tree) {
  Ptr<Zix::Entity> const& root = end.site[tree].root;
  if (!root) return;
  Census const census(root);
  Entities standing;
  auto const addArguments = [&](Census const& holder) {
    for (auto const& argument : holder.arguments) {
      if (Zix::treeParentOf(*argument)) standing.push_back(argument);
    }
  };
  addArguments(census);
  for (auto const& target : end.targets[tree]) addArguments(Census(target));
  if ((standing.empty() || random_.oneIn(3)) && census.members.size() > 1) {
    // Index 0 is the root, which may be offered, so it is left out: with five members, `below(4)`
    // gives 0 to 3 and the choice falls on 1 to 4.
    standing = {entityOf(census.members[1 + random_.below(census.members.size() - 1)])};
  }
  if (standing.empty()) return;
  Ptr<Zix::Entity> const& child = random_.among(standing);
  Endpoint& endpoint = *end.endpoint;
  // All that an offer could change and that can be seen from outside, taken once before the
  // attempt and once after it.
  auto const state = [&] {
    return std::tuple(endpoint.owes(), endpoint.output().size(), endpoint.waits(),
                      endpoint.entityCount(), endpoint.replicas(), isOn(endpoint, *child));
  };
  auto const before = state();
  trace("offer standing", &end, child.get(), child->fullName(),
        !isSource(end, tree)          ? "in a copy"
        : contains(end.offered, root) ? "after its tree"
                                      : "before its tree");
  try {
    endpoint.offer(child, random_.oneIn(2) ? Access::readOnly : Access::writable);
    // Reached only if the offer was accepted. `check` throws a `std::logic_error`, which the
    // handler below does not catch, so the run ends.
    check(false, "an offer of a child that stands in its tree is refused");
  } catch (Zix::RangeException const& error) {
    trace("  refused:", error.what());
    check(std::string_view(error.what()).find("stands in the tree") != std::string_view::npos,
          "the refusal says that the child stands in a tree");
  }
  check(state() == before, "a refused offer leaves the stream as it was");
}

/// A root that was passed on may name a new target later, when roots that arrive are no longer
/// passed on.
bool Connection::offerPassedOn(End& end) {
  bool const isDue =
      std::ranges::all_of(trees, [&](std::size_t tree) { return mayOfferTargets(end, tree); });
  if (!isDue) return false;
  bool any = false;
  for (auto const& root : end.passedOn) any |= offer(end, root, Access::readOnly);
  // The call comes first here too, so that new targets are offered even when `any` is already
  // true.
  return offerTargetsOf(end, end.passedOn, end.targetsOfPassedOn) || any;
}

bool Connection::offerTargets() {
  bool any = false;
  for (End& end : ends_) {
    for (std::size_t const tree : trees) any |= offerTargets(end, tree);
    any |= offerPassedOn(end);
  }
  return any;
}

Entities Connection::arrivals(Site const& site) const {
  for (End const& end : ends_) {
    // A site is recognised by its address, so a copy of it, or one of another connection, has no
    // arrivals here.
    if (&end.site == &site && isUp()) return end.endpoint->roots();
  }
  return {};
}

bool Connection::passOn(Site const& site, Ptr<Zix::Entity> const& root) {
  auto const end = std::ranges::find(ends_, &site, [](End const& each) { return &each.site; });
  if (care != Care::arrival || !isUp() || end == ends_.end()) return false;
  for (std::size_t const tree : trees) {
    if (root == end->site[tree].root) {
      // A tree root is passed on only by the end that sends the tree. At the receiving end it
      // would go back to where it came from.
      return isSource(*end, tree) && offer(*end, root, routes_[tree].access);
    }
  }
  // Remembered even if it cannot be offered yet, so that a later `offerPassedOn` makes up for it.
  if (!contains(end->passedOn, root)) end->passedOn.push_back(root);
  return offerPassedOn(*end);
}

Ptr<Zix::Entity> Connection::taken(std::size_t tree) const {
  if (!isUp()) return nullptr;
  // The receiver is the end opposite to the one where the route starts.
  End const& receiver = ends_[routes_[tree].startsAtFirstSite ? 1 : 0];
  return receiver.endpoint->take<Zix::Entity>(treeNames[tree]);
}

Ptr<Zix::Entity> Connection::unofferedCopy(std::size_t tree) const {
  if (!isUp()) return nullptr;
  End const& receiver = ends_[routes_[tree].startsAtFirstSite ? 1 : 0];
  Ptr<Zix::Entity> const& copy = receiver.site[tree].root;
  bool const isOffered = contains(receiver.endpoint->roots(), copy);
  // A copy kept from an earlier connection that the peer has not offered again on this one.
  return contains(receiver.attached, copy) && !isOffered ? copy : nullptr;
}

Ptr<Zix::Entity> Connection::peerTwinOf(Site const& site, Zix::Entity const& entity) const {
  auto const end = std::ranges::find(ends_, &site, [](End const& each) { return &each.site; });
  if (end == ends_.end() || !isUp()) return nullptr;
  return Twins(*end->endpoint, *peerOf(*end).endpoint).twinOf(&entity);
}

void Connection::write(End& end, std::size_t most) {
  constexpr std::size_t longestAnnouncement = 2000;
  auto const output = end.endpoint->output();
  // The output may run over its buffer by one announcement and by one more for each link of the
  // longest chain. With a chain of 2, for example, that would be 6000 bytes.
  std::size_t const runOver = longestAnnouncement * (1 + longestChain);
  check(output.size() <= end.endpoint->out()->limits().outputBufferSize + runOver,
        "the output stops at the size of its buffer");
  auto const sent = output.first(std::min(most, output.size()));
  if (!sent.empty()) trace("write", &end, sent.size(), "of", output.size());
  // `sent` is a view of the endpoint's own output, so it has to be copied before `consume` lets go
  // of those bytes.
  end.inFlight.insert(end.inFlight.end(), sent.begin(), sent.end());
  end.endpoint->consume(sent.size());
}

void Connection::read(End& end, std::size_t most) {
  Bytes& bytes = peerOf(end).inFlight;
  auto const received = std::span(bytes).first(std::min(most, bytes.size()));
  if (received.empty()) return;
  trace("read", &end, received.size(), "of", bytes.size());
  // `received` is a view of the peer's `inFlight`, so the bytes are erased only after the endpoint
  // has read them.
  end.endpoint->receive(received);
  bytes.erase(bytes.begin(), bytes.begin() + std::ssize(received));
  for (std::size_t const tree : trees) {
    if (isSource(end, tree)) continue;
    Editor& editor = end.site[tree];
    for (auto const& root : end.endpoint->roots()) {
      if (root->name() != treeNames[tree]) continue;
      // If the tree was there before, the peer's offer must update that very object and not bring
      // a second one.
      check(!editor.root || editor.root == root, "an attached tree stays");
      editor.root = root;
      editor.hasArrived = true;
    }
    // A root can be listed before `take` gives it, so arrival and readiness are kept apart.
    // Readiness is set afresh at each read and may be lost again.
    editor.isReady = end.endpoint->take<Zix::Entity>(treeNames[tree]) != nullptr;
  }
}

void Connection::step() {
  if (!isUp()) {
    if (!random_.oneIn(8)) return;
    for (End& end : ends_) connect(end);
  }
  End& end = random_.among(ends_);
  // `below(60)` may give 0, which means no stall. Otherwise the end does nothing for that many of
  // its turns, while the other can go on and fill the link.
  if (random_.oneIn(100)) end.stall = random_.below(60);
  if (end.stall != 0) {
    --end.stall;
    return;
  }
  if (random_.oneIn(15)) offerTargets(end, random_.among(trees));
  if (random_.oneIn(30)) offerStanding(end, random_.among(trees));
  // The upper bound is drawn first and the size below it, so that portions of a few bytes come up
  // as often as very large ones.
  auto const some = [&] { return 1 + random_.below(random_.among({30U, 500U, 50000U, 500000U})); };
  if (!random_.oneIn(4)) read(end, some());
  if (care != Care::little || random_.oneIn(2)) offerTrees(end);
  if (!random_.oneIn(4)) end.endpoint->flush();
  if (!random_.oneIn(4)) write(end, some());
}

bool Connection::hurry() {
  if (!isUp()) {
    for (End& end : ends_) connect(end);
  }
  bool any = false;
  for (End& end : ends_) {
    // `offerTrees` stands first, so it runs in every round. The end also counts as active if it
    // owes something or has bytes to read, even if this round then deals with all of them.
    any |= offerTrees(end) || end.endpoint->owes() || !peerOf(end).inFlight.empty();
    read(end, everything);
    end.endpoint->flush();
    write(end, everything);
    // Bytes just written have to be read by the peer, so another round is needed. The caller can
    // repeat `hurry` until it returns false.
    any |= !end.inFlight.empty();
  }
  return any;
}

void Connection::checkQuiet() {
  std::size_t members = 0;
  for (End const& end : ends_) {
    // A root such as a lone descriptor has no members in its census but is still one entity on the
    // stream, so it counts as at least 1.
    for (auto const& root : end.offered)
      members += std::max<std::size_t>(Census(root).members.size(), 1);
  }
  for (End& end : ends_) {
    Endpoint& endpoint = *end.endpoint;
    endpoint.flush();
    check(!endpoint.owes() && !endpoint.waits(), "the stream is quiet");
    std::size_t arguments = 0;
    endpoint.out()->demuxer()->reactors().forEach([&](Zix::StreamAdapter const& adapter) {
      // Arguments are not among the members counted above, so they are counted from the adapters.
      // The sum must match at both ends, as entities offered by either end are known to both.
      arguments += adapter.standing() == Zix::StreamAdapter::Standing::argument;
    });
    check(endpoint.entityCount() == members + arguments &&
              endpoint.entityCount() == peerOf(end).endpoint->entityCount(),
          "the stream holds the entities that it should");
    check(endpoint.replicas() == endpoint.roots(), "nothing is left to attach but the roots");
  }
}

Twins Connection::compare(std::size_t tree, bool fromFirstSite) const {
  End const& here = ends_[fromFirstSite ? 0 : 1];
  Twins twins(*here.endpoint, *ends_[fromFirstSite ? 1 : 0].endpoint);
  twins.compare(here.site[tree].root);
  for (auto const& target : here.targets[tree]) {
    // A target that was noted but not offered on this connection has no copy to compare with.
    if (contains(here.offered, target)) twins.compare(target);
  }
  checkTakenOut(twins, here);
  return twins;
}

/// What a tree has taken out and offered is a root at the other end, which `take` gives, and what
/// holds it there holds that root. The roots join the arguments of the twins, as what holds one may
/// hold another copy.
void Connection::checkTakenOut(Twins& twins, End const& here) const {
  // Holds each pair in both directions, so that it can be looked up from either end.
  std::map<Zix::Entity const*, Zix::Entity const*> partners;
  std::vector<Twin> roots;
  for (End const& end : ends_) {
    End const& peer = peerOf(end);
    for (auto const& root : end.takenOut | std::views::join) {
      if (!contains(end.offered, root)) continue;
      Ptr<Zix::Entity> const twin = Twins(*end.endpoint, *peer.endpoint).twinOf(root.get());
      check(twin && contains(peer.endpoint->roots(), twin),
            "what a tree has taken out and offered arrives as a root");
      // Only once the copy that a relay passes on is whole. One whose replicas it has stopped
      // attaching never is.
      Ptr<Zix::Entity> taken = peer.endpoint->take<SmbusQuil::QuilDesc>(twin->name());
      // The first `take` asks for the other descriptor type, so for this one the result is
      // replaced.
      if (Zix::ptrCast<I2cQuil::QuilDesc>(twin)) {
        taken = peer.endpoint->take<I2cQuil::QuilDesc>(twin->name());
      }
      // Another root of the same type and name at that end may be given instead, which is accepted
      // only if the name is known to be ambiguous.
      bool const isTaken =
          taken == twin || (taken && namesakes().contains({twin->fwkType(), twin->name()}));
      check(isTaken || root->zixIsArriving(), "take gives what a tree has taken out");
      // The first of a pair is always the entity at this end, so the two are swapped if the other
      // end offered the root.
      roots.push_back(&end == &here ? Twin(root, twin) : Twin(twin, root));
      // What was taken out during the connection may already have been sent as an argument, so its
      // holder is not required to hold the new root.
      if (contains(end.takenOutHere, root)) continue;
      partners.emplace(root.get(), twin.get());
      partners.emplace(twin.get(), root.get());
    }
  }
  for (auto const& [ours, theirs] : twins.arguments) {
    auto const found = partners.find(ours.get());
    if (found != partners.end() && found->second != theirs.get()) {
      trace("held", ours.get(), ours->name(), "as", theirs.get(), "not", found->second);
    }
    check(found == partners.end() || found->second == theirs.get(),
          "what holds a root that a tree has taken out holds it at both ends");
  }
  twins.arguments.insert(twins.arguments.end(), roots.begin(), roots.end());
}

Ptr<Zix::Entity> Connection::twinOf(Zix::Entity const& entity) const {
  Endpoint const& first = *ends_[0].endpoint;
  Endpoint const& second = *ends_[1].endpoint;
  // The entity may stand at either end, so the search starts from the one whose stream knows it.
  return (isOn(first, entity) ? Twins(first, second) : Twins(second, first)).twinOf(&entity);
}

Entities Connection::roots() const {
  Entities roots;
  for (End const& end : ends_) {
    // The lists overlap, so a root may appear more than once in the result.
    for (Entities const* some : {&end.offered, &end.endpoint->roots(), &end.attached}) {
      roots.insert(roots.end(), some->begin(), some->end());
    }
  }
  return roots;
}

Names Connection::namesakes() const {
  Names namesakes;
  for (End const& end : ends_) {
    std::set<Zix::Entity const*> roots;
    Names names;
    for (Entities const* some : {&end.offered, &end.endpoint->roots(), &end.attached}) {
      for (Ptr<Zix::Entity> const& root : *some) {
        std::pair const name{root->fwkType(), root->name()};
        // A root that stands in several lists counts once, by its address. Only a second object
        // with the same type and name makes the pair a namesake, and each end is judged by itself.
        if (roots.insert(root.get()).second && !names.insert(name).second) namesakes.insert(name);
      }
    }
  }
  return namesakes;
}

}  // namespace Sim
