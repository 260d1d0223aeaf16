/*
 * Holds the parameters of the next merge apart from the loaded merge, whose presence alone marks
 * the node as in use.
 */
#include "VWXSlowMergeChangesetNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CSlowMergeChangesetNode::CSlowMergeChangesetNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_SLOW_MERGE_CHANGESET, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Merge Changeset"),
          STYLE_CAN_OPEN),
    m_pStreamFactory(pFactory), m_nDstStreamID(0)
{
}

CSlowMergeChangesetNode::~CSlowMergeChangesetNode() = default;

// Leaves a loaded merge untouched, so it doesn't change whether the node is in use.
void CSlowMergeChangesetNode::Update(const unsigned int& nDstStreamID, const VCM::CArray<VCM::CString>& astrChangeIDs)
{
  m_nDstStreamID = nDstStreamID;
  m_astrChangeIDs = astrChangeIDs;
}

void CSlowMergeChangesetNode::KeepLoadedMerge(std::unique_ptr<TLoadedMerge> pLoaded)
{
  m_pLoaded = std::move(pLoaded);
}

// Moving out of the unique_ptr leaves it null, which makes InUse false; a second call returns
// null.
std::unique_ptr<CSlowMergeChangesetNode::TLoadedMerge> CSlowMergeChangesetNode::TakeLoadedMerge()
{
  return std::move(m_pLoaded);
}

} // namespace VWX
} // namespace KOLVEX
