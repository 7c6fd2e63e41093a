// A stream stops at its first malformed record, and most changes of raw bytes break the framing. So
// most mutations here keep it: they drop, repeat and move whole records, or change one.

#include <support/Records.h>

#include <sim/Random.h>

#include <cstring>
#include <stdexcept>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Support::Record;
using Support::Records;

void mutatePayload(Record& record) {
  std::string& payload = record.payload;
  std::size_t const size = payload.size();
  payload.resize(size + 32);
  auto* const bytes = reinterpret_cast<std::uint8_t*>(payload.data());
  payload.resize(LLVMFuzzerMutate(bytes, size, payload.size()));
  if (record.sizeMode == 0) record.declaredSize = static_cast<std::uint32_t>(payload.size());
}

void mutate(Records& records, Sim::Random& random) {
  auto const at = records.begin() + random.below(records.size());
  Record const other = random.among(records);
  switch (random.below(8)) {
    case 0: records.erase(at); break;
    case 1: records.insert(at, other); break;
    case 2: at->entityId = random.oneIn(2) ? other.entityId : 2 * random.below(80) + 1; break;
    case 3:
      at->attributeId =
          random.among({other.attributeId, -(at->attributeId % 1000), at->attributeId ^ 1});
      break;
    case 4:  // Ids stand at the end of a payload.
      if (!at->payload.empty()) at->payload.back() = static_cast<char>(2 * random.below(80) + 1);
      break;
    default: mutatePayload(*at);
  }
}

/// Empty unless the input is a stream of whole records.
Records recordsOf(std::span<std::uint8_t const> input) try {
  if (input.empty()) return {};
  return Support::decode(std::as_bytes(input.subspan(1)));
} catch (std::runtime_error const&) {
  return {};
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  Sim::Random random(seed);
  Records records = recordsOf({data, size});
  if (records.empty() || random.oneIn(8)) return LLVMFuzzerMutate(data, size, maxSize);
  mutate(records, random);
  Support::Bytes const bytes = Support::encode(records);
  if (bytes.empty() || bytes.size() >= maxSize) return size;
  std::memcpy(data + 1, bytes.data(), bytes.size());
  return 1 + bytes.size();
}
