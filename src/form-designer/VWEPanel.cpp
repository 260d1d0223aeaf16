/*
 * Makes the panel that serves as a form's root, a notebook page or a plain container, and paints
 * the selection handles for a control standing directly on it. The parent control decides the
 * role: without one the panel sits on the canvas itself, and under a notebook it gains a tab label
 * as an extra property. That label lives in the notebook, so it is read and written there through
 * the panel's position among its siblings.
 */
#include "VWEPanel.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"

#include <wx/bookctrl.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

namespace KOLVEX {
namespace VWE {

const CCtrlBase::TPropertyTable CPanel::atPanelPropertyTable[] = {
  {-1, L"end", L"end", L"", L""},
};

namespace {

const long ROOT_STYLE = wxTAB_TRAVERSAL | wxBORDER_RAISED;

// Takes only its arguments, since it runs while the wxPanel base is still to be built.
wxWindow* HostOf(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent)
{
  return pParent != nullptr ? pParent->GetWindow() : pDisplayPanel;
}

} // namespace

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CPanel)

wxBEGIN_EVENT_TABLE(CPanel, wxPanel)
  EVT_LEFT_DOWN(CPanel::OnLeftDown)
  EVT_PAINT(CPanel::OnPaint)
wxEND_EVENT_TABLE()

CPanel::CPanel(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent)
  : wxPanel(HostOf(pDisplayPanel, pParent), wxID_ANY, wxDefaultPosition, wxDefaultSize,
            pParent != nullptr ? wxTAB_TRAVERSAL : ROOT_STYLE, L"panel"),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlPanel, childrenSizer), m_bInPaint(false)
{
  // For wxWidgets the null colour means the default one, so only the root gets a fixed background.
  SetBackgroundColour(pParent != nullptr ? wxNullColour : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

// The class name is spelled out because wxWindow has a GetParent of its own, which answers a
// window and not a control. The tab functions below use the parent unchecked, so call them only
// when this is true.
bool CPanel::IsNotebookPage() const
{
  return CCtrlBase::GetParent() != nullptr && CCtrlBase::GetParent()->GetCtrlType() == ctrlNotebook;
}

// A page's tab is the notebook's page at the panel's place among the
// notebook's children.
wxString CPanel::GetTabText() const
{
  wxBookCtrlBase* pBook = wxDynamicCast(CCtrlBase::GetParent()->GetWindow(), wxBookCtrlBase);
  const int nPage = CCtrlBase::GetParent()->GetChildPosition(this);
  // A panel can lack a page at its place: position 2 in a book of two pages gives an empty text.
  if (pBook == nullptr || nPage < 0 || static_cast<size_t>(nPage) >= pBook->GetPageCount())
    return wxString();
  return pBook->GetPageText(static_cast<size_t>(nPage));
}

bool CPanel::SetTabText(const wxString& strText)
{
  wxBookCtrlBase* pBook = wxDynamicCast(CCtrlBase::GetParent()->GetWindow(), wxBookCtrlBase);
  const int nPage = CCtrlBase::GetParent()->GetChildPosition(this);
  if (pBook == nullptr || nPage < 0 || static_cast<size_t>(nPage) >= pBook->GetPageCount())
    return false;
  return pBook->SetPageText(static_cast<size_t>(nPage), strText);
}

VCM::CString CPanel::GetTreeText()
{
  if (!IsNotebookPage())
    return L"Panel";
  VCM::CString strText;
  strText.Printf(L"Page - %s", GetTabText());
  return strText;
}

void CPanel::GetProperties(CProperties& properties)
{
  GetOwnProperties(properties, nullptr, atPanelPropertyTable, L"Label");
  if (IsNotebookPage())
    properties.AddStringProperty(L"NotebookPage", L"Tab Label", L"The Label of the Tab", GetTabText());
}

void CPanel::UpdateFromProperties(CProperties& properties)
{
  CPropertyNode* pNode = nullptr;
  // The order of the tests matters: a panel that is no page leaves the property unmarked. The name
  // must match the one GetProperties adds.
  if (IsNotebookPage() && properties.GetPropertyByName(L"Tab Label", pNode, true))
    SetTabText(pNode->m_strValue);
  UpdateOwnProperties(properties, nullptr, atPanelPropertyTable);
}

// One paint device for the whole event: the toolkit lets a handler open
// only one. The toolkit has painted the background; the frame goes on top.
void CPanel::OnPaint(wxPaintEvent& event)
{
  if (m_bInPaint)
  {
    event.Skip();
    return;
  }
  m_bInPaint = true;
  wxPaintDC dc(this);
  CCtrlBase* pSelected = GetDisplayPanel() != nullptr ? GetDisplayPanel()->GetSelectedCtrl() : nullptr;
  // A sizer has no window to mark. Only a direct child counts, so a control inside a nested panel
  // is left to that panel.
  if (pSelected != nullptr && !pSelected->IsSizer() && pSelected->GetWindow() != nullptr &&
      pSelected->GetWindow()->GetParent() == this)
    PaintSelectionHandles(dc);
  m_bInPaint = false;
}

} // namespace VWE
} // namespace KOLVEX
