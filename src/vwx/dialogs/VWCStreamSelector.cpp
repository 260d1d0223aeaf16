#include "VWCStreamSelector.h"

#include "VWCStreamSelectorPage.h"
#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWC {

namespace {

// The user guide's page on synchronising a stream.
const int HELP_CHAPTER = 7;
const int HELP_SECTION = 2;

} // namespace

CStreamSelector::CStreamSelector(wxWindow* pParent, VWX::CReposNodeFactory* pFactory, VCM::CFilePath& streamPath,
                                 VCM::CFilePath& folderPath, VCM::CString& strChangeID, bool bProjectItems)
  : VWX::CPropertySheetBase(pParent, bProjectItems ? L"Select a Project Item" : L"Stream Selector",
                            CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER,
                                                                      HELP_SECTION, L"#selector")
                              .wc_str(),
                            VCM::CString(L"StreamSelector"), VWX::IMG_APPLICATION, VWX::CDlgConfig::eSizeMedium),
    m_pPage(nullptr)
{
  m_pPage = new CStreamSelectorPage(this, pFactory, streamPath.GeneratePath(L'/', true),
                                    folderPath.GeneratePath(L'/', false), strChangeID);
  AddPage(m_pPage, L"Stream", true);
}

bool CStreamSelector::GetSelectedStreamInfo(unsigned int& nStreamID, unsigned int& nChangesetID, VCM::CFilePath& path,
                                            bool& bLatest, VCM::CString& strDisplayName) const
{
  return m_pPage->GetSelection(nStreamID, nChangesetID, path, bLatest, strDisplayName);
}

} // namespace VWC
} // namespace KOLVEX
