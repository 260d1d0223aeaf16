/*
 * Shows a stored user issue record as a list row and forwards windows, menus and commands to the
 * full issue node behind it. ResolveIssueNode is the common gate: it returns the node already
 * held, or looks the issue up by id on a connected server and links the result. The link is known
 * to both sides, so SetLinkedIssueNode and the destructor must each undo it on the issue node.
 * MakeInactive works on the table of user issues instead and then refreshes the parents.
 */
#include "VWXMyIssueNode.h"

#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMConnectionProxy.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROUserIssueEnum.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXIssueNode.h"
#include "VWXIssueViewNode.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyIssueNode::CMyIssueNode(CNodeFactory* pFactory, const VCM::CString& strName)
  : CNode(NODE_TYPE_MY_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, strName, STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
}

CMyIssueNode::CMyIssueNode(CReposNodeFactory* pFactory, const VRO::TUserIssue& record)
  : CNode(NODE_TYPE_MY_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, record.strRef,
          STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_tRecord(record)
{
}

CMyIssueNode::~CMyIssueNode()
{
  // Undoes the AddLink of SetLinkedIssueNode, so that an issue node that outlives this row is not
  // left linked to a destroyed object.
  if (CIssueNode* pIssue = static_cast<CIssueNode*>(m_tIssue))
    pIssue->RemoveLink(this);
}

void CMyIssueNode::UpdateIssue(const VRO::TUserIssue& record)
{
  // An equal record changes nothing, not even m_bNotOnServer; clearing that flag here would cost
  // another server lookup after every refresh of an unchanged row.
  if (record == m_tRecord)
    return;
  m_tRecord = record;
  m_bNotOnServer = false;
  SetDirty(false);
}

void CMyIssueNode::SetLinkedIssueNode(CIssueNodePtr issue)
{
  // The old node is unlinked while m_tIssue still leads to it. An empty handle passed in therefore
  // just removes the link.
  if (CIssueNode* pOld = static_cast<CIssueNode*>(m_tIssue))
    pOld->RemoveLink(this);
  m_tIssue = issue;
  if (CIssueNode* pNew = static_cast<CIssueNode*>(m_tIssue))
    pNew->AddLink(this, false);
}

CIssueNodePtr CMyIssueNode::GetLinkedIssueNode() const
{
  return CIssueNodePtr(ResolveIssueNode());
}

// Asked for at every update of the menus and toolbars: only a connected
// server is asked, and an issue it does not know is not asked for again
// until the row's record changes.
CIssueNode* CMyIssueNode::ResolveIssueNode() const
{
  // A node already held is returned even when offline; the connection matters only for the first
  // lookup.
  if (CIssueNode* pHeld = static_cast<CIssueNode*>(m_tIssue))
    return pHeld;
  // One constructor takes a plain CNodeFactory, so the kind of factory is checked here; with any
  // other kind the row stays unresolved.
  CReposNodeFactory* pFactory = dynamic_cast<CReposNodeFactory*>(GetNodeFactory());
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  if (pView == nullptr || m_bNotOnServer || pProxy == nullptr || !pProxy->IsConnected())
    return nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view = pView->GetReposViewOnline();
  if (!view.IsOk())
    return nullptr;
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum(m_tRecord.nId);
  VRO::TIssue issue;
  if (!issues.IsOk() || !issues->GetByID(m_tRecord.nId, issue))
  {
    // Only a server that answered can be said not to know the issue. If the enumeration itself
    // failed, the flag stays false and the next call tries again.
    m_bNotOnServer = issues.IsOk();
    return nullptr;
  }
  // Linking hands this row to the issue node as a non-const pointer, hence the cast in a const
  // method that otherwise only caches.
  const_cast<CMyIssueNode*>(this)->SetLinkedIssueNode(pFactory->GetIssueNode(issue));
  return static_cast<CIssueNode*>(m_tIssue);
}

void CMyIssueNode::MakeInactive()
{
  CReposNodeFactory* pFactory = dynamic_cast<CReposNodeFactory*>(GetNodeFactory());
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRO::CUserIssueEnum* pIssues = pView != nullptr ? pView->GetUserIssueEnum() : nullptr;
  if (pIssues == nullptr)
    return;
  // The attachment lasts until the method returns, so it spans the whole change set and the
  // refresh that follows.
  VRM::CConnectDBAutoAttach attach(VRM::CConnectDB::GetDB());
  pIssues->BeginChanges();
  VRO::TUserIssue record;
  // The record is read back from the table and only its mapping is changed, so this row's possibly
  // older copy does not overwrite the other fields.
  if (pIssues->GetByID(m_tRecord.nId, record))
  {
    // Mapping 0 stands for no workspace: ReadWorkspaceText leaves the text empty for it and
    // OnTreeUpdateUI no longer enables the command.
    record.nMappingId = 0;
    pIssues->UpdateIssue(record);
  }
  if (!pIssues->FinaliseChanges())
    return;
  RefreshParents(0, true, true);
  SetDirty(false);
}

void CMyIssueNode::ReadWorkspaceText(VRO::CWorkspaceEnum* pWorkspaces)
{
  m_strWorkspace.clear();
  if (m_tRecord.nMappingId == 0)
    return;
  // Set first and replaced only when the workspace is found and has at least one path mapping. A
  // record with mapping 7 and no such workspace keeps "[Unknown]"; with several mappings the first
  // one's destination is shown.
  m_strWorkspace = VCM::CString(L"[Unknown]");
  VRW::TObjectRef<VRW::CWorkspace> workspace =
    pWorkspaces != nullptr ? pWorkspaces->GetWorkspaceByID(m_tRecord.nMappingId) : VRW::TObjectRef<VRW::CWorkspace>();
  if (workspace.GetObject() != nullptr && workspace.GetObject()->GetPathMapCount() > 0)
    m_strWorkspace = workspace.GetObject()->GetPathMapDest(0).GeneratePath();
}

VCM::CString CMyIssueNode::GetTreeTxt() const
{
  return m_tRecord.strRef;
}

VCM::CString CMyIssueNode::GetTabTxt()
{
  return m_tRecord.strRef;
}

EImageId CMyIssueNode::GetTreeImage(bool) const
{
  return CImageFactory::GetIssueImage(m_tRecord.tImage);
}

EImageId CMyIssueNode::GetListImage(bool bState)
{
  return GetTreeImage(bState);
}

VCM::CString CMyIssueNode::GetListColTxt(int nColumn)
{
  switch (nColumn)
  {
  case CIssueViewNode::N_COL_REF:
    return m_tRecord.strRef;
  case CIssueViewNode::N_COL_DISPLAY:
    return m_tRecord.strDescription;
  case CIssueViewNode::N_COL_STATE:
    return m_tRecord.strState;
  case CIssueViewNode::N_COL_OWNER:
    return m_tRecord.strUserName;
  case CIssueViewNode::N_COL_MAPPING:
    return m_strWorkspace;
  default:
    return VCM::CString();
  }
}

int32_t CMyIssueNode::GetDisplayWndType()
{
  CIssueNode* pIssue = ResolveIssueNode();
  return pIssue != nullptr ? pIssue->GetDisplayWndType() : CNode::GetDisplayWndType();
}

IWndDetail* CMyIssueNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags)
{
  CConnectionNodeFactory* pConnections =
    GetNodeFactory() != nullptr ? GetNodeFactory()->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  // Tested before the issue is resolved, because ResolveIssueNode would return a held node even
  // when offline and the offline view would not appear.
  if (pProxy == nullptr || !pProxy->IsConnected())
    return perspective ? perspective->GetOfflineView(pPrevious) : nullptr;
  CIssueNode* pIssue = ResolveIssueNode();
  return pIssue != nullptr ? pIssue->GetDisplayWnd(perspective, pPrevious, nFlags) : nullptr;
}

bool CMyIssueNode::OnListActivateItem(CPerspectivePtr perspective)
{
  return OnListCmd(CMD_EDIT_SERVER, perspective);
}

void CMyIssueNode::PopulateTreeMenu(CCommonMenu& menu)
{
  CIssueNode* pIssue = ResolveIssueNode();
  // Added whether or not the issue was found, since making it inactive needs the user's own record
  // and not the issue node.
  menu.Append(static_cast<int>(N_CMD_MAKE_INACTIVE), VCM::CString(L"Ma&ke Inactive"),
              VCM::CString(L"Remove the issue from the active workspace"));
  menu.AppendSeparator();
  if (pIssue != nullptr)
    pIssue->PopulateTreeMenu(menu);
}

bool CMyIssueNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // The row's own command is answered before the issue is resolved, so it costs no server lookup.
  if (nCommand == N_CMD_MAKE_INACTIVE)
    return m_tRecord.nMappingId != 0;
  CIssueNode* pIssue = ResolveIssueNode();
  return pIssue != nullptr && pIssue->OnTreeUpdateUI(nCommand);
}

bool CMyIssueNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand == N_CMD_MAKE_INACTIVE)
  {
    MakeInactive();
    return true;
  }
  CIssueNode* pIssue = ResolveIssueNode();
  return pIssue != nullptr && pIssue->OnTreeCmd(nCommand, perspective);
}

} // namespace VWX
} // namespace KOLVEX
