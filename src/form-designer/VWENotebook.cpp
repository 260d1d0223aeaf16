#include "VWENotebook.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"

#include <gtk/gtk.h>

namespace KOLVEX {
namespace VWE {

const CCtrlBase::TPropertyTable CNotebook::atNotebookPropertyTable[] = {
  {wxNB_FIXEDWIDTH, L"Options", L"Fixed Width Tabs", L"Makes all the tabs the same width", L"wxNB_FIXEDWIDTH"},
  {wxNB_MULTILINE, L"Options", L"Multiline Tabs", L"Makes the tabs display on multiple lines", L"wxNB_MULTILINE"},
  {-1, L"end", L"end", L"", L""},
};

namespace {

const CCtrlBase::TStyleChoice atChoices[] = {
  {L"Top", wxNB_TOP, L"wxNB_TOP"},
  {L"Left", wxNB_LEFT, L"wxNB_LEFT"},
  {L"Right", wxNB_RIGHT, L"wxNB_RIGHT"},
  {L"Bottom", wxNB_BOTTOM, L"wxNB_BOTTOM"},
};

const CWindowCtrlBase::TOwnChoice CHOICE = {L"Options", L"Tab Position", L"The position of the tabs around the notebook",
                                             atChoices, sizeof atChoices / sizeof atChoices[0]};

} // namespace

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CNotebook)

wxBEGIN_EVENT_TABLE(CNotebook, wxNotebook)
  EVT_LEFT_DOWN(CNotebook::OnLeftDown)
wxEND_EVENT_TABLE()

// Pages come with the panels the canvas puts in.
//
// The toolkit scrolls the tabs that do not fit and leaves those out of
// sight without a size: one brought into sight while its notebook is
// hidden (a notebook on another page) is drawn with no size when the
// notebook shows. The canvas sizes a notebook to its best size, so a
// notebook here shows every tab and its best size holds them all.
CNotebook::CNotebook(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent)
  : wxNotebook(pParent->GetWindow(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, L"notebook"),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlNotebook, childrenPanels)
{
  gtk_notebook_set_scrollable(GTK_NOTEBOOK(m_widget), FALSE);
}

// The notebook's own measure, not the size the canvas last asked of it, so
// that the best size shrinks again when a tab goes or gets a shorter label.
wxSize CNotebook::DoGetBestSize() const
{
  return AtLeastToolkitMinimum(*this, wxNotebook::DoGetBestSize());
}

void CNotebook::GetProperties(CProperties& properties)
{
  GetOwnProperties(properties, &CHOICE, atNotebookPropertyTable, L"Label");
}

void CNotebook::UpdateFromProperties(CProperties& properties)
{
  UpdateOwnProperties(properties, &CHOICE, atNotebookPropertyTable);
}

} // namespace VWE
} // namespace KOLVEX
