#pragma once
// The upper half of the stream compare: the two compare trees side by side
// in a splitter, filled by the pairing walk so that both always show the
// same rows in the same order, a row one side lacks being a blank
// placeholder facing the other's. One vertical scroll bar of this window
// scrolls both; a selection, expansion or collapse in one tree is repeated
// on its twin in the other, and the panel is told which row is selected.

#include "VCMFilePath.h"
#include "VWCCompareOutputBase.h"
#include "VWCCompareTreeWnd.h"
#include "VWCFonts.h"

#include <wx/scrolwin.h>

class wxSplitterWindow;

namespace KOLVEX {
namespace VWC {

class CComparePanel;
class CCompareTree;

class CCompareWnd : public wxScrolledWindow, public CCompareOutputBase, public ICompareTreeWnd
{
public:
  CCompareWnd(wxWindow* pParent, CComparePanel* pPanel);
  ~CCompareWnd() override;

  // The walk's receiver. A folder pair always gets its two rows; a file
  // pair only when the list options show its state.
  using CCompareOutputBase::AddFile;
  using CCompareOutputBase::AddFolder;
  void AddFolder(int nLeft, int nRight, const VCM::CString& strName, TState state) override;
  void CloseFolder(TState state) override;
  void AddFile(int nLeft, int nRight, const VCM::CString& strName, TState state) override;
  void BeginDataAdd() override;
  void EndDataAdd() override;

  // Both trees emptied below their roots.
  void ResetTrees();
  // The data of the row selected in the left tree; null without one.
  CCompareTreeData* GetSelectedData() const;
  // Each side's list position (-1 for a placeholder) and path of the
  // selected file; the right tree's answer, else the left's.
  bool GetSelectedFiles(int& nLeft, VCM::CFilePath& leftPath, int& nRight, VCM::CFilePath& rightPath) const;
  void SetFlatMode(bool bFlat);
  CCompareTree* GetOtherTree(CCompareTree* pTree) const;
  CCompareTree* GetLeftTree() const { return m_pLeft; }
  CCompareTree* GetRightTree() const { return m_pRight; }
  wxSplitterWindow* GetSplitter() const { return m_pSplitter; }
  int GetListOptions() const { return m_nListOptions; }

  // What the trees hand over.
  TCompareRowStyle GetRowStyle(CCompareTreeData::TType eType) const override;
  void OnItemSelected(CCompareTree* pTree, CCompareTreeData* pData) override;
  void OnItemExpanded(CCompareTree* pTree, CCompareTreeData* pData) override;
  void OnItemCollapsed(CCompareTree* pTree, CCompareTreeData* pData) override;
  using wxScrolledWindow::SetScrollbars;
  void SetScrollbars(CCompareTree* pTree, int nPpuX, int nPpuY, int nUnitsX, int nUnitsY, int nPosX, int nPosY,
                     bool bNoRefresh) override;
  void ScrollBy(int nAmount, TScrollType eType) override;
  int GetScrollPos(int nOrient) const override;

  // This window's vertical bar from the left tree's values, after both
  // trees adjusted their own.
  void AdjustBars();

  // The new vertical position of a scroll, clamped to 0 .. range.
  static int ScrolledPosition(int nPos, int nThumb, int nRange, int nAmount, TScrollType eType);

private:
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  // Both trees' bookkeeping at this window's vertical position.
  void ScrollTrees();
  void SetOwnBar(int nPpuY, int nUnitsY, int nPosY, bool bNoRefresh);
  // The expansion or collapse of a row repeated on its twin.
  void RepeatOnTwin(CCompareTree* pTree, CCompareTreeData* pData, bool bExpand);
  void LinkTwins(const wxTreeItemId& left, const wxTreeItemId& right);

  TFonts m_fonts;
  CComparePanel* m_pPanel;
  wxSplitterWindow* m_pSplitter;
  CCompareTree* m_pLeft;
  CCompareTree* m_pRight;
  bool m_bAdjusting;
  bool m_bAdding;
  int m_nListOptions;
  // The vertical position both trees show, in rows: the toolkit's bar may
  // hold another while it is not on the screen.
  int m_nScrollPos;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWC
} // namespace KOLVEX
