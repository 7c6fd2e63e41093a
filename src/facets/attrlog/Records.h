#pragma once

// The shapes of the records that adapters write.

#include <facets/attrlog/Encoding.h>
#include <facets/attrlog/Gates.h>
#include <zix/attrlog/AttrLogException.h>
#include <zix/types/ZixType.h>

#include <concepts>

namespace Facet {

using Zix::NboAttrLog::MsgHeader;

/// `payload(out)` writes what stands between the tokens.
void writeRecord(Adapter const& adapter, MsgHeader const& header, auto payload) {
  Zix::Ptr<Out> const& out = adapter.nboAttrLogOut();
  out->nextHeaderIs(header);
  out << Zix::NboAttrLog::openToken;
  payload(out);
  out << Zix::NboAttrLog::closeToken;
}

/// A record of the adapter's own entity that holds `values`. Only a scalar that is a flag or an
/// `unsigned`, and the deletion of a single child, have their size declared.
template <class... Values>
void writeValues(Adapter const& adapter, Zix::AttributeId attribute, Values const&... values) {
  MsgHeader header{adapter.entityId(), attribute};
  constexpr bool isPlain = ((std::same_as<Values, bool> || std::same_as<Values, unsigned>) && ...);
  if (isPlain && sizeof...(values) == (attribute > 0 ? 1 : 0)) {
    header.sizeMode = Zix::NboAttrLog::SizeMode::declared;
    header.declaredSize = (0 + ... + sizeof values);
  }
  writeRecord(adapter, header, [&]([[maybe_unused]] auto const& out) { (put(out, values), ...); });
}

/// For a record that holds the constructor arguments of `holder`. Those that the peer does not know
/// are introduced first, so that it is written once. Should one still be missing, the record starts
/// again after it has been introduced.
void writeWithArguments(Adapter const& adapter, MsgHeader const& header, Zix::Entity const& holder,
                        auto payload) {
  if (Demuxer* const demuxer = adapter.nboAttrLogOut()->demuxer()) {
    demuxer->roster().introduceArguments(holder);
  }
  for (unsigned attempt = 0; attempt < Zix::NboAttrLog::Limits::maxRecordAttempts; ++attempt) {
    try {
      writeRecord(adapter, header, payload);
      return;
    } catch (Zix::AttrLogRecordException const&) {
      continue;
    }
  }
  Zix::throwInternalException("a record has been started too often");
}

/// Runs `write`. If the peer does not know an entity that it names, the attribute waits.
template <class A>
bool writeOrWait(Adapter& adapter, auto write, auto const&... key) {
  try {
    write();
    return true;
  } catch (Zix::EntityIdUnavailableException const&) {
    defer<A>(adapter, key...).dataBitIs(Zix::NboAttrLog::FlowOut::flowBlocked, true);
    return false;
  }
}

template <class X>
void writeOrphan(Adapter& adapter) {
  using Zix::NboAttrLog::PayloadSection;
  Zix::Ptr const entity = static_cast<X const*>(adapter.zixNotifierEntity());
  if (!entity || !adapter.isStreamOpen()) {
    Zix::throwInternalException("an orphan record needs an entity and an open stream");
  }
  adapter.zixOnInit();
  MsgHeader const header{Zix::EntityId::stream, Zix::NboAttrLog::orphanAttrId};
  writeWithArguments(adapter, header, *entity, [&](Zix::Ptr<Out> const& out) {
    out->currentPayloadSectionIs(PayloadSection::types);
    for (auto* type = adapter.type(); type != Zix::Entity::_fwkType(); type = type->base()) {
      out << Zix::TypeId{type->fullName()};
    }
    out->currentPayloadSectionIs(PayloadSection::arguments);
    putArguments(out, *entity);
    out->currentPayloadSectionIs(PayloadSection::entityId);
    out << adapter.entityId();
  });
  adapter.doThis();
}

}  // namespace Facet
