#pragma once
// The three-way merge view: file 1 and file 2 side by side as aligned rows
// (read-only line panes over the diff rows of the merge), the editable
// result below them, header bars with an "Accept File" button over each
// side and the overview strip when the user asks for them. It shows one
// merge model at a time, takes sides for the selected chunk or a whole
// file, keeps the three panes scrolled together and saves the result.
// Split by concern: VWMMergeCtrl.cpp (panes, layout, showing a model,
// saving), VWMMergeCtrlSides.cpp (selection, taking sides, stepping and
// scrolling in step), VWMMergeCtrlCommands.cpp (event table, commands,
// context menu).

#include "VCMArray.h"
#include "VCMMergeChunk.h"
#include "VCMString.h"
#include "VDBMIMERecord.h"
#include "VFHEncoding.h"
#include "VROMIMEAppFilter.h"
#include "VROMergeFonts.h"
#include "VWMChunkText.h"
#include "VWMMergeHeaders.h"
#include "VWMMergeNavigation.h"
#include "VWXDiffData.h"
#include "VWXDiffTextCtrlParent.h"

#include <wx/accel.h>
#include <wx/panel.h>

class wxBoxSizer;
class wxButton;
class wxFindDialogEvent;
class wxSplitterWindow;

namespace KOLVEX {
namespace VWX {
class CDiff;
class CDiffHeaderCtrl;
class CDiffStatusbar;
class CDiffSummaryCtrl;
class CFindDlg;
class CTextCtrl;
} // namespace VWX
namespace VWM {

class CMergeData;
class CMergeTextCtrl;

class CMergeCtrl : public wxPanel, public VWX::CDiffTextCtrlParent
{
public:
  // The merge view's own commands, beyond the views' shared ones
  // (CDiffTextCtrlParent::TViewCommand).
  enum TCommand
  {
    ID_SELECT_BASE = 20376,
    ID_SELECT_FILE1 = 20377,
    ID_SELECT_FILE2 = 20378,
    ID_SELECT_FILE12 = 20379,
    ID_SELECT_FILE21 = 20380,
    ID_PREVIOUS_CONFLICT = 20381,
    ID_NEXT_CONFLICT = 20382,
    ID_SAVE = 20383,
    ID_UNDO = 20386,
    ID_REDO = 20387,
    ID_CUT = 20384,
    ID_PASTE = 20385,
    ID_ACCEPT_FILE1 = 20388,
    ID_ACCEPT_FILE2 = 20389,
    ID_VIEW_ORIGINAL = 20390,
    // The host's own: whether it shows the original change beside the view.
    ID_TOGGLE_ORIGINAL = 20332
  };
  // The merge colours in the order of the markers: base, file 1, file 2,
  // file 1 and 2, conflict.
  enum
  {
    MERGE_COLOUR_COUNT = 5
  };

  CMergeCtrl(wxWindow* pParent, VWX::CDiffStatusbar* pStatusBar);
  ~CMergeCtrl() override;

  // Shows the model (kept, not owned); the result is saved to strFileName.
  void Populate(CMergeData* pData, const VCM::CString& strFileName, const VDB::TMIMERecord& fileType,
                const CMergeHeaders& headers);
  void GenerateDiffs(bool bRecompare);
  void PopulateMergeCtrl(bool bRecompare);
  void UpdateMergeTextCtrlSettings();
  void InitialiseColours();
  void LayoutControls();
  void Initialize();
  bool Show(bool bShow = true) override;
  // True when the result was written; with conflicts left only after the
  // user agreed.
  bool SaveFile();
  // Forgets the model; what the result pane holds stays with the model for
  // a second display.
  void Reset();
  // The diff window (by id; 0: none) that shows the original change and
  // follows the rows stepped to.
  void SetOrigDiffWnd(int nWindowId) { m_nOrigDiffWndId = nWindowId; }
  bool IsSaved() const { return m_bSaved; }
  // The side panes' text size; the result pane's is two points larger.
  int GetFontSize() const { return m_nFontSize; }
  // The find dialog while it is open; null otherwise.
  VWX::CFindDlg* GetFindDlg() const { return m_pFindDlg; }

  // What the result pane asks.
  VCM::CString GetNFBaseText(unsigned int nLine);
  VCM::CString GetNFFile1Text(unsigned int nLine);
  VCM::CString GetNFFile2Text(unsigned int nLine);
  bool GetMergeLineStatus(unsigned int nLine, VCM::TMergeStatus& tStatus, bool& bModified);
  void SetModifiedLines(unsigned int nLine, unsigned int nCount);
  void OnMergeLineCountChange(unsigned int nLine, int nDelta);
  void OnMergeCtrlScroll(unsigned int nTopLine);

  // Taking sides and stepping.
  bool GetSelectedChunk(int& nIndex, VCM::TMergeChunk*& pChunk);
  // Takes a side for the selected chunk; false without one.
  bool TakeSelected(CChunkText::TTake eTake);
  // Every chunk that is not unchanged takes the file, conflicts included.
  void AcceptFile(bool bFile2);
  bool HasNextChanges() const;
  bool HasPrevChanges() const;
  bool HasNextConflict() const;
  bool HasPrevConflict() const;
  void ShowNextChanges();
  void ShowPrevChanges();
  void ShowNextConflict();
  void ShowPrevConflict();

  // The side panes' owner.
  unsigned int GetNumberOfLines() const override;
  void GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, VCM::CString& strText) override;
  VWX::TLineStatus GetLineStatus(unsigned int nLine, bool bRight) override;
  bool GetStatusesVersion(uint64_t& nVersion) const override;
  wxString GetLineText(unsigned int nLine, const wchar_t* pszCtrlName) override;
  void OnTextCtrlResized() override;
  void EnsureLinesVisible(unsigned int nFirst, unsigned int nCount) override;
  wxWindow* GetWnd() override { return this; }
  wxColour GetBackgroundColour() const override;
  bool PopulateContextMenu(wxMenu& menu, unsigned int nLine, const wchar_t* pszCtrlName) override;
  void DoLeftDClick(unsigned int nLine, const wchar_t* pszCtrlName) override;
  void OnFontSizeChanged() override;
  void GetMaxTextCtrlSize(int& nHeight, int& nWidth) override;
  void SetSelection(const VCM::CArray<unsigned int>& arrLines) override;
  bool LineNeedsCustomDraw(int nLine, const wchar_t* pszCtrlName, const wchar_t*& pszScript) override;
  virtual bool Find(const wxString& strText, bool bDown, bool bMatchCase);
  void UpdateTextCtrls() override;
  void SetScrollPos(int nOrientation, int nPosition, bool bRefresh = true) override;

  VCM::CArray<wxAcceleratorEntry> GetAcceleratorEntries() const;
  // The main frame's diff status bar; null without one.
  static VWX::CDiffStatusbar* GetDiffStatusBar();
  // The status bar the view writes: its host's, else the main frame's.
  VWX::CDiffStatusbar* GetStatusBar() const;
  // The colours of the default merge scheme.
  static void GetDefaultMergeColours(wxColour aColours[MERGE_COLOUR_COUNT]);

  // What the view shows, for its hosts and tests.
  CMergeTextCtrl* GetResultCtrl() const { return m_pMergeCtrl; }
  VWX::CTextCtrl* GetLeftCtrl() const { return m_pLeftCtrl; }
  VWX::CTextCtrl* GetRightCtrl() const { return m_pRightCtrl; }
  VWX::CDiffHeaderCtrl* GetHeader(bool bRight) const { return bRight ? m_pRightHeader : m_pLeftHeader; }
  wxButton* GetAcceptButton(bool bRight) const { return bRight ? m_pAcceptRight : m_pAcceptLeft; }
  wxSplitterWindow* GetSplitter(bool bOuter) const { return bOuter ? m_pOuterSplitter : m_pInnerSplitter; }
  const VWX::CDiffData& GetDiffData() const { return m_tDiffData; }
  const VCM::CArray<unsigned int>& GetSelection() const { return m_arrSelection; }
  CMergeData* GetMergeData() const { return m_pMergeData; }
  const wxColour& GetMergeColour(int nIndex) const { return m_aMergeColours[nIndex]; }

private:
  void CreateControls();
  void CreateAccelerators();
  void LayoutSummary();
  void LayoutHeaders();
  void CreateHeaderRow(wxWindow* pPanel, VWX::CDiffHeaderCtrl*& pHeader, wxButton*& pButton, wxBoxSizer*& pRow,
                       const VCM::CString& strTitle, int nId);
  void CentreSashes();
  void SetResultStyles();
  void MeasureRows(wxDC& dc);
  void UpdateStatusBar();
  void BuildNavigation();
  // Selects the rows of the run and brings them into view.
  void SelectRun(const CMergeNavigation::TRun& tRun);
  bool HasSelection() const { return m_arrSelection.GetCount() > 0; }
  unsigned int FirstSelected() const { return HasSelection() ? m_arrSelection[0] : 0; }
  unsigned int LastSelected() const { return HasSelection() ? m_arrSelection[m_arrSelection.GetCount() - 1] : 0; }
  // The original-change window while it exists; null otherwise.
  VWX::CDiff* GetOrigDiffWnd() const;
  void TakeChunk(int nIndex, VCM::TMergeChunk* pChunk, CChunkText::TTake eTake);
  // Whether the user agrees to save a result that still holds conflicts.
  bool ConfirmConflicts();

  void OnSize(wxSizeEvent& event);
  void OnScrollWin(wxScrollWinEvent& event);
  void OnCloseEvt(wxCloseEvent& event);
  void OnFindEvt(wxFindDialogEvent& event);
  void OnSelect(wxCommandEvent& event);
  void OnAcceptFile(wxCommandEvent& event);
  void OnNextChanges(wxCommandEvent& event);
  void OnPrevChanges(wxCommandEvent& event);
  void OnNextConflict(wxCommandEvent& event);
  void OnPrevConflict(wxCommandEvent& event);
  void OnViewOriginal(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);
  void OnUndo(wxCommandEvent& event);
  void OnRedo(wxCommandEvent& event);
  void OnCut(wxCommandEvent& event);
  void OnCopy(wxCommandEvent& event);
  void OnPaste(wxCommandEvent& event);
  void OnFind(wxCommandEvent& event);
  void OnFindNext(wxCommandEvent& event);
  void OnFindPrevious(wxCommandEvent& event);
  void OnGotoLine(wxCommandEvent& event);
  void OnDecreaseTextSize(wxCommandEvent& event);
  void OnIncreaseTextSize(wxCommandEvent& event);
  void OnShowLineNos(wxCommandEvent& event);
  void OnViewFileHeaders(wxCommandEvent& event);
  void OnViewSummary(wxCommandEvent& event);
  void OnRecompare(wxCommandEvent& event);
  void OnOptions(wxCommandEvent& event);
  void OnUpdateAlways(wxUpdateUIEvent& event);
  void OnUpdateUndo(wxUpdateUIEvent& event);
  void OnUpdateNextChanges(wxUpdateUIEvent& event);
  void OnUpdatePrevChanges(wxUpdateUIEvent& event);
  void OnUpdateNextConflict(wxUpdateUIEvent& event);
  void OnUpdatePrevConflict(wxUpdateUIEvent& event);
  void OnUpdateViewOriginal(wxUpdateUIEvent& event);
  void OnUpdateFindNext(wxUpdateUIEvent& event);
  void OnUpdateFindPrevious(wxUpdateUIEvent& event);
  void OnUpdateDecreaseTextSize(wxUpdateUIEvent& event);
  void OnUpdateIncreaseTextSize(wxUpdateUIEvent& event);

  wxWindow* m_pParentWnd;
  VWX::CDiffStatusbar* m_pStatusBar;
  VCM::CString m_strFile1Header;
  VCM::CString m_strFile2Header;
  VCM::CString m_strResultPath;
  VWX::CTextCtrl* m_pLeftCtrl;
  VWX::CTextCtrl* m_pRightCtrl;
  CMergeTextCtrl* m_pMergeCtrl;
  VWX::CDiffHeaderCtrl* m_pLeftHeader;
  VWX::CDiffHeaderCtrl* m_pRightHeader;
  wxButton* m_pAcceptLeft;
  wxButton* m_pAcceptRight;
  VWX::CDiffSummaryCtrl* m_pSummaryCtrl;
  wxPanel* m_pLeftPanel;
  wxPanel* m_pRightPanel;
  wxBoxSizer* m_pMainSizer;
  wxBoxSizer* m_pLeftSizer;
  wxBoxSizer* m_pLeftHeaderSizer;
  wxBoxSizer* m_pRightSizer;
  wxBoxSizer* m_pRightHeaderSizer;
  VWX::CDiffData m_tDiffData;
  // The changes and conflicts as stepping sees them.
  CMergeNavigation m_tNavigation;
  CMergeData* m_pMergeData;
  wxSplitterWindow* m_pInnerSplitter;
  wxSplitterWindow* m_pOuterSplitter;
  int m_nOrigDiffWndId;
  // Counts the times the rows were made or cleared.
  uint64_t m_nStatusesVersion;
  int m_nLastWidth;
  int m_nLastHeight;
  VRO::TMergeFonts m_tMergeFonts;
  wxColour m_aMergeColours[MERGE_COLOUR_COUNT];
  VFH::TEncoding m_nResultEncoding;
  bool m_bSaved;
  bool m_bInitialised;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWM
} // namespace KOLVEX
