#pragma once

#include <support/Link.h>

#include <sim/Census.h>

#include <utility>
#include <vector>

namespace Sim {

/// An entity, and what stands for it at the other end of a connection.
using Twin = std::pair<Ptr<Zix::Entity const>, Ptr<Zix::Entity const>>;

/// Walks mirrors at both ends of a quiet connection side by side, and checks that they are equal in
/// all but the references that wait.
class Twins {
 public:
  /// `here` is the end that has last written them.
  Twins(Support::Endpoint const& here, Support::Endpoint const& there)
      : here_(here), there_(there) {}

  /// What has the id of `entity` at the other end, or null.
  Ptr<Zix::Entity> twinOf(Zix::Entity const* entity) const;

  void compare(Ptr<Zix::Entity> const& root);

  /// The roots and all below them.
  std::vector<Twin> members;
  /// What the members hold for one and the same argument.
  std::vector<Twin> arguments;

 private:
  template <class X>
  void compareMembers(X const* ours, X const* theirs);
  template <class A>
  void compareRow(typename A::Owner const& ours, typename A::Owner const& theirs);
  void compareArguments(Zix::Entity const* ours, Zix::Entity const* theirs);
  void compareTargets(Zix::Entity const* ours, Zix::Entity const* theirs) const;

  Support::Endpoint const& here_;
  Support::Endpoint const& there_;
};

}  // namespace Sim
