#include "VWXFilePropSheet.h"

#include "TDBDatabaseError.h"
#include "VDBTransaction.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXWarningBox.h"
#include "VWXFilePropSheetGenPg.h"
#include "VWXFilePropSheetSecurityPg.h"
#include "VWXHelpDefsHelper.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's page on the properties of files and folders.
const int HELP_CHAPTER = 4;
const int HELP_SECTION = 6;
// How long the type change waits for another writer of the database.
const int TRANSACTION_TIMEOUT_MS = 60000;
const wchar_t DATABASE_ERROR[] = L"Failed to update File Type.\nAn unexpected database error occurred.";

VCM::CString Title(const VCM::CString& strItem)
{
  VCM::CString strTitle;
  return strTitle.DoFormatUnicode(L"Properties of '%s'", strItem.wc_str());
}

} // namespace

CFilePropSheet::CFilePropSheet(wxWindow* pParent, TKind nKind, const VCM::CString& strTitleItem, bool bReadOnly)
  : CTreeBookPropertySheet(pParent, Title(strTitleItem).wc_str(),
                           CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER,
                                                                HELP_SECTION, VCM::CString())
                             .wc_str(),
                           VCM::CString(L"FilePropSheet"), IMG_DIFF, CDlgConfig::eSizeMedium),
    m_pGeneral(nullptr), m_pSecurity(nullptr), m_nKind(nKind), m_pRepos(nullptr), m_bReadOnly(bReadOnly)
{
}

CFilePropSheet::CFilePropSheet(wxWindow* pParent, const VRW::TObjectRef<VRW::CWorkspace>& workspace,
                               const VCM::CFilePath& path, const VRO::TFile& file, bool bReadOnly)
  : CFilePropSheet(pParent, kWorkspaceFile, path.GetLastItem(), bReadOnly)
{
  m_tWorkspace = workspace;
  m_tPath = path;
  m_tFile = file;
  AddPages();
}

CFilePropSheet::CFilePropSheet(wxWindow* pParent, VRO::CReposViewProxy* pRepos, const VRO::TStream& stream,
                               const VCM::CFilePath& path, const VRO::TFile& file, bool bReadOnly)
  : CFilePropSheet(pParent, kStreamFile, path.GetLastItem(), bReadOnly)
{
  m_pRepos = pRepos;
  m_tStream = stream;
  m_tPath = path;
  m_tFile = file;
  AddPages();
}

CFilePropSheet::CFilePropSheet(wxWindow* pParent, VRO::CReposViewProxy* pRepos, const VRO::TStream& stream,
                               const VCM::CFilePath& path, const VRO::TFolder& folder, bool bReadOnly)
  : CFilePropSheet(pParent, kStreamFolder, path.GetLastItem(), bReadOnly)
{
  m_pRepos = pRepos;
  m_tStream = stream;
  m_tPath = path;
  m_tFolder = folder;
  AddPages();
}

CFilePropSheet::CFilePropSheet(wxWindow* pParent, const VRW::TObjectRef<VRW::CWorkspace>& workspace,
                               const VCM::CString& strPathText, const VCM::CString& strMIMEType)
  : CFilePropSheet(pParent, kWorkspaceSelection, strPathText, false)
{
  m_tWorkspace = workspace;
  m_strSelectionPath = strPathText;
  m_strSelectionType = strMIMEType;
  AddPages();
}

void CFilePropSheet::AddPages()
{
  m_pGeneral = new CFilePropSheetGenPg(this);
  AddPage(m_pGeneral, L"General", true);
  if (m_nKind == kStreamFile || m_nKind == kStreamFolder)
  {
    m_pSecurity = new CFilePropSheetSecurityPg(this);
    AddPage(m_pSecurity, L"Security", false);
  }
}

VCM::CString CFilePropSheet::GetMIMEType() const
{
  return m_pGeneral != nullptr ? m_pGeneral->GetChosenType() : VCM::CString();
}

bool CFilePropSheet::OnOk()
{
  if (m_nKind == kWorkspaceFile && !m_bReadOnly)
  {
    const VCM::CString strType = GetMIMEType();
    if (strType != m_tFile.strMIMEType && !UpdateFileType(strType))
      return false;
  }
  return CTreeBookPropertySheet::OnOk();
}

bool CFilePropSheet::UpdateFileType(const VCM::CString& strType)
{
  const auto fail = [](bool bSay) {
    if (bSay)
      ShowWarningBox(DATABASE_ERROR);
    return false;
  };
  if (!m_tWorkspace.IsOk())
    return fail(true);
  try
  {
    VDB::CTransaction transaction(m_tWorkspace.GetObject()->GetDB(), TRANSACTION_TIMEOUT_MS);
    VRW::TObjectInvokeRef<VRW::CChangeProxy> change = m_tWorkspace.GetObject()->GetChangeProxy(&transaction, true);
    if (!change.IsOk())
      return fail(true);
    VCM::CFilePath path(m_tPath);
    if (change->UpdateFileFileType(m_tFile.nID, path, strType, VCM::CString()) != VRW::frSuccess)
      return fail(false);
    // Commit answers false when the change took effect.
    if (change->Commit(false))
      return fail(false);
    transaction.Commit();
    return true;
  }
  catch (const TDB::EDatabaseError&)
  {
    return fail(true);
  }
}

} // namespace VWX
} // namespace KOLVEX
