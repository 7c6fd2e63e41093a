#pragma once

#include <zix/core/Entity.h>
#include <zix/core/HashMap.h>
#include <zix/core/MapEntry.h>

#include <cstdint>

namespace Zix {

/// Holds roots by name. A tree whose root stands in `Dir::root()` can be reached by path.
class Dir : public Entity {
 public:
  class Entry : public ReferenceEntry<HashLink, Entity> {
   public:
    enum class State : std::uint8_t {
      entered = 0,
      synchronised = 3,  ///< A peer has said that it has sent the whole entity.
    };

    using ReferenceEntry::ReferenceEntry;

    State state() const noexcept { return state_; }
    void stateIs(State state) noexcept { state_ = state; }

   private:
    State state_ = State::entered;
  };

  explicit Dir(Name name) noexcept;

  /// The directory at which the paths of this process begin.
  static Dir* root();

  Ptr<Entry> entry(Name const& name) const { return entries_.find(name); }

  /// Becomes the parent of `root`. Refuses an entity that has a parent, and a name that is taken.
  void entityIs(Ptr<Entity> const& root);

  /// Returns the root that stood under `name`, or null.
  Ptr<Entity> entityDel(Name const& name);

 protected:
  ~Dir() override;

 private:
  HashMap<Entry, Name, Entity> entries_;
};

}  // namespace Zix
