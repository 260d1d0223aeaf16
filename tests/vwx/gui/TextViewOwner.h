#pragma once
// The owner the text-view window tests drive: a panel carrying both scroll
// bars, with the two panes of a side-by-side view and the overview strip,
// over a table of rows (text, colour, whether a block ends there). It
// counts what the panes and the strip ask of it, so a test sees which rows
// a search read, that nothing measured text, and what the mouse reached.

#include "VWXSummaryCtrl.h"
#include "VWXTextCtrl.h"
#include "VWXTextCtrlParent.h"

#include <wx/fdrepdlg.h>
#include <wx/panel.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

struct TTextRow
{
  wxString strText;
  wxColour colFill;
  // A block ends with this row; the next row starts one.
  bool bBlockEnd = false;
};

class CTextViewOwner : public wxPanel, public VWX::CTextCtrlParent
{
public:
  // The fixed colours the owner paints with.
  static const wxColour TEXT_COLOUR;
  static const wxColour TEXT_BACKGROUND;
  static const wxColour BELOW_COLOUR;
  static const wxColour VIEW_BACKGROUND;

  explicit CTextViewOwner(wxWindow* pParent);
  ~CTextViewOwner() override;

  // Makes the rows the content, measures them and marks the view
  // populated.
  void SetRows(std::vector<TTextRow> aRows);
  // Rows "row N" of n, each its own block unless nBlock groups them, in
  // one colour per block.
  static std::vector<TTextRow> MakeRows(unsigned int nCount, unsigned int nBlock = 1);

  VWX::CTextCtrl* GetLeft() const { return m_pLeft; }
  VWX::CTextCtrl* GetRight() const { return m_pRight; }
  VWX::CSummaryCtrl* GetStrip() const { return m_pStrip; }
  const VCM::CArray<unsigned int>& GetSelection() const { return m_arrSelection; }
  std::vector<unsigned int> Selected() const;
  unsigned int GetCaretLine() const { return m_nCaretLine; }
  void SetCaretLine(unsigned int nLine) { m_nCaretLine = nLine; }
  int GetFontSize() const { return m_nFontSize; }
  VWX::CFindDlg* GetFindDlg() const { return m_pFindDlg; }
  const wxString& GetFocusedCtrl() const { return m_strFocusedCtrl; }

  // What painting depends on, for the painting tests.
  void ShowLineNumbers(bool bShow, int nNumberWidth);
  void SetSelectionLook(bool bFill, bool bOutline, const wxColour& colFill, const wxColour& colBorder);
  void SetPopulated(bool bPopulated) { m_bPopulated = bPopulated; }
  void SetSeparators(bool bDraw) { m_bSeparators = bDraw; }
  // Find events are only recorded, not searched.
  void SetSearchOnFind(bool bSearch) { m_bSearchOnFind = bSearch; }
  int GetLineHeight() const { return m_nLineHeight; }
  int GetGlyphWidth() const { return m_nCharWidth; }
  const wxFont& GetTextFont() const { return m_tFont; }
  int GetMargin() const { return GetTextMargin(); }
  // Sets the metrics as given, without measuring.
  void SetMetrics(int nLineHeight, int nMaxLineWidth);

  // The owner's search: the pane with the focus (the left one without),
  // from the first selected row, or the top row without a selection.
  bool Find(const wxString& strText, bool bDown, bool bMatchCase);

  // The line source.
  unsigned int GetNumberOfLines() const override;
  void GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, VCM::CString& strText) override;
  wxString GetLineText(unsigned int nLine, const wchar_t* pszCtrlName) override;
  void OnTextCtrlResized() override;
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
  void DoLeftDClick(unsigned int nLine, const wchar_t* pszCtrlName) override;
  wxWindow* GetWnd() override { return this; }
  void UpdateTextCtrls() override;
  void OnMouseMoveOverLine(unsigned int nLine) override;

  // What the owner was asked and told, since the last Reset.
  struct TCounts
  {
    std::vector<unsigned int> aLineTexts;
    int nLineInfos = 0;
    int nBottomQueries = 0;
    // Colours asked for by the panes and by the strip (no pane name).
    int nPaneColours = 0;
    int nStripColours = 0;
    int nSelectionChanges = 0;
    int nResized = 0;
    int nFontChanges = 0;
    std::vector<unsigned int> aMenuLines;
    std::vector<unsigned int> aDoubleClicks;
    std::vector<unsigned int> aMovedOver;
    std::vector<std::pair<unsigned int, unsigned int>> aEnsured;
    // The find events that reached the owner: flags and text; close events
    // as flags -1.
    std::vector<std::pair<int, std::string>> aFindEvents;
  };
  TCounts& Counts() { return m_tCounts; }
  void ResetCounts() { m_tCounts = TCounts(); }

private:
  void OnFindEvent(wxFindDialogEvent& event);
  void OnFindClose(wxFindDialogEvent& event);
  void OnScrollWin(wxScrollWinEvent& event);

  std::vector<TTextRow> m_aRows;
  VWX::CTextCtrl* m_pLeft;
  VWX::CTextCtrl* m_pRight;
  VWX::CSummaryCtrl* m_pStrip;
  wxFont m_tFont;
  int m_nCharWidth;
  bool m_bSeparators;
  bool m_bSearchOnFind;
  TCounts m_tCounts;
};

} // namespace TEST
} // namespace KOLVEX
