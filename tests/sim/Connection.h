#pragma once

#include <support/Link.h>

#include <sim/Census.h>
#include <sim/Editor.h>
#include <sim/Random.h>
#include <sim/Twins.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

namespace Sim {

inline constexpr std::array treeNames{"config", "status"};
inline constexpr std::array<std::size_t, treeNames.size()> trees{0, 1};

/// The types and names of roots.
using Names = std::set<std::pair<Zix::ZixType const*, Zix::Name>>;

/// One process: its copies of the two trees, in the order of `treeNames`.
using Site = std::array<Editor, treeNames.size()>;

/// How a tree travels over one connection.
struct Route {
  bool startsAtFirstSite;
  Support::Access access;
};
using Routes = std::array<Route, treeNames.size()>;

enum class Care : std::uint8_t {
  little,  ///< Replicas may be lost, and trees and targets are offered at any time.
  some,    ///< All is attached, a tree is passed on once it has arrived, and targets along with it.
  arrival,  ///< The same, but a relay passes on each root that arrives as soon as `roots()` lists
            ///< it.
  utmost,   ///< The same, but a tree is passed on only once it can be taken.
};

/// Two neighbouring sites, what their owners do to keep them joined, and the bad line between them.
class Connection {
 public:
  Connection(Random& random, Site& first, Site& second, Routes routes)
      : random_(random), routes_(routes), ends_{End{first, true}, End{second, false}} {}

  /// The owners' manner from now on.
  Care care = Care::little;
  /// The most arguments that a tree has had one built on the other. An announcement may introduce
  /// them all, and run over the output's buffer with them.
  std::size_t longestChain = 0;

  /// One small thing happens, or nothing.
  void step();
  /// All happens that can happen now. Returns false if that was nothing.
  bool hurry();
  /// What is in flight is lost. A later `step` or `hurry` connects again.
  void cut();
  /// The same, but the owners connect again at once, and attach what they held.
  void restart();

  /// Has both ends offer the targets of their references. Returns false if there were none left.
  bool offerTargets();

  /// The roots that the peer has offered to the end at `site`, as `roots()` lists them. None if
  /// that end is not on this line, or the line is down.
  Entities arrivals(Site const& site) const;
  /// Has the end at `site` offer a root that arrived there on another line. Returns false if it had
  /// nothing to do.
  bool passOn(Site const& site, Ptr<Zix::Entity> const& root);

  /// What `take` gives for the tree at the end that receives it, or null.
  Ptr<Zix::Entity> taken(std::size_t tree) const;

  /// The receiver's copy of the tree while it is attached and the tree's offer has not reached it
  /// on this connection; else null. Until then this connection may change it only where the source
  /// has changed the tree.
  Ptr<Zix::Entity> unofferedCopy(std::size_t tree) const;

  /// What stands for `entity` at the other end, if the end at `site` is on this line; or null.
  Ptr<Zix::Entity> peerTwinOf(Site const& site, Zix::Entity const& entity) const;

  /// @name Once settled
  /// @{

  /// Nothing is owed or waits, and each end has on its stream the trees, what was offered and the
  /// arguments that were introduced.
  void checkQuiet();

  /// Compares the tree, as written from one side, and the targets that this side has offered.
  Twins compare(std::size_t tree, bool fromFirstSite) const;

  /// What has the id of `entity`, which stands at either end, at the other; or null.
  Ptr<Zix::Entity> twinOf(Zix::Entity const& entity) const;

  /// The roots that either end has offered, been offered, or attached.
  Entities roots() const;
  /// The type and name of each root that has a namesake at the same end.
  Names namesakes() const;

  /// @}

 private:
  struct End {
    Site& site;
    bool isFirst;
    std::optional<Support::Endpoint> endpoint{};
    /// Sent, and not yet read by the other end.
    Support::Bytes inFlight{};
    unsigned stall = 0;
    /// For each tree, the targets that this end has offered. It offers them on every connection.
    std::array<Entities, treeNames.size()> targets{};
    /// What this end has passed on as it arrived on another line. It offers them on every
    /// connection.
    Entities passedOn{};
    /// The targets of those that this end has offered.
    Entities targetsOfPassedOn{};
    /// For each tree that this end sends, what it has taken out, and its members or targets still
    /// hold as arguments. It offers them as roots on every connection, with the tree: ahead of it
    /// or after it.
    std::array<Entities, treeNames.size()> takenOut{};
    /// Those that it has found on this connection. What left the stream as a child comes back as
    /// a second copy, which what holds the first at the other end does not hold.
    Entities takenOutHere{};
    /// What has been offered on this connection, or attached to it.
    Entities offered{};
    Entities attached{};
  };

  bool isSource(End const& end, std::size_t tree) const {
    return routes_[tree].startsAtFirstSite == end.isFirst;
  }
  bool isUp() const { return ends_[0].endpoint.has_value(); }
  End& peerOf(End const& end) { return ends_[end.isFirst ? 1 : 0]; }
  End const& peerOf(End const& end) const { return ends_[end.isFirst ? 1 : 0]; }

  void connect(End& end);
  bool offer(End& end, Ptr<Zix::Entity> const& root, Support::Access access);
  bool offerTrees(End& end);
  bool mayOfferTargets(End const& end, std::size_t tree) const;
  bool offerTargets(End& end, std::size_t tree);
  bool offerTargetsOf(End& end, Entities const& roots, Entities& targets,
                      std::optional<std::size_t> sentTree = {});
  void noteTakenOut(End& end, std::size_t tree, Census const& census, bool isHere);
  bool offerTakenOut(End& end, std::size_t tree);
  void offerStanding(End& end, std::size_t tree);
  bool offerPassedOn(End& end);
  void checkTakenOut(Twins& twins, End const& here) const;
  void write(End& end, std::size_t most);
  void read(End& end, std::size_t most);

  Random& random_;
  Routes const routes_;
  std::array<End, 2> ends_;
};

}  // namespace Sim
