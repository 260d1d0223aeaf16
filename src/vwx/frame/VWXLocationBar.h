#pragma once
// A one-line panel showing where a node lies: the chain from its outermost
// ancestor down to the node, each step its tree icon and text, with a thin
// line between steps. Pointing at a step shows its text as a tooltip;
// clicking it selects that node in the bar's perspective. When the chain
// does not fit, the outermost ancestors are left out.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"

#include <wx/panel.h>

class wxDC;

namespace KOLVEX {
namespace VWX {

class CLocationBar : public wxPanel
{
public:
  CLocationBar(CPerspectivePtr perspective, wxWindow* pParent);

  // The flag has no effect.
  void RefreshItems(CNodePtr node, bool bFlag);
  CNodePtr GetSelectedNode() const;
  int GetTotalWidth() const;
  // The step under a point of the bar, or -1.
  int GetStepAt(int nX) const;
  // The steps, outermost first.
  const VCM::CArray<CNodePtr>& GetStepNodes() const { return m_aNodes; }
  // What OnPaint draws.
  void Draw(wxDC& dc);

  // Measures a text in the default GUI font; a test puts a fixed measure in
  // its place, and gets the one it replaced back.
  typedef wxSize (*TTextMeasure)(const wxWindow& window, const wxString& strText);
  static TTextMeasure SetTextMeasure(TTextMeasure pfnMeasure);

private:
  void DoRefreshItems();
  int GetStepWidth(int nIndex) const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);

  CPerspectivePtr m_tPerspective;
  VCM::CArray<CNodePtr> m_aNodes;
  VCM::CArray<VCM::CString> m_aTexts;
  VCM::CArray<int> m_aWidths;
  int m_nMargin;
  int m_nTextHeight;
  int m_nHoverIndex;
  bool m_bPainting;
  CNodePtr m_tNode;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
