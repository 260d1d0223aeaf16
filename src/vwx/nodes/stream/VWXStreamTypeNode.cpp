#include "VWXStreamTypeNode.h"

#include "VROReposView.h"
#include "VROStreamDataEnum.h"
#include "VWXFilterTaskObject.h"
#include "VWXImageFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposOnlineView.h"
#include "VWXStreamTypeNodePtr.h"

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

VCM::CString CStreamTypeNode::GetListColTxt(int nColumn)
{
  static const wchar_t* const STATES[] = {L"Open", L"Completed", L"Closed", L"Rejected"};
  switch (nColumn)
  {
  case 0: return VCM::CString(wxString::Format(L"%u", m_tData.nId));
  case 1: return m_tData.strName;
  case 2: return m_tData.strOwner;
  case 3: return VCM::CString(m_tData.nState < 4 ? STATES[m_tData.nState] : L"");
  case 4: return VCM::CString(wxString::Format(L"%u", m_tData.nPriority));
  case 6: return m_tData.nVersionId != 0 ? VCM::CString(wxString::Format(L"%u", m_tData.nVersionId)) : VCM::CString();
  case 7:
  {
    // The project is the first part of the item's path.
    const VCM::CString& strPath = GetPath();
    return VCM::CString(strPath.BeforeFirst(L'/'));
  }
  default: return VCM::CString();
  }
}

bool CStreamTypeNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pFactory = dynamic_cast<CReposNodeFactory*>(GetNodeFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    GetReposOnlineView(pFactory);
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  SetOffline(false);
  // A project's children are asked with a word of their own; the server
  // decides what either word keeps.
  const uint32_t nFilter = m_tData.tType == 0 && m_tData.nId != 0 ? 0x83F0u : 0x83FEu;
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> children = view->GetStreamDataEnumChildren(m_tData.nId, nFilter, 0);
  VRO::TStreamData record;
  unsigned int nAt = 0;
  for (bool b = children.IsOk() && children->GetFirst(record, nAt); b; b = children->GetNext(record, nAt))
  {
    CStreamTypeNodePtr item = pFactory->GetStreamDataNode(record);
    if (static_cast<CStreamTypeNode*>(item) != nullptr)
      aChildren.Add(static_cast<CNodePtr>(item));
  }
  SetListColWidth(1, -2);
  return true;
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
