// The arrays of streams, their components and merge paths
// (RecordArrayInstantiation.h says why).

#include "RecordArrayInstantiation.h"
#include "VDBStreamComponentRecord.h"
#include "VROComponent.h"
#include "VROMergePath.h"
#include "VROStream.h"
#include "VROStreamData.h"
#include "VROStreamDataHistory.h"
#include "VROStreamDataStats.h"
#include "VROSyncState.h"

namespace KOLVEX {
namespace VCM {

template class CArray<VRO::TStreamData>;
template class CArray<VRO::TStreamDataHistory>;
template class CArray<VRO::TComponent>;
template class CArray<VDB::TStreamComponentRecord>;
template class CArray<VRO::TStream>;
template class CArray<VRO::TStreamDataStats>;
template class CArray<VRO::TMergePath>;
template class CArray<VRO::CSyncState::TAction>;

} // namespace VCM

namespace TEST {

// Records with an inequality of their own: the negation of the equality,
// or one of the two constant answers.
static_assert(AllHaveInequality<VRO::TStream, VRO::TStreamDataStats, VRO::TMergePath, VRO::CSyncState::TAction>(),
              "stream records");

// Records whose arrays negate the equality.
static_assert(NoneHasInequality<VRO::TStreamData, VRO::TStreamDataHistory, VRO::TComponent,
                                VDB::TStreamComponentRecord>(),
              "stream records");

} // namespace TEST
} // namespace KOLVEX
