#pragma once
// The owner side of the custom-painted line panes (CTextCtrl) and of the
// overview strip (CSummaryCtrl). A window that shows text in such panes
// derives from it next to its wx base and fills the line source; the owner
// keeps what the panes share: the selection, the scroll position (on the
// owner's window), the options and metrics the panes paint with, search, go
// to line, copy and the font size. The panes keep no text: they ask for
// every line as they paint.

#include "VCMArray.h"
#include "VCMString.h"
#include "VDBMIMERecord.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/fileconf.h>
#include <wx/font.h>
#include <wx/string.h>

class wxDC;
class wxKeyEvent;
class wxMenu;
class wxScrollWinEvent;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CFindDlg;
class CSummaryCtrl;
class CTextCtrl;

// The ascending order of the selection.
int CompareSelLines(const unsigned int* a, const unsigned int* b);

class CTextCtrlParent
{
public:
  CTextCtrlParent();
  CTextCtrlParent(const CTextCtrlParent&) = delete;
  CTextCtrlParent& operator=(const CTextCtrlParent&) = delete;

  // The line source and the owner's window.
  virtual unsigned int GetNumberOfLines() const = 0;
  // The gutter number (none at 0 or less) and the text of a line of a pane.
  virtual void GetLineInfo(unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo, VCM::CString& strText) = 0;
  virtual wxString GetLineText(unsigned int nLine, const wchar_t* pszCtrlName) = 0;
  virtual void OnTextCtrlResized() {}
  virtual wxColour GetBackgroundColour() const = 0;
  virtual void EnsureLinesVisible(unsigned int nFirst, unsigned int nCount) = 0;
  virtual void DoMouseWheel(bool bUp);
  // Every key is taken: the event is never skipped.
  virtual void DoKeyDown(wxKeyEvent& event);
  virtual void DoScroll(wxScrollWinEvent& event);
  // Brush, font and text colour of a line's status; line -1 is the area
  // below the last line.
  virtual void SetGDIColors(wxDC& dc, int nLine, const wchar_t* pszCtrlName) = 0;
  // Painting asks with bForSelection false and learns through pbDrawBorder
  // whether a separator is drawn; block selection asks with true.
  virtual bool IsTopOfBlock(unsigned int nLine, const wchar_t* pszCtrlName, bool bForSelection,
                            bool* pbDrawBorder) = 0;
  virtual bool IsBottomOfBlock(unsigned int nLine, const wchar_t* pszCtrlName, bool bForSelection,
                               bool* pbDrawBorder) = 0;
  // Rebuilds the fonts at m_nFontSize and recomputes the three metrics.
  virtual void OnFontSizeChanged() = 0;
  // The panes' height and the width the narrowest one leaves the text.
  virtual void GetMaxTextCtrlSize(int& nHeight, int& nWidth) = 0;
  virtual void OnTextCtrlSetFocus(const wchar_t* pszCtrlName);
  virtual void OnSelectionChanged() {}
  virtual bool LineNeedsCustomDraw(int nLine, const wchar_t* pszCtrlName, const wchar_t*& pszCustomData);
  virtual void CustomDrawLine(int nLine, const wchar_t* pszCtrlName, const wchar_t* pszCustomData,
                              VCM::CString& strText, wxDC& dc, int nY, int nTopBorderRows, int nBorderRows,
                              int nTextX, int nWidth);
  // True shows the menu.
  virtual bool PopulateContextMenu(wxMenu& menu, unsigned int nLine, const wchar_t* pszCtrlName);
  virtual void DoLeftDClick(unsigned int nLine, const wchar_t* pszCtrlName);
  // A binary search of the selection; the name is not used.
  virtual bool IsLineSelected(unsigned int nLine, const wchar_t* pszCtrlName);
  virtual wxWindow* GetWnd() = 0;
  // Pushes the scroll positions to the panes and repaints them.
  virtual void UpdateTextCtrls() {}
  virtual void OnMouseMoveOverLine(unsigned int nLine);
  virtual ~CTextCtrlParent();
  // Sorted, duplicates kept; the caret stays.
  virtual void SetSelection(const VCM::CArray<unsigned int>& arrLines);
  // Destroys the find dialog; the owner's close handling calls it.
  virtual void OnClose();

  // A line at or beyond the end selects the last line, and nothing in a
  // view without lines; the view is scrolled either way.
  void GotoLine(unsigned int nLine);
  void AddSelectionLine(unsigned int nLine);
  void RemoveSelectionLine(unsigned int nLine);
  // Puts the caret on the first or last selected line unless it is at one
  // of the selection's ends.
  void CheckSelLine(bool bToFirst);
  void GetBlockFromLine(unsigned int nLine, const wchar_t* pszCtrlName, VCM::CArray<unsigned int>& arrBlock);
  bool IsScrollBarVisible(int& nWidth);
  // From the cached metrics only: no text is measured.
  void AdjustScrollbars();

  void DoFind();
  void DoFindNext();
  void DoFindPrevious();
  bool CanFindNext() const { return m_pFindDlg != nullptr; }
  bool CanFindPrevious() const { return m_pFindDlg != nullptr; }
  bool CanIncreaseFontSize() const { return m_nFontSize < 21; }
  bool CanDecreaseFontSize() const { return m_nFontSize > 5; }
  void DoIncreaseFontSize();
  void DoDecreaseFontSize();
  void DoGotoLine();
  // A clipboard that cannot be opened copies nothing, silently.
  void DoCopy();

  // The left margin of the text area.
  int GetTextMargin() const { return m_bShowLineNumbers ? m_nLineNumberWidth + 8 : 16; }

protected:
  friend class CSummaryCtrl;
  friend class CTextCtrl;

  CFindDlg* m_pFindDlg;
  bool m_bShowLineNumbers;
  bool m_bShowWhitespace;
  bool m_bIgnoreWhitespace;
  bool m_bIgnoreCase;
  bool m_bInsertTabSpaces;
  int m_nTabSize;
  int m_nLineHeight;
  int m_nMaxLineWidth;
  int m_nLineNumberWidth;
  VCM::CArray<unsigned int> m_arrSelection;
  unsigned int m_nCaretLine;
  wxColour m_colSelText;
  wxColour m_colSelBorder;
  wxFont m_fontSel;
  wxBrush m_brushSel;
  bool m_bFillSelection;
  bool m_bOutlineSelection;
  int m_nFontSize;
  VDB::TMIMERecord m_tFileType;
  wxString m_strFileName;
  bool m_bPopulated;
  wxString m_strFocusedCtrl;
  wxFileConfig m_tConfig;

private:
  // The index of the line in the selection, or of the first element
  // above it; bFound tells which.
  int FindSelectionIndex(unsigned int nLine, bool& bFound) const;
  void SelectOnly(unsigned int nLine);
  void ScrollVertically(int nPos);
  void ScrollHorizontally(int nPos);
  bool IsInPage(unsigned int nLine);
  void KeyUp(bool bShift, bool bCtrl);
  void KeyDown(bool bShift, bool bCtrl);
  void ChangeFontSize(int nStep);
};

} // namespace VWX
} // namespace KOLVEX
