#include "VWXStreamPropSheet.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXHelpDefsHelper.h"
#include "VWXStreamPropSheetGenPg.h"
#include "VWXStreamPropSheetIssuePg.h"
#include "VWXStreamPropSheetMergePathsPg.h"
#include "VWXStreamPropSheetSecurityPg.h"
#include "VWXStreamPropSheetStreamSecurityPg.h"
#include "VWXWarningBox.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The administrator's guide's page on stream properties.
const int HELP_CHAPTER = 4;
const int HELP_SECTION = 2;
// The image a stream node shows.
const EImageId IMG_STREAM = static_cast<EImageId>(31);

const wchar_t NOT_CONNECTED[] = L"Failed to connect to the server.\nThe Stream has not been updated.";
const wchar_t UPDATE_FAILED[] =
  L"Failed to update the stream properties due to an unexpected server error.\nPlease consult the system administrator.";
const wchar_t FILE_PERMISSIONS_FAILED[] = L"Failed to update the stream file permissions due to an unexpected server "
                                          L"error.\nPlease consult the system administrator.";
const wchar_t STREAM_PERMISSIONS_FAILED[] =
  L"Failed to update the stream permissions due to an unexpected server error.\nPlease consult the system administrator.";
const wchar_t GETTING_PERMISSIONS_FAILED[] = L"An unexpected error occurred whilst getting permissions.";

VCM::CString Title(const VRO::TStream& stream)
{
  VCM::CString strTitle;
  return strTitle.DoFormatUnicode(stream.bFolder ? L"Properties of Stream Folder '%s'" : L"Properties of Stream '%s'",
                                  stream.strName.wc_str());
}

} // namespace

CStreamPropSheet::CStreamPropSheet(wxWindow* pParent, VRO::CReposViewProxy* pRepos, const VRO::TStream& stream)
  : CTreeBookPropertySheet(pParent, Title(stream).wc_str(),
                           CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::ADMIN_GUIDE, HELP_CHAPTER, HELP_SECTION,
                                                                VCM::CString())
                             .wc_str(),
                           VCM::CString(L"StreamPropSheet"), IMG_STREAM, CDlgConfig::eSizeMedium),
    m_pRepos(pRepos), m_pGeneral(nullptr), m_pFileSecurity(nullptr), m_pStreamSecurity(nullptr),
    m_pMergePaths(nullptr), m_pIssues(nullptr), m_tStream(stream)
{
  m_pGeneral = new CStreamPropSheetGenPg(this);
  m_pFileSecurity = new CStreamPropSheetSecurityPg(this);
  m_pStreamSecurity = new CStreamPropSheetStreamSecurityPg(this);
  // Custom actions wait for their editor: the sheet shows no page for them.
  // Issue requirements belong to streams, not to the folders holding them.
  if (!m_tStream.bFolder)
    m_pIssues = new CStreamPropSheetIssuePg(this);
  if (m_tStream.bFolder && (GetReposFlags() & FEATURE_MERGING) != 0)
    m_pMergePaths = new CStreamPropSheetMergePathsPg(this);
  AddPage(m_pGeneral, L"General", true);
  AddPage(m_pFileSecurity, L"File Permissions", false);
  AddPage(m_pStreamSecurity, L"Stream Permissions", false);
  if (m_pMergePaths != nullptr)
    AddPage(m_pMergePaths, L"Merge Rules", false);
  if (m_pIssues != nullptr)
    AddPage(m_pIssues, L"Issue Requirements", false);
}

CStreamPropSheet::~CStreamPropSheet() = default;

VRM::CConnectionProxy* CStreamPropSheet::GetConnectionProxy() const
{
  return m_pRepos != nullptr ? dynamic_cast<VRM::CConnectionProxy*>(m_pRepos->GetProxy()) : nullptr;
}

unsigned int CStreamPropSheet::GetReposFlags() const { return m_pRepos != nullptr ? m_pRepos->GetReposFlags() : 0; }

bool CStreamPropSheet::MayChangePermissions(bool bFiles) const
{
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view =
      m_pRepos != nullptr ? m_pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
    if (!view.IsOk())
      return false;
    return bFiles ? view->HaveFolderPermission(VDB::permPermissions, m_tStream.nID)
                  : view->HaveStreamPermission(VDB::permPermissions, m_tStream.nID);
  }
  catch (const EBaseException&)
  {
    return false;
  }
}

bool CStreamPropSheet::OnOk()
{
  try
  {
    // Nothing is written before every changed page passed its check.
    TPermissionList files;
    TPermissionList streams;
    return ReadPage(*m_pFileSecurity, files) && ReadPage(*m_pStreamSecurity, streams) &&
           (m_pIssues == nullptr || m_pIssues->CheckChanges()) && WriteChanges(files, streams) &&
           (m_pIssues == nullptr || m_pIssues->WriteChanges());
  }
  catch (const EBaseException&)
  {
    ShowWarningBox(NOT_CONNECTED);
    return false;
  }
}

bool CStreamPropSheet::ReadPage(CPermissionsCtrl& page, TPermissionList& list)
{
  list.bChanged = page.IsChanged();
  if (!list.bChanged)
    return true;
  if (page.CheckPermissions() && page.GetPermissions(list.aIDs, list.aRights))
    return true;
  ShowWarningBox(GETTING_PERMISSIONS_FAILED);
  return false;
}

bool CStreamPropSheet::WriteChanges(const TPermissionList& files, const TPermissionList& streams)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    m_pRepos != nullptr ? m_pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    ShowWarningBox(NOT_CONNECTED);
    return false;
  }
  const unsigned int nMergeWord = m_pMergePaths != nullptr ? m_pMergePaths->GetMergePathProps() : m_tStream.nMergeWord;
  const VCM::CString& strDescription = m_pGeneral->GetDescription();
  const unsigned int nLockUser = m_pGeneral->GetLockUserID();
  if (strDescription != m_tStream.strDescription || nLockUser != m_tStream.nLockUserID ||
      nMergeWord != m_tStream.nMergeWord)
  {
    VRO::CStreamEnum* pStreams = view->GetStreamEnum();
    if (pStreams == nullptr || pStreams->UpdateStream(m_tStream.nID, strDescription, nLockUser, nMergeWord) != 0)
    {
      ShowWarningBox(UPDATE_FAILED);
      return false;
    }
  }
  if (files.bChanged && view->SetFilePermissions(m_tStream.nID, files.aIDs, files.aRights) != 0)
  {
    ShowWarningBox(FILE_PERMISSIONS_FAILED);
    return false;
  }
  if (streams.bChanged && view->SetStreamPermissions(m_tStream.nID, streams.aIDs, streams.aRights) != 0)
  {
    ShowWarningBox(STREAM_PERMISSIONS_FAILED);
    return false;
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
