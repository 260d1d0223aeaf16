#include "VWXReposPropSheet.h"

#include "VCMFieldName.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMainFrame.h"
#include "VWXReposPropNamePage.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's page on working with a repository.
const int HELP_CHAPTER = 2;
const int HELP_SECTION = 3;

VCM::CString NameOf(const VRO::CReposViewProxy* pView)
{
  return pView != nullptr ? pView->GetReposName() : VCM::CString();
}

void Warn(const wxString& strText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayWarningMsg(strText);
}

} // namespace

CReposPropSheet::CReposPropSheet(wxWindow* pParent, VRO::CReposViewProxy* pView)
  : CPropertySheetBase(pParent, L"Repository Properties",
                       CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION,
                                                            L"#properties")
                         .wc_str(),
                       VCM::CString(L"ReposProperties"), static_cast<EImageId>(4), CDlgConfig::eSizeMedium),
    m_pView(pView), m_pNamePage(nullptr), m_bRenamed(false)
{
  m_pNamePage = new CReposPropNamePage(this, NameOf(pView));
  AddPage(m_pNamePage, L"General", true);
}

bool CReposPropSheet::OnOk()
{
  const VCM::CString strName = m_pNamePage->GetReposName();
  if (m_pView == nullptr || strName == m_pView->GetReposName())
    return true;
  if (!VCM::IsValidFieldName(strName, 7))
  {
    Warn(wxString::Format(L"'%s' is not a valid repository name", static_cast<const wxString&>(strName)));
    return false;
  }
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  if (!view.IsOk() || view->RenameRepository(strName) != 0)
  {
    Warn(L"Failed to rename repository. Please check the event log for more details");
    return false;
  }
  m_bRenamed = true;
  m_strNewName = strName;
  return true;
}

bool CReposPropSheet::HaveRenamedRepos(VCM::CString& strName) const
{
  if (!m_bRenamed)
    return false;
  strName = m_strNewName;
  return true;
}

} // namespace VWX
} // namespace KOLVEX
