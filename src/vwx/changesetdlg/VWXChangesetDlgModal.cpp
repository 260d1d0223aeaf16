/*
 * Runs a changeset window inside a modal dialog and settles who deletes its data. The constructor
 * keeps the pointer, ShowModal makes the child window with it and enters the modal loop, and
 * OnPostModal finalises the configuration that ShowModal initialised. m_bDataHandedOver records
 * the transfer, on which the destructor decides.
 */
#include "VWXChangesetDlgModal.h"

#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgData.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The dialog's perspective is of the floating frames' kind.
const TPspType MODAL_PSP_TYPE = static_cast<TPspType>(6);
const unsigned int MODAL_PSP_FLAGS = 5;

} // namespace

CChangesetDlgModal::CChangesetDlgModal(wxWindow* pParent, CChangesetDlgData* pData)
  : CDialog(pParent, wxID_ANY, pData != nullptr ? pData->GetTitle() : VCM::CString(), wxDefaultPosition,
            wxDefaultSize, wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER, L"dialogBox"),
    CPerspective(MODAL_PSP_TYPE, VCM::CString(), static_cast<EImageId>(0), MODAL_PSP_FLAGS), m_pData(pData),
    m_bDataHandedOver(false), m_oConfig(L"Changeset Modal", 0, 0)
{
}

// The changeset window, a child, goes while the perspective part it
// belongs to still stands.
CChangesetDlgModal::~CChangesetDlgModal()
{
  DestroyChildren();
  if (!m_bDataHandedOver)
    delete m_pData;
}

int CChangesetDlgModal::ShowModal()
{
  // Without data, or on a second run after the data was given away, the result is a cancel and
  // nothing is shown.
  if (m_pData == nullptr || m_bDataHandedOver)
    return wxID_CANCEL;
  m_oConfig.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeLarge);
  wxBoxSizer* pSizer = new wxBoxSizer(wxHORIZONTAL);
  // Set before the child is made: from here on the destructor must not delete the data.
  m_bDataHandedOver = true;
  CChangesetDlg* pDlg = new CChangesetDlg(this, CPerspectivePtr(this), m_pData);
  pSizer->Add(pDlg, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  pDlg->Show();
  return CDialog::ShowModal();
}

void CChangesetDlgModal::OnPostModal(int nResult)
{
  m_oConfig.Finalise(static_cast<wxTopLevelWindow*>(this));
  CDialog::OnPostModal(nResult);
}

} // namespace VWX
} // namespace KOLVEX
