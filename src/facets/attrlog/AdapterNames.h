/*
 * Turns one list of rows into the members of an adapter and its flow. ROWS is handed the name of a
 * macro to apply to its rows, and the row's Sort, pasted onto a prefix, picks what that row
 * yields. FACET_STREAM_ADAPTER walks the list three times: for handlers and serialisers, for
 * setters of the word's bits, and for functions on marked keys. Handlers send, while bits and
 * marks keep what is still owed for the flush to read. Macros expand where they are used, so
 * FACET_STREAM_ADAPTER may name helpers defined after it.
 */
#pragma once

// Gives an adapter and its flow their per-attribute names. Each forwards to a template.

#include <facets/attrlog/StreamAdapter.h>

/// Defines `Entity::ZixNboAttrLogSa` and its `FlowOut` from the list `ROWS`. `layer` numbers the
/// word of dirty bits: 0, or 1 for a type whose base has attributes.
#define FACET_STREAM_ADAPTER(Entity, ROWS, layer)                                          \
  class Entity::ZixNboAttrLogSa : public Facet::StreamAdapter<Entity> {                    \
   public:                                                                                 \
    class FlowOut;                                                                         \
    FACET_ADAPTER_CONSTRUCTORS(Entity)                                                     \
    ROWS(FACET_ADAPTER_NAMES)                                                              \
  };                                                                                       \
  class Entity::ZixNboAttrLogSa::FlowOut : public Facet::FlowOut<Entity> {                 \
   public:                                                                                 \
    using Facet::FlowOut<Entity>::FlowOut;                                                 \
    struct ZixDirtyBitSet##layer : Facet::DirtyBits<Entity> {                              \
      using Facet::DirtyBits<Entity>::DirtyBits;                                           \
      ROWS(FACET_BIT_NAMES)                                                                \
    };                                                                                     \
    ZixDirtyBitSet##layer zixDirtyBitSet##layer() { return ZixDirtyBitSet##layer(word_); } \
    ROWS(FACET_MARK_NAMES)                                                                 \
  }

/// The same for a type that adds no attribute to its base, and so shares its flow.
#define FACET_VARIANT_ADAPTER(Entity)                                   \
  class Entity::ZixNboAttrLogSa : public Facet::StreamAdapter<Entity> { \
   public:                                                              \
    FACET_ADAPTER_CONSTRUCTORS(Entity)                                  \
  }

// The adapter

// The inherited one is for the adapter of a derived type, which listens for both.
#define FACET_ADAPTER_CONSTRUCTORS(Entity)                                                    \
  using Facet::StreamAdapter<Entity>::StreamAdapter;                                          \
  ZixNboAttrLogSa(Zix::Zix_BitSet flags, Zix::Ptr<Entity> const& entity, unsigned /*number*/, \
                  Zix::Ptr<Zix::NboAttrLog::Out> const& out, Zix::PtrInterface* entry)        \
      : Facet::StreamAdapter<Entity>(flags, out, entry) {                                     \
    start(entity);                                                                            \
  }

// A row with Sort Text, x name and X Name becomes FACET_ADAPTER_Text(name, Name), and so yields
// onName and zixHandleNameSerialize. The id and Type are dropped here, as the templates find both
// through Attr::X.
#define FACET_ADAPTER_NAMES(Sort, id, x, X, Type) FACET_ADAPTER_##Sort(x, X)

// Empty, but it has to exist: without it the pasted name would be left in the class body as
// unknown text.
#define FACET_ADAPTER_Argument(x, X)
// The result of send is dropped. flushAttribute therefore clears the row's bit, runs the handler
// and looks at the bit again to learn whether the value is still owed.
#define FACET_ADAPTER_Scalar(x, X) \
  virtual void on##X() { Facet::send<Attr::X>(*this); }
// An alias without parameters: the preprocessor replaces the name, then takes the (x, X) that
// follows as the arguments of the scalar macro.
#define FACET_ADAPTER_Reference FACET_ADAPTER_Scalar
// The second function passes on the result that onX drops: false means that the text is still
// owed.
#define FACET_ADAPTER_Text(x, X) \
  FACET_ADAPTER_Scalar(x, X) bool zixHandle##X##Serialize() { return Facet::send<Attr::X>(*this); }
// The owning part puts the child on this adapter's own stream, so the Out argument goes unused.
// Its Del takes the child off again without writing a record.
#define FACET_ADAPTER_Child(x, X) FACET_ADAPTER_Scalar(x, X) FACET_ADAPTER_OWNING(x, X)
// A plain value has no form that means absent, so gone has to say separately that the key was
// removed.
#define FACET_ADAPTER_Values(x, X)                                                             \
  FACET_ADAPTER_KEYED(X)                                                                       \
  bool zixHandle##X##SerializeSing(Attr::X::Key key, Attr::X::Value const& value, bool gone) { \
    return Facet::sendMember<Attr::X>(*this, key, value, gone);                                \
  }
// Here the member is a pointer, and null stands for a removed key, so no separate flag is needed.
#define FACET_ADAPTER_References(x, X)                                               \
  FACET_ADAPTER_KEYED(X)                                                             \
  bool zixHandle##X##SerializeSing(Attr::X::Key key, Attr::X::Value const& member) { \
    return Facet::sendMember<Attr::X>(*this, key, member, !member);                  \
  }
#define FACET_ADAPTER_Children(x, X) FACET_ADAPTER_References(x, X) FACET_ADAPTER_OWNING(x, X)

// A change names one key, while SerializeColl deals with the whole collection. The flush takes a
// false result from resync as a reason to stay with the attribute.
#define FACET_ADAPTER_KEYED(X)                                               \
  virtual void on##X(Attr::X::Key key) { Facet::send<Attr::X>(*this, key); } \
  bool zixHandle##X##SerializeColl() { return Facet::resync<Attr::X>(*this); }

// The parent keeps no list of its children's adapters, so the getter has none to give.
#define FACET_ADAPTER_OWNING(x, X)                                                           \
  Facet::ChildAdapter<Attr::X> x##NboAttrLogAdapterIs(                                       \
      Zix::Zix_BitSet flags, Attr::X::Value const& child, unsigned number,                   \
      Zix::Ptr<Zix::NboAttrLog::Out> const&, Zix::PtrInterface* entry) {                     \
    return Facet::typedAdapter<Attr::X>(                                                     \
        Facet::announce<Attr::X>(*this, flags, child, number, entry));                       \
  }                                                                                          \
  Facet::ChildAdapter<Attr::X> x##NboAttrLogAdapterDel(Attr::X::Value const& child) {        \
    return Facet::typedAdapter<Attr::X>(Facet::withdraw<Attr::X>(*this, child.get()));       \
  }                                                                                          \
  Facet::ChildAdapter<Attr::X> x##NboAttrLogAdapter(Zix::Ptr<Attr::X::Element const> const&) \
      const {                                                                                \
    return nullptr;                                                                          \
  }

// The flow's word of bits

#define FACET_BIT_NAMES(Sort, id, x, X, Type) FACET_BIT_##Sort(X)

#define FACET_BIT_Argument(X)
// True means that the value is owed. In a type without a base the first changeable row has bit 1,
// so its mask is 2 and the next row's is 4.
#define FACET_BIT_Scalar(X) \
  void zixIs##X##DirtyIs(bool dirty) { bitIs<Attr::X>(dirty); }
#define FACET_BIT_Text FACET_BIT_Scalar
#define FACET_BIT_Reference FACET_BIT_Scalar
#define FACET_BIT_Child FACET_BIT_Scalar
// The opposite sense to a scalar's bit: true means that no resynchronisation is owed. A flow that
// starts at id 3 owes row 5, so it sets the bit of a scalar there but clears that of a collection.
// Setting it leaves marked keys alone, and these still count as owed.
#define FACET_BIT_Values(X) \
  void zix##X##HasSyncedIs(bool synced) { bitIs<Attr::X>(synced); }
#define FACET_BIT_Children FACET_BIT_Values
#define FACET_BIT_References FACET_BIT_Values

// The flow's marked keys

#define FACET_MARK_NAMES(Sort, id, x, X, Type) FACET_MARK_##Sort(X)

#define FACET_MARK_Argument(X)
// Sorts with a single value have no keys to mark; their one bit holds the whole debt.
#define FACET_MARK_Scalar(X)
#define FACET_MARK_Text(X)
#define FACET_MARK_Reference(X)
#define FACET_MARK_Child(X)
// The marks are handed out as const because changes must go through the debt, which for references
// keeps a second map in step. Both Del forms return the value of the removed mark, so false can
// mean a mark of false or no mark at all. An iterator at its end removes nothing.
#define FACET_MARK_Values(X)                                                                   \
  using ZixZixIs##X##Dirty = Facet::CollectionDebt<Attr::X>::Mark;                             \
  auto const& zixIs##X##Dirty() { return debt<Attr::X>().dirty; }                              \
  Zix::Ptr<ZixZixIs##X##Dirty> newZixIs##X##Dirty(Attr::X::Key key, bool value) {              \
    return debt<Attr::X>().newMark(key, value);                                                \
  }                                                                                            \
  void zixIs##X##DirtyIs(Attr::X::Key key, bool value) { debt<Attr::X>().markIs(key, value); } \
  bool zixIs##X##DirtyDel(Attr::X::Key key) { return debt<Attr::X>().markDel(key); }           \
  bool zixIs##X##DirtyDel(Facet::CollectionDebt<Attr::X>::Marks::Iterator& at) {               \
    return debt<Attr::X>().markDel(at);                                                        \
  }
#define FACET_MARK_Children FACET_MARK_Values
// References need no macro of their own: CollectionDebt tells by the row's kind whether keys may
// wait for their target.
#define FACET_MARK_References FACET_MARK_Values
