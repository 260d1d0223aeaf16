/*
 * Gathers the pending changesets of a repository's merge rules into one list and shows their
 * number in the tree text. Two roads set that number and share m_nCount and m_bCountValid:
 * RefreshCount adds up the counts the rules carry, while DoRefreshEx lists the rows and takes
 * their number. Text and bold state are answered from the number held, and a count is queued on
 * the application's event loop if none is valid yet. Merge and move commands act on the selected
 * rows and then refresh this node.
 */
#include "VWXAllPendingMergeChangesetsNode.h"

#include "KVXBaseException.h"
#include "VROMergePathEnum.h"
#include "VROQuickMergeState.h"
#include "VROReposView.h"
#include "VWXApplication.h"
#include "VWXFilterChangesetObject.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXMergePathsNode.h"
#include "VWXMergeRuleView.h"
#include "VWXPendingMergeRows.h"
#include "VWXReposNodeFactory.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

typedef CMergePathChangesetNode TRow;

const wchar_t MSG_AUTO_MERGE_ONE[] = L"Are you sure you want to automatically merge this changeset without a preview?";
const wchar_t MSG_AUTO_MERGE_SEVERAL[] = L"Are you sure you want to automatically merge these changesets without a "
                                         L"preview? Each changeset will be merged individually.";
const wchar_t CAPTION_AUTO_MERGE[] = L"Auto-Merge Changeset(s)";
const wchar_t NAME_AUTO_MERGE[] = L"MsgAutoMergeMulti";
const wchar_t MSG_AUTO_MERGE_FAILED[] = L"Failed to automatically merge at least one changeset. You will need to "
                                        L"merge each changeset individually.";

// A quick merge of one changeset: true when the server merged it. One that
// could not be begun or started counts as failed, so the user is told.
bool QuickMerge(VRO::CReposView& view, const TRow& row)
{
  VRW::TObjectInvokeRef<VRO::CQuickMergeState> state = view.BeginQuickMerge();
  if (!state.IsOk())
    return false;
  const VRO::TMergePath& rule = row.GetMergePath();
  bool bMerged = false;
  try
  {
    // Finalise runs only after a successful Start, and only its result 0 counts as merged.
    if (state->Start(rule.nSrcStreamID, row.GetChange().pszID, rule.nDstStreamID, row.GetChange().pszDescription, 0))
      bMerged = state->Finalise() == 0;
    state->Release();
  }
  catch (const EBaseException&)
  {
    // The reset matters when Release throws after Finalise returned 0: bMerged is already true by
    // then, yet the row is reported as failed.
    bMerged = false;
  }
  return bMerged;
}

} // namespace

CAllPendingMergeChangesetsNode::CAllPendingMergeChangesetsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_ALL_PENDING_MERGE_CHANGESETS, pFactory, IMAGE, IMAGE, VCM::CString(L"All Pending Merges"),
          STYLE_CAN_OPEN),
    m_pReposFactory(pFactory),
    m_nCount(0),
    m_bCountValid(false),
    m_bCountAsked(false),
    m_nCountRequests(0)
{
  SetMultiSelect(true);
}

void CAllPendingMergeChangesetsNode::RefreshCount()
{
  ++m_nCountRequests;
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(m_pReposFactory);
  // Without a view the old number and its validity stay as they were, so a count that was never
  // made can still be asked for later.
  if (!view.IsOk())
    return;
  // Set before the rules are read: a view that yields no rule enumeration gives a valid count of
  // 0.
  m_bCountValid = true;
  m_nCount = 0;
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules = view->GetMergePathEnum(0, 0, false);
  if (!rules.IsOk())
    return;
  VRO::TMergePath rule;
  // Rules with 2, 0 and 3 pending changesets give 5.
  for (bool bMore = rules->GetFirst(rule); bMore; bMore = rules->GetNext(rule))
    m_nCount += rule.nPendingCount;
}

unsigned int CAllPendingMergeChangesetsNode::GetPendingCount() const
{
  // The caller gets the held number at once. Before the first count that is 0, so the node appears
  // without a number and not bold until the queued count has run.
  if (!m_bCountValid)
    AskCountWhenIdle();
  return m_nCount;
}

// Never more than one count waits; once counted the windows showing the
// node draw it again.
void CAllPendingMergeChangesetsNode::AskCountWhenIdle() const
{
  if (m_bCountAsked || wxTheApp == nullptr)
    return;
  m_bCountAsked = true;
  // The count changes members, while the request comes from const getters such as GetTreeTxt,
  // hence the cast.
  CNodePtr self(const_cast<CAllPendingMergeChangesetsNode*>(this));
  wxTheApp->CallAfter([self] {
    CAllPendingMergeChangesetsNode* pThis = static_cast<CAllPendingMergeChangesetsNode*>(static_cast<CNode*>(self));
    // Cleared before counting, so that a count that finds no view can be asked for again.
    pThis->m_bCountAsked = false;
    // A refresh may have counted while this call was waiting.
    if (pThis->m_bCountValid)
      return;
    pThis->RefreshCount();
    // Without a valid count no redraw is asked for: drawing would call GetPendingCount, which
    // would queue the next attempt, and so on for as long as there is no view.
    if (pThis->m_bCountValid)
      pThis->SetDirty(false);
  });
}

VCM::CString CAllPendingMergeChangesetsNode::GetTreeTxt() const
{
  const unsigned int nCount = GetPendingCount();
  if (nCount == 0)
    return VCM::CString(L"All Pending Merges");
  VCM::CString strText;
  strText.DoFormatUnicode(L"All Pending Merges (%d)", static_cast<int>(nCount));
  return strText;
}

bool CAllPendingMergeChangesetsNode::IsBold()
{
  return GetPendingCount() != 0;
}

VCM::CString CAllPendingMergeChangesetsNode::GetListColTxt(int nColumn)
{
  return nColumn == 0 ? GetTreeTxt() : VCM::CString();
}

int CAllPendingMergeChangesetsNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  int nOrder = 0;
  // The pending row comparison gets the first say on the Ref No column. If it declines, or for
  // another column, the general node order applies.
  if (nColumn == TRow::N_REFNO_COL && ComparePendingMergeRows(a, b, nOrder))
    return nOrder;
  return CNode::Sort(a, b, nColumn);
}

int CAllPendingMergeChangesetsNode::GetListColCount() const
{
  return TRow::N_DATE_COL + 1;
}

VCM::CString CAllPendingMergeChangesetsNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const HEADERS[] = {
    L"Source Stream", L"Destination Stream", L"Ref No", L"Description", L"Client", L"Date"};
  // The headers are indexed by TRow's column numbers, so a column added there needs its text at
  // the same place here. Columns outside the range get an empty text.
  return nColumn >= 0 && nColumn <= TRow::N_DATE_COL ? VCM::CString(HEADERS[nColumn]) : VCM::CString();
}

// Rule by rule; the count is then the number of rows listed.
bool CAllPendingMergeChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(m_pReposFactory);
  SetOffline(!view.IsOk());
  // Offline, no rows are added and the last count is kept.
  if (!view.IsOk())
    return true;
  ++m_nCountRequests;
  m_bCountValid = true;
  m_nCount = 0;
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules = view->GetMergePathEnum(0, 0, false);
  // The number of rows added replaces the sum of the rules' own counts that RefreshCount would
  // give.
  if (rules.IsOk())
    m_nCount = AppendPendingMergeRows(m_pReposFactory, *view.GetObject(), *rules.GetObject(), aChildren);
  return true;
}

bool CAllPendingMergeChangesetsNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                                    CPerspectivePtr /*perspective*/)
{
  switch (nCommand)
  {
  case TRow::ID_MERGE:
    AutoMerge(aNodes);
    return true;
  case TRow::ID_MOVE_TO_EXCLUDED:
  case TRow::ID_MOVE_TO_UNMERGED:
    MoveRows(aNodes, nCommand);
    return true;
  default:
    return false;
  }
}

bool CAllPendingMergeChangesetsNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& /*aNodes*/)
{
  return IsPendingListCommand(nCommand);
}

void CAllPendingMergeChangesetsNode::PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes)
{
  PopulatePendingListMenu(*this, menu, aNodes);
}

bool CAllPendingMergeChangesetsNode::OnChildListCmd(unsigned int nCommand, CPerspectivePtr perspective, CNodePtr child)
{
  // A merge asked for on a single row takes the same road as a selection, with an array of one,
  // and so gets the same confirmation. Other commands and other kinds of child go to the base
  // class.
  if (nCommand != TRow::ID_MERGE || AsMergeRow(child) == nullptr)
    return CNode::OnChildListCmd(nCommand, perspective, child);
  VCM::CArray<CNodePtr> aOne;
  aOne.Add(child);
  AutoMerge(aOne);
  return true;
}

// One row after the other on the GUI thread, each merged on its own.
void CAllPendingMergeChangesetsNode::AutoMerge(const VCM::CArray<CNodePtr>& aNodes)
{
  const wchar_t* pszQuestion = aNodes.GetCount() > 1 ? MSG_AUTO_MERGE_SEVERAL : MSG_AUTO_MERGE_ONE;
  if (wxGetApp().DisplayMessage(VCM::CString(pszQuestion), wxOK | wxCANCEL | wxICON_QUESTION, nullptr,
                                VCM::CString(CAPTION_AUTO_MERGE), VCM::CString(NAME_AUTO_MERGE)) != wxID_OK)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(m_pReposFactory);
  bool bMerged = false;
  // No view counts as a failure: the loop is skipped and the failure message is shown.
  bool bFailed = !view.IsOk();
  for (int i = 0; view.IsOk() && i < aNodes.GetCount(); ++i)
  {
    const TRow* pRow = AsMergeRow(aNodes[i]);
    if (pRow == nullptr)
      continue;
    if (QuickMerge(*view.GetObject(), *pRow))
      bMerged = !bFailed;
    else
    {
      bFailed = true;
      bMerged = false;
    }
    CMergePathsNodePtr rules = m_pReposFactory->GetMergePathsNode();
    // The merge rules are refreshed after each attempt, failed ones included, and before the next
    // row is tried.
    if (CMergePathsNode* pRules = static_cast<CMergePathsNode*>(rules))
      pRules->Refresh(-1, true, true);
  }
  if (!bMerged)
    wxGetApp().DisplayMessage(VCM::CString(MSG_AUTO_MERGE_FAILED), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(),
                              VCM::CString());
  // Runs after a failure too, since some of the rows may have been merged before or after the one
  // that failed.
  Refresh(-1, true, true);
  m_pReposFactory->RefreshPendingMerges();
}

// Each row moves on its own rule; the moves refresh the lists that show
// merge state.
void CAllPendingMergeChangesetsNode::MoveRows(const VCM::CArray<CNodePtr>& aNodes, unsigned int nCommand)
{
  MovePendingMergeRows(aNodes, nCommand);
  Refresh(-1, true, true);
}

void CAllPendingMergeChangesetsNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
