// The record kinds' checks for diff, merge and annotate.

#include "RecordKindsChecks.h"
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
namespace TEST {

template <>
VCM::TMergeChunk Sample<VCM::TMergeChunk>(int k)
{
  VCM::TMergeChunk r;
  r.tStatus = VCM::eMergeConflict;
  r.nFile1Start = k;
  return r;
}

template <>
VCM::TLCSSequence Sample<VCM::TLCSSequence>(int k)
{
  return VCM::TLCSSequence(0, 0, k);
}

template <>
VCM::TLCSBothSameSequence Sample<VCM::TLCSBothSameSequence>(int k)
{
  VCM::TLCSBothSameSequence r;
  r.nFile2Start = k;
  return r;
}

template <>
VCM::TLCSWithContext Sample<VCM::TLCSWithContext>(int k)
{
  VCM::TLCSWithContext r;
  r.nContext = k;
  return r;
}

template <>
VCM::TIntegration Sample<VCM::TIntegration>(int k)
{
  VCM::TIntegration r;
  r.nStreamID = 2;
  for (unsigned int id = 0; id < 40; ++id)
    r.aChangeIDs.Add(id * k);
  return r;
}

template <>
VCM::TDisplayIntegration Sample<VCM::TDisplayIntegration>(int k)
{
  VCM::TDisplayIntegration r;
  r.nStreamID = k;
  r.tPath = SamplePath(k);
  r.strText = SampleText(k);
  return r;
}

template <>
VWA::TRevLCS Sample<VWA::TRevLCS>(int k)
{
  VWA::TRevLCS r;
  r.nChangeID = 8;
  for (int i = 0; i < 30; ++i)
    r.aRuns.Add(VCM::TLCSSequence(i, i * k, 1));
  return r;
}

template <>
VWA::TLine Sample<VWA::TLine>(int k)
{
  VWA::TLine r;
  r.oText = Pool().AddString(SampleText(k));
  r.nChangeIndex = 0;
  return r;
}

template <>
VWA::TChange Sample<VWA::TChange>(int k)
{
  VWA::TChange r;
  r.nChangeID = 4;
  r.oName = Pool().AddString(L"name");
  r.oTimestamp = VCM::CTimestamp(1000 + k);
  return r;
}

RECORD_KIND(VCM::TMergeChunk, NEVER_NEVER)
RECORD_KIND(VCM::TLCSSequence, REAL_EQUALITY)
RECORD_KIND(VCM::TLCSBothSameSequence, REAL_EQUALITY)
RECORD_KIND(VCM::TLCSWithContext, NEVER_ALWAYS)
RECORD_KIND(VCM::TIntegration, REAL_EQUALITY)
RECORD_KIND(VCM::TDisplayIntegration, NEVER_NEVER)
RECORD_KIND(VWA::TRevLCS, REAL_EQUALITY)
RECORD_KIND(VWA::TLine, REAL_EQUALITY)
RECORD_KIND(VWA::TChange, REAL_EQUALITY)

} // namespace TEST
} // namespace KOLVEX
