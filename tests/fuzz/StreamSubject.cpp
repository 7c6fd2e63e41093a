/*
 * Builds the endpoint and the one tree that an input meets, from the mode alone. The constructor
 * makes the tree first, then attaches or offers it, and drains what the offer sends into the
 * greeting. In a busy mode it then fills the output again and leaves it undrained, so the input
 * arrives in the middle of sending.
 */
#include <support/Trees.h>

#include <fuzz/StreamSubject.h>

namespace Fuzz {

using namespace Support;

Subject::Subject(Mode mode)
    : endpoint(Side::second, {.flowControl = mode.flowControl(),
                              .limits = {.outputBufferSize = mode.bufferSize()}}) {
  std::vector<Zix::Ptr<Zix::Entity>> targets;
  if (mode.has(Mode::config)) {
    auto const gpo = Zix::make<Fru::Gpo>("wp");
    auto const sensor = Zix::make<EntityMib::Sensor>("vout");
    config_ = sampleConfig(gpo, sensor);
    targets = {gpo, sensor};
  } else {
    status_ = sampleStatus();
  }
  if (mode.role() == Role::attached) {
    endpoint.attach(root());
    return;
  }
  Access const access = mode.role() == Role::writable ? Access::writable : Access::readOnly;
  // The targets go ahead of the root whose tree was built with them.
  for (auto const& target : targets) endpoint.offer(target, access);
  endpoint.offer(root(), access);
  greeting = drain(endpoint);
  // Twice the buffer, so 512 bytes for a buffer of 256: the text cannot go out in one piece.
  if (mode.has(Mode::busy)) sendAgain(std::string(2 * mode.bufferSize(), 'p'));
}

Zix::Ptr<Zix::Entity> Subject::root() const {
  // The conversion gives both branches one type, as the two pointers have no common one of their
  // own.
  return config_ ? Zix::Ptr<Zix::Entity>(config_) : status_;
}

std::string Subject::describe() const {
  return config_ ? Support::describe(*config_) : Support::describe(*status_);
}

/// Leaves a text half sent, and the root and a controller owing all that they hold.
void Subject::sendAgain(Zix::String8 const& longText) {
  auto const restart = [&](auto const& entity) {
    entity->zixNboAttrLogSa(endpoint.out())->doThis();
  };
  if (config_) {
    config_->controller("ucd9012")->diagCommandConfig()->parameterIs(1, longText);
    restart(config_->controller("ucd9012"));
  } else {
    status_->controller("ucd9012")->diagCommandStatus()->dataIs(longText);
    restart(status_->controller("ucd9012"));
  }
  restart(root());
  endpoint.flush();
}

}  // namespace Fuzz
