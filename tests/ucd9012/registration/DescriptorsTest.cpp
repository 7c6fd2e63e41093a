/*
 * Encodes constructor arguments by hand and has the type descriptors build entities from them.
 * Entities among the arguments travel as ids that are looked up at end b of a link, so idOfNew()
 * must mirror an entity before its id can be used. The tests check that a descriptor reads exactly
 * its own arguments, refuses input that is cut short and keeps no reference after a failure. The
 * last one covers creation from a name alone.
 */
#include <support/Link.h>
#include <support/Records.h>
#include <ucd9012/Ucd9012.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <span>
#include <string>

namespace {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using namespace Support;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

/// Reads constructor arguments as the receiving end of a link would.
struct TypeDescriptors : testing::Test {
  /// Brings a new entity across, and returns its id as a payload.
  template <class X>
  std::string idOfNew(char const* name) {
    auto const entity = Zix::make<X>(name);
    // Mirroring comes first: it gives the entity an id at end a and lets end b know what the id
    // stands for.
    link.mirror(entity);
    return u64(idOn(link.a, entity));
  }

  template <class X>
  Zix::Ptr<X> build(std::string const& arguments) {
    // Ids in the arguments are resolved by the demuxer of end b, so the built entity refers to b's
    // replicas and not to the originals at a.
    in->demuxerIs(link.b.out()->reverseLog()->demuxer());
    in->bytesIs(std::as_bytes(std::span(arguments)));
    return Zix::ptrCast<X>(X::_fwkType()->newEntity(in, {}, 0, nullptr));
  }

  template <class X>
  void checkEntityType(std::string const& arguments, char const* name = "a") {
    Zix::ZixType* const type = X::_fwkType();
    SCOPED_TRACE(type->name());
    EXPECT_EQ(type->size(), sizeof(X));
    // The base must list the type exactly once; a second registration would raise the count.
    EXPECT_EQ(std::ranges::count(type->base()->derivedTypeQ(), type, &Zix::Ptr<Zix::ZixType>::get),
              1);

    // The four extra bytes must still be unread afterwards, which shows that the constructor takes
    // no more than its own arguments.
    Zix::Ptr<Zix::Entity> const entity = build<X>(arguments + "more");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(in->bytesAvailable(), 4U);
    EXPECT_EQ(entity->fwkType(), type);
    EXPECT_EQ(entity->name(), name);
    // The local pointer holds the one reference, so neither the descriptor nor the stream keeps
    // the new entity alive.
    EXPECT_EQ(entity->references(), 1U);
    EXPECT_TRUE(entity->zixHasAttrLogInterface());

    // Tries each proper prefix, starting with the empty one, so the input ends at every possible
    // place inside and between the arguments.
    for (std::size_t size = 0; size < arguments.size(); ++size) {
      EXPECT_THROW(build<X>(arguments.substr(0, size)), Zix::RangeException) << size;
    }
  }

  Link link;
  Zix::Ptr<Zix::NboAttrLog::In> const in = Zix::make<Zix::NboAttrLog::In>();
  std::string const null = u64(0);
};

TEST_F(TypeDescriptors, EachBuildsExactlyItsTypeFromAStreamAndRefusesOneCutShort) {
  std::string const name = str("a");
  checkEntityType<Config>(name);
  checkEntityType<Status>(name);
  checkEntityType<Ucd9012DiagConfig>(name);
  checkEntityType<Ucd9012DiagModeConfig>(name);
  checkEntityType<Ucd9012DiagStatus>(name);
  checkEntityType<ControllerStatus>(name);
  checkEntityType<Ucd9012ControllerStatus>(name);
  checkEntityType<Ucd9032ControllerStatus>(name);
  checkEntityType<PsocControllerStatus>(name);

  // The name, the customer name, and null for quilDesc, resetGpioPinConfig and resetGpioPinStatus.
  std::string const controller = name + str("Main") + null + null + null;
  checkEntityType<ControllerConfig>(controller);
  checkEntityType<Ucd9012ControllerConfig>(controller);
  checkEntityType<Ucd9032ControllerConfig>(controller);
  checkEntityType<PsocControllerConfig>(controller);
  // A rail is built from its id and two entities and is given no name, so its name is empty.
  checkEntityType<VoltageRailConfig>(u8(3) + null + null, "");
}

TEST_F(TypeDescriptors, EntityArgumentsAreLookedUpOnTheStream) {
  auto const controller =
      build<PsocControllerConfig>(str("a") + str("Main") + null + idOfNew<Gpio::PinConfig>("pin") +
                                  idOfNew<Gpio::PinStatus>("level"));
  EXPECT_EQ(controller->customerName(), "Main");
  EXPECT_EQ(controller->quilDesc(), nullptr);
  EXPECT_EQ(controller->resetGpioPinConfig(), link.b.take<Gpio::PinConfig>("pin"));
  EXPECT_EQ(controller->resetGpioPinStatus(), link.b.take<Gpio::PinStatus>("level"));
}

TEST_F(TypeDescriptors, AWrongOrUnknownEntityStopsTheReadingAndLeavesNothingHeld) {
  std::string const start = str("a") + str("Main") + idOfNew<QuilDesc>("bus");
  std::string const wrong = idOfNew<Gpio::PinStatus>("level");
  auto const quil = link.b.take<QuilDesc>("bus");
  // Counted after quil itself took a reference, so that the later comparison sees just what the
  // failed builds leave behind.
  auto const references = quil->references();

  EXPECT_THAT([&] { build<ControllerConfig>(start + wrong + null); },
              ThrowsMessage<Zix::AttrLogEntityException>(StrEq("Entity is the wrong type")));
  // Reading stops right after the id of the wrong type, so the last argument is still in the
  // stream.
  EXPECT_EQ(in->bytesAvailable(), null.size());
  EXPECT_THAT([&] { build<ControllerConfig>(start + u64(12345) + null); },
              ThrowsMessage<Zix::AttrLogEntityException>(HasSubstr("is not known")));
  // Both builds had already resolved the bus as their third argument when they failed at the
  // fourth. That reference must be released as the exception passes.
  EXPECT_EQ(quil->references(), references);
}

// The directory is passed in, but the root's full name has no path and the directory has no such
// entry. Types below the roots cannot be made from a name, value types cannot be made as entities,
// and a null stream is refused with an exception.
TEST_F(TypeDescriptors, OnlyARootIsMadeFromANameAndItIsEnteredInNoDirectory) {
  auto const dir = Zix::make<Zix::Dir>("dir");
  for (Zix::ZixType const* const type : {Config::_fwkType(), Status::_fwkType()}) {
    auto const root = type->newEntity("root", dir.get());
    EXPECT_EQ(root->fwkType(), type);
    EXPECT_EQ(root->fullName(), "root");
    EXPECT_EQ(dir->entry("root"), nullptr);
  }
  EXPECT_THROW(ControllerStatus::_fwkType()->newEntity("a", nullptr), Zix::RangeException);
  EXPECT_THROW(UcdCause().fwkType()->newEntity(in, {}, 0, nullptr), Zix::RangeException);
  EXPECT_THROW(Config::_fwkType()->newEntity(nullptr, {}, 0, nullptr), Zix::RangeException);
}

}  // namespace
