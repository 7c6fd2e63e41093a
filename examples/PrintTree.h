/*
 * Walks the attributes that an entity's type lists and writes a line for each plain value or
 * reference, and a heading with an indented subtree for each member that the attribute
 * instantiates. Collections are walked member by member, with the key in the label.
 */
#pragma once

// Prints any tree through reflection alone.

#include <zix/types/GenericIf.h>

#include <ostream>
#include <string>

inline void printTree(std::ostream& out, Zix::GenericIf& entity, std::string const& indent = "") {
  auto const print = [&](Zix::ZixAttr const& attribute, Zix::String8 const& label,
                         Zix::Ptr<Zix::GenericIf> const& value) {
    // References stop here with one line; following them could print an entity twice or never end.
    if (value && attribute.isInstantiating()) {
      out << indent << label << ":\n";
      printTree(out, *value, indent + "  ");
    } else {
      out << indent << label << " = " << (value ? value->strRep() : "None") << '\n';
    }
  };

  for (auto const& attribute : entity.type()->attributeQ()) {
    Zix::AttributeId const id = attribute->id();
    if (id == Zix::hasAttrLogInterfaceAttrId || id == Zix::fwkKeyAttrId) continue;
    if (attribute->isCollection()) {
      for (auto at = entity.attributeIteratorConst(id); at; ++at) {
        print(*attribute, attribute->name() + "[" + at.key()->strRep() + "]", at.member());
      }
    } else {
      print(*attribute, attribute->name(),
            entity.attributeOp({id, Zix::GenericIf::AttributeOp::opGet}, nullptr, nullptr));
    }
  }
}
