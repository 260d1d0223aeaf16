// The My Workspaces node: its children, their columns and its page.

#include "VWXMyWorkspacesNode.h"

#include "KVXBaseException.h"
#include "VCMShortPath.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VROWorkspaceEnum.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMappingFolderNode.h"
#include "VWXMyTaskPendingMergeNode.h"
#include "VWXMyWorkspacesPspView.h"
#include "VWXPerspective.h"
#include "VWXPspType.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_MY_WORKSPACES = static_cast<EImageId>(5);
const unsigned int STYLE_MY_WORKSPACES = 3;
const int STREAM_COLUMN_WIDTH = 30;

// Once per process, whichever repository's refresh met many workspaces.
bool bShownShowWSChangeCountMsg = false;

const wchar_t MANY_WORKSPACES_NOTICE[] =
  L"If the startup of Kolvex is slow you might want to disable the 'Show Workspace Changes Count' option in the "
  L"'Options | General' page. This can become very slow when you have lots of workspaces.";

// The time of the workspace's last submit; unset without a workspace.
VCM::CTimestamp RecentSubmit(const CNodePtr& node)
{
  // Null for a node that is not a workspace folder, which leads to the unset time below.
  CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(node));
  CMappingNodeFactory* pFactory = pFolder != nullptr ? pFolder->GetMappingFactory() : nullptr;
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return VCM::CTimestamp();
  return pFactory->GetWorkspace()->GetRecentSubmitTime();
}

// Project items and merges first, then the workspaces newest first; two
// of a kind without a time between them compare equal.
int SortWorkspaces(const CNodePtr* a, const CNodePtr* b)
{
  // With a workspace as a and a merge as b the result is 1, so the workspace goes after the merge;
  // two non-workspaces give 0.
  const bool bA = a->GetType() == NODE_TYPE_MAPPING_FOLDER;
  const bool bB = b->GetType() == NODE_TYPE_MAPPING_FOLDER;
  if (!bA || !bB)
    return bA == bB ? 0 : (bA ? 1 : -1);
  try
  {
    const VCM::CTimestamp tA = RecentSubmit(*a);
    const VCM::CTimestamp tB = RecentSubmit(*b);
    // A workspace without a submit time counts as 0 and so lands behind those with a later one.
    // For times 200 and 100 the result is -1, which puts the newer first.
    const int64_t nA = tA.IsSet() ? tA.GetUTC() : 0;
    const int64_t nB = tB.IsSet() ? tB.GetUTC() : 0;
    return nA == nB ? 0 : (nA > nB ? -1 : 1);
  }
  catch (const EBaseException&)
  {
    // An exception while reading a time makes the pair equal instead of breaking off the sort, and
    // with it the refresh.
    return 0;
  }
}

} // namespace

CMyWorkspacesNode::CMyWorkspacesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_WORKSPACES, pFactory, IMG_MY_WORKSPACES, IMG_MY_WORKSPACES, VCM::CString(L"My Workspaces"),
          STYLE_MY_WORKSPACES),
    m_pPageView(nullptr), m_bRefreshing(false)
{
}

// The page outlives the node when its perspective stays open.
CMyWorkspacesNode::~CMyWorkspacesNode()
{
  // The page holds a reference to this node, so it is told to let go; GetPageView gives null if
  // the window has already gone.
  if (CMyWorkspacesPspView* pView = GetPageView())
    pView->ForgetNode();
}

bool CMyWorkspacesNode::WasManyWorkspacesNoticeShown()
{
  return bShownShowWSChangeCountMsg;
}

// Without a factory or a repository view the flags are 0, so every feature test on them fails and
// no project items are added.
uint32_t CMyWorkspacesNode::GetReposFlags() const
{
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  const VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pView != nullptr ? pView->GetReposFlags() : 0;
}

// Any missing link from the factory to the connection counts as not connected.
bool CMyWorkspacesNode::IsServerConnected() const
{
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  CConnectionNodeFactory* pServer = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pConnection = pServer != nullptr ? pServer->GetConnection() : nullptr;
  return pConnection != nullptr && pConnection->IsConnected();
}

// m_pPageView is a plain pointer that is not cleared when the window goes; m_pPageWindow tells
// whether it may still be used. Go through this method before relying on the page.
CMyWorkspacesPspView* CMyWorkspacesNode::GetPageView() const
{
  return m_pPageWindow.get() != nullptr ? m_pPageView : nullptr;
}

int32_t CMyWorkspacesNode::GetDisplayWndType()
{
  return CNode::GetDisplayWndType();
}

// The page belongs to its parent window: when the perspective that held it
// is gone, the next Workspaces perspective gets a page of its own.
IWndDetail* CMyWorkspacesNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags)
{
  // Only the Workspaces perspective gets the special page; any other, or none, is left to the base
  // class.
  if (!perspective || perspective->GetType() != PSP_WORKSPACES)
    return CNode::GetDisplayWnd(perspective, pPrevious, nFlags);
  if (GetPageView() == nullptr)
  {
    CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
    // The page is given the factory's own pointer to the node where there is a factory, and one
    // made from this otherwise.
    CMyWorkspacesNodePtr self = pFactory != nullptr ? pFactory->GetMyWorkspacesNode() : CMyWorkspacesNodePtr(this);
    m_pPageView = new CMyWorkspacesPspView(perspective->GetContainingWnd(), perspective, self);
    // Must be set together with m_pPageView, or GetPageView would go on reporting no page and the
    // next call would create another.
    m_pPageWindow = m_pPageView;
  }
  return m_pPageView;
}

bool CMyWorkspacesNode::OnTreeActivateItem(CPerspectivePtr)
{
  return false;
}

// ---- Children --------------------------------------------------------------------------------

void CMyWorkspacesNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  // A refresh that arrives while one is running returns with aChildren untouched.
  if (m_bRefreshing)
    return;
  struct TGuard
  {
    bool& bFlag;
    // Clears the flag on every way out, exceptions included; otherwise one failed refresh would
    // block all later ones.
    ~TGuard() { bFlag = false; }
  } tGuard{m_bRefreshing};
  m_bRefreshing = true;
  AddWorkspaces(aChildren);
  if ((GetReposFlags() & FEATURE_PROJECTS) != 0)
    AddProjectItems(aChildren);
  // Sorting reads submit times from the workspaces, so longer lists skip it and keep the order of
  // adding: workspaces first, then project items.
  if (aChildren.GetCount() <= SORTED_AT_MOST)
  {
    aChildren.FlagSortRequired(true);
    aChildren.Sort(&SortWorkspaces);
  }
  else if (!bShownShowWSChangeCountMsg)
  {
    // Set before the message is shown, so that a refresh of another such node meanwhile does not
    // bring up a second one.
    bShownShowWSChangeCountMsg = true;
    if (CApplication* pApp = CApplication::GetInstance())
      pApp->DisplayMessage(VCM::CString(MANY_WORKSPACES_NOTICE), wxOK | wxICON_INFORMATION, nullptr, VCM::CString(),
                           VCM::CString(L"MsgUncheckShowWSChanges"));
  }
}

void CMyWorkspacesNode::AddWorkspaces(VCM::CArray<CNodePtr>& aChildren)
{
  if (CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory()))
    pFactory->AppendWorkspaceRoots(aChildren);
}

// Relies on the check in DoRefresh: the flags can only be non-zero with a factory, which is why
// pFactory is used untested. Without an online view nothing is added.
void CMyWorkspacesNode::AddProjectItems(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  VRO::CReposViewProxy* pProxy = pFactory->GetReposView();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return;
  const VRO::COptionsConfig options;
  int nCount = 0;
  VRO::TStreamData record;
  unsigned int nAt = 0;
  // Only the returned switch matters here; nCount is merely an argument the option calls require,
  // and its value is not used.
  if (options.GetMyTasksPendingFeatures(nCount, false))
  {
    VRW::TObjectInvokeRef<VRO::CStreamDataEnum> features = view->GetStreamDataEnumForStateByType(2, 25154, 7172);
    // The record and the cursor are shared with the merges loop below; each loop begins anew with
    // GetFirst, and a missing enumerator skips it.
    for (bool b = features.IsOk() && features->GetFirst(record, nAt); b; b = features->GetNext(record, nAt))
    {
      CStreamTypeNodePtr item = pFactory->GetStreamDataNode(record);
      if (static_cast<CStreamTypeNode*>(item) != nullptr)
        aChildren.Add(static_cast<CNodePtr>(item));
    }
  }
  // Merges need the repository feature and at least one of the two options. Features added above
  // stay in the list when this returns.
  if ((GetReposFlags() & FEATURE_PROJECT_MERGES) == 0 ||
      !(options.GetMyTasksPendingChanges(nCount, false) || options.GetMyTasksUpdateConflicts(nCount, false)))
    return;
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> merges = view->GetStreamDataEnumForMyMerges(0);
  for (bool b = merges.IsOk() && merges->GetFirst(record, nAt); b; b = merges->GetNext(record, nAt))
  {
    CMyTaskPendingMergeNodePtr merge = pFactory->GetMyTaskPendingMergeNode(record.nId);
    CMyTaskPendingMergeNode* pMerge = static_cast<CMyTaskPendingMergeNode*>(merge);
    if (pMerge == nullptr)
      continue;
    // The factory was asked by id alone, so the node gets its record and stream path here, before
    // it joins the list.
    pMerge->SetRecord(record, view->GetStreamDataStreamPath(record));
    aChildren.Add(static_cast<CNodePtr>(merge));
  }
}

// Walks the list children one by one; type and id must both match, and an empty pointer means that
// no child does.
CNodePtr CMyWorkspacesNode::GetChild(const TNodeType& nType, const unsigned int& nID)
{
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool b = GetFirstListChildItem(child, nCursor); b; b = GetNextListChildItem(child, nCursor))
  {
    if (child.GetType() == nType && child->GetNodeID() == nID)
      return child;
  }
  return CNodePtr();
}

// ---- Columns ---------------------------------------------------------------------------------

int CMyWorkspacesNode::GetListColCount() const
{
  return 3;
}

// The number of headers has to agree with GetListColCount and with the columns handled in
// GetChildListColTxt; an index outside 0 to 2 gives an empty text.
VCM::CString CMyWorkspacesNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const HEADERS[] = {L"Name", L"Stream", L"Changes"};
  return nColumn >= 0 && nColumn < 3 ? VCM::CString(HEADERS[nColumn]) : VCM::CString();
}

// Maps this list's columns onto what each kind of child offers. An empty child, an unknown type or
// a column out of range gives an empty text.
VCM::CString CMyWorkspacesNode::GetChildListColTxt(CNodePtr child, int nColumn)
{
  if (!child)
    return VCM::CString();
  switch (child.GetType())
  {
  case NODE_TYPE_MAPPING_FOLDER:
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(child));
    if (pFolder == nullptr)
      return VCM::CString();
    switch (nColumn)
    {
    case 0: return pFolder->GetFriendlyName();
    case 1: return GetStreamColTxt(*pFolder);
    case 2: return VCM::CString(wxString::Format(L"%d", pFolder->GetChangesCount()));
    default: return VCM::CString();
    }
  }
  case NODE_TYPE_MY_TASK_PENDING_MERGE:
  {
    CMyTaskPendingMergeNode* pMerge = static_cast<CMyTaskPendingMergeNode*>(CMyTaskPendingMergeNodePtr(child));
    if (pMerge == nullptr || nColumn < 0 || nColumn > 2)
      return VCM::CString();
    // This list's Name and Stream are columns 1 and 5 of the merge node, so column 1 here asks for
    // its column 5; Changes shows the merge count instead.
    return nColumn == 2 ? pMerge->GetMergeCount() : pMerge->GetListColTxt(nColumn == 0 ? 1 : 5);
  }
  case NODE_TYPE_STREAM_TYPE_ITEM:
  {
    CStreamTypeNode* pItem = static_cast<CStreamTypeNode*>(CStreamTypeNodePtr(child));
    // Stream items have no text for Changes, so column 2 is already out of range here.
    if (pItem == nullptr || nColumn < 0 || nColumn > 1)
      return VCM::CString();
    return pItem->GetListColTxt(nColumn == 0 ? 1 : 5);
  }
  default: return VCM::CString();
  }
}

// Shortens the stream path to STREAM_COLUMN_WIDTH, with the slash as separator. A failure is
// reported on the workspace's connection and leaves this one cell empty, so the other cells can
// still be filled.
VCM::CString CMyWorkspacesNode::GetStreamColTxt(CMappingFolderNode& folder)
{
  CMappingNodeFactory* pFactory = folder.GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return VCM::CString();
  try
  {
    return VCM::GetShortPath(pFactory->GetWorkspace()->GetDisplayStreamPath(), STREAM_COLUMN_WIDTH, L'/');
  }
  catch (const EBaseException& e)
  {
    if (VRM::CConnectionProxy* pConnection = pFactory->GetConnection())
      pConnection->DisplayErrorMsg(
        wxString::Format(L"Handled exception whilst getting workspace stream name (%s)", wxString(e.GetErrorMessage())));
    return VCM::CString();
  }
}

} // namespace VWX
} // namespace KOLVEX
