#pragma once
// The tabbed picker of a stream, a folder inside it or a project item:
// the pages the flags ask for, side by side in the client's notebook, the
// questions going to the page in front. The Streams page is the one built
// so far; a window may add a page of its own (AddPickerPage).

#include "VWXNotebookBase.h"
#include "VWXStreamSelectionPageSet.h"

namespace KOLVEX {
namespace VWX {

class CStreamSelectionPanel : public CNotebookBase, public CStreamSelectionPageSet
{
public:
  CStreamSelectionPanel(wxWindow* pParent, CReposNodeFactory* pFactory, uint32_t nFlags);

  using CStreamSelectionPageSet::GetSelection;
  using CStreamSelectionPageSet::SetSelection;
  using CStreamSelectionPageSet::Initialise;
  using CStreamSelectionPageSet::GetSelectedStream;

  // A page window that also answers the picker's questions, after the
  // pages the flags made.
  void AddPickerPage(wxWindow* pWindow, CStreamSelectionInterface* pPage, const wxString& strTitle, bool bSelect);
  // The book position in front, as the notebook's own GetSelection tells.
  int GetFrontPage() const { return wxAuiNotebook::GetSelection(); }

protected:
  int GetActiveIndex() const override { return GetFrontPage(); }
  void Activate(int nIndex) override { wxAuiNotebook::SetSelection(static_cast<size_t>(nIndex)); }
};

} // namespace VWX
} // namespace KOLVEX
