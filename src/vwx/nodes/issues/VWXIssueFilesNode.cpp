/*
 * Builds the node that lists one owner's attachments, with a fixed caption and the owner's ID; no
 * pending edit is opened here.
 */
#include "VWXIssueFilesNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CIssueFilesNode::CIssueFilesNode(CReposNodeFactory* pFactory, unsigned int nIssueID, bool bFirst, bool bSecond)
  : CNode(NODE_TYPE_ISSUE_FILES, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Attachments"),
          STYLE_CAN_OPEN),
    m_nIssueID(nIssueID), m_bFirst(bFirst), m_bSecond(bSecond)
{
}

} // namespace VWX
} // namespace KOLVEX
