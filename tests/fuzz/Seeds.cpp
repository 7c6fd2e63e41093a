// `fuzzer-seeds FOLDER` writes the inputs from which the fuzzers start: into FOLDER/stream what a
// peer sends to the subject, and into FOLDER/text real text forms.

#include <support/Records.h>
#include <support/Trees.h>

#include <fuzz/StreamSubject.h>
#include <fuzz/TextSubject.h>
#include <sim/Editor.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace Support;
using Fuzz::Mode;
using Fuzz::Role;
using Fuzz::Subject;

// Writes numbered files, seed0, seed1 and so on, into one folder. The number lives in the object,
// so two objects on the same folder would overwrite each other's files.
class Corpus {
 public:
  explicit Corpus(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
  }

  void add(std::uint8_t first, std::span<std::byte const> rest) {
    std::ofstream file(folder_ / ("seed" + std::to_string(count_++)), std::ios::binary);
    // Setting the mask throws at once if the file did not open, so a seed that cannot be created
    // ends the run.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    // A `std::uint8_t` is written as a character, so 65 becomes the single byte 0x41 and not two
    // digits.
    file << first << std::string_view(reinterpret_cast<char const*>(rest.data()), rest.size());
  }

 private:
  std::filesystem::path const folder_;
  unsigned count_ = 0;
};

/// The peer changes the subject's tree, whether it may or not, or offers one of its own.
Bytes traffic(Mode mode, Sim::Random& random) {
  Endpoint peer(Side::first, {.limits = {.outputBufferSize = 256}});
  bool const isAttached = mode.role() == Role::attached;
  // For a read-only mode the traffic is recorded against a writable subject, so 0x65 becomes 0x25
  // here. The ids are the same in both, so the recording fits the read-only subject that meets it
  // later.
  Subject const subject(isAttached ? mode : mode.as(Role::writable));
  peer.receive(subject.greeting);
  SampleTrees const own;
  Sim::Editor editor(random, {});
  editor.rights = Sim::allRights;
  // An attached subject has sent no greeting, so there is nothing to take from it and the peer has
  // to offer a tree of its own.
  if (isAttached || random.oneIn(4)) {
    editor.root = mode.has(Mode::config) ? Zix::Ptr<Zix::Entity>(own.config) : own.status;
    peer.offer(editor.root, random.among({Access::readOnly, Access::writable}));
  } else {
    editor.root = peer.take<Zix::Entity>(subject.root()->name());
  }
  peer.offer(own.gpo, Access::readOnly);
  peer.offer(own.sensor, Access::writable);

  Bytes bytes;
  for (unsigned changes = 0; changes < 12; ++changes) {
    editor.change();
    // Drained after each change, so that what one change owes is sent before the next is made.
    Bytes const more = drain(peer);
    bytes.insert(bytes.end(), more.begin(), more.end());
  }
  return bytes;
}

/// For each collection of the subject, the two markers that empty it.
void addSweeps(Corpus& corpus, Mode mode) {
  Subject const subject(mode);
  auto const add = [&]<class X>(Zix::Ptr<X> const& entity) {
    std::uint64_t const id = idOn(subject.endpoint, entity);
    Facet::AllRows<X>::forEach([&]<class A>() {
      // This leaves only the call for the current attribute; the other rows still get their turn.
      if (!isCollection(A::kind)) return;
      corpus.add(mode.byte, encode({beginMarker(id, A::id), endMarker(id, A::id)}));
    });
  };
  for (Sim::Member const& member : Sim::Census(subject.root()).members) std::visit(add, member);
}

/// Records that an endpoint reads but never writes.
Bytes foreignTraffic(Mode mode) {
  Subject const subject(mode);
  std::uint64_t const root = idOn(subject.endpoint, subject.root());
  if (mode.has(Mode::config)) return encode({open(root, 135, u32(2)), open(root, 135, u32(1))});
  // `0U - 260` wraps to 4294967036, which has the same 32 bits as -260.
  return encode({child(root, 144, u16(8) + u16(0) + u32(258) + u32(0) + str("new") + u64(3)),
                 open(root, -144, u16(8) + u16(0) + u32(0U - 260) + str("psoc"))});
}

void addStreams(Corpus corpus) {
  Sim::Random random(1);
  for (Role const role : {Role::writable, Role::readOnly, Role::attached}) {
    // 64 settings of the flags for each of three roles make 192 recordings.
    for (std::uint8_t flags = 0; flags < Mode::perRole; ++flags) {
      Mode const mode = Mode{flags}.as(role);
      corpus.add(mode.byte, traffic(mode, random));
    }
    // The seeds below name entities by their ids on the subject's endpoint, and an attached
    // subject has offered none.
    if (role == Role::attached) continue;
    for (Mode const mode : {Mode{0}.as(role), Mode{Mode::config}.as(role)}) {
      addSweeps(corpus, mode);
      corpus.add(mode.byte, foreignTraffic(mode));
    }
  }
}

void addTexts(Corpus corpus) {
  auto const& types = Fuzz::allTypes();
  auto const add = [&](Zix::ZixType const* type, Zix::String8 const& text) {
    // The text fuzzer takes this byte modulo the size of the same table, so an index below the
    // size comes back unchanged. It has to fit in one byte, which limits the table to 256 entries.
    auto const index = static_cast<std::uint8_t>(std::ranges::find(types, type) - types.begin());
    corpus.add(index, std::as_bytes(std::span(text.view())));
  };
  for (Zix::ZixType const* type : types) {
    bool const hasDefault = type->isValue() || type->isEnumType();
    add(type, hasDefault ? type->genericIf(static_cast<void const*>(nullptr), true)->strRep() : "");
  }
  // These texts are paths to entities that really stand in the mounted trees, so a reader can find
  // what they name.
  for (Zix::Ptr<Zix::Entity> const& entity : Fuzz::mountSampleTrees()) {
    add(entity->fwkType(), Zix::valueToStrep(entity->fullName()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzzer-seeds FOLDER\n";
    return 2;
  }
  std::filesystem::path const folder = argv[1];
  addStreams(Corpus(folder / "stream"));
  addTexts(Corpus(folder / "text"));
}
