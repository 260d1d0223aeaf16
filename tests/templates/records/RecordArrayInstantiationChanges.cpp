// The arrays of changesets and history (RecordArrayInstantiation.h says why).

#include "RecordArrayInstantiation.h"
#include "VDBChangeInteg.h"
#include "VDBChangeItemRecord.h"
#include "VROChange.h"
#include "VROHistoryItem.h"
#include "VROTaskPluginXRef.h"

namespace KOLVEX {
namespace VCM {

template class CArray<VRO::TChange>;
template class CArray<VDB::TChangeInteg>;
template class CArray<VRO::TTaskPluginXRef>;
template class CArray<VRO::THistoryItem>;
template class CArray<VDB::TChangeItemRecord>;

} // namespace VCM

namespace TEST {

// Records with an inequality of their own: the negation of the equality,
// or one of the two constant answers.
static_assert(AllHaveInequality<VRO::TChange, VDB::TChangeInteg, VRO::TTaskPluginXRef>(), "changeset records");

// Records whose arrays negate the equality.
static_assert(NoneHasInequality<VRO::THistoryItem, VDB::TChangeItemRecord>(), "changeset records");

} // namespace TEST
} // namespace KOLVEX
