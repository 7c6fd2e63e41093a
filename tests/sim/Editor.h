#pragma once

#include <sim/Census.h>
#include <sim/Inventor.h>
#include <sim/Random.h>

#include <functional>
#include <optional>
#include <vector>

namespace Sim {

/// What an editor may write. Two ends that write one attribute at once are not reconciled, so
/// several writers share the attributes out by id. As the announcement of a child writes all of its
/// attributes, they make and delete no children.
struct Rights {
  unsigned writers = 1;
  /// Which of them this one is. Any other number may write nothing.
  unsigned share = 0;
  /// Not while those of another end may still wait, as they are written when they go out.
  bool references = true;
  /// Whether a new child may get a key that another has had.
  bool usedKeys = true;

  bool any() const noexcept { return share < writers; }
  template <class A>
  bool cover() const noexcept {
    if (Facet::ownsChildren(A::kind)) return writers == 1 && any();
    return A::id % writers == share && (references || !Facet::holdsEntities(A::kind));
  }
};
inline constexpr Rights allRights{1, 0};
inline constexpr Rights noRights{1, 1};

/// Changes one tree at random, through its public mutators.
class Editor {
 public:
  Editor(Random& random, Habits habits) : random_(random), inventor_(random, habits) {}

  /// Null until the tree has come.
  Ptr<Zix::Entity> root;
  Rights rights = noRights;
  /// False for a replica that `roots` does not list, and `take` does not give, on this connection.
  bool hasArrived = true;
  bool isReady = true;

  /// What stands for an entity of this tree at the other ends of the lines that carry it.
  std::function<Entities(Zix::Entity const&)> twinsOf;
  /// What stands in the same place in the tree at its source, or null.
  std::function<Ptr<Zix::Entity>(Zix::Entity const&)> originOf;
  /// How often listeners may still put new entries in place of members.
  unsigned replacements = 0;

  void isSourceIs(bool isSource) { inventor_.ownsTree = isSource; }

  /// Changes one attribute of some entity, often the same as before. It may also be a controller
  /// that this editor has made for a reference.
  void change();

  /// Has `reaction` called for every change of some entity, and for the loss of its children when
  /// it is destroyed.
  /// Or for every change of each member that holds ordered entries.
  void listen(std::function<void()> const& reaction, bool toEntries = false);

  /// Gives the ordered entries of a controller or of a diagnostic command new values, and deletes
  /// one of each collection.
  void rewriteEntries();

  /// Deletes the references to removed controllers, which no stream can carry.
  void dropDanglingReferences();

  /// Lets go of all but the root, and empties that if it may.
  void clear();

  /// What a listener does first when it hears of the member of `heard`.
  template <class A>
  void replaceEntries(typename A::Owner& owner, typename A::Key const& heard);

 private:
  void focusIs(Member const& member);
  Member choose();
  template <class X>
  void changeRow(X& entity);
  template <class A>
  void changeValue(typename A::Owner& owner);
  template <class A>
  void changeChild(typename A::Owner& owner);
  template <class A>
  void changeCollection(typename A::Owner& owner);
  template <class A>
  void announceAgain(typename A::Owner& owner);
  template <class A>
  void addChild(typename A::Owner& owner, typename A::Key const& key);
  void remember(Ptr<Zix::Entity> const& entity);
  /// Those members that hold ordered entries.
  std::vector<Member> ownersOfEntries() const;
  template <class C>
  void welcome(Ptr<C> const& child);

  Random& random_;
  Inventor inventor_;
  /// The entity last changed. It may have been removed since.
  std::optional<Member> focus_;
  unsigned row_ = 0;
  std::vector<Ptr<Zix::Entity::NotifieeConst>> listeners_;
};

}  // namespace Sim
