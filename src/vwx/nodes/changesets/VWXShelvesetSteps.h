#pragma once
// What the two rows of a shelveset share, the one in its stream's list and
// the one among the user's own: the changeset window that shows it for
// viewing, and its delete or release of ownership on the server, a refusal
// warned through the repository's connection.

#include "VROChange.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VRO {
class CChangeItemSyncEnum;
}
namespace VWX {

class CChangesetDlg;
class CPerspectivePtr;
class CStreamNodeFactory;

// The changeset window for viewing the shelveset, owned by the
// perspective's window; null without a stream factory or perspective.
CChangesetDlg* NewShelvesetWindow(const CPerspectivePtr& perspective, const VRO::TChange& change,
                                  CStreamNodeFactory* pFactory);

enum class EShelvesetStep
{
  eDelete,
  eRemoveOwnership
};

// True when the server took the step; offline nothing is asked of it.
bool ApplyShelvesetStep(const VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum>& sync, uint32_t nChangeID,
                        EShelvesetStep eStep, VRM::IConnectionProxyBase* pConnection);

} // namespace VWX
} // namespace KOLVEX
