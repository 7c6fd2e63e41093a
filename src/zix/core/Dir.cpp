/*
 * Keeps roots by name and sets their parent link in step with the table.
 */
#include <zix/core/Dir.h>
#include <zix/core/Strep.h>

#include <utility>

namespace Zix {

Dir::Dir(Name name) noexcept : Entity(std::move(name)) {}

// Cuts the links while `entries_` still stands; the base destructor's own call comes too late for
// that.
Dir::~Dir() { zixCutLinks(); }

Dir* Dir::root() {
  static Dir* const root = [] {
    auto* const dir = new Dir("");
    dir->referencesLeak();
    return dir;
  }();
  return root;
}

void Dir::entityIs(Ptr<Entity> const& root) {
  ValidPtr<Entity> const entity = root;
  if (entries_[entity->name()] == entity) return;
  if (entity->parent()) throwRangeException(entity->fullName() + " is not a root");
  // Starts at this directory itself, so neither it nor an ancestor can end up below itself.
  for (Ptr<Entity> above = this; above; above = above->parent()) {
    if (above == entity) throwRangeException("a directory cannot stand in itself");
  }
  // `insert` would displace a member of the same name, so this comes first.
  if (entries_.find(entity->name())) {
    throwNameInUseException("the directory already holds " + valueToStrep(entity->name()));
  }
  entries_.insert(*make<Entry>(entity));
  entity->parentIs(this);
}

Ptr<Entity> Dir::entityDel(Name const& name) {
  Ptr<Entry> const removed = entries_.remove(name);
  if (!removed) return nullptr;
  removed->value()->parentIs(nullptr);
  return removed->value();
}

}  // namespace Zix
