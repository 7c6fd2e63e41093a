// A program of its own that links only the framework, so that it can watch the library load. Each
// test must have a fresh process.

#include <zix/types/IntrospectionReactor.h>
#include <zix/types/ZixType.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Zix::ZixType;

struct Loading : testing::Test {
  // A type that can be found before load() means that the process is not fresh, and then the tests
  // could not tell what loading does.
  void SetUp() override { ASSERT_EQ(find("Config"), nullptr) << "the library is loaded already"; }

  static ZixType* find(Zix::String8 const& name) {
    return ZixType::typeNode("Hardware::Ucd9012::" + name);
  }

  static void* load() {
    // RTLD_NOW resolves the functions at once, so a missing one fails here and not at its first
    // call. RTLD_LOCAL keeps the library's symbols out of the global scope, so the tests reach its
    // types through ZixType::typeNode().
    void* const library = dlopen(UCD9012_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    return library;
  }

  Zix::Ptr<Zix::IntrospectionReactor> const reactor = Zix::IntrospectionReactor::global();
};

// Loading is what registers the types, so notification has to be off before load(). Turning it on
// again afterwards must not make up for what was skipped.
TEST_F(Loading, WithIntrospectionOffBindsEveryTypeAndNeverRegistersOne) {
  reactor->hasNotificationActiveIs(false);
  ASSERT_TRUE(load());
  reactor->hasNotificationActiveIs(true);

  for (char const* const name : {"OperationalMode",
                                 "CauseType",
                                 "ReloadCauses",
                                 "Ucd9012DiagCommand",
                                 "Ucd9012DiagConfig",
                                 "Ucd9012DiagModeConfig",
                                 "Ucd9012DiagResult",
                                 "Ucd9012DiagStatus",
                                 "VoltageRailConfig",
                                 "UcdCause",
                                 "PsocCause",
                                 "PageFaultCause",
                                 "ExternalVoltageRail",
                                 "ControllerConfig",
                                 "KernelPanicEepromStatus",
                                 "ControllerStatus",
                                 "Ucd9012ControllerConfig",
                                 "Ucd9012ControllerStatus",
                                 "Ucd9032ControllerConfig",
                                 "Ucd9032ControllerStatus",
                                 "PsocControllerConfig",
                                 "PsocControllerStatus",
                                 "Config",
                                 "Status"}) {
    ZixType const* const type = find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_EQ(type->name(), name);
    // The descriptor can be found by name, but its attributes come with registration and so are
    // absent.
    EXPECT_TRUE(type->attributeQ().empty()) << name;
  }
  EXPECT_EQ(find("PsocControllerConfig")->base(), find("ControllerConfig"));
  // Base links and the creation of entities work without registration.
  EXPECT_EQ(find("Status")->newEntity("status", nullptr)->fwkType(), find("Status"));
  EXPECT_TRUE(reactor->types().empty());
}

TEST_F(Loading, RegistersOnceAndTheDescriptorsOutliveAnUnload) {
  void* const library = load();
  ASSERT_TRUE(library);
  // A copy of the list, to compare with the one after the second load. Status is the last type to
  // register.
  std::vector const registered = reactor->types();
  ASSERT_FALSE(registered.empty());
  EXPECT_EQ(registered.back(), find("Status"));

  ASSERT_EQ(dlclose(library), 0);
  // The descriptor is found and used after the handle is closed, so it must not depend on the
  // handle staying open.
  EXPECT_EQ(find("Config")->newEntity("config", nullptr)->name(), "config");
  load();
  // Loading again must neither add types nor replace the descriptors: the same pointers are
  // expected in the same order.
  EXPECT_EQ(reactor->types(), registered);
}

}  // namespace
