#include <zix/attrlog/Endpoint.h>

namespace Zix::NboAttrLog {
namespace {

Zix_BitSet adapterFlags(FlowControl flowControl) {
  Zix_BitSet flags = Zix_BitSet::sendEnabled;
  flags.set(Zix_BitSet::ownFlowControl, flowControl != FlowControl::stream);
  flags.set(Zix_BitSet::alwaysDefer, flowControl == FlowControl::alwaysDefer);
  return flags;
}

void throwIfFailed(Demuxer const& demuxer) {
  if (auto const& failure = demuxer.failure()) throw StreamException(*failure);
}

/// Runs `step` on a stream that is open before it and has not failed after it. The demuxer is held
/// meanwhile, as a listener may destroy its endpoint.
template <class Step>
void run(Ptr<Demuxer> const& demuxer, Step step) {
  Ptr<Demuxer> const held = demuxer.get();
  throwIfFailed(*held);
  if (!held->out()->isOpen()) throwInternalException("the endpoint is closed");
  step(*held);
  throwIfFailed(*held);
}

}  // namespace

Endpoint::Endpoint(Side side, EndpointOptions const& options)
    : demuxer_(make<Demuxer>(side, adapterFlags(options.flowControl), options.limits,
                             options.peerName)) {}

Endpoint::~Endpoint() { close(); }

void Endpoint::close() noexcept { keepAlive(*demuxer_)->close(); }

void Endpoint::offer(Ptr<Entity> const& root, Access access) {
  run(demuxer_, [&](Demuxer& demuxer) { demuxer.roster().offer(root, access); });
}

void Endpoint::attach(Ptr<Entity> const& replica) {
  run(demuxer_, [&](Demuxer& demuxer) { demuxer.roster().attach(replica); });
}

void Endpoint::receive(std::span<std::byte const> bytes) {
  run(demuxer_, [&](Demuxer& demuxer) { demuxer.receive(bytes); });
}

void Endpoint::endOfInput() {
  run(demuxer_, [](Demuxer& demuxer) { demuxer.endOfInput(); });
}

void Endpoint::flush() {
  run(demuxer_, [](Demuxer& demuxer) { demuxer.flush(); });
}

bool Endpoint::owes() const noexcept {
  return !output().empty() || demuxer_->scheduler().hasReady() || demuxer_->roster().owes();
}

}  // namespace Zix::NboAttrLog
