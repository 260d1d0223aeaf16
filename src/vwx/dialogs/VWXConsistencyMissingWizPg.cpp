#include "VWXConsistencyMissingWizPg.h"

#include "VROOptionsConfig.h"
#include "VWXHelpDefsHelper.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 5;
const int HELP_SECTION = 2;
const int BORDER = 10;
const VRO::COptionsConfig::TConsistencyWizPage THIS_PAGE = VRO::COptionsConfig::CONSISTENCY_WIZ_PAGE_MISSING;

} // namespace

CConsistencyMissingWizPage::CConsistencyMissingWizPage(CConsistencyWizard* pWizard)
  : CConsistencyWizPageBase(
      pWizard, 2, L"Missing Files", L"The following files are missing but have not been deleted.",
      L"Check the files you want to mark as deleted or get from the server.", false,
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#missing")),
    m_bDeleteFiles(false),
    m_bGetFiles(false)
{
}

void CConsistencyMissingWizPage::OnCreateControls()
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  AddCommonControls(pSizer, 0, 0);
  pSizer->Add(
    new wxStaticText(this, wxID_ANY, L"Do you want to mark these files as deleted or get the files from the server?"),
    0, wxTOP, BORDER);
  wxBoxSizer* pChoice = new wxBoxSizer(wxHORIZONTAL);
  wxRadioButton* pDelete = new wxRadioButton(this, ID_DELETE_FILES, L"&Delete Files", wxDefaultPosition, wxDefaultSize,
                                             wxRB_GROUP, wxGenericValidator(&m_bDeleteFiles));
  wxRadioButton* pGet = new wxRadioButton(this, ID_GET_FILES, L"&Get Files", wxDefaultPosition, wxDefaultSize, 0,
                                          wxGenericValidator(&m_bGetFiles));
  pDelete->SetName(L"rbDeleteFiles");
  pGet->SetName(L"rbGetFiles");
  pChoice->Add(pDelete, 0, wxTOP | wxRIGHT, BORDER);
  pChoice->Add(pGet, 0, wxTOP | wxLEFT, BORDER);
  pSizer->Add(pChoice, 0, 0, 0);
  SetSizer(pSizer);
  Layout();
  if (VRO::COptionsConfig().GetConsistencyWizResOpt(THIS_PAGE) != 0)
    m_bDeleteFiles = true;
  else
    m_bGetFiles = true;
  TransferDataToWindow();
}

// Only Next remembers the choice: Back may be a user still making up
// their mind, and Finish is never pressed on this page.
bool CConsistencyMissingWizPage::OnExit(CWizard::TDirection nDirection)
{
  if (nDirection == CWizard::DIR_FORWARD)
    VRO::COptionsConfig().SetConsistencyWizResOpt(THIS_PAGE, m_bGetFiles ? VRO::COptionsConfig::CONSISTENCY_MISSING_GET
                                                                         : (m_bDeleteFiles ? 1 : 0));
  return true;
}

} // namespace VWX
} // namespace KOLVEX
