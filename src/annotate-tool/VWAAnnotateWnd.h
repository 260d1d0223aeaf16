#pragma once
// The annotate window's text: a file's newest text, one row per line, each
// row's background the colour of the chunk the current interpreter puts
// the line's change in. It owns the model and the interpreter; the painted
// pane and the overview strip are the client's text views, which call back
// here for the lines, colours, blocks, the context menu and the hover.
// Commands reach it from its accelerators, the annotate toolbar and the
// pane's context menu.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXPerspectivePtr.h"
#include "VWXTextCtrlParent.h"
#include "VWXTypedNodePtr.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>

#include <memory>

class wxBoxSizer;
class wxFileConfig;
class wxChoice;
class wxFindDialogEvent;
class wxToolBar;
class wxUpdateUIEvent;

namespace KOLVEX {
namespace VWX {
class CReposNodeFactory;
class CSummaryCtrl;
class CTextCtrl;
} // namespace VWX
namespace VWA {

class CChangesetDlg;
class CDataInterpreter;
class CFileData;
class CLegendDlg;
struct TChange;

class CAnnotateWnd : public wxPanel, public VWX::CTextCtrlParent
{
public:
  enum
  {
    ID_LAUNCH_CHANGESET = 20164,
    ID_COPY = 20171,
    ID_SHOW_CHANGESET = 20219,
    ID_SHOW_LEGEND = 20220,
    ID_FIND = 20303,
    ID_FIND_NEXT = 20305,
    ID_FIND_PREVIOUS = 20306,
    ID_SHOW_LINE_NUMBERS = 20321,
    ID_DECREASE_TEXT_SIZE = 20322,
    ID_INCREASE_TEXT_SIZE = 20323,
    ID_PREVIOUS_CHANGES = 20324,
    ID_NEXT_CHANGES = 20325,
    ID_GOTO_LINE = 20326
  };
  // The selections of the view selector.
  enum TView
  {
    VIEW_TIME = 0,
    VIEW_USER = 1,
    VIEW_STREAM = 2,
    VIEW_RECENT = 3
  };
  // The stored view: "/Dlgs/Annotations Frame", key "View".
  static const wchar_t CONFIG_GROUP[];
  static const wchar_t CONFIG_VIEW_KEY[];

  CAnnotateWnd(wxWindow* pParent, VWX::CPerspectivePtr perspective);
  ~CAnnotateWnd() override;
  CAnnotateWnd(const CAnnotateWnd&) = delete;
  CAnnotateWnd& operator=(const CAnnotateWnd&) = delete;

  // Takes the model over (owned from now on) and shows it; once.
  void Populate(const CFileData* pData, VWX::CReposNodeFactory* pFactory);
  void AppendToolbarTools(wxToolBar* pToolbar, bool bBigImages, bool bUnused);
  void UpdateInterpreter();
  static unsigned int GetMaxNoChunks() { return 16; }
  void OnChangesetDlgDeleted() { m_pChangesetDlg = nullptr; }
  void OnLegendDlgDeleted() { m_pLegendDlg = nullptr; }
  void UpdateChangesetDlg();
  bool AllSameChange(unsigned int nCount) const;
  virtual void Find(const wxString& strText, bool bDown, bool bMatchCase);

  // What the dialogs and the tests read.
  CDataInterpreter* GetInterpreter() const { return m_pInterpreter; }
  const VCM::CArray<wxBrush>& GetChunkBrushes() const { return m_aChunkBrushes; }
  const CFileData* GetFileData() const { return m_pFileData; }
  VWX::CTextCtrl* GetTextCtrl() const { return m_pTextCtrl; }
  wxChoice* GetViewSelector() const { return m_pViewSelector; }
  CLegendDlg* GetLegendDlg() const { return m_pLegendDlg; }
  CChangesetDlg* GetChangesetDlg() const { return m_pChangesetDlg; }
  const VCM::CArray<unsigned int>& GetSelection() const { return m_arrSelection; }
  int GetFontSize() const { return m_nFontSize; }
  int GetLineHeight() const { return m_nLineHeight; }
  int GetMaxLineWidth() const { return m_nMaxLineWidth; }
  int GetLineNumberWidth() const { return m_nLineNumberWidth; }
  bool AreLineNumbersShown() const { return m_bShowLineNumbers; }
  // The change of a line, or null for a line without one.
  const TChange* GetLineChange(unsigned int nLine) const;

  // The owner's slots.
  unsigned int GetNumberOfLines() const override;
  void GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, VCM::CString& strText) override;
  wxString GetLineText(unsigned int nLine, const wchar_t* pszCtrlName) override;
  wxColour GetBackgroundColour() const override;
  void EnsureLinesVisible(unsigned int nFirst, unsigned int nCount) override;
  void SetGDIColors(wxDC& dc, int nLine, const wchar_t* pszCtrlName) override;
  bool IsTopOfBlock(unsigned int nLine, const wchar_t* pszCtrlName, bool bForSelection, bool* pbDrawBorder) override;
  bool IsBottomOfBlock(unsigned int nLine, const wchar_t* pszCtrlName, bool bForSelection,
                       bool* pbDrawBorder) override;
  void OnFontSizeChanged() override;
  void GetMaxTextCtrlSize(int& nHeight, int& nWidth) override;
  void OnSelectionChanged() override;
  bool PopulateContextMenu(wxMenu& menu, unsigned int nLine, const wchar_t* pszCtrlName) override;
  wxWindow* GetWnd() override { return this; }
  void UpdateTextCtrls() override;
  void OnMouseMoveOverLine(unsigned int nLine) override;
  void OnClose() override;

  // The file the view is kept in, at the view's group; written when it goes.
  static std::unique_ptr<wxFileConfig> OpenViewConfig();
  // 3, "Recent Changes", when nothing is stored.
  static long ReadStoredView();

private:
  void CreateAccelerators();
  void InitialiseFont();
  void LayoutCtrls();
  CDataInterpreter* MakeInterpreter() const;

  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnShowLineNos(wxCommandEvent& event);
  void OnFind(wxCommandEvent& event);
  void OnFindNext(wxCommandEvent& event);
  void OnFindPrevious(wxCommandEvent& event);
  void OnCopy(wxCommandEvent& event);
  void OnDecreaseFontSize(wxCommandEvent& event);
  void OnIncreaseFontSize(wxCommandEvent& event);
  void OnGotoLine(wxCommandEvent& event);
  void OnDisplayChangeset(wxCommandEvent& event);
  void OnDisplayLegend(wxCommandEvent& event);
  void OnUpdateFindNext(wxUpdateUIEvent& event);
  void OnUpdateFindPrev(wxUpdateUIEvent& event);
  void OnUpdateDecreaseFontSize(wxUpdateUIEvent& event);
  void OnUpdateIncreaseFontSize(wxUpdateUIEvent& event);
  void OnLaunchChangesetDlg(wxCommandEvent& event);
  void OnUpdateLaunchChangesetDlg(wxUpdateUIEvent& event);
  // The window of the first selected line's changeset, empty when any
  // link of the way there is missing.
  VWX::CStreamChangesetDlgNodePtr FirstSelectedChangesetNode() const;
  void OnUpdateFalse(wxUpdateUIEvent& event);
  void OnUpdateTrue(wxUpdateUIEvent& event);
  void OnFindEvt(wxFindDialogEvent& event);

  const CFileData* m_pFileData;
  CChangesetDlg* m_pChangesetDlg;
  CLegendDlg* m_pLegendDlg;
  VWX::CTextCtrl* m_pTextCtrl;
  VWX::CSummaryCtrl* m_pSummaryCtrl;
  wxChoice* m_pViewSelector;
  wxBoxSizer* m_pSizer;
  wxFont m_tFont;
  wxColour m_colText;
  wxBrush m_tDefaultBrush;
  VCM::CArray<wxBrush> m_aChunkBrushes;
  int m_nLastWidth;
  int m_nLastHeight;
  CDataInterpreter* m_pInterpreter;
  // Not owned; kept for the changeset the window is to open.
  VWX::CReposNodeFactory* m_pFactory;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWA
} // namespace KOLVEX
