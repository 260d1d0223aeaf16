/*
 * Edits a copy of one application record through a single page. The page takes its starting values
 * from the sheet's members, and OnOk copies the page's values back and checks them. The caller
 * reads m_app and m_bDefault once the sheet has closed with OK.
 */
#include "VWXMIMEAppPropSheet.h"

#include "VWXApplication.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMIMEAppPropSheetGenPg.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The client options chapter's page on file types and their applications.
const int HELP_CHAPTER = 4;
const int HELP_SECTION = 5;
const EImageId IMG_FILE_TYPE_APP = static_cast<EImageId>(46);

// Without an application object nothing is shown, but the caller still refuses the input.
void Warn(const wchar_t* pszText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

// Being static, it can be called while the constructor is still preparing the arguments of its
// base class.
VCM::CString CMIMEAppPropSheet::HelpLocation()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION,
                                              L"#applications");
}

CMIMEAppPropSheet::CMIMEAppPropSheet(wxWindow* pParent, const VRO::TMIMEApp& app, bool bReadOnly, bool bDefault,
                                     bool bHideDefault)
  : CPropertySheetBase(pParent, L"File Type Application", HelpLocation().wc_str(), VCM::CString(L"MimeAppPropSheet"),
                       IMG_FILE_TYPE_APP, CDlgConfig::eSizeSmall),
    m_pGenPg(nullptr), m_app(app), m_bDefault(bDefault), m_bHideDefault(bHideDefault), m_bReadOnly(bReadOnly)
{
  // The page's constructor reads m_app and m_bDefault, so both must be set before it is created.
  m_pGenPg = new CMIMEAppPropSheetGenPg(this);
  AddPage(m_pGenPg, L"General", true);
}

CMIMEAppPropSheet::~CMIMEAppPropSheet() = default;

bool CMIMEAppPropSheet::OnOk()
{
  // The values are copied before they are checked, so after a refusal m_app already holds the
  // refused input.
  m_app.strName = m_pGenPg->m_strName;
  m_app.strPath = m_pGenPg->m_strPath;
  m_app.strParams = m_pGenPg->m_strParams;
  m_app.bNeedQuotes = m_pGenPg->m_bQuotes;
  m_bDefault = m_pGenPg->m_bDefault;
  bool bResult = true;
  if (m_app.strName.empty())
  {
    Warn(L"You must specify the application name");
    // The path is still checked after an empty name, so leaving both empty brings two messages in
    // one go.
    bResult = false;
  }
  if (m_app.strPath.empty())
  {
    Warn(L"You must specify the application path");
    return false;
  }
  return bResult;
}

} // namespace VWX
} // namespace KOLVEX
