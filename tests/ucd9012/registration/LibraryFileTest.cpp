// What tools see in the library's file.

#include <ucd9012/model/Config.h>

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <link.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// The file from which this process has loaded the library, and so of this process's ELF class.
class LibraryFile : public testing::Test {
 protected:
  using Section = ElfW(Shdr);

  // The steps depend on each other: the ELF header says where the section table is, and that table
  // leads to the section names that section() needs.
  void SetUp() override {
    Dl_info library{};
    // The address of a function in the library leads to the path of the file it was loaded from.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&Hardware::Ucd9012::configFactory), &library), 0);
    bytes_ =
        (std::ostringstream() << std::ifstream(library.dli_fname, std::ios::binary).rdbuf()).str();
    auto const header = read<ElfW(Ehdr)>(0, sizeof(ElfW(Ehdr))).front();
    sections_ = read<Section>(header.e_shoff, header.e_shnum * sizeof(Section));
    sectionNames_ = contents(sections_.at(header.e_shstrndx));
  }

  Section const& section(std::string const& name) const {
    for (Section const& each : sections_) {
      // sh_name is an offset into the name table, where each name ends with a zero byte, so the
      // address of its first character serves as a C string.
      if (name == &sectionNames_.at(each.sh_name)) return each;
    }
    throw std::runtime_error("there is no section " + name);
  }

  std::string contents(Section const& of) const { return bytes_.substr(of.sh_offset, of.sh_size); }

  std::vector<std::string> symbols(std::string const& tableName) const {
    Section const& table = section(tableName);
    // For a symbol table, sh_link is the index of the section that holds its names.
    std::string const texts = contents(sections_.at(table.sh_link));
    std::vector<std::string> names;
    for (auto const& symbol : read<ElfW(Sym)>(table.sh_offset, table.sh_size)) {
      names.emplace_back(&texts.at(symbol.st_name));
    }
    return names;
  }

 private:
  template <class T>
  std::vector<T> read(std::size_t offset, std::size_t size) const {
    // The bytes are copied into a vector of T, so the offset in the file need not suit T's
    // alignment.
    std::vector<T> table(size / sizeof(T));
    bytes_.copy(reinterpret_cast<char*>(table.data()), size, offset);
    return table;
  }

  std::string bytes_;
  std::vector<Section> sections_;
  std::string sectionNames_;
};

TEST_F(LibraryFile, ListsItsTypesInASectionOfTheirOwn) {
  // The names stand in the reverse of the order in which the types are registered. Those that take
  // at least 32 bytes with their final zero start at a multiple of 32; shorter ones follow
  // directly. Status takes 19 + 6 + 1 = 26 bytes, so Config starts at 26. Config ends at 52, and
  // the longer PsocControllerStatus moves up to 64.
  std::pair<std::size_t, std::string> const names[] = {
      {0, "Status"},
      {26, "Config"},
      {64, "PsocControllerStatus"},
      {128, "PsocControllerConfig"},
      {192, "Ucd9032ControllerStatus"},
      {256, "Ucd9032ControllerConfig"},
      {320, "Ucd9012ControllerStatus"},
      {384, "Ucd9012ControllerConfig"},
      {448, "ControllerStatus"},
      {512, "KernelPanicEepromStatus"},
      {576, "ControllerConfig"},
      {640, "ExternalVoltageRail"},
      {704, "PageFaultCause"},
      {738, "PsocCause"},
      {767, "UcdCause"},
      {800, "VoltageRailConfig"},
      {864, "Ucd9012DiagStatus"},
      {928, "Ucd9012DiagResult"},
      {992, "Ucd9012DiagModeConfig"},
      {1056, "Ucd9012DiagConfig"},
      {1120, "Ucd9012DiagCommand"},
      {1184, "ReloadCauses"},
      {1216, "CauseType"},
      {1248, "OperationalMode"},
  };
  // The last name starts at 1248 and takes 35 bytes, which gives 1283. The zeros that are not
  // overwritten are the terminators and the padding.
  std::string expected(1283, '\0');
  for (auto const& [offset, name] : names) {
    std::string const fullName = "Hardware::Ucd9012::" + name;
    expected.replace(offset, fullName.size(), fullName);
  }

  Section const& manifest = section(".zix.type");
  EXPECT_EQ(contents(manifest), expected);
  EXPECT_EQ(manifest.sh_addralign, 32U);
  EXPECT_EQ(manifest.sh_addr % 32, 0U);
  EXPECT_EQ(manifest.sh_flags & (SHF_ALLOC | SHF_WRITE), unsigned{SHF_ALLOC | SHF_WRITE});
}

TEST_F(LibraryFile, HasTheRegistrationEntryAndTheCacheButExportsNeither) {
  // .symtab also lists symbols that are not exported, so the file must not be stripped. .dynsym
  // has those that the dynamic linker can see.
  auto const all = symbols(".symtab");
  EXPECT_THAT(all, Contains("_ZN8Hardware7Ucd901214zixInitMorvaneEv"));
  EXPECT_THAT(all, Contains(StartsWith("_ZN5Facet9AttrCacheIN8Hardware7Ucd9012")).Times(55));

  auto const exported = symbols(".dynsym");
  // Finding an exported function shows that the table was really read; without it the two checks
  // for absence would also pass on an empty list.
  EXPECT_THAT(exported, Contains(HasSubstr("statusFactory")));
  EXPECT_THAT(exported, Not(Contains(HasSubstr("zixInitMorvane"))));
  EXPECT_THAT(exported, Not(Contains(HasSubstr("AttrCache"))));
}

}  // namespace
