/*
 * Prepares the sheet for a new workspace: the repository's name goes into the title, the workspace
 * chapter becomes its help, and one General page is added. The factory, stream and local path are
 * kept for whoever asks the sheet for them.
 */
#include "VWXWorkspacePropSheet.h"

#include "VROReposViewProxy.h"
#include "VWXHelpDefsHelper.h"
#include "VWXPropertySheetPageBase.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's chapter on workspaces.
const int HELP_CHAPTER = 5;

// A repository named Main gives "New 'Main' Workspace"; without a factory or a view the quotes
// stay empty.
VCM::CString TitleFor(const CReposNodeFactory* pFactory)
{
  const VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  const wxString strName = pView != nullptr ? static_cast<const wxString&>(pView->GetReposName()) : wxString();
  return VCM::CString(wxString::Format(L"New '%s' Workspace", strName));
}

} // namespace

// The title and help path are temporaries, so their wc_str pointers hold only until the base
// constructor returns.
CWorkspacePropSheet::CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nStreamID,
                                         const VCM::CFilePath& localPath)
  : CPropertySheetBase(pParent, TitleFor(pFactory).wc_str(),
                       CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, 1,
                                                            VCM::CString())
                         .wc_str(),
                       VCM::CString(L"NewWorkspace"), static_cast<EImageId>(5), CDlgConfig::eSizeMedium),
    m_pFactory(pFactory), m_nStreamID(nStreamID), m_tLocalPath(localPath)
{
  AddPage(new CPropertySheetPageBase(this), L"General", true);
}

} // namespace VWX
} // namespace KOLVEX
