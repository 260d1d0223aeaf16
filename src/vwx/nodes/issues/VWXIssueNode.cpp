/*
 * Shows one issue as a tree item, a list row and an editing window. The issue's ID steers most of
 * it: a nonzero ID means the server has the issue, so its reference is the title and the window
 * amends or views it, while zero means a new issue, named after its type and opened for entry.
 * Ownership is worked out anew at each opening, from the connection's user and that user's groups.
 * UpdateIssue brings an existing node in line with a newer record.
 */
#include "VWXIssueNode.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROUserEnum.h"
#include "VWXCommandIDs.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXIssueViewNode.h"
#include "VWXIssueViewsNode.h"
#include "VWXMyIssuesNode.h"
#include "VWXMyIssuesNodeIssueFunctor.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueXRCPropSheet.h"
#include "VWXWndLaunchMode.h"

namespace KOLVEX {
namespace VWX {

CIssueNode::CIssueNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CProperties& fields)
  : CNode(NODE_TYPE_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, strName, STYLE_TREE_LEAF), m_tFields(fields)
{
}

CIssueNode::CIssueNode(CReposNodeFactory* pFactory, const VRO::TIssue& issue)
  : CNode(NODE_TYPE_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, issue.strRef,
          (issue.bHasChildren ? 0 : STYLE_TREE_LEAF) | STYLE_CAN_OPEN | STYLE_CAN_CUT | STYLE_CAN_PASTE),
    m_tFields(issue.propFields),
    m_tIssue(issue),
    m_nIssueTypeID(issue.nTypeId)
{
}

// Makes the node of an issue that is not on the server yet. Only the type goes into m_tIssue; its
// ID must stay 0, as GetDisplayWnd, GetTreeTxt and GetListColTxt tell a new issue by that.
CIssueNode::CIssueNode(CReposNodeFactory* pFactory, unsigned int nIssueTypeID, unsigned int nSecond,
                       const VCM::CString& strTypeName, unsigned int nFourth)
  : CNode(NODE_TYPE_ISSUE, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST,
          VCM::CString(wxString::Format(L"New %s", strTypeName.wc_str())), STYLE_TREE_LEAF),
    m_nIssueTypeID(nIssueTypeID),
    m_nSecond(nSecond),
    m_nFourth(nFourth)
{
  m_tIssue.nTypeId = nIssueTypeID;
}

namespace {

VRW::TObjectInvokeRef<VRM::CConnection> OnlineConnection(CNodeFactory* pFactory)
{
  // A missing link anywhere in the chain gives an empty reference, so callers need to test just
  // IsOk.
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  return pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
}

} // namespace

int32_t CIssueNode::GetDisplayWndType()
{
  return IWndDetail::WND_TYPE_ISSUE;
}

bool CIssueNode::IsIssueOwner(unsigned int& nUserID)
{
  // Set before any return, because the caller uses the number whatever the answer is; it stays 0
  // without a connection.
  nUserID = 0;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnection(GetNodeFactory());
  if (!connection.IsOk())
    return false;
  nUserID = connection->GetUserID();
  if (m_tIssue.nUserId == nUserID)
    return true;
  VRO::CUserEnum* pUsers = connection->GetUserEnum();
  VRO::TUser user;
  // The issue's owner may also be a group. With user 5 in group 12, an issue whose nUserId is 12
  // counts as owned by user 5.
  return pUsers != nullptr && pUsers->GetByID(nUserID, user) && user.aGroupIDs.Find(m_tIssue.nUserId);
}

IWndDetail* CIssueNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  if (m_tIssue.nId != 0)
  {
    unsigned int nUserID = 0;
    // Without a connection the answer is false, so the window opens as "View" and read-only.
    const bool bOwner = IsIssueOwner(nUserID);
    const wxString strTitle =
      wxString::Format(L"%s '%s'", bOwner ? L"Amend" : L"View", static_cast<const wxString&>(m_tIssue.strRef));
    return new CUserIssueXRCPropSheet(perspective.GetContainingWnd(), perspective, strTitle, pFactory, m_tIssue.nTypeId,
                                      nUserID, m_tIssue.nId, !bOwner, 0, nullptr);
  }
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnection(pFactory);
  const unsigned int nUserID = connection.IsOk() ? connection->GetUserID() : 0;
  CMyIssuesNodePtr myIssues = pFactory != nullptr ? pFactory->GetMyIssuesNode() : CMyIssuesNodePtr();
  CMyIssuesNode* pMyIssues = static_cast<CMyIssuesNode*>(myIssues);
  // The functor needs the My Issues node to work on; without that node the sheet gets none.
  CIssueDlgFunctor* pFunctor = pMyIssues != nullptr ? new CMyIssuesNodeIssueFunctor(pMyIssues) : nullptr;
  return new CUserIssueXRCPropSheet(perspective.GetContainingWnd(), perspective, GetName(), pFactory, m_nIssueTypeID,
                                    nUserID, 0, false, m_nFourth, pFunctor);
}

void CIssueNode::DoEditProperties(CPerspectivePtr perspective)
{
  if (perspective)
    perspective->OpenWindow(CNodePtr(this), WND_LAUNCH_DEFAULT, 0);
}

VCM::CString CIssueNode::GetTreeTxt() const
{
  return m_tIssue.nId != 0 ? m_tIssue.strRef.ToString() : GetName();
}

VCM::CString CIssueNode::GetListColTxt(int nColumn)
{
  CReposNodeFactory* pFactory = dynamic_cast<CReposNodeFactory*>(GetNodeFactory());
  // The views node knows the columns of each issue type. A new issue, or one without that node,
  // shows its title in the reference column and nothing in the others.
  CIssueViewsNode* pViews =
    pFactory != nullptr && m_tIssue.nId != 0 ? static_cast<CIssueViewsNode*>(pFactory->GetIssueViewsNode()) : nullptr;
  if (pViews == nullptr)
    return nColumn == CIssueViewNode::N_COL_REF ? GetTreeTxt() : VCM::CString();
  return pViews->GetIssueTypeColTxt(nColumn, m_tIssue);
}

VCM::CString CIssueNode::GetTabTxt()
{
  return GetTreeTxt();
}

bool CIssueNode::OnListActivateItem(CPerspectivePtr perspective)
{
  // Activating a row takes the same path as the edit command, so both behave alike.
  return OnListCmd(CMD_EDIT_SERVER, perspective);
}

void CIssueNode::UpdateIssue(const VRO::TIssue& issue)
{
  // An unchanged record leaves the node alone, including its dirty flag.
  if (issue == m_tIssue)
    return;
  m_tIssue = issue;
  // The fields and the leaf style are taken from the record and have to change with it; a stale
  // leaf style would misstate whether the issue has children.
  m_tFields = issue.propFields;
  SetIsTreeLeaf(!issue.bHasChildren);
  SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
