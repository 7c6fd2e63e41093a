/*
 * Drives the framework's generic interface in one-line calls, so that a test reaches attributes by
 * name. Values become generic ones through the `a...` helpers, or through a type that is looked up
 * by its full name. `get`, `set`, `create` and `del` all end in `ask`, which turns the name into
 * an id and issues one operation. The results come back as plain text: keys from `keysFrom`,
 * notifications from `Reports`, and the way an attempt ended from `outcomeOf`.
 */
#pragma once

// Shorthand for tests of reflection. It knows no class of a model.

#include <zix/core/Strep.h>
#include <zix/types/GenericIfEntity.h>
#include <zix/types/GenericList.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Support {

using Generic = Zix::Ptr<Zix::GenericIf>;
using GenericEntity = Zix::Ptr<Zix::GenericIfEntity>;
using Op = Zix::GenericIf::AttributeOp;
using Texts = std::vector<std::string>;

inline GenericEntity reflect(Zix::Ptr<Zix::Entity> const& entity, bool isConst = false) {
  return Zix::ptrCast<Zix::GenericIfEntity>(Zix::ZixType::genericIf(entity.get(), isConst));
}

inline Generic aName(Zix::Name const& name) { return Zix::genericValue(name); }
inline Generic aText(Zix::String8 const& text) { return Zix::genericValue(text); }
inline Generic aFlag(bool flag) { return Zix::genericValue(flag); }
inline Generic aByte(std::uint8_t number) { return Zix::genericValue(number); }
inline Generic aNumber(std::uint32_t number) { return Zix::genericValue(number); }
inline Generic aList(Zix::GenericIf::List const& elements) { return Zix::genericList(elements); }

inline Zix::ZixType& typeNamed(Zix::Name const& fullName) {
  // Should the lookup give null, ValidPtr throws a Zix::RangeException here, which `outcomeOf`
  // shows as "Range: ...", and no null reference gets out.
  return *Zix::ValidPtr<Zix::ZixType>(Zix::ZixType::typeNode(fullName));
}

inline Generic fromText(Zix::Name const& type, Zix::String8 const& text) {
  return typeNamed(type).genericIf(text, false);
}

inline Generic fromList(Zix::Name const& type, Zix::GenericIf::List const& arguments) {
  return typeNamed(type).genericIf(aList(arguments).get(), false);
}

// The name is resolved on the same object that is then asked. A null `index` or `value` stands for
// an operation that has none.
inline Generic ask(Generic const& of, char const* attribute, Op::OpId code,
                   Generic const& index = nullptr, Generic const& value = nullptr) {
  return of->attributeOp({of->attributeId(attribute), code}, index, value);
}

inline Generic get(Generic const& of, char const* attribute, Generic const& key = nullptr) {
  return ask(of, attribute, Op::opGet, key);
}

inline Generic set(Generic const& of, char const* attribute, Generic const& value,
                   Generic const& key = nullptr) {
  return ask(of, attribute, Op::opSet, key, value);
}

// Creation is a set whose value is the argument list. No key goes with it, so whatever names the
// new member has to be among the arguments.
inline Generic create(Generic const& of, char const* attribute,
                      Zix::GenericIf::List const& arguments) {
  return set(of, attribute, aList(arguments));
}

inline Generic del(Generic const& of, char const* attribute, Generic const& key = nullptr) {
  return ask(of, attribute, Op::opDel, key);
}

/// The keys from `at` to the end.
inline Texts keysFrom(Zix::GenericIf::AttributeIteratorConst at) {
  Texts keys;
  for (; at; ++at) keys.push_back(at.key()->strRep().str());
  return keys;
}

/// Writes down what an interface reports: "260" for an attribute, "259[3]" for a member.
class Reports : public Zix::GenericIfEntity::Listener {
 public:
  static Zix::Ptr<Reports> of(GenericEntity const& generic) {
    auto reports = Zix::make<Reports>();
    generic->listenerIs(reports);
    return reports;
  }

  static std::string line(Zix::AttributeId attribute) { return std::to_string(attribute); }
  static std::string line(Zix::AttributeId attribute, Zix::String8 const& key) {
    return line(attribute) + "[" + key.str() + "]";
  }

  void onAttribute(Zix::AttributeId attribute, Zix::Ptr<Zix::GenericIf const> const& key) override {
    lines_.push_back(key ? line(attribute, key->strRep()) : line(attribute));
    lastKey = key;
    // The action is taken out before it runs. Left in place, one that changes the model would be
    // called again by the report it causes. It may install a successor, and the current line is
    // already recorded when it runs.
    if (auto const action = std::exchange(atNextReport, nullptr)) action();
  }

  /// What has been reported since the last call.
  Texts take() { return std::exchange(lines_, {}); }

  std::function<void()> atNextReport;
  // The key of the latest report, or null if that had none. `take` does not reset it.
  Zix::Ptr<Zix::GenericIf const> lastKey;

 private:
  Texts lines_;
};

/// How `attempt` ends: "done"; the kind and the subject of a refusal, as in "Type: name", if its
/// text names that subject; or the kind and the text of another error.
inline std::string outcomeOf(std::function<void()> const& attempt) {
  using Zix::GenericIf;
  // A text that leaves out the subject adds a remark to the outcome, so a test that expects just
  // "Type: name" fails on it.
  auto const refusal = [](std::string const& kind, GenericIf::Refusal const& error) {
    bool const isNamed = error.text().view().find(error.subject().view()) != std::string::npos;
    return kind + ": " + error.subject().str() + (isNamed ? "" : ", which the text does not name");
  };
  // Handlers are tried from the top, so a class derived from another one listed here has to stand
  // above it. An exception that none of them matches passes on to the caller.
  try {
    attempt();
    return "done";
  } catch (GenericIf::ConstException const& error) {
    return refusal("Const", error);
  } catch (GenericIf::BadIndexAttrException const& error) {
    return refusal("BadIndex", error);
  } catch (GenericIf::TypeException const& error) {
    return refusal("Type", error);
  } catch (GenericIf::OpNotSupportedException const& error) {
    return refusal("OpNotSupported", error);
  } catch (GenericIf::UnknownArgException const& error) {
    return refusal("UnknownArg", error);
  } catch (GenericIf::UnknownAttrException const& error) {
    return refusal("UnknownAttr", error);
  } catch (GenericIf::NoEntityException const& error) {
    return refusal("NoEntity", error);
  } catch (Zix::NameInUseException const& error) {
    return "NameInUse: " + error.text().str();
  } catch (Zix::RangeException const& error) {
    return "Range: " + error.text().str();
  }
}

inline constexpr char const* refusedAsConst = "Const: attempting to modify a const instance";

}  // namespace Support
