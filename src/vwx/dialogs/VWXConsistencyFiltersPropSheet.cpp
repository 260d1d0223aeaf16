#include "VWXConsistencyFiltersPropSheet.h"

#include "VWXConsistencyFiltersPg.h"
#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's page on checking a workspace's consistency.
const int HELP_CHAPTER = 5;
const int HELP_SECTION = 2;
const EImageId IMG_FILTERS = static_cast<EImageId>(14);

} // namespace

VCM::CString CConsistencyFiltersPropSheet::HelpLocation()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#filters");
}

CConsistencyFiltersPropSheet::CConsistencyFiltersPropSheet(wxWindow* pParent, unsigned int nWorkspaceID)
  : CTreeBookPropertySheet(pParent, L"Specify which Files to Include/Exclude", HelpLocation().wc_str(),
                           VCM::CString(L"ConsistencyFiltersPropSheet"), IMG_FILTERS, CDlgConfig::eSizeMedium),
    m_pInclude(nullptr), m_pExclude(nullptr)
{
  m_pInclude = new CConsistencyFiltersPg(this, nWorkspaceID, true);
  AddPage(m_pInclude, L"Include Filters", true);
  m_pExclude = new CConsistencyFiltersPg(this, nWorkspaceID, false);
  AddPage(m_pExclude, L"Exclude Filters", false);
}

} // namespace VWX
} // namespace KOLVEX
