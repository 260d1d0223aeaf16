// The issue node's menu and commands: its type's actions, new child
// issues, Remove Parent Ownership and Properties. The ids of the menu are
// given out anew at every menu and decoded against its tables.

#include "VWXIssueNode.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROChangeEnum.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VROIssueEnum.h"
#include "VROIssueTypeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrameBase.h"
#include "VWXIssueViewsNode.h"
#include "VWXMainFrame.h"
#include "VWXMyIssuesNode.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXReviewChangesetDlgNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXUserIssueActionMgr.h"
#include "VWXWndLaunchMode.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Gives null both for a null factory and for one that is not a repository factory, so the result
// has to be tested before use.
CReposNodeFactory* ReposFactoryOf(CNodeFactory* pFactory)
{
  return dynamic_cast<CReposNodeFactory*>(pFactory);
}

// A missing link anywhere between the factory and the proxy gives an empty reference, so callers
// need one IsOk test instead of one per step.
VRW::TObjectInvokeRef<VRM::CConnection> OnlineConnectionOf(CNodeFactory* pFactory)
{
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  return pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
}

// The cast is unchecked: it relies on GetIssueViewsNode handing out a CIssueViewsNode or null.
CIssueViewsNode* ViewsOf(CReposNodeFactory* pFactory)
{
  return pFactory != nullptr ? static_cast<CIssueViewsNode*>(pFactory->GetIssueViewsNode()) : nullptr;
}

// Without an application instance the message is dropped. The void result lets DoEditPaste write
// "return Tell(...)" to report and leave in one statement.
void Tell(const wxString& strText, long nStyle = wxOK | wxICON_EXCLAMATION)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), nStyle, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

// Ids rise from one counter that actions and child types share, so no id is given twice in a menu.
// The range 20002 to 20098 holds 97 ids; the call that returns 20098 leaves the counter at 20099.
unsigned int CIssueNode::NextMenuId(unsigned int& nNext)
{
  if (nNext > N_LAST_MENU_CMD)
  {
    // Only the first call past the end finds 20099 and writes the line. The counter then moves on
    // to 20100, so later calls for the same menu return 0 silently.
    if (nNext == N_LAST_MENU_CMD + 1)
      LogToPane(wxString::Format(L"The menu of '%s' shows the first %u actions and new issue types only.",
                                 static_cast<const wxString&>(GetTreeTxt()), N_LAST_MENU_CMD - N_FIRST_MENU_CMD + 1));
    nNext = N_LAST_MENU_CMD + 2;
    return 0;
  }
  return nNext++;
}

void CIssueNode::PopulateTreeMenu(CCommonMenu& menu)
{
  // The tables must describe this menu only. They are emptied before the connection is tested, so
  // that offline no id from an earlier menu is still enabled or decoded.
  m_mapActions.RemoveAll(false);
  m_mapChildTypes.RemoveAll(false);
  m_mapEnabled.RemoveAll(false);
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnectionOf(GetNodeFactory());
  if (connection.IsOk())
  {
    unsigned int nNext = N_FIRST_MENU_CMD;
    // Actions are added first and so have the first claim on the ids; the child types continue
    // from wherever nNext then stands.
    AddActionItems(menu, *connection.GetObject(), nNext);
    AddChildTypeItems(menu, *connection.GetObject(), nNext);
    if (m_tIssue.bHasParent)
    {
      menu.AppendSeparator();
      menu.Append(static_cast<int>(N_CMD_REMOVE_PARENT), VCM::CString(L"Remove Parent Ownership"),
                  VCM::CString(L"Make the issue a root issue without a parent"));
    }
  }
  menu.AppendSeparator();
}

// Every action of the type takes an id, valid or not; only the valid ones
// are shown.
void CIssueNode::AddActionItems(CCommonMenu& menu, VRM::CConnection& connection, unsigned int& nNext)
{
  VRO::CIssueActionEnum* pActions = connection.GetIssueActionEnum();
  CIssueViewsNode* pViews = ViewsOf(ReposFactoryOf(GetNodeFactory()));
  if (pActions == nullptr || pViews == nullptr)
    return;
  VRO::TIssueAction action;
  unsigned int nPosition = 0;
  for (bool b = pActions->GetFirst(m_tIssue.nTypeId, action, nPosition); b;
       b = pActions->GetNext(m_tIssue.nTypeId, action, nPosition))
  {
    const unsigned int nId = NextMenuId(nNext);
    if (nId == 0)
      return;
    // An issue with ID 0 is not saved yet, so none of its actions is valid. With three actions of
    // which the second is invalid, ids 20002 to 20004 are all taken and the menu shows 20002 and
    // 20004.
    const bool bValid = m_tIssue.nId != 0 && pViews->IsValidAction(m_tIssue, action);
    m_mapActions.SetAt(nId, action.nId);
    // This table has 16-bit keys. The highest id, 20098, fits, so the cast loses nothing, and
    // OnTreeUpdateUI has to look up with the same cast.
    m_mapEnabled.SetAt(static_cast<unsigned short>(nId), bValid);
    if (bValid)
      menu.AppendTreeBitmap(static_cast<int>(nId), action.strName, action.strLabel,
                            pViews->GetStateImage(action.nEndState));
  }
}

// A child type the server does not list takes no id.
void CIssueNode::AddChildTypeItems(CCommonMenu& menu, VRM::CConnection& connection, unsigned int& nNext)
{
  VRO::CIssueTypeEnum* pTypes = connection.GetIssueTypeEnum();
  CIssueViewsNode* pViews = ViewsOf(ReposFactoryOf(GetNodeFactory()));
  VRO::TIssueType own;
  // The issue must be saved, because NewChild hands its ID on to the new issue's node.
  if (m_tIssue.nId == 0 || pTypes == nullptr || pViews == nullptr || !pTypes->GetByID(m_tIssue.nTypeId, own) ||
      own.anValidChildTypes.GetCount() == 0)
    return;
  // The separator comes with the first item: with no id left, or no child
  // type the server knows, the menu would show two in a row.
  bool bSeparated = false;
  for (int i = 0; i < own.anValidChildTypes.GetCount(); ++i)
  {
    VRO::TIssueType child;
    if (!pTypes->GetByID(own.anValidChildTypes[i], child))
      continue;
    const unsigned int nId = NextMenuId(nNext);
    if (nId == 0)
      return;
    if (!bSeparated)
      menu.AppendSeparator();
    bSeparated = true;
    menu.Append(static_cast<int>(nId), VCM::CString(wxString::Format(L"New %s", child.strName.wc_str())),
                VCM::CString());
    m_mapChildTypes.SetAt(nId, child);
    // Unlike an invalid action, a type the user may not create still appears in the menu; the
    // false stored here is what makes OnTreeUpdateUI disable it.
    m_mapEnabled.SetAt(static_cast<unsigned short>(nId), pViews->IsValidCreationAction(connection.GetUserID(), child));
  }
}

bool CIssueNode::OnTreeUpdateUI(unsigned int nCommand)
{
  if (nCommand >= N_FIRST_MENU_CMD && nCommand <= N_LAST_MENU_CMD)
  {
    // An id missing from the table counts as disabled, and an id of this range is not passed to
    // the base class.
    bool bEnabled = false;
    return m_mapEnabled.GetAt(static_cast<unsigned short>(nCommand), bEnabled) && bEnabled;
  }
  if (nCommand == CMD_EDIT_SERVER)
    return true;
  if (nCommand == N_CMD_REMOVE_PARENT)
    return m_tIssue.bHasParent;
  // Copy and Delete are refused for an issue whatever the base class would answer.
  if (nCommand == CMD_COPY || nCommand == CMD_DELETE)
    return false;
  return CNode::OnTreeUpdateUI(nCommand);
}

bool CIssueNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand >= N_FIRST_MENU_CMD && nCommand <= N_LAST_MENU_CMD)
  {
    unsigned int nActionID = 0;
    VRO::TIssueType child;
    // Both tables are filled from one counter, so an id stands in at most one of them. An id found
    // in neither does nothing but still counts as handled, so the base class does not see it.
    if (m_mapActions.GetAt(nCommand, nActionID))
      PerformAction(nActionID, perspective);
    else if (m_mapChildTypes.GetAt(nCommand, child))
      NewChild(child, perspective);
    return true;
  }
  if (nCommand == CMD_EDIT_SERVER)
  {
    DoEditProperties(perspective);
    return true;
  }
  if (nCommand == N_CMD_REMOVE_PARENT)
  {
    RemoveParents();
    return true;
  }
  return CNode::OnTreeCmd(nCommand, perspective);
}

// A review issue is acted on by reviewing its changeset; one whose
// reviewed changeset is gone may still be acted on directly.
void CIssueNode::PerformAction(unsigned int nActionID, CPerspectivePtr perspective)
{
  // A review change ID of 0 marks an issue without a review, which takes the direct path at once.
  if (m_tIssue.nReviewChangeId == 0)
  {
    PerformActionDirectly(nActionID);
    return;
  }
  // True means the matter is settled, not that a window opened: being offline or lacking the
  // stream ends here too. Only a changeset that cannot be found leads on to the question below.
  if (OpenReviewForAction(nActionID, perspective))
    return;
  const wxString strQuestion =
    wxString::Format(L"The change review for '%s' cannot be found.\nDo you want to perform the action anyway?",
                     static_cast<const wxString&>(m_tIssue.strRef));
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr && pApp->DisplayMessage(VCM::CString(strQuestion), wxYES_NO | wxICON_QUESTION, nullptr,
                                              VCM::CString(), VCM::CString()) == wxID_YES)
    PerformActionDirectly(nActionID);
}

bool CIssueNode::OpenReviewForAction(unsigned int nActionID, CPerspectivePtr perspective)
{
  CReposNodeFactory* pFactory = ReposFactoryOf(GetNodeFactory());
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  // Without the server there is nothing to review and nothing to ask.
  if (!view.IsOk())
    return true;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> reviews = view->EnumReviewChanges(0);
  VRO::TChange change;
  const bool bFound = reviews.IsOk() && reviews->GetChange(m_tIssue.nReviewChangeId, change);
  // The change has been filled in by now, so the enumeration is released before the early return
  // and both outcomes give it back.
  if (reviews.IsOk())
    reviews->Release();
  if (!bFound)
    return false;
  const wxString strNoStream =
    L"Unable to perform action on issue because the stream is unavailable.\nPlease consult your issue setup manager.";
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  VRO::TStream stream;
  // The review node is made by a stream's own factory, so the changeset's stream ID is resolved to
  // a record, the record to a node and the node to its factory. Failing at any of these tells the
  // user and returns true, which keeps PerformAction from offering the direct path.
  if (pStreams == nullptr || !pStreams->GetByID(change.nStreamID, stream))
  {
    Tell(strNoStream);
    return true;
  }
  CStreamNodePtr streamNode = pFactory->GetStreamNode(stream);
  CStreamNode* pStream = static_cast<CStreamNode*>(streamNode);
  CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  if (pStreamFactory == nullptr)
  {
    Tell(strNoStream);
    return true;
  }
  // The issue and the chosen action travel with the changeset, since the action itself is not
  // performed in this method.
  CNodePtr node(pStreamFactory->GetReviewChangesetDlgNode(change, CHANGESET_DLG_REVIEW, m_tIssue, nActionID));
  if (static_cast<CNode*>(node) != nullptr && perspective)
    perspective->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
  return true;
}

void CIssueNode::PerformActionDirectly(unsigned int nActionID)
{
  CReposNodeFactory* pFactory = ReposFactoryOf(GetNodeFactory());
  if (pFactory == nullptr)
    return;
  CUserIssueActionMgr manager(GetMainFrameWindow(), pFactory);
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnectionOf(pFactory);
  if (!connection.IsOk())
    return;
  unsigned int nIssueID = m_tIssue.nId;
  // When the manager answers false, the record, the field values and the leaf flag all stay as
  // they were.
  if (!manager.DoAction(connection->GetUserID(), m_tIssue.nTypeId, nActionID, nIssueID,
                        CUserIssueActionMgr::ACTION_ALONE, nullptr))
    return;
  // The manager's issue replaces the record, and the searched field values and the leaf flag are
  // then taken from it; the three must change together or the node would contradict itself. The
  // parents are refreshed only afterwards, when the node already holds the new values.
  m_tIssue = manager.GetIssue();
  m_tFields = m_tIssue.propFields;
  SetIsTreeLeaf(!m_tIssue.bHasChildren);
  RefreshAllParents();
  SetDirty(false);
}

void CIssueNode::NewChild(const VRO::TIssueType& type, CPerspectivePtr perspective)
{
  CReposNodeFactory* pFactory = ReposFactoryOf(GetNodeFactory());
  if (pFactory == nullptr)
    return;
  unsigned int nStateID = 0;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnectionOf(pFactory);
  VRO::CIssueActionEnum* pActions = connection.IsOk() ? connection->GetIssueActionEnum() : nullptr;
  VRO::TIssueAction creation;
  // The new issue is given the state in which its type's creation action ends. Offline, or when
  // the action is not known, the state stays 0 and the window is opened all the same.
  if (pActions != nullptr && pActions->GetByID(type.nCreationAction, creation))
    nStateID = creation.nEndState;
  CIssueNodePtr node = pFactory->GetNewIssueNode(type.nId, nStateID, type.strName, m_tIssue.nId);
  if (static_cast<CIssueNode*>(node) != nullptr && perspective)
    perspective->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
}

// Each parent that refuses is named and the others are still asked; the
// views refresh only when every parent let go.
void CIssueNode::RemoveParents()
{
  CReposNodeFactory* pFactory = ReposFactoryOf(GetNodeFactory());
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return;
  VRW::TObjectInvokeRef<VRO::CIssueEnum> parents = view->GetIssueParentEnum(m_tIssue.nId);
  if (!parents.IsOk())
  {
    Tell(L"Failed to enumerate parent issues. Please check the server version supports this operation.");
    return;
  }
  // The server call removes children from one parent at a time, so the same list, holding just
  // this issue, serves for each parent in the loop.
  VCM::CArray<unsigned int> aChild(1);
  aChild.Add(m_tIssue.nId);
  bool bFailed = false;
  VRO::TIssue parent;
  unsigned int nPosition = 0;
  for (bool b = parents->GetFirst(parent, nPosition); b; b = parents->GetNext(parent, nPosition))
  {
    // 0 is the success code; any other value counts as a refusal.
    if (parents->DeleteIssueChildren(parent.nId, aChild) == 0)
      continue;
    Tell(wxString::Format(L"Failed to remove parent '%s'. Please consult the event log for further details.",
                          static_cast<const wxString&>(parent.strRef)));
    bFailed = true;
  }
  // After a refusal the record is not read back either, so bHasParent stays set and Remove Parent
  // Ownership is still offered. With three parents of which the second refuses, the first and
  // third let go, one message appears and the method ends here.
  if (bFailed)
    return;
  ReadBack(*view.GetObject());
  if (CIssueViewsNode* pViews = ViewsOf(pFactory))
    pViews->Refresh(-1, true, true);
}

void CIssueNode::DoEditPaste()
{
  CFrameBase* pFrame = GetMainFrameBase();
  VCM::CArray<CNodePtr> aNodes(0);
  bool bCut = false;
  if (pFrame == nullptr)
    return;
  pFrame->GetCopyNodes(aNodes, bCut);
  // Only cut issues are moved. Copied nodes or an empty clipboard end the paste without a message.
  if (!bCut || aNodes.GetCount() == 0)
    return;
  const wxString strCycle =
    L"Failed to paste issue children. An issue cannot be a child of itself or of its own children.";
  CReposNodeFactory* pFactory = ReposFactoryOf(GetNodeFactory());
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return Tell(L"Failed to paste issue children. Failed to go online.");
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum();
  if (!issues.IsOk())
    return Tell(L"Failed to paste issue children. Failed to enumerate issues.");
  VCM::CArray<unsigned int> aChildIDs(aNodes.GetCount());
  // The whole list is checked before the server is asked, so one wrong node among ten means that
  // none is pasted. The null test here is also what allows the unchecked use of the same nodes
  // after success.
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    CIssueNodePtr issue(aNodes[i]);
    CIssueNode* pIssue = static_cast<CIssueNode*>(issue);
    if (pIssue == nullptr)
      return Tell(L"Failed to paste issue children. All copied items must be issues.");
    // This catches only the very same node. Ancestors are left to the server, which answers 5 for
    // them below.
    if (pIssue == this)
      return Tell(strCycle);
    aChildIDs.Add(pIssue->GetIssue().nId);
  }
  // The codes told apart are 0 for success, 4 for missing permission and 5 for a cycle; every
  // other value gets the general message.
  switch (issues->AddIssueChildren(m_tIssue.nId, aChildIDs))
  {
  case 0:
    // The nodes are handed back with the cut flag off. The paste requires that flag, so the same
    // issues are not moved a second time.
    pFrame->SetCopyNodes(aNodes, false);
    // The record must be current before the refresh, because DoRefreshEx lists children only when
    // bHasChildren is set, and this paste may have brought the first child. The pasted issues are
    // read back as well, since their menus depend on bHasParent.
    ReadBack(*view.GetObject());
    for (int i = 0; i < aNodes.GetCount(); ++i)
      static_cast<CIssueNode*>(CIssueNodePtr(aNodes[i]))->ReadBack(*view.GetObject());
    Refresh(0, true, true);
    if (CIssueViewsNode* pViews = ViewsOf(pFactory))
      pViews->Refresh(-1, true, true);
    return;
  case 4:
    return Tell(L"Failed to paste issue children. You do not have the necessary\npermissions (as defined in the "
                L"issue type properties).");
  case 5:
    return Tell(strCycle);
  default:
    return Tell(L"Failed to paste issue children. Please consult the event log for details.");
  }
}

// Every path returns true. Offline, or when the children cannot be enumerated, nothing is added to
// aChildren and no message is shown.
bool CIssueNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  if (!m_tIssue.bHasChildren || m_tIssue.nId == 0)
    return true;
  CReposNodeFactory* pFactory = ReposFactoryOf(GetNodeFactory());
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return true;
  VRW::TObjectInvokeRef<VRO::CIssueEnum> children = view->GetIssueChildEnum(m_tIssue.nId, false);
  if (!children.IsOk())
    return true;
  VRO::TIssue child;
  unsigned int nPosition = 0;
  for (bool b = children->GetFirst(child, nPosition); b; b = children->GetNext(child, nPosition))
  {
    // The factory needs no test of its own here: the view can only be online if the factory was
    // there to supply it.
    CIssueNodePtr node = pFactory->GetIssueNode(child);
    if (CIssueNode* pChild = static_cast<CIssueNode*>(node))
      aChildren.Add(CNodePtr(pChild));
  }
  return true;
}

// If the server does not deliver the record, the node keeps the one it has and its windows are not
// redrawn. Callers pass in their own online view, so no second one is fetched.
void CIssueNode::ReadBack(VRO::CReposView& view)
{
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view.GetIssueEnum(m_tIssue.nId);
  VRO::TIssue record;
  if (issues.IsOk() && issues->GetByID(m_tIssue.nId, record))
    UpdateIssue(record);
}

void CIssueNode::RefreshAllParents()
{
  RefreshParents(0, true, true);
  CReposNodeFactory* pFactory = ReposFactoryOf(GetNodeFactory());
  CMyIssuesNodePtr mine = pFactory != nullptr ? pFactory->GetMyIssuesNode() : CMyIssuesNodePtr();
  // My Issues is refreshed by a call of its own, after the parents. Without a repository factory
  // or such a node, the parents alone are refreshed.
  if (CMyIssuesNode* pMine = static_cast<CMyIssuesNode*>(mine))
  {
    pMine->Refresh(0, true, true);
    pMine->SetDirty(false);
  }
}

} // namespace VWX
} // namespace KOLVEX
