#include "VWXStreamTypeNode.h"

#include "VWXFilterTaskObject.h"
#include "VWXImageFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeNode::CStreamTypeNode(CNodeFactory* pFactory, const VRO::TStreamData& data)
  : CStreamTypeNode(NODE_TYPE_STREAM_TYPE_ITEM, pFactory, data, data.strName, 0)
{
}

CStreamTypeNode::CStreamTypeNode(TNodeType nType, CNodeFactory* pFactory, const VRO::TStreamData& data,
                                 const VCM::CString& strName, unsigned int nStyle)
  : CNode(nType, pFactory, IMG_APPLICATION, IMG_APPLICATION, strName, nStyle), m_tData(data)
{
}

void CStreamTypeNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterTaskObject(perspective, CNodePtr(this)));
}

// Walked upwards rather than through the parents' own paths, so that a
// cycle of first parents ends at the depth bound instead of recursing.
const VCM::CString& CStreamTypeNode::GetPath()
{
  if (!m_strPath.empty())
    return m_strPath;
  VCM::CString strPath = m_tData.strName;
  CNode* pNode = this;
  for (int nDepth = 0; nDepth < 256; ++nDepth)
  {
    // The parents as they stand: walking them through GetFirstParent would
    // populate the node first.
    const VCM::CArray<CNodePtr>& aParents = pNode->GetParents();
    if (aParents.GetCount() == 0)
      break;
    CNodePtr parent = aParents[0];
    if (parent.GetType() != NODE_TYPE_STREAM_TYPE_ITEM)
      break;
    CStreamTypeNode* pParent = static_cast<CStreamTypeNode*>(static_cast<CNode*>(parent));
    if (pParent->HasPath())
    {
      strPath = pParent->m_strPath + L"/" + strPath;
      break;
    }
    strPath = pParent->m_tData.strName + L"/" + strPath;
    pNode = pParent;
  }
  m_strPath = strPath;
  return m_strPath;
}

} // namespace VWX
} // namespace KOLVEX
