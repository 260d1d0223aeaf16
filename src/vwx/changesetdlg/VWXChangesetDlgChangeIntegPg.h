#pragma once
// The "Merged From" and "Merged To" pages of a changeset window: a tree
// of what the merges took into the changeset, or where they took it, each
// changeset or issue below the changeset it came through, the newest
// above. Activating a row opens that changeset or issue in a floating
// window of its own; the root and, offline, every row open nothing.

#include "VCMString.h"

#include <wx/panel.h>
#include <wx/treectrl.h>

#include <cstdint>
#include <set>

namespace KOLVEX {
namespace VDB {
class CChangeIntegrations;
}
namespace VWX {

class CReposNodeFactory;

class CChangesetDlgChangeIntegPg : public wxPanel
{
public:
  // What a row below the root names: a changeset (its number and text) or
  // an issue (its number and text), the other pair zero and empty.
  struct TChangeItemData : public wxTreeItemData
  {
    uint32_t nChangeNumber = 0;
    VCM::CString strChangeText;
    uint32_t nIssueNumber = 0;
    VCM::CString strIssueText;
  };

  enum
  {
    ID_TREE = 10000,
    ID_OPEN = 20126
  };

  // The set is read while the page is built and not kept.
  CChangesetDlgChangeIntegPg(wxWindow* pParent, CReposNodeFactory* pFactory, VDB::CChangeIntegrations& integrations);

  wxTreeCtrl* GetTree() const { return m_pTree; }
  // Opens what the row names; nothing for the root, offline, or when the
  // changeset, its stream or the issue cannot be found.
  void OpenItem(const wxTreeItemId& item);

private:
  // The rows below the parent item of the integrations below that change
  // number, and theirs below them. The change numbers on the way down are
  // not entered again: a set that loops ends the branch there.
  void ProcessChange(VDB::CChangeIntegrations& integrations, const wxTreeItemId& parent, uint32_t nChangeNumber,
                     std::set<uint32_t>& onBranch);
  void OpenChangeset(uint32_t nNumber);
  void OpenIssue(uint32_t nNumber);
  void OnOpen(wxTreeEvent& event);
  void OnOpenCommand(wxCommandEvent& event);
  void OnUpdateOpen(wxUpdateUIEvent& event);

  CReposNodeFactory* m_pReposFactory;
  wxTreeCtrl* m_pTree;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
