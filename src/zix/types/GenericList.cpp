#include <zix/types/GenericList.h>

#include <string>

namespace Zix {

String8 GenericIf::List_::strRep() const {
  std::string text;
  for (Ptr<GenericIf> const& element : val()) {
    if (!text.empty()) text += ", ";
    text += (element ? element->strRep() : "None").view();
  }
  return "[" + text + "]";
}

Ptr<GenericIf> genericList(GenericIf::List const& elements) {
  return GenericIf::List_::GenericIf_Is(elements, false);
}

}  // namespace Zix
