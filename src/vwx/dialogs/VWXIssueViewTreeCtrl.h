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
  // Fills the tree at once, from the server when the repository is
  // reachable; an unreachable one leaves it empty.
  CIssueViewTreeCtrl(wxWindow* pParent, CReposNodeFactory* pFactory, wxWindowID nID = wxID_ANY);

  // False for an item without view data (the hidden root) too.
  bool IsFolder(const wxTreeItemId& item) const;
  // 0 for a folder or an item without view data.
  uint32_t GetIssueViewID(const wxTreeItemId& item) const;
  // The item of that view or folder; not IsOk when none is listed.
  wxTreeItemId FindItem(const wxString& strName) const;

private:
  void Fill(CReposNodeFactory* pFactory);
  wxTreeItemId FindBelow(const wxTreeItemId& parent, const wxString& strName) const;
};

} // namespace VWX
} // namespace KOLVEX
