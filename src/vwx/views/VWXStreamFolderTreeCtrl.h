#pragma once
// The folders of one stream as a plain tree, for picking a folder inside
// it: read from the server through the repository's view, or from a local
// workspace of the stream. Every level is read at once, depth first in the
// order the enumeration gives. Each folder item holds its path inside the
// stream ("dir", "dir/sub"; the root holds none) and whether it is a
// shared folder.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRWWorkspacePtr.h"

#include <wx/treectrl.h>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CStreamFolderTreeCtrl : public wxTreeCtrl
{
public:
  // bEnable: the state the tree takes after each RefreshFolders; bVeto:
  // every selection change is refused.
  CStreamFolderTreeCtrl(wxWindow* pParent, const VRW::CWorkspacePtr& workspace, bool bEnable, bool bVeto);
  CStreamFolderTreeCtrl(wxWindow* pParent, VRO::CReposViewProxy* pRepos, bool bEnable, bool bVeto);

  // Reads the folders again under a busy cursor with the other windows
  // disabled. The folder selected before is selected again; without one,
  // the path given (both matched ignoring case). Offline, the root alone.
  void RefreshFolders(unsigned int nStreamID, const VCM::CString& strRootText, VCM::CString strSelect);
  // Empty for the root and when nothing is selected.
  VCM::CString GetSelectedPath() const;
  bool IsSelectedItemComponent() const;
  // Selects the item the path reaches from the root, item by item in exact
  // case; false, the selection kept, when an item is missing. An empty
  // path selects the root.
  bool SetSelection(const VCM::CFilePath& path);

private:
  // The frame's images, and the veto on every selection change.
  void Init();
  void ProcessStreamFolder(unsigned int nStreamID, const VCM::CString& strParent, const wxTreeItemId& parent,
                           const VCM::CString& strSelect);
  void OnTreeSelChanging(wxTreeEvent& event);

  VRO::CReposViewProxy* m_pRepos = nullptr;
  VRW::CWorkspacePtr m_tWorkspace;
  bool m_bEnable;
  bool m_bVeto;
  bool m_bWorkspace;
  // The first item whose path matched during a refresh.
  wxTreeItemId m_tToSelect;
};

} // namespace VWX
} // namespace KOLVEX
