/*
 * Builds a list of pending merge rows and runs commands on them. DoRefreshEx fills the children
 * from the stream's merge rules; the text and image methods then turn each child back into a row
 * with AsMergeRow and fall back to an empty text or another image when it is not one. Commands on
 * a selection enter through OnListMultiCmd, which passes them to MergeRows or MoveRows. The stream
 * and the repository are both reached through m_pStreamFactory, a plain pointer this class does
 * not delete, so the factory must outlive the node's use of it.
 */
#include "VWXStreamPendingMergesNode.h"

#include "VCMBriefDescription.h"
#include "VROMergePathEnum.h"
#include "VROReposView.h"
#include "VWXApplication.h"
#include "VWXFilterChangesetObject.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXMergeRuleView.h"
#include "VWXPendingMergeRows.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

typedef CMergePathChangesetNode TRow;

const int N_ID_COL = 0;
// Sizes the header table and bounds its lookup. A new column also needs a header and a case in
// GetChildListColTxt.
const int N_COLUMNS = 4;

const wchar_t MSG_DIFFERENT_STREAMS[] =
  L"You have selected to merge changes from different streams. Are you sure you want to automatically merge these "
  L"changesets without a preview? Each changeset will be merged individually.";
const wchar_t CAPTION_AUTO_MERGE[] = L"Auto-Merge Changeset(s)";
const wchar_t NAME_AUTO_MERGE[] = L"MsgAutoMergeMulti";

// Prefers the display ID and falls back to the change's own ID: with an empty display ID and an ID
// of 42 the row shows 42. Tree and list both use it, so they agree.
VCM::CString RowID(const TRow& row)
{
  const VRO::TChange& change = row.GetChange();
  return change.strDisplayID.IsEmpty() ? change.pszID.ToString() : change.strDisplayID;
}

} // namespace

CStreamPendingMergesNode::CStreamPendingMergesNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_STREAM_PENDING_MERGES, pFactory, IMAGE, IMAGE, VCM::CString(L"Unmerged Changes"), STYLE_CAN_OPEN),
    m_pStreamFactory(pFactory)
{
  SetMultiSelect(true);
}

VCM::CString CStreamPendingMergesNode::GetListColTxt(int nColumn)
{
  return nColumn == 0 ? GetTreeTxt() : VCM::CString();
}

int CStreamPendingMergesNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  int nOrder = 0;
  // nOrder counts only when the comparison returns true; otherwise, as for every other column, the
  // base class decides the order.
  if (nColumn == N_ID_COL && ComparePendingMergeRows(a, b, nOrder))
    return nOrder;
  return CNode::Sort(a, b, nColumn);
}

VCM::CString CStreamPendingMergesNode::GetChildTreeTxt(CNodePtr child)
{
  const TRow* pRow = AsMergeRow(child);
  if (pRow == nullptr)
    return VCM::CString();
  VCM::CString strText;
  strText.DoFormatUnicode(L"%s%s", RowID(*pRow).wc_str(),
                          VCM::GetBriefDescription(pRow->GetChange().pszDescription, true).wc_str());
  return strText;
}

EImageId CStreamPendingMergesNode::GetChildTreeImage(CNodePtr child, bool bState)
{
  const TRow* pRow = AsMergeRow(child);
  // A child that is not a merge row shows its own image, and a null child the changeset image.
  // bState matters only for the former.
  if (pRow == nullptr)
    return child ? child->GetTreeImage(bState) : IMAGE_CHANGESET;
  switch (pRow->GetChange().tItemType)
  {
  case 3:
    return IMAGE_TASK;
  case 2:
    return IMAGE_FEATURE;
  default:
    return IMAGE_CHANGESET;
  }
}

EImageId CStreamPendingMergesNode::GetChildListImage(CNodePtr child, bool bState)
{
  return GetChildTreeImage(child, bState);
}

int CStreamPendingMergesNode::GetListColCount() const
{
  return N_COLUMNS;
}

VCM::CString CStreamPendingMergesNode::GetListColHeader(int nColumn) const
{
  static const wchar_t* const HEADERS[N_COLUMNS] = {L"ID", L"Description", L"Client", L"Date"};
  return nColumn >= 0 && nColumn < N_COLUMNS ? VCM::CString(HEADERS[nColumn]) : VCM::CString();
}

VCM::CString CStreamPendingMergesNode::GetChildListColTxt(CNodePtr child, int nColumn)
{
  TRow* pRow = AsMergeRow(child);
  if (pRow == nullptr)
    return VCM::CString();
  // Translates this list's column positions to the row's own column numbers, so the cases must
  // keep the order of the headers: position 2 is Client here and is asked of the row as
  // N_CLIENT_COL.
  switch (nColumn)
  {
  case 0:
    return RowID(*pRow);
  case 1:
    return pRow->GetListColTxt(TRow::N_DESC_COL);
  case 2:
    return pRow->GetListColTxt(TRow::N_CLIENT_COL);
  case 3:
    return pRow->GetListColTxt(TRow::N_DATE_COL);
  default:
    return VCM::CString();
  }
}

bool CStreamPendingMergesNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pRepos = m_pStreamFactory->GetReposFactory();
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(pRepos);
  // Set on every refresh, so the offline mark also goes away once the view is back. Being offline
  // returns true with no rows added, and so does a missing rule listing below.
  SetOffline(!view.IsOk());
  if (!view.IsOk())
    return true;
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules =
    view->GetMergePathEnum(m_pStreamFactory->GetStream().nID, 0, false);
  if (rules.IsOk())
    AppendPendingMergeRows(pRepos, *view.GetObject(), *rules.GetObject(), aChildren);
  return true;
}

bool CStreamPendingMergesNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                              CPerspectivePtr /*perspective*/)
{
  switch (nCommand)
  {
  case TRow::ID_MERGE:
    MergeRows(aNodes);
    return true;
  case TRow::ID_MOVE_TO_EXCLUDED:
  case TRow::ID_MOVE_TO_UNMERGED:
    MoveRows(aNodes, nCommand);
    return true;
  default:
    return false;
  }
}

// The answer depends on the command alone; the selection is not looked at.
bool CStreamPendingMergesNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& /*aNodes*/)
{
  return IsPendingListCommand(nCommand);
}

void CStreamPendingMergesNode::PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes)
{
  PopulatePendingListMenu(*this, menu, aNodes);
}

// Changes of one source go through the repository's merge, which asks how;
// of several sources each is merged on its own from its own stream.
void CStreamPendingMergesNode::MergeRows(const VCM::CArray<CNodePtr>& aNodes)
{
  VCM::CArray<VRO::TChange> aChanges;
  bool bCommonSource = true;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    if (const TRow* pRow = AsMergeRow(aNodes[i]))
    {
      // Compares each row with the first one collected, before the row itself is added. Sources 7,
      // 7, 9 give true, true, false, and once false it stays false.
      bCommonSource =
        bCommonSource && (aChanges.GetCount() == 0 || aChanges[0].nStreamID == pRow->GetChange().nStreamID);
      aChanges.Add(pRow->GetChange());
    }
  }
  CReposNodeFactory* pRepos = m_pStreamFactory->GetReposFactory();
  // Children that are not rows were skipped, so a selection may yield no changes; the return also
  // protects the read of aChanges[0] below.
  if (aChanges.GetCount() == 0 || pRepos == nullptr)
    return;
  const unsigned int nStreamID = m_pStreamFactory->GetStream().nID;
  if (bCommonSource)
  {
    // With one common source its stream ID is passed; the mixed case below passes 0 in that place.
    pRepos->MergeChangesets(aChanges[0].nStreamID, nStreamID, aChanges, false, false, false);
    return;
  }
  // Any answer but OK leaves everything unmerged.
  if (wxGetApp().DisplayMessage(VCM::CString(MSG_DIFFERENT_STREAMS), wxOK | wxCANCEL | wxICON_QUESTION, nullptr,
                                VCM::CString(CAPTION_AUTO_MERGE), VCM::CString(NAME_AUTO_MERGE)) == wxID_OK)
    pRepos->MergeChangesets(0, nStreamID, aChanges, true, true, false);
}

// Each row moves on its own rule; the row's move refreshes the lists that
// show merge state, this list's parents among them.
void CStreamPendingMergesNode::MoveRows(const VCM::CArray<CNodePtr>& aNodes, unsigned int nCommand)
{
  MovePendingMergeRows(aNodes, nCommand);
  // Comes after all the moves, so this call is made once for the whole selection.
  RefreshParents(-1, true, true);
}

void CStreamPendingMergesNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
