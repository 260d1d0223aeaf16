#pragma once
// The workspace chooser beside the perspective buttons.

#include <wx/panel.h>

class wxChoice;

namespace KOLVEX {
namespace VWX {

class CPspTBWorkspacesCtrl : public wxPanel
{
public:
  explicit CPspTBWorkspacesCtrl(wxWindow* pParent);

  // Lists the workspaces of the repository context; there are none until a
  // repository is selected.
  void RefreshWorkspaces();
  wxChoice* GetChoice() const { return m_pChoice; }

private:
  wxChoice* m_pChoice;
};

} // namespace VWX
} // namespace KOLVEX
