#pragma once
// The side-by-side comparison of two versions of a text file: two line
// panes on a splitter that scroll and select as one, a title bar over each,
// the overview strip at the right edge and a yellow warning bar over the
// panes when lines were cut, left out or a side could not be prepared. It
// reads both sides through the file-view preprocessor, compares them and
// moves between the changes; its commands, keys, tools and context menu
// live in VWXTextDiffCtrlCommands.cpp.

#include "KVXPlatformTypes.h"
#include "VCMArray.h"
#include "VCMDiffFileXMLParser.h"
#include "VCMString.h"
#include "VWXDiffData.h"
#include "VWXDiffHeaders.h"
#include "VWXDiffNavigation.h"
#include "VWXDiffTextCtrlParent.h"
#include "VWXToolbarClient.h"

#include <wx/accel.h>
#include <wx/panel.h>

#include <cstdint>
#include <string>
#include <vector>

class wxBoxSizer;
class wxFindDialogEvent;
class wxSplitterWindow;
class wxStaticText;
class wxToolBar;

namespace KOLVEX {
namespace VDB {
class TMIMERecord;
}
namespace VRO {
struct TMIMEAppFilter;
}
namespace VWX {

class CDiffHeaderCtrl;
class CDiffStatusbar;
class CDiffSummaryCtrl;
class CTextCtrl;

class CTextDiffCtrl : public wxPanel, public CDiffTextCtrlParent, public IToolbarClient
{
public:
  // The commands the control answers beyond the views' shared ones
  // (CDiffTextCtrlParent::TViewCommand).
  enum TCommand
  {
    ID_CLOSE = 20107
  };
  // The longest formatted XML line kept whole.
  static const int XML_LINE_LIMIT = 10000;

  // Close asks pParent to close; the status bar is kept but the frame's
  // diff status bar is the one written.
  CTextDiffCtrl(wxWindow* pParent, CDiffStatusbar* pStatusBar);
  ~CTextDiffCtrl() override;

  void Populate(VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pLeftStream, const VCM::CString& strLeftName,
                VFH::CReadStream* pRightStream, const VCM::CString& strRightName, const VDB::TMIMERecord& leftType,
                const VDB::TMIMERecord& rightType, const CDiffHeaders& headers, unsigned int nTopLine);

  bool HasPrevChanges() const;
  bool HasNextChanges() const;
  void ShowPrevChanges();
  void ShowNextChanges();
  unsigned int GetTopLine() const;

  // The pane callbacks.
  unsigned int GetNumberOfLines() const override;
  void GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, VCM::CString& strText) override;
  TLineStatus GetLineStatus(unsigned int nLine, bool bRight) override;
  bool GetStatusesVersion(uint64_t& nVersion) const override;
  wxString GetLineText(unsigned int nLine, const wchar_t* pszCtrlName) override;
  void OnTextCtrlResized() override;
  wxColour GetBackgroundColour() const override;
  bool PopulateContextMenu(wxMenu& menu, unsigned int nLine, const wchar_t* pszCtrlName) override;
  void EnsureLinesVisible(unsigned int nFirst, unsigned int nCount) override;
  void GetMaxTextCtrlSize(int& nHeight, int& nWidth) override;
  void OnFontSizeChanged() override;
  wxWindow* GetWnd() override { return this; }
  void SetSelection(const VCM::CArray<unsigned int>& arrLines) override;
  bool LineNeedsCustomDraw(int nLine, const wchar_t* pszCtrlName, const wchar_t*& pszScript) override;
  virtual bool Find(const wxString& strText, bool bDown, bool bMatchCase);
  void UpdateTextCtrls() override;

  // Toolbar client.
  void AppendToolbarTools(wxToolBar* pToolbar, bool bLargeIcons) override;
  wxEvtHandler* GetToolbarEventHandler() override { return GetEventHandler(); }

  VCM::CArray<wxAcceleratorEntry> GetAcceleratorEntries() const;
  // The frame's diff status bar; null without a main frame.
  static CDiffStatusbar* GetDiffStatusBar();

  void LayoutControls();
  void GenerateDiffs();

  // What the window shows, for its hosts and tests.
  CTextCtrl* GetLeftCtrl() const { return m_pLeftCtrl; }
  CTextCtrl* GetRightCtrl() const { return m_pRightCtrl; }
  CDiffHeaderCtrl* GetHeader(bool bRight) const { return bRight ? m_pRightHeader : m_pLeftHeader; }
  CDiffSummaryCtrl* GetSummaryCtrl() const { return m_pSummaryCtrl; }
  wxSplitterWindow* GetSplitter() const { return m_pSplitter; }
  wxPanel* GetWarningBar() const { return m_pWarningBar; }
  wxStaticText* GetWarningText() const { return m_pWarningText; }
  const CDiffData& GetDiffData() const { return m_tDiffData; }
  const VCM::CArray<unsigned int>& GetSelection() const { return m_arrSelection; }
  bool GetShowLineNumbers() const { return m_bShowLineNumbers; }
  int GetFontSize() const { return m_nFontSize; }
  int GetLineNumberWidth() const { return m_nLineNumberWidth; }
  int GetMaxLineWidth() const { return m_nMaxLineWidth; }
  const wxString& GetFocusedPane() const { return m_strFocusedCtrl; }
  const wxFont& GetTextFont() const { return m_aFonts[TEXT_MATCHING]; }
  int GetLineHeight() const { return m_nLineHeight; }
  CFindDlg* GetFindDlg() const { return m_pFindDlg; }

private:
  void CreateControls();
  void CreateWarningBar();
  void CreateAccelerators();
  void LayoutSummary();
  void LayoutHeaders();
  void LayoutWarning();
  // Reads one side into its reader; false when it was not read as the
  // file type asks (it may still hold the unprocessed text).
  bool PopulateFileData(VRM::IConnectionProxyBase* pConnection, const VDB::TMIMERecord& type,
                        VFH::CReadStream* pStream, const VCM::CString& strName, const VCM::CString& strTypeName,
                        VCM::CDiffFileXMLParser& file);
  bool ReadPreprocessed(VRM::IConnectionProxyBase* pConnection, const VDB::TMIMERecord& type,
                        VFH::CReadStream* pStream, const VCM::CString& strName, const VCM::CString& strTypeName,
                        VCM::CDiffFileXMLParser& file);
  bool ReadXml(VFH::CReadStream* pOutput, VCM::CDiffFileXMLParser& file);
  void ReadSide(VRM::IConnectionProxyBase* pConnection, const VDB::TMIMERecord& type, VFH::CReadStream* pStream,
                const VCM::CString& strName, const VCM::CString& strTypeName, const VCM::CString& strTitle,
                VCM::CDiffFileXMLParser& file);
  void EmptySides();
  void DropStaleSelection();
  void MeasureRows(wxDC& dc);
  int TextWidth(wxDC& dc, const VCM::CStringRef& refText, int nCell);
  void MeasureLineNumbers(wxDC& dc);
  void UpdateStatusBar();

  void OnSize(wxSizeEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnScrollWin(wxScrollWinEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void OnFindDialog(wxFindDialogEvent& event);

  void OnCloseCommand(wxCommandEvent& event);
  void OnCopy(wxCommandEvent& event);
  void OnFind(wxCommandEvent& event);
  void OnFindNext(wxCommandEvent& event);
  void OnFindPrevious(wxCommandEvent& event);
  void OnShowLineNumbers(wxCommandEvent& event);
  void OnDecreaseTextSize(wxCommandEvent& event);
  void OnIncreaseTextSize(wxCommandEvent& event);
  void OnPreviousChanges(wxCommandEvent& event);
  void OnNextChanges(wxCommandEvent& event);
  void OnGotoLine(wxCommandEvent& event);
  void OnRecompare(wxCommandEvent& event);
  void OnViewHeaders(wxCommandEvent& event);
  void OnViewSummary(wxCommandEvent& event);
  void OnOptions(wxCommandEvent& event);
  void OnUpdateAlways(wxUpdateUIEvent& event);
  void OnUpdateFindNext(wxUpdateUIEvent& event);
  void OnUpdateFindPrevious(wxUpdateUIEvent& event);
  void OnUpdateDecreaseTextSize(wxUpdateUIEvent& event);
  void OnUpdateIncreaseTextSize(wxUpdateUIEvent& event);
  void OnUpdatePreviousChanges(wxUpdateUIEvent& event);
  void OnUpdateNextChanges(wxUpdateUIEvent& event);

  wxWindow* m_pParentWnd;
  CDiffStatusbar* m_pStatusBar;
  VCM::CString m_strLeftTitle;
  VCM::CString m_strRightTitle;
  CTextCtrl* m_pLeftCtrl;
  CTextCtrl* m_pRightCtrl;
  CDiffHeaderCtrl* m_pLeftHeader;
  CDiffHeaderCtrl* m_pRightHeader;
  CDiffSummaryCtrl* m_pSummaryCtrl;
  wxPanel* m_pLeftPanel;
  wxPanel* m_pRightPanel;
  wxBoxSizer* m_pTopSizer;
  wxBoxSizer* m_pLeftSizer;
  wxBoxSizer* m_pRightSizer;
  VCM::CDiffFileXMLParser m_tLeftFile;
  VCM::CDiffFileXMLParser m_tRightFile;
  CDiffData m_tDiffData;
  // Moves on whenever the rows are made again, so that the overview strip
  // asks a million rows only when they may have changed, not at every
  // scroll.
  uint64_t m_nStatusesVersion;
  wxSplitterWindow* m_pSplitter;
  wxPanel* m_pWarningBar;
  wxStaticText* m_pWarningText;
  wxFont* m_pWarningFont;
  int m_nLastWidth;
  int m_nLastHeight;
  bool m_bInitialLayoutDone;

  CDiffNavigation m_tNavigation;
  // The titles of the sides the last population could not prepare.
  std::vector<VCM::CString> m_aFailedSides;
  std::wstring m_strScratch;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
