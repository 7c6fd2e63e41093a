#pragma once

#include <zix/types/GenericIf.h>
#include <zix/types/GenericIfValue.h>

#include <vector>

namespace Zix {

/// Constructor arguments in order. A null element stands for no entity.
class GenericIf::List : public std::vector<Ptr<GenericIf>> {
 public:
  using vector::vector;

  static ZixType* _fwkType();
};

class GenericIf::List_ final : public GenericIfValue<List_, List> {
 public:
  using GenericIfValue::GenericIfValue;

  ZixType* type() const override { return List::_fwkType(); }
  String8 strRep() const override;
};

/// What `opSet` takes to make a child, and a descriptor to make a root or a value.
Ptr<GenericIf> genericList(GenericIf::List const& elements);

}  // namespace Zix
