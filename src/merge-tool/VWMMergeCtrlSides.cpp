// The merge view's selection and its status-bar counters, taking sides for
// the selected chunk or a whole file, stepping through changes and
// conflicts, and the three panes and the original change scrolled together.

#include "VWMMergeCtrl.h"

#include "VWMMergeData.h"
#include "VWMMergeTextCtrl.h"
#include "VWXDiff.h"
#include "VWXDiffStatusbar.h"
#include "VWXTextCtrl.h"

#include <algorithm>

namespace KOLVEX {
namespace VWM {

// ---- Selection ----------------------------------------------------------------------------

// The status bar paints itself at once when a field changes, and with it
// every window waiting to be painted: it takes the new selection before the
// panes are told of it, or they would be painted twice, the first time
// before they scroll to it.
void CMergeCtrl::SetSelection(const VCM::CArray<unsigned int>& arrLines)
{
  if (&arrLines != &m_arrSelection)
    m_arrSelection = arrLines;
  m_arrSelection.FlagSortRequired(true);
  m_arrSelection.Sort(&VWX::CompareSelLines);
  UpdateStatusBar();
  CDiffTextCtrlParent::SetSelection(m_arrSelection);
}

void CMergeCtrl::UpdateStatusBar()
{
  ShowSelectionIn(GetStatusBar(), m_tDiffData, true);
}

bool CMergeCtrl::GetSelectedChunk(int& nIndex, VCM::TMergeChunk*& pChunk)
{
  if (m_pMergeData == nullptr || m_arrSelection.GetCount() == 0 || m_arrSelection[0] >= GetNumberOfLines())
    return false;
  const VWX::CDiffData::TLinePair& row = m_tDiffData.m_arrLinePairs[static_cast<int>(m_arrSelection[0])];
  return m_pMergeData->GetChunkFromFile12(row.m_nLine1, row.m_nLine2, nIndex, pChunk);
}

// ---- Taking sides -------------------------------------------------------------------------

void CMergeCtrl::TakeChunk(int nIndex, VCM::TMergeChunk* pChunk, CChunkText::TTake eTake)
{
  unsigned int nNewCount = 0;
  m_pMergeCtrl->ProcessChunk(*m_pMergeData, pChunk, eTake, nNewCount);
  m_pMergeData->UnsetModifiedLinesFromChunk(nIndex);
  if (static_cast<unsigned int>(pChunk->nMergeCount) != nNewCount)
    m_pMergeData->PropogateMergeLineCountChanges(nIndex, nNewCount);
}

bool CMergeCtrl::TakeSelected(CChunkText::TTake eTake)
{
  int nIndex = 0;
  VCM::TMergeChunk* pChunk = nullptr;
  if (!GetSelectedChunk(nIndex, pChunk))
    return false;
  TakeChunk(nIndex, pChunk, eTake);
  m_pMergeCtrl->RefreshStatus();
  return true;
}

void CMergeCtrl::AcceptFile(bool bFile2)
{
  if (m_pMergeData == nullptr)
    return;
  VCM::CArray<VCM::TMergeChunk>& arrChunks = m_pMergeData->m_arrMergeChunks;
  for (int i = 0; i < arrChunks.GetCount(); ++i)
  {
    if (arrChunks[i].tStatus != VCM::eMergeUnchanged)
      TakeChunk(i, &arrChunks[i], bFile2 ? CChunkText::eTakeFile2 : CChunkText::eTakeFile1);
  }
  m_pMergeCtrl->RefreshStatus();
}

void CMergeCtrl::DoLeftDClick(unsigned int nLine, const wchar_t* pszCtrlName)
{
  if (nLine >= GetNumberOfLines())
    return;
  const bool bRight = IsRightPane(pszCtrlName);
  const VWX::TLineStatus eStatus = GetLineStatus(nLine, bRight);
  if (eStatus < VWX::eLineLeftOnly || eStatus > VWX::eLineModifiedMerge)
    return;
  TakeSelected(bRight ? CChunkText::eTakeFile2 : CChunkText::eTakeFile1);
}

// ---- Stepping -----------------------------------------------------------------------------

void CMergeCtrl::BuildNavigation()
{
  m_tNavigation.Build(GetNumberOfLines(), [this](uint32_t nRow) { return m_tDiffData.GetStatus1(nRow); });
}

bool CMergeCtrl::HasNextChanges() const
{
  CMergeNavigation::TRun tRun;
  return m_tNavigation.FindNextChange(HasSelection(), LastSelected(), tRun);
}

bool CMergeCtrl::HasPrevChanges() const
{
  CMergeNavigation::TRun tRun;
  return m_tNavigation.FindPrevChange(HasSelection(), FirstSelected(), tRun);
}

bool CMergeCtrl::HasNextConflict() const
{
  CMergeNavigation::TRun tRun;
  return m_tNavigation.FindNextConflict(HasSelection(), LastSelected(), tRun);
}

bool CMergeCtrl::HasPrevConflict() const
{
  CMergeNavigation::TRun tRun;
  return m_tNavigation.FindPrevConflict(HasSelection(), FirstSelected(), tRun);
}

void CMergeCtrl::ShowNextChanges()
{
  CMergeNavigation::TRun tRun;
  if (m_tNavigation.FindNextChange(HasSelection(), LastSelected(), tRun))
    SelectRun(tRun);
}

void CMergeCtrl::ShowPrevChanges()
{
  CMergeNavigation::TRun tRun;
  if (m_tNavigation.FindPrevChange(HasSelection(), FirstSelected(), tRun))
    SelectRun(tRun);
}

void CMergeCtrl::ShowNextConflict()
{
  CMergeNavigation::TRun tRun;
  if (m_tNavigation.FindNextConflict(HasSelection(), LastSelected(), tRun))
    SelectRun(tRun);
}

void CMergeCtrl::ShowPrevConflict()
{
  CMergeNavigation::TRun tRun;
  if (m_tNavigation.FindPrevConflict(HasSelection(), FirstSelected(), tRun))
    SelectRun(tRun);
}

void CMergeCtrl::SelectRun(const CMergeNavigation::TRun& tRun)
{
  VCM::CArray<unsigned int> arrRows;
  for (uint32_t nRow = tRun.nFirst; nRow <= tRun.nLast; ++nRow)
    arrRows.Add(nRow);
  SetSelection(arrRows);
  EnsureLinesVisible(tRun.nFirst, tRun.nLast - tRun.nFirst + 1);
}

// ---- Scrolling in step --------------------------------------------------------------------

void CMergeCtrl::EnsureLinesVisible(unsigned int nFirst, unsigned int nCount)
{
  const long long nRoom = std::min(m_pLeftCtrl->GetLineCount(), m_pRightCtrl->GetLineCount());
  long long nTop = 0;
  if (nRoom > static_cast<long long>(nCount))
    nTop = std::max(static_cast<long long>(nFirst) + nCount / 2 - nRoom / 2, 0LL);
  else
    nTop = nFirst == 0 ? 0 : static_cast<long long>(nFirst) - 1;
  SetScrollPos(wxVERTICAL, static_cast<int>(std::min<long long>(nTop, GetNumberOfLines())), true);
  UpdateTextCtrls();
  if (VWX::CDiff* pOriginal = GetOrigDiffWnd())
    pOriginal->EnsureLinesVisible(nFirst, nCount);
}

// Looked up by id each time: the host may close that window at any time.
VWX::CDiff* CMergeCtrl::GetOrigDiffWnd() const
{
  if (m_nOrigDiffWndId == 0)
    return nullptr;
  return dynamic_cast<VWX::CDiff*>(wxWindow::FindWindowById(m_nOrigDiffWndId));
}

// The side panes moved: the result pane follows to the merged line of the
// top row.
void CMergeCtrl::SetScrollPos(int nOrientation, int nPosition, bool bRefresh)
{
  if (GetNumberOfLines() == 0)
    return;
  wxPanel::SetScrollPos(nOrientation, nPosition, bRefresh);
  if (nOrientation != wxVERTICAL || m_pMergeData == nullptr)
    return;
  int nLine1 = -1;
  int nLine2 = -1;
  if (nPosition >= 0 && static_cast<unsigned int>(nPosition) < GetNumberOfLines())
  {
    const VWX::CDiffData::TLinePair& row = m_tDiffData.m_arrLinePairs[nPosition];
    nLine1 = row.m_nLine1;
    nLine2 = row.m_nLine2;
  }
  unsigned int nMergeLine = 0;
  if (m_pMergeData->GetMergeLineFromFile12(nLine1, nLine2, nMergeLine))
    m_pMergeCtrl->SetLine(nMergeLine);
}

void CMergeCtrl::UpdateTextCtrls()
{
  ScrollPanes(m_pLeftCtrl, m_pRightCtrl);
}

// The result pane moved: the sides follow. Its own position is not set
// back from the row found, which may stand for another merged line (a
// conflict's rows), or the pane would jump under the user.
void CMergeCtrl::OnMergeCtrlScroll(unsigned int nTopLine)
{
  if (m_pMergeData == nullptr)
    return;
  int nLine1 = -1;
  int nLine2 = -1;
  unsigned int nRow = 0;
  if (!m_pMergeData->GetFile12LinesFromMerge(nTopLine, nLine1, nLine2) ||
      !m_tDiffData.GetDiffLineFromFile12(nLine1, nLine2, nRow))
    return;
  wxPanel::SetScrollPos(wxVERTICAL, static_cast<int>(nRow), true);
  UpdateTextCtrls();
}

// ---- Find ---------------------------------------------------------------------------------

bool CMergeCtrl::Find(const wxString& strText, bool bDown, bool bMatchCase)
{
  return FindInPanes(m_pLeftCtrl, m_pRightCtrl, strText, bDown, bMatchCase);
}

} // namespace VWM
} // namespace KOLVEX
