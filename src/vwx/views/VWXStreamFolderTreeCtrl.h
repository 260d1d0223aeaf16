#pragma once
// The folders of a stream as a tree, with the frame's node images: the
// root under a text of the caller's. Made from a workspace, the folders are
// those its database lists and each holds its path ("/" the root,
// "/dir/sub" below it); made from a repository, the server lists them and
// each holds its path inside the stream ("dir/sub"; the root none). The
// tree reads them all at once.

#include "VCMString.h"
#include "VRWWorkspacePtr.h"

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
}

#include <wx/treectrl.h>

namespace KOLVEX {
namespace VWX {

class CStreamFolderTreeCtrl : public wxTreeCtrl
{
public:
  // bEnable: the state the tree takes after each RefreshFolders; with
  // bWithFiles the files would be listed too, which no caller asks for yet.
  CStreamFolderTreeCtrl(wxWindow* pParent, const VRW::CWorkspacePtr& workspace, bool bEnable, bool bWithFiles);
  // The folders of a stream of the repository, as the server lists them.
  CStreamFolderTreeCtrl(wxWindow* pParent, VRO::CReposViewProxy* pRepos, bool bEnable, bool bVeto);

  // Reads the folders again under a busy cursor with the other windows
  // disabled, shows the text on the root and selects the folder that was
  // selected, or the path given when none was (ignoring case from a
  // repository). Stream 0: the workspace's.
  void RefreshFolders(unsigned int nStreamID, const VCM::CString& strRootText, VCM::CString strSelect);
  // The selected folder's path; empty when nothing is selected (and, from
  // a repository, for the root).
  VCM::CString GetSelectedPath() const;
  // The item of a path ("/dir/sub"); invalid when the tree has none.
  wxTreeItemId FindPath(const VCM::CString& strPath) const;

private:
  void AddFolders(const wxTreeItemId& parent, const VCM::CString& strRelative, int nDepth);
  void AddServerFolders(unsigned int nStreamID, const wxTreeItemId& parent, const VCM::CString& strRelative,
                        const VCM::CString& strSelect, int nDepth);
  wxTreeItemId FindBelow(const wxTreeItemId& item, const VCM::CString& strPath) const;

  VRW::CWorkspacePtr m_tWorkspace;
  VRO::CReposViewProxy* m_pRepos = nullptr;
  bool m_bEnable;
};

} // namespace VWX
} // namespace KOLVEX
