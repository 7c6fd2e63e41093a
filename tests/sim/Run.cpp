// A run is two to four sites that share both trees, in a chain or a star. It goes in turns: each
// tree gets its writers, the trees change while the lines stall and break, and then all must settle
// alike.

#include <support/Trees.h>

#include <sim/Check.h>
#include <sim/Connection.h>
#include <sim/Run.h>
#include <sim/Trace.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace Sim {
namespace {

using Support::Access;

/// `describe`, and the values of the descriptors that are arguments only. Those of removed
/// children are left out: they are no longer kept up to date.
std::string describe(Ptr<Zix::Entity> const& root) {
  check(root != nullptr, "every site gets the tree");
  if (auto const status = Zix::ptrCast<Model::Status>(root)) return Support::describe(*status);
  std::string text = Support::describe(*Zix::ptrCast<Model::Config>(root));
  for (Member const& member : Census(root).members) {
    auto const* const controller = std::get_if<Ptr<Model::ControllerConfig>>(&member);
    auto const q =
        controller ? Zix::ptrCast<SmbusQuil::QuilDesc>((*controller)->quilDesc()) : nullptr;
    if (!q || !q->name().view().starts_with(Inventor::loose)) continue;
    text += "argument of " + (*controller)->fullName().str();
    for (unsigned const value : std::initializer_list<unsigned>{
             q->pelixAccelId().value(), q->busId().value(), q->deviceId().value(), q->addrSize(),
             q->writeNoStopReadCurrent(), q->writeDelay(), q->readDelay(), q->bug30005ExtraDelays(),
             q->busTimeout(), q->smbusAgentId().value()}) {
      text += ' ' + std::to_string(value);
    }
    text += '\n';
  }
  return text;
}

void checkSame(std::string const& expected, std::string const& found, char const* promise) {
  if (expected == found) return;
  trace("expected:\n" + expected + "found:\n" + found);
  std::istringstream expectedLines(expected), foundLines(found);
  std::string one, other;
  while (std::getline(expectedLines, one) && std::getline(foundLines, other) && one == other) {
  }
  check(false,
        (promise + (": '" + one.substr(0, 80)) + "' is '" + other.substr(0, 80) + "'").c_str());
}

/// Whether a new connection can tell each argument by its holders. It cannot if an end has two
/// copies of one, or if both ends have built on one, or if two lone controllers share a name.
bool areArgumentsPlain(Twins const& twins) {
  std::map<Zix::Entity const*, Zix::Entity const*> partners;
  for (auto const& [ours, theirs] : twins.arguments) {
    if (partners.emplace(ours.get(), theirs.get()).first->second != theirs.get() ||
        partners.emplace(theirs.get(), ours.get()).first->second != ours.get()) {
      return false;
    }
  }
  std::set<Zix::Name> names;
  return std::ranges::all_of(twins.members, [&](Twin const& each) {
    if (!each.second->zixIsBuiltOnReplicas()) return false;
    auto const controller = Zix::ptrCast<Model::ControllerConfig const>(each.first);
    return !controller || controller->parent() || names.insert(controller->name()).second;
  });
}

Zix::Entity const& topOf(Zix::Entity const& entity) {
  Zix::Entity const* top = &entity;
  while (top->parent()) top = top->parent().get();
  return *top;
}

/// Whether the entity is a child that has been removed, or stands in one.
bool isRemoved(Zix::Entity const& entity) { return topOf(entity).parentAttrId() != 0; }

/// Whether the entity stands in a root that has a namesake. A reconnect pairs those in the order of
/// their offers, which relays and the timing of offers may change.
bool hasNamesake(Zix::Entity const& entity, Names const& namesakes) {
  Zix::Entity const& top = topOf(entity);
  return namesakes.contains({top.fwkType(), top.name()});
}

/// Whether the controller in which the entity stands is built on a root that has a namesake, such
/// as a descriptor that the tree has taken out. A reconnect pairs those in the order of their
/// offers too, and what is built on one that it pairs otherwise is made anew.
bool isBuiltOnNamesake(Zix::Entity const& entity, Names const& namesakes) {
  for (Zix::Entity const* at = &entity; at; at = at->parent().get()) {
    if (!dynamic_cast<Model::ControllerConfig const*>(at)) continue;
    return std::ranges::any_of(
        Census(const_cast<Zix::Entity*>(at)).arguments, [&](auto const& each) {
          return !each->parent() && namesakes.contains({each->fwkType(), each->name()});
        });
  }
  return false;
}

/// What the roots that have a namesake hold as arguments, and what those are built on.
Entities heldByNamesakes(Entities const& roots, Names const& namesakes) {
  Entities held;
  for (Ptr<Zix::Entity> const& root : roots) {
    if (namesakes.contains({root->fwkType(), root->name()})) {
      std::ranges::copy(Census(root).arguments, std::back_inserter(held));
    }
  }
  return held;
}

/// Whether the entity, or what it stands in, is built on one of `held`, or on what is built on one.
/// Namesakes give the same places, so a reconnect may give such an argument the id of the copy that
/// the namesake holds at the other end, and what is built on it is made anew.
bool isBuiltOnWhatNamesakesHold(Zix::Entity const& entity, Entities const& held) {
  std::function<bool(Zix::Entity&)> const isHeld = [&](Zix::Entity& argument) {
    bool found = contains(held, Ptr<Zix::Entity>(&argument));
    argument.fwkType()->forEachArgument(argument,
                                        [&](Zix::Entity& inner) { found |= isHeld(inner); });
    return found;
  };
  for (Zix::Entity const* at = &entity; at; at = at->parent().get()) {
    bool found = false;
    at->fwkType()->forEachArgument(*at, [&](Zix::Entity& argument) { found |= isHeld(argument); });
    if (found) return true;
  }
  return false;
}

/// Notices when an entity dies.
struct Watch : Zix::Entity::NotifieeConst {
  explicit Watch(Ptr<Zix::Entity> const& entity) {
    isWeakReferenceIs(true);
    notifierIs(entity);
  }
};

class Run {
 public:
  explicit Run(std::uint64_t seed) : random_(seed) {
    Habits const habits{1 + random_.below(5),
                        random_.among({20U, 300U, 300U, 3000U, 3000U, 70000U, 400000U})};
    for (unsigned count = random_.among({2U, 2U, 3U, 3U, 4U}); count != 0; --count) {
      neighbours_.push_back(sites_.empty() ? 0 : random_.below(sites_.size()));
      sites_.push_back({Editor(random_, habits), Editor(random_, habits)});
    }
    for (std::size_t const tree : trees) {
      sources_[tree] = random_.oneIn(2) ? 0 : random_.below(sites_.size());
      access_[tree] = random_.oneIn(3) ? Access::readOnly : Access::writable;
      for (Site& site : sites_) {
        site[tree].hasArrived = site[tree].isReady = &site[tree] == &source(tree);
        site[tree].isSourceIs(site[tree].isReady);
      }
    }
    for (std::size_t line = 0; line + 1 < sites_.size(); ++line) {
      Routes routes{};
      for (std::size_t const tree : trees) {
        routes[tree] = {isOnFirstSide(sources_[tree], line), access_[tree]};
      }
      connections_.emplace_back(random_, sites_[neighbours_[line + 1]], sites_[line + 1], routes);
    }
    for (Site& site : sites_) {
      for (std::size_t const tree : trees) {
        site[tree].twinsOf = [this, &site](Zix::Entity const& entity) {
          Entities twins;
          for (Connection const& connection : connections_) {
            if (auto twin = connection.peerTwinOf(site, entity)) twins.push_back(twin);
          }
          return twins;
        };
        site[tree].originOf = [this, tree](Zix::Entity const& entity) {
          for (Member const& member : Census(source(tree).root).members) {
            Ptr<Zix::Entity> const found = entityOf(member);
            if (found->fwkType() == entity.fwkType() && found->fullName() == entity.fullName())
              return found;
          }
          return Ptr<Zix::Entity>();
        };
      }
    }
    if (random_.oneIn(2)) {
      Support::SampleTrees const sample;
      source(0).root = sample.config;
      source(1).root = sample.status;
    } else {
      source(0).root = Model::configFactory(treeNames[0]);
      source(1).root = Model::statusFactory(treeNames[1]);
    }
  }

  ~Run() {
    reactions_ = 0;
    replacementsAre(0);
  }

  void play() {
    cutAll();
    for (unsigned turns = 1 + random_.below(4); turns != 0; --turns) {
      turn();
      settleAndCompare();
      std::string const chain = random_.oneIn(16) ? growChain() : "";
      if (!chain.empty() || random_.oneIn(3)) changeWhileApart();
      if (!chain.empty()) dropChain(chain);
      chooseWriters();
    }
    emptyTrees();
  }

 private:
  Editor& source(std::size_t tree) { return sites_[sources_[tree]][tree]; }

  /// Connection n joins site n + 1, its second, to an earlier one.
  bool isOnFirstSide(std::size_t site, std::size_t line) const {
    while (site > line + 1) site = neighbours_[site];
    return site != line + 1;
  }

  void soleWriterIs(std::size_t tree, std::size_t writer) {
    writers_[tree] = writer;
    for (Site& site : sites_) site[tree].rights = noRights;
    sites_[writer][tree].rights = allRights;
  }

  bool isShared(std::size_t tree) {
    return source(tree).rights.any() && source(tree).rights.writers != 1;
  }

  void letSourcesWrite() {
    for (std::size_t const tree : trees) soleWriterIs(tree, sources_[tree]);
  }

  void careIs(Care care) {
    for (Connection& connection : connections_) connection.care = care;
  }

  void chooseWriters() {
    careIs(Care::little);
    letSourcesWrite();
    for (std::size_t const tree : trees) {
      if (access_[tree] == Access::readOnly) continue;
      soleWriterIs(tree, random_.below(sites_.size()));
      if (!random_.oneIn(4)) continue;
      auto const writers = static_cast<unsigned>(sites_.size());
      unsigned share = random_.below(writers);
      for (Site& site : sites_) site[tree].rights = {writers, share++ % writers};
    }
  }

  void change(Site& site) {
    std::size_t const tree = random_.oneIn(3) ? 1 : 0;
    if (site[tree].rights.any()) trace("site", &site - sites_.data(), "writes");
    site[tree].change();
  }

  void replacementsAre(unsigned replacements) {
    for (Site& site : sites_) {
      for (Editor& editor : site) editor.replacements = replacements;
    }
  }

  /// A listener may hear a change that came from the peer, and answer in either tree.
  void react(Site& site) {
    if (reactions_ == 0) return;
    --reactions_;
    trace("listener");
    if (!random_.oneIn(3)) change(site);
    if (random_.oneIn(3)) throw std::runtime_error("a listener has failed");
  }

  /// On a new connection the source writes everything. So if others have been writing, they stop,
  /// and what they have in flight anywhere is lost too.
  void cut() {
    bool const onlySourcesWrite = std::ranges::all_of(trees, [&](std::size_t tree) {
      return writers_[tree] == sources_[tree] && !isShared(tree);
    });
    if (onlySourcesWrite && !random_.oneIn(4)) return random_.among(connections_).cut();
    cutAll();
  }

  /// Then the sources write, or else a receiver does as soon as it can take the tree.
  void cutAll() {
    for (Site& site : sites_) {
      for (Editor& editor : site) editor.rights = noRights;
    }
    for (Connection& connection : connections_) connection.cut();
    letSourcesWrite();
    careIs(Care::little);
    for (std::size_t const tree : trees) {
      if (access_[tree] == Access::readOnly || random_.oneIn(2)) continue;
      soleWriterIs(tree, random_.below(sites_.size()));
      sites_[writers_[tree]][tree].rights.references = false;
      careIs(random_.among({Care::some, Care::arrival, Care::utmost}));
    }
  }

  void turn() {
    trace("turn");
    reactions_ = random_.among({0U, 10U, 40U});
    replacementsAre(random_.among({0U, 0U, 30U}));
    unsigned const stepsPerChange = random_.among({0U, 1U, 3U, 10U, 30U});
    unsigned const changesPerCut = random_.among({15U, 60U, 100000U});
    for (unsigned changes = random_.below(80); changes != 0; --changes) {
      for (Site& site : sites_) {
        change(site);
        if (random_.oneIn(8)) random_.among(site).listen([this, &site] { react(site); });
      }
      step(random_.below(2 * stepsPerChange + 1));
      if (random_.oneIn(changesPerCut)) cut();
    }
  }

  void step(unsigned steps) {
    for (; steps != 0; --steps) {
      Connection& connection = random_.among(connections_);
      connection.step();
      passOnArrivals();
      checkTaken(connection);
    }
  }

  /// A copy that a connection has attached but does not offer yet, and the members that it held.
  struct UnofferedCopy {
    Ptr<Zix::Entity> root;
    Connection const* connection;
    std::size_t tree;
    std::vector<std::tuple<Zix::Entity::WeakPtr, Zix::ZixType const*, std::string>> members;
  };

  /// Taken only while the sources alone write, and only of such copies, as a census of every copy
  /// on every step would take long.
  std::vector<UnofferedCopy> unofferedCopies() const {
    std::vector<UnofferedCopy> copies;
    for (Connection const& connection : connections_) {
      for (std::size_t const tree : trees) {
        Ptr<Zix::Entity> const copy = connection.unofferedCopy(tree);
        if (!copy) continue;
        UnofferedCopy& each = copies.emplace_back(copy, &connection, tree);
        for (Member const& member : Census(copy).members) {
          Ptr<Zix::Entity> const entity = entityOf(member);
          each.members.emplace_back(Zix::Entity::WeakPtr(entity.get()), entity->fwkType(),
                                    entity->fullName().str());
        }
      }
    }
    return copies;
  }

  /// Until a connection offers a tree, nothing on it may change the copy that it has attached but
  /// where the source has changed: a child that the source has taken out and offers is taken out of
  /// the copy too. Listeners put new value entries in place of others, never new members. So no
  /// member that the source still holds, by type and full name, may leave the copy or be made anew.
  void checkUnofferedCopies(std::vector<UnofferedCopy> const& copies) {
    for (UnofferedCopy const& copy : copies) {
      // A first mirror that has begun meanwhile may make members anew.
      if (copy.connection->unofferedCopy(copy.tree) != copy.root) continue;
      std::set<Zix::Entity const*> held;
      for (Member const& member : Census(copy.root).members) held.insert(entityOf(member).get());
      std::optional<std::set<std::pair<Zix::ZixType const*, std::string>>> atSource;
      for (auto const& [entity, type, fullName] : copy.members) {
        Ptr<Zix::Entity> const alive = entity.get();
        if (alive && held.contains(alive.get())) continue;
        if (!atSource) {
          atSource.emplace();
          for (Member const& member : Census(source(copy.tree).root).members) {
            atSource->emplace(entityOf(member)->fwkType(), entityOf(member)->fullName().str());
          }
        }
        if (atSource->contains({type, fullName})) trace("an unoffered copy lost", fullName);
        check(!atSource->contains({type, fullName}),
              "an attached copy that a connection does not offer changes only as its source has");
      }
    }
  }

  /// Steps, and now and then the upstream of a relay breaks during its first mirror. Its owner
  /// makes it again at once, while the lines downstream go on.
  void mirror(unsigned steps) {
    for (; steps != 0; --steps) {
      std::vector<UnofferedCopy> const copies = unofferedCopies();
      step(1);
      checkUnofferedCopies(copies);
      std::size_t const line = random_.below(connections_.size());
      bool const feedsRelay = std::ranges::any_of(
          trees, [&](std::size_t tree) { return feedsRelayDuringFirstMirror(line, tree); });
      if (!feedsRelay || !random_.oneIn(3)) continue;
      trace("restart", line);
      connections_[line].restart();
    }
  }

  /// Whether the site that receives the tree on the line passes it on, and has it listed but cannot
  /// take it yet.
  bool feedsRelayDuringFirstMirror(std::size_t line, std::size_t tree) const {
    std::size_t const site = isOnFirstSide(sources_[tree], line) ? line + 1 : neighbours_[line + 1];
    auto const lines =
        (site != 0) + std::ranges::count(neighbours_.begin() + 1, neighbours_.end(), site);
    Editor const& editor = sites_[site][tree];
    return lines > 1 && editor.hasArrived && !editor.isReady;
  }

  /// Where the owners pass roots on as they arrive, a relay offers each on its other lines.
  bool passOnArrivals() {
    bool any = false;
    if (connections_.front().care != Care::arrival) return any;
    for (Connection const& from : connections_) {
      for (Site const& site : sites_) {
        for (Ptr<Zix::Entity> const& root : from.arrivals(site)) {
          for (Connection& to : connections_) any |= &to != &from && to.passOn(site, root);
        }
      }
    }
    return any;
  }

  /// Whatever `take` gives is the whole tree, however many relays stand in between and however
  /// their upstreams break. What a connection's `take` gives changes only when it reads.
  void checkTaken(Connection const& connection) const {
    for (std::size_t const tree : trees) {
      Ptr<Zix::Entity> const taken = whole_[tree] != 0 ? connection.taken(tree) : nullptr;
      std::size_t const members = taken ? Census(taken).members.size() : whole_[tree];
      if (members != whole_[tree]) trace("taken", members, "of", whole_[tree], "members");
      check(members == whole_[tree], "take gives a tree only when it is whole");
    }
  }

  void settle(bool offersTargets = true) {
    trace("settle");
    for (unsigned rounds = 0;; ++rounds) {
      check(rounds < 1000000, "the streams go quiet");
      bool any = false;
      for (Connection& connection : connections_) {
        any |= connection.hurry();
        checkTaken(connection);
      }
      any |= passOnArrivals();
      if (any) continue;
      for (Connection& connection : connections_) any |= offersTargets && connection.offerTargets();
      if (!any) return;
    }
  }

  /// Of each connection, as seen from the side of the tree's only writer.
  std::vector<Twins> compareTwins(std::size_t tree) const {
    std::vector<Twins> twins;
    for (Connection const& connection : connections_) {
      trace("compare connection", twins.size());
      twins.push_back(connection.compare(tree, isOnFirstSide(writers_[tree], twins.size())));
    }
    return twins;
  }

  void settleAndCompare() {
    if (random_.oneIn(2)) settle(random_.oneIn(2));
    reactions_ = 0;
    for (std::size_t const tree : trees) {
      // What still waits then is the source's, so it gets the tree back.
      if (sites_[writers_[tree]][tree].rights.references) continue;
      settle(false);
      soleWriterIs(tree, sources_[tree]);
    }
    if (random_.oneIn(2)) {
      settle(false);
      for (std::size_t const tree : trees) {
        if (!isShared(tree)) compareTwins(tree);
      }
    }

    // Taken now, as an echo that undid a change would leave the trees equal too.
    std::array<std::string, trees.size()> expected;
    for (std::size_t const tree : trees) {
      for (Site& site : sites_) site[tree].dropDanglingReferences();
      if (!isShared(tree)) expected[tree] = describe(sites_[writers_[tree]][tree].root);
    }
    settle();
    for (std::size_t const tree : trees) {
      if (isShared(tree)) expected[tree] = describe(source(tree).root);
      for (Site& site : sites_) {
        trace("compare site", &site - sites_.data());
        checkSame(expected[tree], describe(site[tree].root), "the trees are equal");
      }
      compareTwins(tree);
    }
    for (Connection& connection : connections_) connection.checkQuiet();
    for (Ptr<Zix::Entity> const& argument : heldArguments()) {
      watches_.push_back(Zix::make<Watch>(argument));
    }
  }

  /// All lines break, and the sources change their trees meanwhile. Under a key that has been used
  /// they make no child, as that could not be told from the one before. What they have left alone
  /// must then stay the same object everywhere, however often the lines break again.
  void changeWhileApart() {
    trace("apart");
    letSourcesWrite();
    // A relay's tree that is offered while it is still being filled may be made anew.
    Care const care = random_.among({Care::some, Care::arrival, Care::utmost, Care::utmost});
    trace("care", static_cast<int>(care));
    careIs(care);
    std::array const before{compareTwins(0), compareTwins(1)};
    std::vector<Names> namesakes;
    std::vector<Entities> roots;
    for (Connection const& connection : connections_) {
      namesakes.push_back(connection.namesakes());
      roots.push_back(connection.roots());
    }
    bool isPlain = std::ranges::all_of(before[0], areArgumentsPlain);
    for (std::size_t line = 0; line < connections_.size(); ++line) {
      // Nor may a lone controller go against the tree with arguments that the tree might share.
      Twins const back = connections_[line].compare(0, !isOnFirstSide(sources_[0], line));
      for (auto const& [root, twin] : back.members) {
        Ptr<Zix::Entity> const lone = const_cast<Zix::Entity*>(root.get());
        isPlain &=
            lone->parent() || Zix::ptrCast<Model::Config>(lone) || Census(lone).arguments.empty();
      }
    }

    for (Connection& connection : connections_) connection.cut();
    // Listeners replace entries while the resynchronisations are under way.
    replacementsAre(30);
    for (Site& site : sites_) {
      if (random_.oneIn(2)) site[0].listen([this, &site] { react(site); }, true);
    }
    if (random_.oneIn(2)) source(0).rewriteEntries();
    for (std::size_t const tree : trees) {
      source(tree).rights.usedKeys = false;
      for (unsigned changes = random_.below(20); changes != 0; --changes) source(tree).change();
      whole_[tree] = Census(source(tree).root).members.size();
    }
    mirror(random_.below(200));
    for (unsigned cuts = random_.below(3); cuts != 0; --cuts) {
      for (Connection& connection : connections_) connection.cut();
      mirror(random_.below(200));
    }
    settleAndCompare();
    whole_ = {};
    for (std::size_t line = 0; line < connections_.size(); ++line) {
      std::ranges::copy(connections_[line].roots(), std::back_inserter(roots[line]));
    }

    for (std::size_t const tree : trees) {
      std::vector<Twins> const after = compareTwins(tree);
      isPlain = isPlain && std::ranges::all_of(after, areArgumentsPlain);
      for (std::size_t line = 0; line < after.size(); ++line) {
        namesakes[line].merge(connections_[line].namesakes());
        for (auto const& [ours, theirs] : after[line].arguments) {
          // Where a relay passes on a tree that it is still filling, a child that is an argument
          // and is removed meanwhile may leave the stream, or get a second copy.
          bool const isGone = care != Care::utmost && isRemoved(*ours) && isRemoved(*theirs);
          if (isGone || hasNamesake(*ours, namesakes[line])) continue;
          check(after[line].twinOf(ours.get()) == theirs, "after a reconnect, arguments are twins");
        }
        if (care != Care::utmost || (tree == 0 && !isPlain)) continue;
        Entities const shared = heldByNamesakes(roots[line], namesakes[line]);
        for (auto const& [ours, theirs] : after[line].members) {
          auto const& former = before[tree][line].members;
          auto const found = std::ranges::find(former, ours, &Twin::first);
          if (hasNamesake(*ours, namesakes[line]) || isBuiltOnNamesake(*ours, namesakes[line]) ||
              isBuiltOnWhatNamesakesHold(*ours, shared) ||
              (found != former.end() && isBuiltOnWhatNamesakesHold(*found->second, shared))) {
            continue;
          }
          if (found != former.end() && found->second != theirs)
            trace("made anew", ours->fullName());
          check(found == former.end() || found->second == theirs, "what has not changed stays");
        }
      }
    }
  }

  /// The source of the configuration adds controllers one at a time while all is connected, each
  /// built on the `kernelPanicEepromQuil` of the one before. All must arrive, and a new connection
  /// must carry the chain as well. Returns how the names of the links begin.
  std::string growChain() {
    unsigned const links = random_.among({2U, 20U, 100U, 300U});
    trace("chain", links);
    letSourcesWrite();
    careIs(Care::little);
    settle(false);
    auto const config = Zix::ptrCast<Model::Config>(source(0).root);
    Ptr<Hardware::QuilDesc> link;
    // The names give the order of a first mirror.
    std::string const name = "link" + std::to_string(random_.next()) + '-';
    for (Connection& connection : connections_) {
      connection.longestChain = std::max<std::size_t>(connection.longestChain, links);
    }
    for (unsigned i = 0; i < links; ++i) {
      auto const controller =
          config->realUcd9012ControllerIs(name + std::to_string(i), "", link, nullptr, nullptr);
      link = controller->kernelPanicEepromQuilIs("eeprom", 1, 2);
      if (random_.oneIn(2)) {
        settle(false);
      } else {
        step(random_.below(4));
      }
    }
    settleAndCompare();
    return name;
  }

  /// So that the turns after it stay short.
  void dropChain(std::string const& name) {
    letSourcesWrite();
    auto const config = Zix::ptrCast<Model::Config>(source(0).root);
    for (auto at = config->realUcd9012ControllerMap().begin(); at; ++at) {
      if (at.key().view().starts_with(name)) config->realUcd9012ControllerDel(at);
    }
    settleAndCompare();
  }

  Entities heldArguments() const {
    Entities held;
    for (Connection const& connection : connections_) {
      for (Ptr<Zix::Entity> const& root : connection.roots()) {
        std::ranges::copy(Census(root).arguments, std::back_inserter(held));
      }
    }
    return held;
  }

  /// An argument and all its copies must go with the last child that was built on them.
  void emptyTrees() {
    letSourcesWrite();
    if (random_.oneIn(2)) random_.among(connections_).cut();
    for (Site& site : sites_) {
      for (Editor& editor : site) editor.clear();
    }
    settleAndCompare();
    // A copy stays for as long as its original lives, and so does what the copy is built on. That
    // need not be a twin: the second copy of a removed child may be built on an argument that this
    // end had dropped, and which has left the stream since.
    Entities held = heldArguments();
    auto const keep = [&](Ptr<Zix::Entity> const& entity) {
      if (!contains(held, entity)) held.push_back(entity);
    };
    for (std::size_t i = 0; i < held.size(); ++i) {
      for (Connection const& connection : connections_) {
        Ptr<Zix::Entity> const twin = connection.twinOf(*held[i]);
        if (!twin) continue;
        keep(twin);
        std::ranges::for_each(Census(twin).arguments, keep);
      }
    }
    for (Ptr<Watch> const& watch : watches_) {
      Ptr<Zix::Entity> const alive = watch->zixNotifierEntity();
      if (alive) trace("alive", alive.get(), alive->name());
      check(!alive || contains(held, alive), "no dead argument is left");
    }
  }

  Random random_;
  /// How often listeners may still act in this turn.
  unsigned reactions_ = 0;
  /// For each tree: its access, the site that it comes from, and the one that writes it unless
  /// several do.
  std::array<Access, trees.size()> access_{};
  std::array<std::size_t, trees.size()> sources_{};
  std::array<std::size_t, trees.size()> writers_{};
  /// While no one writes, how many members each tree holds at its source; else 0.
  std::array<std::size_t, trees.size()> whole_{};
  std::vector<Site> sites_;
  /// For each site but the first, the earlier one to which it is joined.
  std::vector<std::size_t> neighbours_;
  std::deque<Connection> connections_;
  std::vector<Ptr<Watch>> watches_;
};

}  // namespace

void run(std::uint64_t seed) { Run(seed).play(); }

}  // namespace Sim
