#include "VWXIssueSubmitWizard.h"

#include "KVXBaseException.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 9;
const int HELP_SECTION = 1;
const EImageId HEADER_IMAGE = static_cast<EImageId>(108);

// Set and read on the GUI thread only.
CIssueSubmitWizard::TDetailsHook s_fnDetailsHook;

} // namespace

void CIssueSubmitWizard::SetDetailsHook(TDetailsHook fnHook)
{
  s_fnDetailsHook = std::move(fnHook);
}

CIssueSubmitWizard::CIssueSubmitWizard(wxWindow* pParent, CMappingNodeFactory* pFactory,
                                       const VCM::CString& strDescription, bool)
  : CWizard(pParent, VCM::CString(L"Submit Issues Wizard"),
            CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION,
                                                 VCM::CString())
              .wc_str(),
            VCM::CString(L"WizIssueSubmit"), HEADER_IMAGE, CDlgConfig::eSizeMedium),
    m_pFactory(pFactory), m_strDescription(strDescription), m_nRuns(0)
{
}

CIssueSubmitWizard::~CIssueSubmitWizard() = default;

// The issue types are renewed as the pages would need them; a server that
// cannot be reached leaves them as they were, and the submit reports what
// it meets itself.
bool CIssueSubmitWizard::Run()
{
  ++m_nRuns;
  VRM::CConnectionProxy* pProxy = m_pFactory != nullptr ? m_pFactory->GetConnection() : nullptr;
  if (pProxy == nullptr)
    return true;
  try
  {
    VRW::TObjectInvokeRef<VRM::CConnection> connection = pProxy->GetConnectionOnline();
    if (connection.IsOk())
      connection->UpdateUserIssueTypeTbl();
  }
  catch (const EBaseException&)
  {
  }
  return true;
}

bool CIssueSubmitWizard::GetDetails(VCM::CArray<VRO::TIssue>& aIssues, VCM::CArray<unsigned int>& aActions,
                                    VCM::CArray<unsigned int>& aOwners, VCM::CString& strDescription,
                                    VCM::CString& strHours)
{
  aIssues.RemoveAll(false);
  aActions.RemoveAll(false);
  aOwners.RemoveAll(false);
  strDescription = m_strDescription;
  strHours.clear();
  if (s_fnDetailsHook)
    s_fnDetailsHook(aIssues, aActions, aOwners);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
