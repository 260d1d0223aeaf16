/*
 * Turns a node into a row of steps by walking up through first parents, then draws, hit-tests and
 * selects from that row. RefreshItems stores the node and rebuilds three parallel arrays of nodes,
 * texts and widths, which Draw and GetStepAt read without measuring again. A paint that finds no
 * steps rebuilds them first.
 */
#include "VWXLocationBar.h"

#include "VWXMainFrame.h"
#include "VWXPerspective.h"

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const int BAR_WIDTH = 200;
const int BAR_HEIGHT = 32;
const int MARGIN = 4;
const int MIN_TEXT_HEIGHT = 16;
const int ICON_WIDTH = 16;
const wchar_t SAMPLE_TEXT[] = L"Kolvex";

// The font is passed explicitly because Draw sets the same one; the window's own font could give
// other widths.
wxSize MeasureInGUIFont(const wxWindow& window, const wxString& strText)
{
  const wxFont tFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  int nWidth = 0;
  int nHeight = 0;
  window.GetTextExtent(strText, &nWidth, &nHeight, nullptr, nullptr, &tFont);
  return wxSize(nWidth, nHeight);
}

CLocationBar::TTextMeasure s_pfnMeasure = &MeasureInGUIFont;

} // namespace

wxBEGIN_EVENT_TABLE(CLocationBar, wxPanel)
  EVT_PAINT(CLocationBar::OnPaint)
  EVT_LEFT_UP(CLocationBar::OnLeftUp)
  EVT_MOTION(CLocationBar::OnMouseMove)
wxEND_EVENT_TABLE()

CLocationBar::TTextMeasure CLocationBar::SetTextMeasure(TTextMeasure pfnMeasure)
{
  const TTextMeasure pfnOld = s_pfnMeasure;
  s_pfnMeasure = pfnMeasure;
  return pfnOld;
}

CLocationBar::CLocationBar(CPerspectivePtr perspective, wxWindow* pParent)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxSize(BAR_WIDTH, BAR_HEIGHT), wxBORDER_NONE),
    m_tPerspective(perspective), m_aNodes(0), m_aTexts(0), m_aWidths(0), m_nMargin(MARGIN),
    m_nTextHeight(MIN_TEXT_HEIGHT), m_nHoverIndex(-1), m_bPainting(false)
{
  m_nTextHeight = std::max(s_pfnMeasure(*this, SAMPLE_TEXT).GetHeight(), MIN_TEXT_HEIGHT);
  // Replaces the height given to the base: a text height of 16 makes a client height of 16 + 2 * 4
  // = 24.
  SetClientSize(BAR_WIDTH, m_nTextHeight + 2 * m_nMargin);
}

void CLocationBar::RefreshItems(CNodePtr node, bool)
{
  m_tNode = node;
  DoRefreshItems();
}

// Answers from the perspective, so the result can differ from the node last given to RefreshItems.
CNodePtr CLocationBar::GetSelectedNode() const
{
  return m_tPerspective ? m_tPerspective->GetDisplayNode() : CNodePtr();
}

// Must equal what Draw advances per step: three margins, the icon and the text. A text 60 wide
// makes 60 + 3 * 4 + 16 = 88.
int CLocationBar::GetStepWidth(int nIndex) const
{
  return m_aWidths[nIndex] + 3 * m_nMargin + ICON_WIDTH;
}

int CLocationBar::GetTotalWidth() const
{
  int nTotal = 0;
  for (int i = 0; i < m_aWidths.GetCount(); ++i)
    nTotal += GetStepWidth(i);
  return nTotal;
}

// Ranges are half open: with two steps of 88, x 87 is step 0, 88 is step 1 and 176 gives -1.
int CLocationBar::GetStepAt(int nX) const
{
  int nStart = 0;
  for (int i = 0; i < m_aNodes.GetCount(); ++i)
  {
    const int nEnd = nStart + GetStepWidth(i);
    if (nX >= nStart && nX < nEnd)
      return i;
    nStart = nEnd;
  }
  return -1;
}

// The steps end with the shown node; the first ancestor that does not fit
// ends the walk, so the outermost ones go first.
void CLocationBar::DoRefreshItems()
{
  m_aNodes.RemoveAll(false);
  m_aTexts.RemoveAll(false);
  m_aWidths.RemoveAll(false);
  const int nBarWidth = GetClientSize().GetWidth();
  CNodePtr node = m_tNode;
  while (node)
  {
    const VCM::CString strText = node->GetTreeTxt();
    m_aNodes.InsertAt(0, node);
    m_aTexts.InsertAt(0, strText);
    m_aWidths.InsertAt(0, s_pfnMeasure(*this, strText).GetWidth());
    // The step is added first and taken out of all three arrays if it overflows. In a bar 200
    // wide, steps of 88 add up to 88, 176, 264, so the third goes. A shown node too wide by itself
    // leaves no steps.
    if (GetTotalWidth() > nBarWidth)
    {
      m_aNodes.RemoveAt(0, 1);
      m_aTexts.RemoveAt(0, 1);
      m_aWidths.RemoveAt(0, 1);
      break;
    }
    CNodePtr parent;
    unsigned int nCursor = 0;
    if (!node->GetFirstParent(parent, nCursor))
      break;
    node = parent;
  }
  // During a paint the new steps are drawn right afterwards; a Refresh there would request another
  // paint, without end while the bar stays empty.
  if (!m_bPainting)
    Refresh(true, nullptr);
}

void CLocationBar::Draw(wxDC& dc)
{
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  CFrameBase* pFrame = GetMainFrameBase();
  wxImageList* pImages = pFrame != nullptr ? pFrame->GetImageList() : nullptr;
  int nX = m_nMargin;
  for (int i = 0; i < m_aNodes.GetCount() && m_aNodes[i]; ++i)
  {
    nX += m_nMargin;
    const int nImage = m_aNodes[i]->GetTreeImage(true);
    // An image outside the list is skipped but its space is kept, so the positions still match
    // GetStepWidth.
    if (pImages != nullptr && nImage >= 0 && nImage < pImages->GetImageCount())
      pImages->Draw(nImage, dc, nX, m_nMargin, wxIMAGELIST_DRAW_TRANSPARENT);
    nX += m_nMargin + ICON_WIDTH;
    dc.DrawText(m_aTexts[i], nX, m_nMargin);
    nX += m_aWidths[i] + m_nMargin;
    if (i + 1 < m_aNodes.GetCount())
      dc.DrawLine(nX, m_nMargin, nX, m_nMargin + m_nTextHeight);
  }
}

void CLocationBar::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  m_bPainting = true;
  if (m_aNodes.GetCount() == 0)
    DoRefreshItems();
  Draw(dc);
  m_bPainting = false;
}

void CLocationBar::OnMouseMove(wxMouseEvent& event)
{
  const int nStep = GetStepAt(event.GetX());
  if (nStep < 0 || nStep == m_nHoverIndex || !m_aNodes[nStep])
    return;
  SetToolTip(m_aNodes[nStep]->GetTreeTxt());
  m_nHoverIndex = nStep;
}

void CLocationBar::OnLeftUp(wxMouseEvent& event)
{
  const int nStep = GetStepAt(event.GetX());
  if (nStep >= 0 && m_tPerspective)
    m_tPerspective->SelectNode(m_aNodes[nStep]);
}

} // namespace VWX
} // namespace KOLVEX
