#include "VWXMyTaskSelectionPropSheet.h"

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXTaskSelectionPage.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The project item kind of a task.
const uint32_t KIND_TASK = 3;

VCM::CString HelpFile()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 5, 1, VCM::CString(L"#work-on-task"));
}

} // namespace

CMyTaskSelectionPropSheet::CMyTaskSelectionPropSheet(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : CPropertySheetBase(pParent, L"Select Tasks", HelpFile().wc_str(), VCM::CString(L"MyTaskSelection"),
                       static_cast<EImageId>(5), CDlgConfig::eSizeSmall),
    m_pFactory(pFactory), m_pPage(new CTaskSelectionPage(this)), m_nChosenTaskID(0)
{
  AddPage(m_pPage, L"Task", true);
}

bool CMyTaskSelectionPropSheet::OnOk()
{
  const uint32_t nTaskID = m_pPage->GetTaskNumber();
  if (nTaskID == 0)
  {
    Tell(L"Please enter the number of a task.");
    return false;
  }
  wxString strName;
  if (!FindTask(nTaskID, strName))
  {
    Tell(wxString::Format(L"Couldn't find task %u in this repository.", nTaskID));
    return false;
  }
  m_pPage->ShowTaskName(strName);
  VRW::CWorkspacePtr workspace(m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr());
  if (!workspace.IsOk() || !workspace->AssociateTask(nTaskID))
  {
    Tell(wxString::Format(L"Failed to start work on task '%s'.\nPlease consult the event log for further "
                          L"information.",
                          strName));
    return false;
  }
  m_nChosenTaskID = nTaskID;
  return CPropertySheetBase::OnOk();
}

bool CMyTaskSelectionPropSheet::FindTask(uint32_t nTaskID, wxString& strName) const
{
  CReposNodeFactory* pRepos = m_pFactory != nullptr ? m_pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pProxy == nullptr)
    return false;
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = pProxy->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items =
      view.IsOk() ? view->GetStreamDataEnumForID(nTaskID, false) : VRW::TObjectInvokeRef<VRO::CStreamDataEnum>();
    VRO::TStreamData item;
    if (!items.IsOk() || !items->GetByID(nTaskID, item) || item.tType != KIND_TASK)
      return false;
    strName = wxString(item.strName);
    return true;
  }
  catch (const EBaseException&)
  {
    return false;
  }
}

void CMyTaskSelectionPropSheet::Tell(const wxString& strText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), wxOK | wxICON_EXCLAMATION, this, VCM::CString(), VCM::CString());
}

} // namespace VWX
} // namespace KOLVEX
