#pragma once
// The workspace selector beside the perspective buttons: an open button and
// the list of the open workspace perspectives' workspaces, made at the
// first refresh.

#include "VWXPspTBWSComboParent.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CPspTBWorkspacesCombo;

class CPspTBWorkspacesCtrl : public wxPanel, public CPspTBWSComboParent
{
public:
  // The command of the open button.
  static const int ID_OPEN = 20126;

  explicit CPspTBWorkspacesCtrl(wxWindow* pParent);

  wxWindow* GetParentWnd() override { return this; }
  wxBitmapComboBox* GetCombo() override;

  // Lists the workspaces again, keeping the selected position (not the
  // workspace) while the list still has it; opens nothing.
  void RefreshWorkspaces();
  void CreateIfNecessary();

private:
  void FillCombo();
  void CreateControls();

  CPspTBWorkspacesCombo* m_pCombo;
};

} // namespace VWX
} // namespace KOLVEX
