#include "VWXPendingChangesetItemNode.h"

#include "VROIntegState.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXCommonMenu.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CPendingChangesetItemNode::CPendingChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item,
                                                     CChangesetDlgResolveData* pResolveData)
  : CChangeItemNode(NODE_TYPE_PENDING_CHANGESET_ITEM, pFactory, item), m_pResolveData(pResolveData)
{
  CNodeCallLog::Record(this, "CPendingChangesetItemNode");
}

void CPendingChangesetItemNode::UpdateCurrentChangeItem(const VRO::TChangeItem& item,
                                                        CChangesetDlgResolveData* pResolveData)
{
  SetChangeItem(item);
  m_pResolveData = pResolveData;
  CNodeCallLog::Record(this, "UpdateCurrentChangeItem");
}

void CPendingChangesetItemNode::PopulateListMenu(CCommonMenu& menu)
{
  if (m_pResolveData == nullptr)
    return;
  VCM::CString strServer;
  VCM::CString strLocal;
  m_pResolveData->GetMenuAcceptTexts(strServer, strLocal);
  wxMenu* pResolve = new wxMenu;
  pResolve->Append(ID_ACCEPT_SERVER, strServer.wc_str(), L"Take the server's file as the merge");
  pResolve->Append(ID_ACCEPT_LOCAL, strLocal.wc_str(), L"Keep your own file as the merge");
  menu.Append(wxID_ANY, VCM::CString(L"Resolve"), pResolve, VCM::CString(L"Resolve the conflict of this file"));
}

bool CPendingChangesetItemNode::OnListUpdateUI(unsigned int nCommand)
{
  if (nCommand != ID_ACCEPT_SERVER && nCommand != ID_ACCEPT_LOCAL)
    return CChangeItemNode::OnListUpdateUI(nCommand);
  return m_pResolveData != nullptr && m_pResolveData->CanSave() &&
         m_pResolveData->GetItemConflictType(GetChangeItem()) != VRO::CIntegState::CONFLICT_NONE;
}

bool CPendingChangesetItemNode::OnListCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand != ID_ACCEPT_SERVER && nCommand != ID_ACCEPT_LOCAL)
    return CChangeItemNode::OnListCmd(nCommand, perspective);
  return m_pResolveData != nullptr && m_pResolveData->AcceptFile(GetChangeItem(), nCommand == ID_ACCEPT_LOCAL);
}

} // namespace VWX
} // namespace KOLVEX
