#include "VWXStreamSelectionPanel.h"

#include "VWXStreamAndStreamFolderTreeCtrl.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The tabs stay where they are: the pages are the picker's, not the user's.
const long PANEL_STYLE = wxAUI_NB_TOP | wxTAB_TRAVERSAL;

} // namespace

// The Projects and My Tasks pages come with the project items' pickers;
// until then the flags that ask for them make no page.
CStreamSelectionPanel::CStreamSelectionPanel(wxWindow* pParent, CReposNodeFactory* pFactory, uint32_t nFlags)
  : CNotebookBase(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, PANEL_STYLE),
    CStreamSelectionPageSet(pFactory, nFlags)
{
  if ((nFlags & ANY_STREAM) != 0)
  {
    CStreamAndStreamFolderTreeCtrl* pStreams = new CStreamAndStreamFolderTreeCtrl(this, CPerspectivePtr(), pFactory, nFlags);
    AddPage(pStreams, L"Streams", GetKindIndex(ePageProjects) < 0);
    AppendPage(pStreams, ePageStreams);
  }
}

void CStreamSelectionPanel::AddPickerPage(wxWindow* pWindow, CStreamSelectionInterface* pPage,
                                          const wxString& strTitle, bool bSelect)
{
  AddPage(pWindow, strTitle, bSelect);
  AppendPage(pPage, ePageOther);
}

} // namespace VWX
} // namespace KOLVEX
