/*
 * Wraps a single page in a property sheet and turns the user's choice into a stored selection
 * string when OK is pressed. The constructor passes the caller's path and changeset references on
 * to the page, and both OnOk() and GetSelectedStreamInfo() put their question to that page. The
 * string is there only after a successful OK, whereas the numeric form can be asked for without
 * one.
 */
#include "VWCStreamSelector.h"

#include "VWCStreamSelectorMainPg.h"
#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWC {

namespace {

// The administrator's guide on comparing streams, where the selector is
// described with the window that uses it most.
const int HELP_CHAPTER = 4;
const int HELP_SECTION = 6;
const VWX::EImageId IMG_PROJECT_ITEM = static_cast<VWX::EImageId>(117);
const VWX::EImageId IMG_STREAM = static_cast<VWX::EImageId>(31);

} // namespace

CStreamSelector::CStreamSelector(wxWindow* pParent, VWX::CReposNodeFactory* pFactory, VCM::CFilePath& streamPath,
                                 VCM::CFilePath& folderPath, VCM::CString& strChangeset, bool bProjectItems)
  : VWX::CPropertySheetBase(
      pParent, bProjectItems ? L"Select a Project Item" : L"Stream Selector",
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::ADMIN_GUIDE, HELP_CHAPTER, HELP_SECTION, VCM::CString())
        .wc_str(),
      VCM::CString(L"StreamSelectorPropSheet"), bProjectItems ? IMG_PROJECT_ITEM : IMG_STREAM,
      VWX::CDlgConfig::eSizeMedium),
    m_pPage(nullptr)
{
  m_pPage = new CStreamSelectorMainPg(this, pFactory, bProjectItems, streamPath, folderPath, strChangeset);
  AddPage(m_pPage, L"General", true);
}

bool CStreamSelector::OnOk()
{
  VCM::CString strSelection;
  if (m_pPage == nullptr || !m_pPage->GetSelectionString(strSelection))
    return false;
  // Assigned only after the page has delivered, so a refused OK leaves the previous selection
  // untouched.
  m_strSelection = strSelection;
  return VWX::CPropertySheetBase::OnOk();
}

bool CStreamSelector::GetSelectedStreamInfo(unsigned int& nStreamID, unsigned int& nFolderID,
                                            VCM::CFilePath& folderPath, bool& bLatest, VCM::CString& strChangeset) const
{
  return m_pPage != nullptr && m_pPage->GetSelectedStreamInfo(nStreamID, nFolderID, folderPath, bLatest, strChangeset);
}

} // namespace VWC
} // namespace KOLVEX
