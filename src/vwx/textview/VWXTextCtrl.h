#pragma once
// A custom-painted, read-only pane of text lines for an owner
// (CTextCtrlParent). It keeps no text: each paint asks the owner for the
// lines that fit, with their numbers, colours, separators and selection,
// and mouse, wheel, key and scroll input become calls on the owner. The
// window name identifies the pane towards its owner.

#include "VCMString.h"

#include <wx/control.h>
#include <wx/pen.h>

class wxToolTip;

namespace KOLVEX {
namespace VWX {

class CTextCtrlParent;

// The two panes of a side-by-side view.
extern const wchar_t DIFFWND_LEFT[];
extern const wchar_t DIFFWND_RIGHT[];

class CTextCtrl : public wxControl
{
public:
  // Lines longer than these are cut and "...<truncated>" drawn after them.
  static const size_t MAX_DRAWN_CHARS = 500;
  static const size_t MAX_DRAWN_SELECTED_CHARS = 2000;

  // For the toolkit's class factory: no owner and no window.
  CTextCtrl();
  CTextCtrl(wxWindow* pParent, CTextCtrlParent* pOwner, const wchar_t* pszName);
  ~CTextCtrl() override;

  // The owner's scroll positions; repaints the pane.
  void ScrollToPosition(unsigned int nTopLine, unsigned int nHorzPos);
  // The whole lines the pane can show.
  int GetLineCount();
  void SetToolTipLabel(const VCM::CString& strText);
  // Searches the owner's lines next to nStartLine, wrapping around, at
  // most once each with the start line last; a start line the content no
  // longer has starts at the first line downwards, the last upwards.
  bool Find(const wxString& strText, bool bDown, bool bMatchCase, unsigned int nStartLine);

  unsigned int GetTopLine() const { return m_nTopLine; }
  unsigned int GetHorzPos() const { return m_nHorzPos; }
  unsigned int GetAnchorLine() const { return m_nAnchorLine; }

private:
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnMouseMoved(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  const wchar_t* CtrlName() const;
  // The line under a vertical position of the pane.
  unsigned long long LineAt(int nY) const;
  // False below the last line.
  bool ExistingLineAt(int nY, unsigned int& nLine) const;
  void PaintLine(wxDC& dc, unsigned int nLine, int nY, int nWidth);
  void DrawOutline(wxDC& dc, unsigned int nLine, unsigned int nCount, int nY, int nWidth);
  void SelectRange(unsigned int nFrom, unsigned int nTo);

  CTextCtrlParent* m_pOwner;
  unsigned int m_nTopLine;
  unsigned int m_nHorzPos;
  unsigned int m_nAnchorLine;
  wxPen m_tPen;
  int m_nLastWidth;
  int m_nLastHeight;
  wxToolTip* m_pToolTip;
  // The window name, kept as the wide text the owner is called with.
  std::wstring m_strName;

  wxDECLARE_DYNAMIC_CLASS(CTextCtrl);
  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
