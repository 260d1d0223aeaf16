#include "VWXSCCIssueDlg.h"

#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

void HideChild(wxWindow* pDialog, const char* pszName)
{
  if (wxWindow* pChild = pDialog->FindWindow(XRCID(pszName)))
    pChild->Hide();
}

} // namespace

// The rows act as OK, so that activating one closes the dialog as OK does
// rather than opening the issue behind a modal window.
CSCCIssueDlg::CSCCIssueDlg(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nMappingID)
  : CActiveIssueSelectionDlg(pParent, pFactory, nMappingID, true)
{
  if (GetHandle() == nullptr)
    return;
  HideChild(this, "btnCancel");
  HideChild(this, "txtMsg");
  SetTitle(L"View/Modify Issues");
  Layout();
}

void CSCCIssueDlg::DoOK()
{
  EndModal(wxID_OK);
}

} // namespace VWX
} // namespace KOLVEX
