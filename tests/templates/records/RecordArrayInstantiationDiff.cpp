// The arrays of diff, merge and annotate (RecordArrayInstantiation.h says why).

#include "RecordArrayInstantiation.h"
#include "VCMDisplayIntegration.h"
#include "VCMIntegration.h"
#include "VCMLCSBothSameSequence.h"
#include "VCMLCSSequence.h"
#include "VCMLCSWithContext.h"
#include "VCMMergeChunk.h"
#include "VWAChange.h"
#include "VWALine.h"
#include "VWARevLCS.h"

namespace KOLVEX {
namespace VCM {

template class CArray<TMergeChunk>;
template class CArray<TLCSSequence>;
template class CArray<TLCSBothSameSequence>;
template class CArray<TLCSWithContext>;
template class CArray<TIntegration>;
template class CArray<TDisplayIntegration>;
template class CArray<VWA::TRevLCS>;
template class CArray<VWA::TLine>;
template class CArray<VWA::TChange>;

} // namespace VCM

namespace TEST {

// Records with an inequality of their own: the negation of the equality,
// or one of the two constant answers.
static_assert(AllHaveInequality<VCM::TMergeChunk, VCM::TLCSWithContext, VCM::TIntegration, VCM::TDisplayIntegration,
                                VWA::TRevLCS>(),
              "diff and integration records");

// Records whose arrays negate the equality.
static_assert(NoneHasInequality<VCM::TLCSSequence, VCM::TLCSBothSameSequence, VWA::TLine, VWA::TChange>(),
              "diff and integration records");

} // namespace TEST
} // namespace KOLVEX
