#pragma once
// A tree of a repository's issue view folders and views, as the
// repository's issue view enumeration lists them: a folder holds what
// names it as parent; a view or folder whose parent is not listed stands
// at the top. Each item knows whether it is a folder and its view's ID.

#include <wx/treectrl.h>

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueViewTreeCtrl : public wxTreeCtrl
{
public:
  // Every folder and view; the only mode of this tree.
  enum TMode : int
  {
    MODE_ALL = 0
  };

  // Fills the tree at once, from the server when the repository is
  // reachable (an unreachable one leaves it empty), and selects the view
  // or folder of nInitialID when it is listed.
  CIssueViewTreeCtrl(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nInitialID = 0,
                     TMode nMode = MODE_ALL, int nID = wxID_ANY, const wxPoint& tPos = wxDefaultPosition,
                     const wxSize& tSize = wxDefaultSize, long nStyle = wxTR_HAS_BUTTONS);

  // True when the selected item is a folder, or nothing with view data is
  // selected.
  bool IsFolder() const;
  // The selected view's or folder's ID; 0 when none is selected.
  uint32_t GetIssueViewID() const;
  // The item of that view or folder; not IsOk when none is listed.
  wxTreeItemId FindItem(const wxString& strName) const;

private:
  void Fill(CReposNodeFactory* pFactory, unsigned int nInitialID);
  wxTreeItemId FindBelow(const wxTreeItemId& parent, const wxString& strName) const;
};

} // namespace VWX
} // namespace KOLVEX
