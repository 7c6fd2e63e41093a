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
#include <map>
#include <set>
#include <sstream>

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
    if (random_.oneIn(2)) {
      Support::SampleTrees const sample;
      source(0).root = sample.config;
      source(1).root = sample.status;
    } else {
      source(0).root = Model::configFactory(treeNames[0]);
      source(1).root = Model::statusFactory(treeNames[1]);
    }
  }

  ~Run() { reactions_ = 0; }

  void play() {
    cutAll();
    for (unsigned turns = 1 + random_.below(4); turns != 0; --turns) {
      turn();
      settleAndCompare();
      if (random_.oneIn(3)) changeWhileApart();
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
      careIs(random_.among({Care::some, Care::utmost}));
    }
  }

  void turn() {
    trace("turn");
    reactions_ = random_.among({0U, 10U, 40U});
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
    for (; steps != 0; --steps) random_.among(connections_).step();
  }

  void settle(bool offersTargets = true) {
    trace("settle");
    for (unsigned rounds = 0;; ++rounds) {
      check(rounds < 1000000, "the streams go quiet");
      bool any = false;
      for (Connection& connection : connections_) any |= connection.hurry();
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
    careIs(Care::utmost);
    std::array const before{compareTwins(0), compareTwins(1)};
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
    for (std::size_t const tree : trees) {
      source(tree).rights.usedKeys = false;
      for (unsigned changes = random_.below(20); changes != 0; --changes) source(tree).change();
    }
    for (unsigned cuts = random_.below(3); cuts != 0; --cuts) {
      step(random_.below(200));
      for (Connection& connection : connections_) connection.cut();
    }
    settleAndCompare();

    for (std::size_t const tree : trees) {
      std::vector<Twins> const after = compareTwins(tree);
      isPlain = isPlain && std::ranges::all_of(after, areArgumentsPlain);
      for (std::size_t line = 0; line < after.size(); ++line) {
        for (auto const& [ours, theirs] : after[line].arguments) {
          check(after[line].twinOf(ours.get()) == theirs, "after a reconnect, arguments are twins");
        }
        if (tree == 0 && !isPlain) continue;
        for (auto const& [ours, theirs] : after[line].members) {
          auto const& former = before[tree][line].members;
          auto const found = std::ranges::find(former, ours, &Twin::first);
          check(found == former.end() || found->second == theirs, "what has not changed stays");
        }
      }
    }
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
    // A copy stays for as long as its original lives.
    Entities held = heldArguments();
    for (std::size_t i = 0; i < held.size(); ++i) {
      for (Connection const& connection : connections_) {
        Ptr<Zix::Entity> const twin = connection.twinOf(*held[i]);
        if (twin && !contains(held, twin)) held.push_back(twin);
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
  std::vector<Site> sites_;
  /// For each site but the first, the earlier one to which it is joined.
  std::vector<std::size_t> neighbours_;
  std::deque<Connection> connections_;
  std::vector<Ptr<Watch>> watches_;
};

}  // namespace

void run(std::uint64_t seed) { Run(seed).play(); }

}  // namespace Sim
