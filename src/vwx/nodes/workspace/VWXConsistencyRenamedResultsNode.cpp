/*
 * Keeps one row node per renamed file and gives the checked pairs back to the caller. SetResults
 * builds the rows, DoRefresh offers them as children, and GetSelectedFiles reads the check marks
 * from the rows themselves. SetResults changes the row array alone; the children follow when
 * DoRefresh next runs.
 */
#include "VWXConsistencyRenamedResultsNode.h"

#include "VWXConsistencyResultRenamedFileNode.h"

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_RESULTS = static_cast<EImageId>(57);

} // namespace

CConsistencyRenamedResultsNode::CConsistencyRenamedResultsNode()
  : CNode(NODE_TYPE_CONSISTENCY_RENAMED_RESULTS, nullptr, IMG_RESULTS, IMG_RESULTS, L"Results",
          STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
  m_nListSortCol = 0;
  m_bReverseOrder = false;
  m_bMultiSelect = true;
}

CConsistencyRenamedResultsNode::~CConsistencyRenamedResultsNode()
{
  // Does nothing after DoDelete, which has already emptied the array.
  RetireRows();
}

int CConsistencyRenamedResultsNode::GetListColCount() const
{
  return 2;
}

VCM::CString CConsistencyRenamedResultsNode::GetListColHeader(int nColumn) const
{
  if (nColumn == N_COL_NEW_PATH)
    return L"New Path";
  if (nColumn == N_COL_ORIG_PATH)
    return L"Original Path";
  return VCM::CString();
}

void CConsistencyRenamedResultsNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  for (int i = 0; i < m_aRows.GetCount(); ++i)
    aChildren.Add(static_cast<CNodePtr>(m_aRows[i]));
}

void CConsistencyRenamedResultsNode::RetireRows()
{
  // The pointers are taken while the array still has its handles; emptying it first would leave
  // nothing to retire.
  for (int i = 0; i < m_aRows.GetCount(); ++i)
    m_tRetired.Retire(static_cast<CConsistencyResultRenamedFileNode*>(m_aRows[i]));
  m_aRows.RemoveAll(false);
}

void CConsistencyRenamedResultsNode::DoDelete()
{
  // The current rows are retired first so that the release covers them along with those replaced
  // earlier.
  RetireRows();
  m_tRetired.ReleaseWith(*this);
  CNode::DoDelete();
}

void CConsistencyRenamedResultsNode::SetResults(const VCM::CArray<VCM::CFilePath>& aNewPaths,
                                                const VCM::CArray<VCM::CFilePath>& aOriginalPaths)
{
  RetireRows();
  // Three new paths and two original ones give two rows; the third new path is dropped.
  const int nRows = std::min(aNewPaths.GetCount(), aOriginalPaths.GetCount());
  m_aRows.Reserve(nRows);
  for (int i = 0; i < nRows; ++i)
    m_aRows.Add(CConsistencyResultRenamedFileNodePtr(
      new CConsistencyResultRenamedFileNode(aNewPaths[i], aOriginalPaths[i])));
}

void CConsistencyRenamedResultsNode::GetSelectedFiles(VCM::CArray<VCM::CFilePath>& aNewPaths,
                                                      VCM::CArray<VCM::CFilePath>& aOriginalPaths) const
{
  // Earlier contents are discarded, so with no row checked the caller gets two empty arrays.
  aNewPaths.RemoveAll(false);
  aOriginalPaths.RemoveAll(false);
  for (int i = 0; i < m_aRows.GetCount(); ++i)
  {
    if (!m_aRows[i]->IsChecked())
      continue;
    aNewPaths.Add(m_aRows[i]->GetNewPath());
    aOriginalPaths.Add(m_aRows[i]->GetOriginalPath());
  }
}

} // namespace VWX
} // namespace KOLVEX
