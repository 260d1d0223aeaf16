#include "VWXChangesetDlgSlowMergeFunctor.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CChangesetDlgSlowMergeFunctor::CChangesetDlgSlowMergeFunctor(CReposNodeFactory* pReposFactory,
                                                             unsigned int nSrcStreamID, unsigned int nDstStreamID,
                                                             const VCM::CArray<VRO::TChange>& aChanges, bool bAutoMerge)
  : m_pReposFactory(pReposFactory),
    m_nSrcStreamID(nSrcStreamID),
    m_nDstStreamID(nDstStreamID),
    m_aChanges(aChanges),
    m_bAutoMerge(bAutoMerge)
{
}

void CChangesetDlgSlowMergeFunctor::Implement()
{
  if (m_pReposFactory == nullptr)
    return;
  if (m_aChanges.GetCount() == 0)
  {
    m_pReposFactory->RefreshAfterMerge(m_nDstStreamID);
    return;
  }
  // The user chose once for all of them: the rest merge without a question.
  // The merge copies the list; this one stays as it was.
  m_pReposFactory->MergeChangesets(m_nSrcStreamID, m_nDstStreamID, m_aChanges, true, m_bAutoMerge, false);
}

} // namespace VWX
} // namespace KOLVEX
