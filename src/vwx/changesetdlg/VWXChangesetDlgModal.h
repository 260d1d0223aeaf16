#pragma once
// A changeset window shown in a modal dialog rather than in a perspective
// of the main window. The dialog is the window's perspective as well, so
// that the changeset window inside has one to belong to. The caller makes
// it, runs ShowModal once and destroys it; the title is the data's at
// construction, taken before the data is initialised.

#include "VWXDialog.h"
#include "VWXDlgConfig.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgData;

class CChangesetDlgModal : public CDialog, public CPerspective
{
public:
  // The data goes to the changeset window ShowModal makes, which deletes
  // it; a dialog never run deletes it itself.
  CChangesetDlgModal(wxWindow* pParent, CChangesetDlgData* pData);
  ~CChangesetDlgModal() override;

  // Restores the dialog's place and size, puts the changeset window in it
  // and runs the dialog; the place and size are kept when it ends.
  int ShowModal() override;
  void OnPostModal(int nResult) override;

  wxWindow* GetWxWnd() override { return this; }
  wxWindow* GetContainingWnd() override { return this; }
  CReposNodePtr GetReposNode() const override { return CReposNodePtr(); }

private:
  CChangesetDlgData* m_pData;
  bool m_bDataHandedOver;
  CDlgConfig m_oConfig;
};

} // namespace VWX
} // namespace KOLVEX
