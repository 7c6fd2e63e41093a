// Builds a tree and prints it, knowing no class of the model.

#include <zix/types/GenericList.h>

#include <iostream>

#include "PrintTree.h"

using Zix::genericList;
using Zix::genericValue;

namespace {

// Builds a small status tree from type and attribute names given as strings, then prints it. set
// returns what attributeOp gives back, which is how main gets hold of the child it has just
// created.
Zix::Ptr<Zix::GenericIf> set(Zix::Ptr<Zix::GenericIf> const& entity, char const* attribute,
                             Zix::Ptr<Zix::GenericIf> const& value) {
  return entity->attributeOp({entity->attributeId(attribute), Zix::GenericIf::AttributeOp::opSet},
                             nullptr, value);
}

}  // namespace

int main() {
  auto const* const type = Zix::ZixType::typeNode("Hardware::Ucd9012::Status");
  auto const* const mode = Zix::ZixType::typeNode("Hardware::Ucd9012::OperationalMode");

  auto const status =
      type->genericIf(genericList({genericValue<Zix::Name>("status")}).get(), false);
  // Setting this attribute creates the child, so the value is a list of its arguments, here just a
  // name.
  auto const psoc =
      set(status, "realPsocController", genericList({genericValue<Zix::Name>("fans")}));
  set(psoc, "hwReady", genericValue(true));
  set(psoc, "operationalMode", mode->genericIf("diagMode", false));
  set(status, "controller", psoc);

  printTree(std::cout, *status);
}
