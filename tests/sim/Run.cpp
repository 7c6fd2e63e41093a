// A run is a chain of two or three sites that share both trees. It goes in turns: each tree gets
// its writers, the trees change while the lines stall and break, and then all must settle alike.

#include <support/Trees.h>

#include <sim/Check.h>
#include <sim/Connection.h>
#include <sim/Run.h>
#include <sim/Trace.h>

#include <algorithm>
#include <deque>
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

class Run {
 public:
  explicit Run(std::uint64_t seed) : random_(seed) {
    Habits const habits{1 + random_.below(5),
                        random_.among({20U, 300U, 300U, 3000U, 3000U, 70000U, 400000U})};
    for (unsigned count = 2 + random_.below(2); count != 0; --count) {
      sites_.push_back({Editor(random_, habits), Editor(random_, habits)});
    }
    for (Route& route : routes_) {
      route = {!random_.oneIn(3), random_.oneIn(3) ? Access::readOnly : Access::writable};
    }
    for (std::size_t i = 1; i < sites_.size(); ++i) {
      connections_.emplace_back(random_, sites_[i - 1], sites_[i], routes_);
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
    letSourcesWrite();
    for (unsigned turns = 1 + random_.below(4); turns != 0; --turns) {
      turn();
      settleAndCompare();
      chooseWriters();
    }
    emptyTrees();
  }

 private:
  static constexpr std::array<std::size_t, 2> trees{0, 1};

  Editor& source(std::size_t tree) {
    return (routes_[tree].startsAtFirstSite ? sites_.front() : sites_.back())[tree];
  }

  void soleWriterIs(std::size_t tree, Editor const& writer) {
    for (Site& site : sites_) site[tree].rights = &site[tree] == &writer ? allRights : noRights;
  }

  void letSourcesWrite() {
    for (std::size_t const tree : trees) soleWriterIs(tree, source(tree));
  }

  void chooseWriters() {
    letSourcesWrite();
    for (std::size_t const tree : trees) {
      if (routes_[tree].access == Access::readOnly) continue;
      soleWriterIs(tree, random_.among(sites_)[tree]);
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
    Connection& chosen = random_.among(connections_);
    bool const onlySourcesWrite = std::ranges::all_of(trees, [&](std::size_t tree) {
      return source(tree).rights.any() && source(tree).rights.writers == 1;
    });
    if (onlySourcesWrite) return chosen.cut();
    for (Connection& connection : connections_) connection.cut();
    letSourcesWrite();
  }

  void turn() {
    trace("turn");
    reactions_ = random_.among({0U, 10U, 40U});
    unsigned const stepsPerChange = random_.among({0U, 1U, 3U, 10U});
    unsigned const changesPerCut = random_.among({15U, 60U, 100000U});
    for (unsigned changes = random_.below(80); changes != 0; --changes) {
      for (Site& site : sites_) {
        change(site);
        if (random_.oneIn(8)) random_.among(site).listen([this, &site] { react(site); });
      }
      for (unsigned steps = random_.below(2 * stepsPerChange + 1); steps != 0; --steps) {
        random_.among(connections_).step();
      }
      if (random_.oneIn(changesPerCut)) cut();
    }
  }

  void settle() {
    trace("settle");
    for (unsigned rounds = 0;; ++rounds) {
      check(rounds < 1000000, "the streams go quiet");
      bool any = false;
      for (Connection& connection : connections_) any |= connection.hurry();
      if (any) continue;
      for (Connection& connection : connections_) any |= connection.offerTargets();
      if (!any) return;
    }
  }

  void settleAndCompare() {
    if (random_.oneIn(2)) settle();
    reactions_ = 0;
    if (random_.oneIn(2)) settle();

    // Taken now, as an echo that undid a change would leave the trees equal too.
    std::array<std::string, trees.size()> expected;
    for (std::size_t const tree : trees) {
      for (Site& site : sites_) {
        site[tree].dropDanglingReferences();
        Rights const rights = site[tree].rights;
        if (rights.any() && rights.writers == 1) expected[tree] = describe(site[tree].root);
      }
    }
    settle();
    for (std::size_t const tree : trees) {
      if (source(tree).rights.writers != 1) expected[tree] = describe(source(tree).root);
      for (Site& site : sites_) {
        trace("compare site", &site - sites_.data());
        checkSame(expected[tree], describe(site[tree].root), "the trees are equal");
      }
    }
    for (Connection& connection : connections_) connection.checkQuiet();
  }

  /// The arguments must leave the streams with the last child that was built from them.
  void emptyTrees() {
    letSourcesWrite();
    for (Site& site : sites_) {
      for (Editor& editor : site) editor.clear();
    }
    settleAndCompare();
    std::size_t attached = 0;
    for (Connection const& connection : connections_) attached += connection.attachedCount();
    for (Connection const& connection : connections_) {
      check(connection.argumentCount() <= attached, "an argument that nobody holds is forgotten");
    }
  }

  Random random_;
  /// How often listeners may still act in this turn.
  unsigned reactions_ = 0;
  Routes routes_{};
  std::vector<Site> sites_;
  std::deque<Connection> connections_;
};

}  // namespace

void run(std::uint64_t seed) { Run(seed).play(); }

}  // namespace Sim
