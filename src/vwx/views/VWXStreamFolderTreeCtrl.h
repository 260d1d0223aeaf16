#pragma once
// The folders of a workspace's stream as a tree, with the frame's node
// images: the root under a text of the caller's, each folder below it
// holding its path ("/" the root, "/dir/sub" below it). The folders are
// those the workspace's database lists; the tree reads them all at once.

#include "VCMString.h"
#include "VRWWorkspacePtr.h"

#include <wx/treectrl.h>

namespace KOLVEX {
namespace VWX {

class CStreamFolderTreeCtrl : public wxTreeCtrl
{
public:
  // bEnable: the state the tree takes after each RefreshFolders; with
  // bWithFiles the files would be listed too, which no caller asks for yet.
  CStreamFolderTreeCtrl(wxWindow* pParent, const VRW::CWorkspacePtr& workspace, bool bEnable, bool bWithFiles);

  // Reads the folders again under a busy cursor with the other windows
  // disabled, shows the text on the root and selects the folder that was
  // selected, or the path given when none was. Stream 0: the workspace's.
  void RefreshFolders(unsigned int nStreamID, const VCM::CString& strRootText, VCM::CString strSelect);
  // The selected folder's path; empty when nothing is selected.
  VCM::CString GetSelectedPath() const;
  // The item of a path ("/dir/sub"); invalid when the tree has none.
  wxTreeItemId FindPath(const VCM::CString& strPath) const;

private:
  void AddFolders(const wxTreeItemId& parent, const VCM::CString& strRelative, int nDepth);
  wxTreeItemId FindBelow(const wxTreeItemId& item, const VCM::CString& strPath) const;

  VRW::CWorkspacePtr m_tWorkspace;
  bool m_bEnable;
};

} // namespace VWX
} // namespace KOLVEX
