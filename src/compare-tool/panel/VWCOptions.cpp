/*
 * Puts the general and the fonts page into one sheet and writes their values to the options store
 * at OK. The pages hold the values being edited; OnOk reads them through the pages' getters and
 * calls the base class's OnOk once the values have been stored.
 */
#include "VWCOptions.h"

#include "VROOptionsConfig.h"
#include "VWCOptionsFontPg.h"
#include "VWCOptionsGenPg.h"
#include "VWXApplication.h"
#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWC {

namespace {

// The administration guide's section on comparing streams.
const int HELP_CHAPTER = 4;
const int HELP_SECTION = 6;
const VWX::EImageId IMG_OPTIONS = static_cast<VWX::EImageId>(46);
const int CUSTOM_SCHEME = 0;

VCM::CString HelpLocation()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::ADMIN_GUIDE, HELP_CHAPTER, HELP_SECTION,
                                                   VCM::CString());
}

} // namespace

COptions::COptions(wxWindow* pParent)
  : VWX::CTreeBookPropertySheet(pParent, L"Comparer Options", HelpLocation().wc_str(),
                                VCM::CString(L"CompareOptionsPropSheet"), IMG_OPTIONS, VWX::CDlgConfig::eSizeMedium),
    m_pFontPg(nullptr), m_pGenPg(nullptr)
{
  m_pGenPg = new COptionsGenPg(this);
  m_pFontPg = new COptionsFontPg(this);
  AddPage(m_pGenPg, L"General", true);
  AddPage(m_pFontPg, L"Fonts", false);
}

// The steps in order, the first failing one told; what was stored before
// it stays stored.
bool COptions::OnOk()
{
  VRO::COptionsConfig options;
  const int nScheme = m_pFontPg->GetScheme();
  // The chain stops at the first step that fails. The styles are written for the custom scheme
  // alone: with scheme 2 the first step counts as done, and the scheme's number is stored without
  // touching the stored styles here.
  const bool bStored = (nScheme != CUSTOM_SCHEME || options.SetCompareFonts(m_pFontPg->GetFonts())) &&
                       options.SetCompareFontsScheme(nScheme) && options.SetCompareAutoLoad(m_pGenPg->GetAutoLoad()) &&
                       options.SetCompareListOptions(m_pGenPg->GetListOptions());
  if (!bStored)
  {
    wxGetApp().DisplayMessage(VCM::CString(L"Unable to store the comparer options."), wxOK | wxICON_ERROR, this,
                              VCM::CString(), VCM::CString());
    return false;
  }
  return VWX::CTreeBookPropertySheet::OnOk();
}

} // namespace VWC
} // namespace KOLVEX
