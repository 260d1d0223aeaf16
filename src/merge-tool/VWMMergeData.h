#pragma once
// The three-way merge model, so far only what the diff rows read of it: the
// three texts and the chunk list of the merge manager it extends. Kept in the
// header so that the diff data, which must not depend on the merge window,
// can read it without linking the merge tool.

#include "VCMDiffFile.h"
#include "VCMMergeManager.h"

namespace KOLVEX {
namespace VWM {

class CMergeData : public VCM::CMergeManager
{
public:
  CMergeData() {}
  ~CMergeData() override {}

  VCM::CDiffFile m_oBase;
  VCM::CDiffFile m_oFile1;
  VCM::CDiffFile m_oFile2;
};

} // namespace VWM
} // namespace KOLVEX
