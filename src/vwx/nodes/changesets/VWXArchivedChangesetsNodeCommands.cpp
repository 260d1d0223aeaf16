// The commands of a stream's history list on its rows: one changeset
// compared with the one before it, two compared with each other, several
// merged into another stream, one quick merge each.

#include "VWXArchivedChangesetsNode.h"

#include "VROChange.h"
#include "VROQuickMergeState.h"
#include "VROReposView.h"
#include "VWXApplication.h"
#include "VWXChangesetNode.h"
#include "VWXCommonMenu.h"
#include "VWXFrameBase.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

namespace {

const long MESSAGE_OK_WARNING = wxOK | wxICON_EXCLAMATION;

// An empty selection counts as all changesets, so a caller that needs rows must test the count as
// well, as OnListMultiUpdateUI does for Compare.
bool AllChangesets(const VCM::CArray<CNodePtr>& aNodes)
{
  for (int i = 0; i < aNodes.GetCount(); ++i)
    if (aNodes[i].GetType() != NODE_TYPE_CHANGESET)
      return false;
  return true;
}

void Tell(const VCM::CString& strText)
{
  // Without an application instance the text is dropped.
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, MESSAGE_OK_WARNING, nullptr, VCM::CString(), VCM::CString());
}

// Start, then Finalise: merged only when it started and finished clean.
bool QuickMerge(VRO::CReposView& view, const VRO::TChange& change, unsigned int nSrcStreamID, unsigned int nDstStreamID)
{
  VRW::TObjectInvokeRef<VRO::CQuickMergeState> state = view.BeginQuickMerge();
  if (!state.IsOk())
    return false;
  bool bMerged = false;
  // Finalise runs only after Start succeeded, and its result 0 is what counts as merged.
  if (state->Start(nSrcStreamID, change.pszID, nDstStreamID, change.pszDescription, 0))
    bMerged = state->Finalise() == 0;
  // Reached whether or not the merge started, so a state once begun is released on both paths. An
  // early return added above would skip this.
  state->Release();
  return bMerged;
}

} // namespace

bool CArchivedChangesetsNode::OnChildListUpdateUI(unsigned int nCommand, CNodePtr child)
{
  if (nCommand == ID_COMPARE)
  {
    // Ordered by cost, as this is asked at idle updates: the row's type, then the version already
    // known, and only then the points, which need the stream's path.
    return child.GetType() == NODE_TYPE_CHANGESET && IsServerAtLeast2010() && HasPreviousPoints(child);
  }
  return CNode::OnChildListUpdateUI(nCommand, child);
}

bool CArchivedChangesetsNode::OnChildListCmd(unsigned int nCommand, CPerspectivePtr perspective, CNodePtr child)
{
  if (nCommand != ID_COMPARE)
    return CNode::OnChildListCmd(nCommand, perspective, child);
  VCM::CString strLeft, strRight;
  if (GetPreviousPoints(child, strLeft, strRight))
    OpenCompare(perspective, strLeft, strRight);
  // The command counts as handled even when no points were found and no window opened, so the base
  // class does not get it.
  return true;
}

void CArchivedChangesetsNode::PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& /*aNodes*/)
{
  menu.AppendBitmap(ID_COMPARE, L"Compare", L"Compare this stream at these points", static_cast<ETBImageId>(72));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_MERGE_CHANGES, L"Merge Changes To", L"Merge the selected changes to a specified stream",
                    static_cast<ETBImageId>(38));
}

bool CArchivedChangesetsNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes)
{
  switch (nCommand)
  {
  case ID_MERGE_CHANGES:
    // Enabled for whatever is selected: MergeChanges checks the rows itself and explains a refusal
    // in a warning, which a greyed command could not.
    return true;
  case ID_COMPARE:
    return aNodes.GetCount() == 2 && AllChangesets(aNodes) && IsServerAtLeast2010();
  default:
    return false;
  }
}

bool CArchivedChangesetsNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                             CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_COMPARE:
  {
    VCM::CString strLeft, strRight;
    // Count and types are checked again inside GetPairPoints, so a command that arrives with an
    // unsuitable selection opens nothing.
    if (GetPairPoints(aNodes, strLeft, strRight))
      OpenCompare(perspective, strLeft, strRight);
    return true;
  }
  case ID_MERGE_CHANGES:
    MergeChanges(aNodes);
    return true;
  default:
    return false;
  }
}

// Oldest first, each by itself; a failure is told and the next one tried.
void CArchivedChangesetsNode::MergeChanges(const VCM::CArray<CNodePtr>& aNodes)
{
  // All or nothing: a single placeholder among the rows refuses the whole selection before
  // anything is merged. The check also makes the static_cast to CChangesetNode below valid.
  if (!AllChangesets(aNodes))
  {
    if (CFrameBase* pFrame = GetMainFrameBase())
      pFrame->DisplayWarningMsg(L"Failed to merge selected changes. Not all selected items are changesets.");
    return;
  }
  VCM::CArray<VRO::TChange> aChanges;
  for (int i = 0; i < aNodes.GetCount(); ++i)
    aChanges.Add(static_cast<CChangesetNode*>(static_cast<CNode*>(aNodes[i]))->GetChange());
  // Rows are gathered in selection order, which need not be by age: changesets 12, 9 and 10 are
  // merged as 9, 10, 12. Only the gathered array is sorted, not the rows of the list.
  aChanges.Sort(SortChangesets);
  CStreamNodeFactory* pFactory = GetStreamFactory();
  const unsigned int nSrcStreamID = pFactory->GetStream().nID;
  unsigned int nDstStreamID = 0;
  // When no target is picked the command ends with nothing merged and no message.
  if (!CChangesetNode::PickMergeTarget(pFactory->GetReposFactory(), nSrcStreamID, nDstStreamID))
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
    return;
  // Merges already made are not undone when a later one fails: if 10 fails among 9, 10 and 12,
  // then 9 stays merged, one message names 10, and 12 is still tried.
  for (int i = 0; i < aChanges.GetCount(); ++i)
  {
    if (QuickMerge(*view.GetObject(), aChanges[i], nSrcStreamID, nDstStreamID))
      continue;
    VCM::CString strText;
    strText.DoFormatUnicode(L"Failed to quick merge change '%s'. You will need to perform a manual merge by creating "
                            L"a workspace for the destination stream and selecting 'Merge Changes'.",
                            aChanges[i].pszID.ToString().wc_str());
    Tell(strText);
  }
}

} // namespace VWX
} // namespace KOLVEX
