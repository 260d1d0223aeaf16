#pragma once
// A notebook perspective whose controller is a tree of one node: the main
// window's perspectives of a repository, of the administration and of a
// workspace stand on it until each grows its own controller and windows.
// The perspective is a panel of the frame's perspective host panel.

#include "VWXNotebookPsp.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CPspTreeCtrler;

class CTreeNotebookPsp : public wxPanel, public CNotebookPsp
{
public:
  CTreeNotebookPsp(wxWindow* pParent, TPspType nType, const VCM::CString& strName, CReposNodePtr repository,
                   CMappingFolderNodePtr workspace = CMappingFolderNodePtr(), unsigned int nOptionFlags = 0,
                   EImageId nImage = IMG_APPLICATION);

  wxWindow* GetWxWnd() override { return this; }
  CReposNodePtr GetReposNode() const override { return GetRepository(); }
  // The repository toolbar shows the repository's state again; counted.
  // With the repository online, the tree's nodes filled while it was
  // offline are filled again.
  void RefreshRepos() override;
  CPspCtrler* CreateCtrler(wxWindow* pParent) override;

  // The node the controller's tree starts at: the repository's by default.
  virtual CNodePtr GetCtrlerRoot() const;
  int GetReposRefreshCount() const { return m_nReposRefreshes; }

private:
  void RefreshNodesFilledOffline();

  int m_nReposRefreshes;
};

} // namespace VWX
} // namespace KOLVEX
