#include "VWXWorkspacePropSheet.h"

#include "VROReposViewProxy.h"
#include "VWXHelpDefsHelper.h"
#include "VWXPropertySheetPageBase.h"
#include "VWXReposNodeFactory.h"
#include "VWXWorkspaceStreamPage.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's chapter on workspaces.
const int HELP_CHAPTER = 5;

VCM::CString TitleFor(const CReposNodeFactory* pFactory)
{
  const VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  const wxString strName = pView != nullptr ? static_cast<const wxString&>(pView->GetReposName()) : wxString();
  return VCM::CString(wxString::Format(L"New '%s' Workspace", strName));
}

VCM::CString TitleFor(const VRW::TObjectRef<VRW::CWorkspace>& workspace)
{
  const wxString strName = workspace.IsOk() ? wxString(workspace.GetObject()->GetDisplayName()) : wxString();
  return VCM::CString(wxString::Format(L"Workspace '%s'", strName));
}

VCM::CString HelpFile()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, 1, VCM::CString());
}

} // namespace

CWorkspacePropSheet::CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory,
                                         VRW::TObjectRef<VRW::CWorkspace> workspace)
  : CPropertySheetBase(pParent, TitleFor(workspace).wc_str(), HelpFile().wc_str(), VCM::CString(L"WorkspacePropSheet"),
                       static_cast<EImageId>(5), CDlgConfig::eSizeMedium),
    m_pFactory(pFactory), m_tWorkspace(workspace),
    m_nStreamID(workspace.IsOk() ? workspace.GetObject()->GetStreamID() : 0)
{
  if (workspace.IsOk() && workspace.GetObject()->GetPathMapCount() > 0)
    m_tLocalPath = workspace.GetObject()->GetPathMapDest(0);
  m_pStreamPage = new CWorkspaceStreamPage(this, pFactory, m_nStreamID);
  AddPage(m_pStreamPage, L"Stream", true);
}

bool CWorkspacePropSheet::OnOk()
{
  if (m_pStreamPage != nullptr)
  {
    const unsigned int nChosen = m_pStreamPage->GetChosenStreamID();
    if (nChosen == 0)
      return false;
    m_nStreamID = nChosen;
  }
  return CPropertySheetBase::OnOk();
}

CWorkspacePropSheet::CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nStreamID,
                                         const VCM::CFilePath& localPath)
  : CPropertySheetBase(pParent, TitleFor(pFactory).wc_str(), HelpFile().wc_str(),
                       VCM::CString(L"NewWorkspace"), static_cast<EImageId>(5), CDlgConfig::eSizeMedium),
    m_pFactory(pFactory), m_nStreamID(nStreamID), m_tLocalPath(localPath)
{
  AddPage(new CPropertySheetPageBase(this), L"General", true);
}

} // namespace VWX
} // namespace KOLVEX
