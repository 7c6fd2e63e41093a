// `fuzzer-seeds FOLDER` writes the inputs from which the fuzzer starts: what a real peer sends to
// the subject, and real text forms.

#include <support/Records.h>

#include <fuzz/AllTypes.h>
#include <fuzz/Subject.h>
#include <sim/Editor.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace Support;

class Corpus {
 public:
  explicit Corpus(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
  }

  void add(Fuzz::Mode mode, std::span<std::byte const> bytes) {
    std::ofstream file(folder_ / ("seed" + std::to_string(count_++)), std::ios::binary);
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file << mode.byte
         << std::string_view(reinterpret_cast<char const*>(bytes.data()), bytes.size());
  }
  void add(Zix::String8 const& text) { add({0x80}, std::as_bytes(std::span(text.view()))); }

 private:
  std::filesystem::path const folder_;
  unsigned count_ = 0;
};

/// The peer changes a writable tree of the subject, or offers one for an attached replica.
Bytes traffic(Fuzz::Mode mode, Sim::Random& random) {
  Endpoint peer(Side::first, {.limits = {.outputBufferSize = 256}});
  peer.receive(Fuzz::Subject(mode).greeting);
  SampleTrees const own;
  Sim::Editor editor(random, {});
  editor.rights = Sim::allRights;
  editor.root = random.oneIn(3) ? Zix::Ptr<Zix::Entity>(own.status) : own.config;
  if (random.oneIn(3)) {
    peer.offer(editor.root, random.among({Access::readOnly, Access::writable}));
  } else {
    editor.root = peer.take<Zix::Entity>(editor.root->name());
  }
  peer.offer(own.gpo, Access::readOnly);
  peer.offer(own.sensor, Access::writable);

  Bytes bytes;
  for (unsigned changes = 0; changes < 12; ++changes) {
    editor.change();
    Bytes const more = drain(peer);
    bytes.insert(bytes.end(), more.begin(), more.end());
  }
  return bytes;
}

/// Records that an endpoint reads but never writes.
Bytes foreignTraffic() {
  Fuzz::Subject const subject({});
  std::uint64_t const status = idOn(subject.endpoint, subject.writable.status);
  std::uint64_t const config = idOn(subject.endpoint, subject.writable.config);
  return encode({child(status, 144, u16(8) + u16(0) + u32(258) + u32(0) + str("new") + u64(3)),
                 open(status, -144, u16(8) + u16(0) + u32(0U - 260) + str("psoc")),
                 open(config, 135, u32(2)), open(config, 135, u32(1))});
}

void addTexts(Corpus& corpus) {
  for (Zix::ZixType const* type : Fuzz::allTypes()) {
    if (!type->isValue() && !type->isEnumType()) continue;
    corpus.add(type->genericIf(static_cast<void const*>(nullptr), true)->strRep());
  }
  SampleTrees const trees;
  for (Zix::Ptr<Zix::Entity> const& root : Sim::Entities{trees.config, trees.status}) {
    Zix::Dir::root()->entityIs(root);
    for (Sim::Member const& member : Sim::Census(root).members) {
      std::visit([&](auto const& each) { corpus.add(Zix::valueToStrep(each->fullName())); },
                 member);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzzer-seeds FOLDER\n";
    return 2;
  }
  Corpus corpus(argv[1]);
  Sim::Random random(1);
  for (unsigned count = 0; count < 96; ++count) {
    Fuzz::Mode const mode{static_cast<std::uint8_t>(count % 32)};
    corpus.add(mode, traffic(mode, random));
  }
  corpus.add({}, foreignTraffic());
  addTexts(corpus);
}
