/*
 * Builds the list of the user's issues and the commands that create new ones. DoRefreshEx updates
 * the user's tables when connected, turns the stored records into rows, and leaves a count and a
 * status text for the getters to return. UpdateCreationTypes assigns command numbers to issue
 * types; the toolbar and the tree menu rebuild that map before adding their entries, and
 * OnTreeUpdateUI and NewIssue look commands up in it. A command number therefore has a meaning
 * only in terms of the latest build of the map.
 */
#include "VWXMyIssuesNode.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VROIssueState.h"
#include "VROIssueStateEnum.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROUserIssueEnum.h"
#include "VROUserIssueTypeEnum.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFilterIssueViewObject.h"
#include "VWXFrame.h"
#include "VWXFrameBase.h"
#include "VWXIssueNode.h"
#include "VWXIssueOrder.h"
#include "VWXIssueSearchDlg.h"
#include "VWXIssueViewNode.h"
#include "VWXListLog.h"
#include "VWXMainFrame.h"
#include "VWXMyIssueNode.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueActionMgr.h"
#include "VWXUserIssuePropSheet.h"
#include "VWXWndLaunchMode.h"

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMAGE_MY_ISSUES = static_cast<EImageId>(56);
const ETBImageId TBIMAGE_FIND = static_cast<ETBImageId>(6);
// The mapping column is the last one, so its index plus one is the count. This also sizes the
// heading array, which needs a new text if a column is added.
const int N_COLUMNS = CIssueViewNode::N_COL_MAPPING + 1;

// Null when any link of the chain is missing. A non-null result does not mean connected: callers
// still test IsConnected or the online reference.
VRM::CConnectionProxy* ConnectionOf(CReposNodeFactory* pFactory)
{
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  return pConnections != nullptr ? pConnections->GetConnection() : nullptr;
}

// The image of the state the type's creation action leads to; the first
// issue image when either is unknown.
EImageId CreationImage(VRM::CConnection& connection, unsigned int nActionID)
{
  VRO::CIssueActionEnum* pActions = connection.GetIssueActionEnum();
  VRO::CIssueStateEnum* pStates = connection.GetIssueStateEnum();
  VRO::TIssueAction action;
  VRO::TIssueState state;
  // The lookups form a chain: the action gives the id of its end state, and that state gives the
  // image. The order of the tests keeps the state lookup from running on an action that was not
  // found.
  if (pActions != nullptr && pStates != nullptr && pActions->GetByID(nActionID, action) &&
      pStates->GetByID(action.nEndState, state))
    return CImageFactory::GetIssueImage(state.tImage);
  return IMG_ISSUE_FIRST;
}

} // namespace

// The log pane rather than a box: the table is rebuilt at every menu.
void LogToPane(const wxString& strText)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  // Without a main frame or a log pane the warning is dropped.
  if (CListLog* pLog = pFrame != nullptr ? pFrame->GetListLog() : nullptr)
    pLog->LogWarning(strText.wc_str());
}

CMyIssuesNode::CMyIssuesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_ISSUES, pFactory, IMAGE_MY_ISSUES, IMAGE_MY_ISSUES, VCM::CString(L"My Issues"), STYLE_CAN_OPEN)
{
}

// Defined here because the action manager is held by a std::unique_ptr, whose destructor needs the
// complete type, and its header is included above.
CMyIssuesNode::~CMyIssuesNode() = default;

CReposNodeFactory* CMyIssuesNode::GetReposFactory() const
{
  return static_cast<CReposNodeFactory*>(GetNodeFactory());
}

VCM::CString CMyIssuesNode::GetTreeTxt() const
{
  // The count dates from the last DoRefreshEx, so the tree text and the bold state need no lookup:
  // 3 rows give "My Issues (3)", none gives the bare name.
  if (m_nIssueCount == 0)
    return VCM::CString(L"My Issues");
  return VCM::CString(wxString::Format(L"My Issues (%d)", m_nIssueCount));
}

bool CMyIssuesNode::IsBold()
{
  return m_nIssueCount != 0;
}

VCM::CString CMyIssuesNode::GetStatusText() const
{
  return m_strStatus;
}

int CMyIssuesNode::GetListColCount() const
{
  return N_COLUMNS;
}

VCM::CString CMyIssuesNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const aHeaders[N_COLUMNS] = {L"Reference", L"Description", L"State", L"Owner",
                                                     L"Active Workspace"};
  return VCM::CString(nColumn >= 0 && nColumn < N_COLUMNS ? aHeaders[nColumn] : L"");
}

int CMyIssuesNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  CMyIssueNodePtr first(a), second(b);
  CMyIssueNode* pFirst = static_cast<CMyIssueNode*>(first);
  CMyIssueNode* pSecond = static_cast<CMyIssueNode*>(second);
  // Only the reference column has its own order, by type and then id as numbers; compared as text,
  // "10" would come before "9". Other columns and foreign nodes fall back to the base class.
  if (nColumn != CIssueViewNode::N_COL_REF || pFirst == nullptr || pSecond == nullptr)
    return CNode::Sort(a, b, nColumn);
  const VRO::TUserIssue& x = pFirst->GetUserIssue();
  const VRO::TUserIssue& y = pSecond->GetUserIssue();
  return CompareIssueOrder(x.nTypeId, x.nId, y.nTypeId, y.nId);
}

// Asked once for every row of a sort: the rows are this list's own, and
// their number is that of no other class, so the number alone tells them
// without the checked handle's cast.
bool CMyIssuesNode::GetSortKey(CNodePtr child, char nColumn, uint64_t& nKey) const
{
  const CNode* pNode = static_cast<CNode*>(child);
  if (nColumn != CIssueViewNode::N_COL_REF || pNode == nullptr ||
      pNode->GetType() != TNodeHandleType<CMyIssueNode>::value)
    return false;
  const CMyIssueNode* pRow = static_cast<const CMyIssueNode*>(pNode);
  const VRO::TUserIssue& issue = pRow->GetUserIssue();
  // Built from the same type and id that Sort compares, so the two must go on giving the same
  // order. When the method returns false, nKey has not been set.
  nKey = IssueOrderKey(issue.nTypeId, issue.nId);
  return true;
}

void CMyIssuesNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterIssueViewObject(perspective, CNodePtr(this)));
}

bool CMyIssuesNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // An empty status later tells that BuildStatusText found nothing to say, so the text of the
  // previous refresh must be gone before that test.
  m_strStatus.clear();
  CReposNodeFactory* pFactory = GetReposFactory();
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRM::CConnectionProxy* pProxy = ConnectionOf(pFactory);
  if (pView == nullptr)
  {
    m_nIssueCount = 0;
    m_strStatus = VCM::CString(L"0 Items");
    return true;
  }
  // When not connected this step is skipped, and the rows show what the user issue table already
  // holds.
  if (pProxy != nullptr && pProxy->IsConnected())
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = pView->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRM::CConnection> connection = pProxy->GetConnectionOnline();
    if (view.IsOk() && connection.IsOk())
    {
      connection->UpdateUserIssueTypeTbl();
      // The connection factory needs no null test here: pProxy was reached through it in
      // ConnectionOf.
      const VCM::CString strFilter = pFactory->GetConnectionFactory()->GetMyIssuesFilter(false);
      // Without a filter the issue table is not updated, and the rows come from its present
      // content.
      if (!strFilter.empty())
        view->UpdateUserIssueTbl(strFilter);
    }
  }
  VCM::CMap<unsigned int, int> mapCounts;
  int nRows = 0;
  if (VRO::CUserIssueEnum* pIssues = pView->GetUserIssueEnum())
  {
    // Fetched once and shared by the rows, which each look up their own workspace in it.
    VRO::CWorkspaceEnum* pWorkspaces = pView->GetWorkspaceEnum();
    VRO::TUserIssue record;
    unsigned int nPosition = 0;
    for (bool b = pIssues->GetFirst(record, nPosition); b; b = pIssues->GetNext(record, nPosition))
    {
      CMyIssueNodePtr row = pFactory->GetMyIssueNode(record);
      if (CMyIssueNode* pRow = static_cast<CMyIssueNode*>(row))
      {
        pRow->ReadWorkspaceText(pWorkspaces);
        aChildren.Add(CNodePtr(pRow));
        ++nRows;
      }
      // Starts at 0 for each record, so the first issue of a type counts as one. Records of types
      // 4, 4 and 9 leave 4 with 2 and 9 with 1.
      int nCount = 0;
      mapCounts.GetAt(record.nTypeId, nCount);
      mapCounts.SetAt(record.nTypeId, nCount + 1);
    }
  }
  // Type names come from the online connection; when offline the text stays empty and the plain
  // count below is used.
  if (pProxy != nullptr && pProxy->IsConnected())
    BuildStatusText(mapCounts);
  m_nIssueCount = nRows;
  if (m_strStatus.empty())
    m_strStatus = VCM::CString(wxString::Format(L"%d Items", nRows));
  return true;
}

// Types the server no longer knows count as rows but get no words.
void CMyIssuesNode::BuildStatusText(const VCM::CMap<unsigned int, int>& mapCounts)
{
  VRM::CConnectionProxy* pProxy = ConnectionOf(GetReposFactory());
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  if (pTypes == nullptr)
    return;
  wxString strText;
  for (int i = 0; i < mapCounts.GetCount(); ++i)
  {
    VRO::TIssueType type;
    if (!pTypes->GetByID(mapCounts.GetKeyAt(i), type))
      continue;
    const wxString strPart = wxString::Format(L"%d %s", mapCounts.GetValueAt(i), type.strName.wc_str());
    // The comma goes only between parts: counts 2 and 1 for types named Bug and Task give "2 Bug,
    // 1 Task". If no type is known the text stays empty, and DoRefreshEx puts the number of items
    // there.
    strText = strText.empty() ? strPart : wxString::Format(L"%s, %s", strText, strPart);
  }
  m_strStatus = VCM::CString(strText);
}

void CMyIssuesNode::UpdateCreationTypes()
{
  // Cleared before any test, so that an early return, such as when offline, leaves no creation
  // command from an earlier build enabled.
  m_mapTypes.RemoveAll(false);
  m_mapImages.RemoveAll(false);
  CReposNodeFactory* pFactory = GetReposFactory();
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRM::CConnectionProxy* pProxy = ConnectionOf(pFactory);
  if (pView == nullptr || pProxy == nullptr || !pProxy->IsConnected())
    return;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = pProxy->GetConnectionOnline();
  VRW::TObjectInvokeRef<VRO::CReposView> view = pView->GetReposViewOnline();
  if (!connection.IsOk() || !view.IsOk())
    return;
  // The toolbar is filled before the list's first refresh brings the
  // user's types in line with the server's: an empty table is filled here.
  VRO::CUserIssueTypeEnum* pUserTypes = connection->GetUserIssueTypeEnum();
  if (pUserTypes != nullptr && pUserTypes->GetCount() == 0)
    connection->UpdateUserIssueTypeTbl();
  // Taken again after the possible update, so that the loop does not depend on a pointer obtained
  // before it.
  pUserTypes = connection->GetUserIssueTypeEnum();
  VRO::CIssueTypeEnum* pTypes = connection->GetIssueTypeEnum();
  // A missing action or state table means no creation commands at all, rather than commands with a
  // stand-by image.
  if (pUserTypes == nullptr || pTypes == nullptr || connection->GetIssueActionEnum() == nullptr ||
      connection->GetIssueStateEnum() == nullptr)
    return;
  // Made on the first build that gets this far and then kept, as this method runs for every menu
  // and toolbar.
  if (!m_pActionMgr)
    m_pActionMgr = std::make_unique<CUserIssueActionMgr>(GetMainFrameWindow(), pFactory);
  const unsigned int nUserID = connection->GetUserID();
  unsigned int nCommand = N_FIRST_NEW_CMD;
  VRO::TUserIssueType userType;
  unsigned int nPosition = 0;
  for (bool b = pUserTypes->GetFirst(userType, nPosition); b; b = pUserTypes->GetNext(userType, nPosition))
  {
    VRO::TIssueType type;
    // A type is offered only if the server knows it and this user may perform its creation action.
    // A skipped type uses up no command number, so the numbers in use have no gaps.
    if (!pTypes->GetByID(userType.nID, type) || !m_pActionMgr->CanDoAction(nUserID, type.nCreationAction, false))
      continue;
    // nCommand is the next free number, so this holds only when one more permitted type turns up
    // after the range is full. Exactly as many types as numbers gives no warning.
    if (nCommand > N_LAST_NEW_CMD)
    {
      if (!m_bWarnedOfTypes)
        LogToPane(
          wxString::Format(L"My Issues offers the first %u issue types only.", N_LAST_NEW_CMD - N_FIRST_NEW_CMD + 1));
      // Set once and not cleared here, so later rebuilds stop at the limit without logging again.
      m_bWarnedOfTypes = true;
      break;
    }
    // Both maps use the same key and are filled together, so a command's image can be found from
    // its number. Three permitted types get N_FIRST_NEW_CMD and the two numbers after it.
    m_mapTypes.SetAt(nCommand, userType);
    m_mapImages.SetAt(nCommand, CreationImage(*connection.GetObject(), type.nCreationAction));
    ++nCommand;
  }
}

void CMyIssuesNode::AddToolbarBtns(wxToolBarBase* pToolBar)
{
  // The buttons take their numbers from this build, so it has to come before the loop over
  // m_mapTypes.
  UpdateCreationTypes();
  CFrameBase* pFrame = GetMainFrameBase();
  if (pToolBar == nullptr || pFrame == nullptr)
    return;
  for (int i = 0; i < m_mapTypes.GetCount(); ++i)
  {
    const wxString strLabel = wxString::Format(L"New %s", m_mapTypes.GetValueAt(i).strName.wc_str());
    EImageId nImage = IMG_ISSUE_FIRST;
    m_mapImages.GetAt(m_mapTypes.GetKeyAt(i), nImage);
    pFrame->AddTBTool(pToolBar, static_cast<int>(m_mapTypes.GetKeyAt(i)), nImage, strLabel.wc_str(), strLabel.wc_str());
  }
}

void CMyIssuesNode::PopulateTreeMenu(CCommonMenu& menu)
{
  wxMenuItem* pGroups = menu.AppendCheckItem(N_CMD_SHOW_GROUP_ISSUES, L"&Show Group Issues",
                                             L"Show/Hide Issues owned by a group which you belong to");
  // Read from the options each time the menu is built, so the check mark follows what
  // ToggleGroupIssues last set.
  pGroups->Check(VRO::COptionsConfig().ShowGroupsInMyIssues());
  menu.AppendSeparator();
  UpdateCreationTypes();
  for (int i = 0; i < m_mapTypes.GetCount(); ++i)
  {
    const VCM::CString& strName = m_mapTypes.GetValueAt(i).strName;
    EImageId nImage = IMG_ISSUE_FIRST;
    m_mapImages.GetAt(m_mapTypes.GetKeyAt(i), nImage);
    menu.AppendTreeBitmap(static_cast<int>(m_mapTypes.GetKeyAt(i)),
                          VCM::CString(wxString::Format(L"New %s", strName.wc_str())), strName, nImage);
  }
  menu.AppendBitmap(N_CMD_FIND, VCM::CString(L"&Find"), VCM::CString(L"Search all issues for a text string"),
                    TBIMAGE_FIND);
  menu.AppendSeparator();
}

bool CMyIssuesNode::OnTreeUpdateUI(unsigned int nCommand)
{
  if (nCommand == N_CMD_SHOW_GROUP_ISSUES)
    return true;
  // Being in the range is not enough: with three types mapped, the fourth number has no entry and
  // is disabled.
  if (nCommand >= N_FIRST_NEW_CMD && nCommand <= N_LAST_NEW_CMD)
  {
    // Older servers create issues through the sheet of their stored forms.
    return m_mapTypes.Search(nCommand, false) >= 0 && ConnectionOf(GetReposFactory()) != nullptr;
  }
  return nCommand == N_CMD_FIND && GetReposFactory() != nullptr;
}

bool CMyIssuesNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand == N_CMD_SHOW_GROUP_ISSUES)
  {
    ToggleGroupIssues();
    return true;
  }
  // The whole range is claimed as handled, even when NewIssue finds no type for the number and
  // does nothing.
  if (nCommand >= N_FIRST_NEW_CMD && nCommand <= N_LAST_NEW_CMD)
  {
    NewIssue(nCommand, perspective);
    return true;
  }
  if (nCommand == N_CMD_FIND)
  {
    CIssueSearchDlg::Run(GetReposFactory(), perspective);
    return true;
  }
  return false;
}

void CMyIssuesNode::ToggleGroupIssues()
{
  VRO::COptionsConfig options;
  options.SetShowGroupsInMyIssues(!options.ShowGroupsInMyIssues());
  CReposNodeFactory* pFactory = GetReposFactory();
  // The connection factory is refreshed before the list, because DoRefreshEx gets its filter from
  // that factory.
  if (pFactory != nullptr && pFactory->GetConnectionFactory() != nullptr)
    pFactory->GetConnectionFactory()->Refresh();
  Refresh(0, true, true);
}

void CMyIssuesNode::NewIssue(unsigned int nCommand, CPerspectivePtr perspective)
{
  VRO::TUserIssueType userType;
  // A number with no entry in the current map is ignored, which covers a command arriving after a
  // rebuild that offers fewer types.
  if (!m_mapTypes.GetAt(nCommand, userType))
    return;
  CReposNodeFactory* pFactory = GetReposFactory();
  VRM::CConnectionProxy* pProxy = ConnectionOf(pFactory);
  if (pProxy == nullptr)
    return;
  // Servers before 2006.2 create the issue through a property sheet; later ones get a new issue
  // node, shown in a window of the perspective.
  if (!pProxy->IsServerVersionAtLeast(2006, 2, true))
  {
    NewIssueOnOldServer(userType, pProxy);
    return;
  }
  VRW::TObjectInvokeRef<VRM::CConnection> connection = pProxy->GetConnectionOnline();
  if (!connection.IsOk())
    return;
  // Stays 0 if the type or its creation action is not found; the node is still requested with that
  // state. Otherwise it is the state the creation action leads to, the same one whose image the
  // command shows.
  unsigned int nStateID = 0;
  VRO::CIssueTypeEnum* pTypes = connection->GetIssueTypeEnum();
  VRO::CIssueActionEnum* pActions = connection->GetIssueActionEnum();
  VRO::TIssueType type;
  VRO::TIssueAction action;
  if (pTypes != nullptr && pActions != nullptr && pTypes->GetByID(userType.nID, type) &&
      pActions->GetByID(type.nCreationAction, action))
    nStateID = action.nEndState;
  CIssueNodePtr node = pFactory->GetNewIssueNode(userType.nID, nStateID, userType.strName, 0);
  // Without a perspective there is nowhere to open a window, so the new node is not shown.
  if (static_cast<CIssueNode*>(node) != nullptr && perspective)
    perspective->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
}

void CMyIssuesNode::NewIssueOnOldServer(const VRO::TUserIssueType& userType, VRM::CConnectionProxy* pProxy)
{
  // pProxy must not be null here; NewIssue, which calls this, has already tested it.
  VRW::TObjectInvokeRef<VRM::CConnection> connection = pProxy->GetConnectionOnline();
  if (!connection.IsOk())
    return;
  CUserIssuePropSheet sheet(CFrame::GetMainFrame(), wxString::Format(L"New %s", userType.strName.wc_str()),
                            GetReposFactory(), userType.nID, connection->GetUserID(), 0, false);
  // The list is refreshed only after the sheet reports OK; any other result leaves the rows as
  // they are.
  if (sheet.RunPropertySheet() != CUserIssuePropSheet::RESULT_OK)
    return;
  Refresh(0, true, false);
  SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
