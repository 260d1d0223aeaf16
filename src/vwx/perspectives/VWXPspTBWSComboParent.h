#pragma once
// What the workspace selector does, apart from the window that hosts it:
// the workspaces of the open workspace perspectives, one entry each, and
// the asking for the chosen one's perspective.

#include "VCMArray.h"
#include "VWXMappingFolderNodePtr.h"

class wxBitmapComboBox;
class wxCommandEvent;
class wxUpdateUIEvent;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CPspTBWSComboParent
{
public:
  virtual ~CPspTBWSComboParent();
  // The window the combo box is made in.
  virtual wxWindow* GetParentWnd() = 0;
  // Null until it is made.
  virtual wxBitmapComboBox* GetCombo() = 0;

  // Lists the workspace of every open workspace perspective, in the
  // frame's order; one shown by two perspectives is listed twice.
  void RefreshWorkspaceNodes();
  // Selects the first entry of that workspace; without one the selection
  // stays.
  void SetWorkspace(CMappingFolderNodePtr workspace);
  // The selected entry's workspace; empty without a selection.
  CMappingFolderNodePtr GetWorkspace();
  // Whether opening the selected workspace would bring up another
  // perspective than the active one.
  bool EnableNavigateBtn();
  void OnOpenUpdateUI(wxUpdateUIEvent& event);
  void OnOpen(wxCommandEvent& event);
  void OnWorkspaceSelected(int nIndex);

protected:
  const VCM::CArray<CMappingFolderNodePtr>& GetWorkspaces() const { return m_aWorkspaces; }

private:
  VCM::CArray<CMappingFolderNodePtr> m_aWorkspaces;
};

} // namespace VWX
} // namespace KOLVEX
