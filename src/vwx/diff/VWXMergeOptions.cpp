#include "VWXMergeOptions.h"

#include "VROMIMEAppConfig.h"
#include "VWXApplication.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMIMEAppsPropSheetDiffFontsPg.h"
#include "VWXMIMEAppsPropSheetDiffOptionsPg.h"
#include "VWXMIMEAppsPropSheetMergeFontsPg.h"
#include "VWXOptionsPropSheetFindPg.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's section on file types.
const int HELP_CHAPTER = 4;
const int HELP_SECTION = 5;
const wchar_t HELP_ANCHOR[] = L"#merge-options";
const wchar_t TITLE[] = L"File Type";
const wchar_t SETTINGS[] = L"MergeOptionsPropSheet";

const wchar_t OPTIONS_REFUSED[] = L"Unable to set diff options for file type.";
const wchar_t DIFF_FONTS_REFUSED[] = L"Unable to set diff fonts and colours for file type.";
const wchar_t MERGE_FONTS_REFUSED[] = L"Unable to set merge fonts and colours for file type.";

VCM::CString HelpLocation()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, HELP_ANCHOR);
}

// A refusal would otherwise leave OK doing nothing the user can see.
bool Told(bool bStored, const wchar_t* pszRefused, wxWindow* pSheet)
{
  if (!bStored)
    if (CApplication* pApp = CApplication::GetInstance())
      pApp->DisplayMessage(pszRefused, wxOK | wxICON_EXCLAMATION, pSheet, VCM::CString(), VCM::CString());
  return bStored;
}

} // namespace

CMergeOptions::CMergeOptions(wxWindow* pParent, const VRO::TMIMEAppFilter& filter)
  : CTreeBookPropertySheet(pParent, TITLE, HelpLocation().wc_str(), VCM::CString(SETTINGS), IMG_DIFF_OPTIONS,
                           CDlgConfig::eSizeMedium),
    m_filter(filter),
    m_pOptionsPg(nullptr),
    m_pDiffFontsPg(nullptr),
    m_pMergeFontsPg(nullptr),
    m_pFindPg(nullptr)
{
  m_pOptionsPg = new CMIMEAppsPropSheetDiffOptionsPg(this, m_filter);
  m_pDiffFontsPg = new CMIMEAppsPropSheetDiffFontsPg(this, m_filter);
  m_pMergeFontsPg = new CMIMEAppsPropSheetMergeFontsPg(this, m_filter);
  m_pFindPg = new COptionsPropSheetFindPg(this);
  AddPage(m_pOptionsPg, L"Options", true);
  AddPage(m_pDiffFontsPg, L"Diff Fonts", false);
  AddPage(m_pMergeFontsPg, L"Merge Fonts", false);
  AddPage(m_pFindPg, L"Find", false);
}

// The find page stored its own options before this runs.
bool CMergeOptions::OnOk()
{
  VRO::CMIMEAppConfig config;
  bool bStored = Told(m_pOptionsPg->Store(config), OPTIONS_REFUSED, this);
  bStored = Told(m_pDiffFontsPg->Store(config), DIFF_FONTS_REFUSED, this) && bStored;
  bStored = Told(m_pMergeFontsPg->Store(config), MERGE_FONTS_REFUSED, this) && bStored;
  return bStored && CTreeBookPropertySheet::OnOk();
}

} // namespace VWX
} // namespace KOLVEX
