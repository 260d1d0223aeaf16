/*
 * Builds the page in a fixed order: the node is refreshed first, then the list is given it, set up
 * and filled from the children that refresh made.
 */
#include "VWXChangesetDlgTasksListPg.h"

#include "VWXListView.h"
#include "VWXNode.h"
#include "VWXPerspectivePtr.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

CChangesetDlgTasksListPg::CChangesetDlgTasksListPg(wxWindow* pParent, CNodePtr node, bool bCheckBoxes)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, wxPanelNameStr),
    m_pList(new CListView(this, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE, CListView::OPTION_POOLED))
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pList, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  Layout();
  if (node)
    node->Refresh(0, true, false);
  m_pList->SetNode(node);
  // The flag is set before Initialise, the same order the top pane keeps for its items list.
  m_pList->m_bCheckBoxes = bCheckBoxes;
  m_pList->Initialise();
  m_pList->Populate();
}

CChangesetDlgTasksListPg::~CChangesetDlgTasksListPg()
{
  m_pList->OnNavigateAway(true);
}

} // namespace VWX
} // namespace KOLVEX
