#include <zix/core/PtrInterface.h>

namespace Zix {

bool VFPtrInterface::enableThreadSafePointers = false;

PtrInterface::~PtrInterface() = default;

void PtrInterface::handleZeroRef() noexcept {
  // Handlers that run from here on may take and drop references without a second destruction.
  word_.bitIs(pinnedBit, true);
  zeroReferencesIs(true);
  if (references() == 0) {
    delete this;
  } else {
    word_.bitIs(pinnedBit, false);
  }
}

}  // namespace Zix
