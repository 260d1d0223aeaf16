/*
 * Presents one pending changeset as a tree leaf, lists its items and opens the window that
 * resolves and integrates it. GetDisplayWnd builds an integration state, wraps it in resolve data
 * and ties the window to a functor that runs on saving. The node's own resolve data comes through
 * the constructor or UpdateChange; DoRefreshEx passes it to each item node, which uses it to tell
 * conflicts. RemoveChangeset must drop that pointer when the window goes. Sort depends on the
 * answers the item nodes remember, and large lists report progress on two connections, the
 * workspace's and the server's.
 */
#include "VWXPendingChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VCMStringCompare.h"
#include "VRMConnectionProxy.h"
#include "VRMIConnectionProxyBase.h"
#include "VROIntegStateMerge.h"
#include "VROOptionsConfig.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXCommonMenu.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXPendingConflictFunctor.h"
#include "VWXPerspective.h"
#include "VWXWorkspaceCommands.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The changeset window's kind among the detail windows.
const int32_t WND_TYPE_CHANGESET_DLG = 4;
const EImageId IMG_PENDING_CHANGESET = static_cast<EImageId>(28);
const EImageId IMG_CONFLICTING_CHANGESET = static_cast<EImageId>(29);

// Far-apart unsigned values must not wrap round as a difference would.
template <class T>
int Compare(T a, T b)
{
  // For the unsigned values 1 and 2 the difference would wrap to a huge positive number and sort 1
  // last; comparing gives -1.
  return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace
} // namespace VWX
} // namespace KOLVEX

namespace KOLVEX {
namespace VWX {

CPendingChangesetNode::CPendingChangesetNode(CMappingNodeFactory* pFactory, const VRO::TChange& change,
                                             CChangesetDlgResolveData* pResolveData, bool bFlag)
  : CNode(NODE_TYPE_PENDING_CHANGESET, pFactory, IMG_PENDING_CHANGESET, IMG_PENDING_CHANGESET, VCM::CString(),
          CNode::STYLE_TREE_LEAF | CNode::STYLE_CAN_OPEN),
    m_tChange(change),
    m_pResolveData(pResolveData),
    m_bFlag(bFlag)
{
  // Several items may be chosen at once; the resolve window shows a
  // merge below the list only while one item is selected.
  SetListSortCol(0);
  // Also lets one accept command be meant for several items.
  SetMultiSelect(true);
  CNodeCallLog::Record(this, "CPendingChangesetNode");
}

void CPendingChangesetNode::UpdateChange(const VRO::TChange& change, CChangesetDlgResolveData* pResolveData, bool bFlag)
{
  // The record, the resolve data and the flag are replaced together. Items already listed keep
  // their old pointer until the next refresh hands them the new one.
  m_tChange = change;
  m_pResolveData = pResolveData;
  m_bFlag = bFlag;
  CNodeCallLog::Record(this, "UpdateChange");
}

void CPendingChangesetNode::RemoveChangeset()
{
  // Listing a workspace that is being removed would open its database
  // again and bring its folder back once the window has removed it.
  const bool bWorkspaceGoes = m_pResolveData != nullptr && m_pResolveData->WorkspaceGoesWithWindow();
  // The question above has to be asked before this line, as the answer comes from the data let go
  // here. The refresh has to follow it, so that the items are given null and not the old pointer.
  m_pResolveData = nullptr;
  if (!bWorkspaceGoes)
    Refresh(0, true, true);
}

VCM::CString CPendingChangesetNode::GetTreeTxt() const
{
  return m_tChange.pszID + VCM::GetBriefDescription(m_tChange.pszDescription, true);
}

EImageId CPendingChangesetNode::GetTreeImage(bool) const
{
  // Taken from the changeset's record, not the resolve data, so resolving items in the window does
  // not change this image until UpdateChange brings a new record.
  return m_tChange.bHasConflicts ? IMG_CONFLICTING_CHANGESET : IMG_PENDING_CHANGESET;
}

VCM::CString CPendingChangesetNode::GetTitle() const
{
  return VCM::CString(L"Details of change ") + GetTreeTxt();
}

VCM::CString CPendingChangesetNode::GetListColTxt(int nColumn)
{
  // These are the columns of the folder's list, where this node is a row. The numbers 0 and 1 mean
  // path and type in the item list, whose headers come from GetListColHeader.
  if (nColumn == N_REFNO_COL)
    return m_tChange.pszID;
  if (nColumn == N_DESC_COL)
    return VCM::GetBriefDescription(m_tChange.pszDescription, false);
  return VCM::CString();
}

VCM::CString CPendingChangesetNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const HEADERS[] = {L"Path", L"Type", L"Revision", L"Modified", L"Rename Path"};
  // The 5 must match the array and GetListColCount; a column outside 0 to 4 gets an empty header.
  return nColumn >= 0 && nColumn < 5 ? VCM::CString(HEADERS[nColumn]) : VCM::CString();
}

int CPendingChangesetNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  const CPendingChangesetItemNodePtr first(a);
  const CPendingChangesetItemNodePtr second(b);
  const CPendingChangesetItemNode* pFirst = static_cast<const CPendingChangesetItemNode*>(first);
  const CPendingChangesetItemNode* pSecond = static_cast<const CPendingChangesetItemNode*>(second);
  // A pair that is not two pending items cannot be asked about conflicts and gets the base class's
  // order.
  if (pFirst == nullptr || pSecond == nullptr)
    return CNode::Sort(a, b, nColumn);
  // What still keeps the integration back is what the user looks for.
  const bool bFirst = pFirst->HasConflictsForSort();
  // Decided before the column is looked at, so an unsettled "z.txt" stands above a settled "a.txt"
  // even when sorting by path. The column matters only between items of equal state.
  if (bFirst != pSecond->HasConflictsForSort())
    return bFirst ? -1 : 1;
  // Uses the text each item made at its last refresh, so no path is built again for each
  // comparison.
  if (nColumn == N_PATH_COL)
    return VCM::StringCompare(pFirst->GetPathText(), pSecond->GetPathText(), true, false);
  // Compared as numbers: as text, revision 10 would come before 9.
  if (nColumn == N_REVISION_COL)
    return Compare(pFirst->GetChangeItem().nServerNewRevision, pSecond->GetChangeItem().nServerNewRevision);
  if (nColumn == N_MODIFIED_COL)
    return Compare(pFirst->GetChangeItem().oTimestamp.GetUTC(), pSecond->GetChangeItem().oTimestamp.GetUTC());
  // The type and rename columns have no value of their own to compare and are left to the base
  // class.
  return CNode::Sort(a, b, nColumn);
}

void CPendingChangesetNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.Append(ID_INTEGRATE, L"&Integrate", L"Integrate this changeset");
  menu.AppendSeparator();
}

bool CPendingChangesetNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case WORKSPACE::ID_PROPERTIES:
    return true;
  case ID_INTEGRATE:
    // Follows the flag handed in by the creator; the node does not work out its own place among
    // the pending changesets.
    return m_bFlag;
  case WORKSPACE::ID_DELETE:
    // An update's changesets come back from the server; only a merge's
    // own can be dropped.
    return m_tChange.bPendingMerge;
  default:
    return false;
  }
}

bool CPendingChangesetNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  switch (nCommand)
  {
  case WORKSPACE::ID_SUBMIT:
    return true;
  case ID_INTEGRATE:
    // The conditions of OnTreeUpdateUI are tested again here and for the delete below, so a
    // command that arrives while disabled does nothing yet still counts as handled.
    if (m_bFlag && pFactory != nullptr)
      pFactory->IntegratePendingChanges(perspective, m_tChange.nRefNo, false);
    return true;
  case WORKSPACE::ID_PROPERTIES:
    if (perspective)
      perspective->OpenWindow(CNodePtr(this), WND_LAUNCH_DEFAULT, 0);
    return true;
  case WORKSPACE::ID_DELETE:
    if (m_tChange.bPendingMerge)
      OnDelete();
    return true;
  default:
    return false;
  }
}

bool CPendingChangesetNode::OnListActivateItem(CPerspectivePtr perspective)
{
  // Activating the row takes the same path as the properties command, so both open the same
  // window.
  return OnTreeCmd(WORKSPACE::ID_PROPERTIES, perspective);
}

VCM::CString CPendingChangesetNode::GetTabTxt()
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  // A missing factory gives an empty workspace pointer, and the title is still built.
  return CChangesetDlg::GetChangesetDlgTitle(CHANGESET_DLG_RESOLVE, m_tChange,
                                             pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr());
}

int32_t CPendingChangesetNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET_DLG;
}

// A merge's pending changeset integrates into the merge changeset.
IWndDetail* CPendingChangesetNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr || !perspective)
    return nullptr;
  VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  const VRO::COptionsConfig options;
  // Stays null when there is no workspace; the window is opened all the same, and the item
  // commands test the state for null before using it.
  VRO::CIntegState* pState = nullptr;
  if (workspace.IsOk())
  {
    const VCM::CString strText = m_tChange.pszDescription;
    // The kind of state decides where the integration goes, so it has to follow the record's merge
    // flag.
    if (m_tChange.bPendingMerge)
      pState =
        new VRO::CIntegStateMerge(pFactory->GetConnection(), workspace, options.GetCreateNewChangeset(), strText);
    else
      pState = new VRO::CIntegState(pFactory->GetConnection(), workspace, options.GetCreateNewChangeset(), strText);
  }
  // The window gets fresh resolve data of its own. It does not become this node's data here; that
  // happens through UpdateChange.
  CChangesetDlgResolveData* pData = new CChangesetDlgResolveData(m_tChange, pFactory, pState);
  CChangesetDlg* pDlg = new CChangesetDlg(perspective.GetContainingWnd(), perspective, pData);
  CPendingConflictFunctor* pFunctor =
    new CPendingConflictFunctor(perspective, pFactory, options.GetAutoMerge() ? 2 : 1);
  // The window and the functor need each other, so the functor is made first without a window and
  // the two are joined by these calls. Both must be done before the window is handed out.
  pFunctor->SetDlg(pDlg);
  pDlg->SetSaveFunctor(pFunctor);
  return pDlg;
}

std::vector<CPendingChangesetNode::TProgress>* CPendingChangesetNode::s_pProgressRecord = nullptr;

void CPendingChangesetNode::RecordProgress(std::vector<TProgress>* pRecord)
{
  // The pointer is kept, not the contents: the vector must outlive its use here, and null ends the
  // recording.
  s_pProgressRecord = pRecord;
}

// A large changeset shows its listing as progress; the fetch limit only
// sizes it, every item is listed.
bool CPendingChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  // False tells that the list could not be read, unlike an empty list, which returns true below.
  if (!workspace.IsOk())
    return false;
  const VRO::COptionsConfig options;
  // Zero stands for no limit here, which is why the tests below treat it apart from small numbers.
  const uint32_t nLimit = options.IsFetchAllChanges() ? 0 : options.FetchChangeCount();
  // With 80 items, no limit or a limit of 200 makes the list large, while a limit of 30 does not.
  // Exactly 50 items are not large either, as both comparisons are strict.
  const bool bLarge = (nLimit == 0 || nLimit > LARGE_CHANGESET) && m_tChange.nItemCount > LARGE_CHANGESET;
  VRM::IConnectionProxyBase* pWsConnection = workspace->GetConnection();
  // Only what was begun here is ended: another operation's progress may
  // be showing.
  const bool bPreparing = bLarge && pWsConnection != nullptr;
  if (bPreparing)
    BeginProgress(pWsConnection, true, L"Preparing to display change items", 2);
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = workspace->GetPendingChanges();
  // The enumeration has to be placed on this changeset by Find before its items are asked for. A
  // changeset no longer pending gives an empty reference, and so an empty list.
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items = pending.IsOk() && pending->Find(m_tChange.nID)
                                                        ? pending->GetItems(nullptr)
                                                        : VRW::TObjectInvokeRef<VRW::CChangeItemEnum>();
  if (items.IsOk())
  {
    // Null for a small list, so this one pointer decides about beginning, updating and ending the
    // inner progress.
    VRM::IConnectionProxyBase* pServer = bLarge ? pFactory->GetConnection() : nullptr;
    // With 80 items the total is 80 without a limit but 60 with a limit of 60, though the loop
    // still runs through all 80.
    if (pServer != nullptr)
      BeginProgress(pServer, false, L"Populating List", static_cast<int>(nLimit == 0 ? m_tChange.nItemCount : nLimit));
    int nCount = 0;
    for (bool bMore = items->GetFirst(); bMore; bMore = items->GetNext())
    {
      // Hands on the node's current resolve data, which is null after RemoveChangeset; the items
      // then show no conflicts.
      CPendingChangesetItemNodePtr node = pFactory->GetPendingChangesetItemNode(items->GetItem(), m_pResolveData);
      if (static_cast<CPendingChangesetItemNode*>(node) != nullptr)
        aChildren.Add(CNodePtr(node));
      // Counts items read, including one for which the factory gave no node, so the progress keeps
      // step with the enumeration.
      if (pServer != nullptr)
        pServer->OnProgressUpdate(++nCount, nullptr);
    }
    // The inner progress ends before the outer one, the reverse of the order in which they began.
    if (pServer != nullptr)
      pServer->OnProgressEnd();
  }
  // Placed outside the items test so that the outer progress ends even when the changeset was not
  // found.
  if (bPreparing)
    pWsConnection->OnMultiProgressEnd();
  return true;
}

void CPendingChangesetNode::BeginProgress(VRM::IConnectionProxyBase* pConnection, bool bMulti, const wchar_t* pszText,
                                          int nTotal)
{
  // Recorded before the connection is called, with the same text and total that it receives.
  if (s_pProgressRecord != nullptr)
    s_pProgressRecord->push_back(TProgress{pszText, nTotal});
  // The two kinds have different ends: OnMultiProgressEnd for the first, OnProgressEnd for the
  // second. The caller has to make the matching call on the same connection.
  if (bMulti)
    pConnection->OnMultiProgressBegin(pszText, nTotal);
  else
    pConnection->OnProgressBegin(pszText, nTotal, false, false);
}

} // namespace VWX
} // namespace KOLVEX
