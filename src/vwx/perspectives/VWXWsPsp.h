#pragma once
// The perspective of one workspace: the workspace's folder tree above a
// notebook of its changesets, issues and stream pages on the controller
// side, the folder chosen listed in the node-window notebook. It carries
// the workspace tools and a "Workspace" menu, and sends the commands that
// concern the whole workspace to its root folder, whatever is selected.

#include "VWXNotebookPsp.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CWsPspCtrler;

class CWsPsp : public wxPanel, public CNotebookPsp
{
public:
  // Repository features the tools and the menu depend on.
  static const unsigned int REPOS_FLAG_ISSUES = 0x2;
  static const unsigned int REPOS_FLAG_PROJECTS = 0x100000;
  // Made hidden; the frame shows it when it selects it.
  CWsPsp(wxWindow* pParent, CMappingFolderNodePtr workspace);
  ~CWsPsp() override;

  // --- the overrides, in slot order ---
  wxWindow* GetWxWnd() override { return this; }
  void RefreshWnd() override;
  CReposNodePtr GetReposNode() const override;
  bool DisplayNodeInList(CNodePtr parent, CNodePtr child) override;
  void PopulateToolbar(wxToolBarBase* pToolBar) override;
  void PopulateWindowsMenu(wxMenu* pMenu, VCM::CString& strTitle) override;
  void ProcessWindowsMenu(int nCommand) override;
  bool HandleBaseCmd(int nCommand) override;
  bool HandleBaseUpdateUI(unsigned int nCommand) override;
  CPspCtrler* CreateCtrler(wxWindow* pParent) override;

  CMappingFolderNodePtr GetWorkspace() const { return GetWorkspaceNode(); }
  // Null until the notebook perspective built the controller side.
  CWsPspCtrler* GetWsCtrler() const;
  // Whether the workspace's repository has the feature; clear when a link
  // is missing.
  bool HasReposFeature(unsigned int nFlag) const;
  // The name follows the workspace's after a rename.
  void FollowWorkspaceName();

  // The repository of a workspace node; empty when a link is missing.
  static CReposNodePtr ReposOf(CMappingFolderNodePtr workspace);
  // The workspace's friendly name, else its display name.
  static VCM::CString NameOf(CMappingFolderNodePtr workspace);

private:
  // The six commands the root folder answers for the whole workspace.
  static bool IsWorkspaceCommand(unsigned int nCommand);
  void BringConnectionUp();

  // Set once the notebook has been offered the tree's first selection.
  bool m_bSelectionOffered = false;

  void OnCmd(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnClose(wxCloseEvent& event);

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
