/*
 * Turns a change item into what a save dialog, an editor launch or the log pane needs, keeping no
 * state between calls. For saving, the proposed name feeds both the dialog and its wildcard; for
 * viewing, HeldFileType gives the record that OpenHeldFile takes.
 */
#include "VWXHeldItemFiles.h"

#include "VRMConnection.h"
#include "VRMConnectionProxyBase.h"
#include "VROMIMEEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXMainFrame.h"
#include "VWXSavePathAsker.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_HELD_FILE = IMG_DIFF;

} // namespace

VCM::CString HeldSaveAsName(const VRO::TChangeItem& item)
{
  if (item.pszRenamePath.GetSegmentCount() > 0)
    return item.pszRenamePath.GetLastItem();
  return item.pszPath.GetLastItem();
}

// "notes.txt" gives "*.txt" and "makefile" gives "*.*"; a name ending in a dot has an extension
// that is empty, so it gets "*.*" too.
VCM::CString HeldSaveAsWildcard(const VCM::CString& strName)
{
  const wxFileName name(strName);
  if (name.HasExt() && !name.GetExt().empty())
    return VCM::CString(wxString::Format(L"*.%s", name.GetExt()));
  return VCM::CString(L"*.*");
}

bool AskHeldSaveAsPath(const VRO::TChangeItem& item, VCM::CString& strChosen)
{
  const VCM::CString strName = HeldSaveAsName(item);
  CFileAsk dialog(GetMainFrameWindow(), L"Save File As", wxEmptyString, wxString(strName),
                  wxString(HeldSaveAsWildcard(strName)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
  wxString strPath;
  // strChosen is written only past this point, so after a cancel or an empty path the caller's
  // value is unchanged.
  if (!CSavePathAsker::Ask(dialog, strPath) || strPath.empty())
    return false;
  strChosen = VCM::CString(strPath);
  return true;
}

VDB::TMIMERecord HeldFileType(VRM::IConnectionProxyBase* pConnection, const VCM::CString& strType)
{
  VDB::TMIMERecord type;
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pConnection != nullptr ? pConnection->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
  VRO::CMIMEEnum* pTypes = connection.IsOk() ? connection->GetMIMEEnum() : nullptr;
  if (pTypes != nullptr && pTypes->GetByID(VRO::CMIMEEnum::IDOf(strType), type))
    return type;
  // Also reached when there is no online connection, so the message does not prove that the
  // repository lacks the type.
  if (pConnection != nullptr)
    pConnection->DoDisplayErrorMsg(L"Unknown file type '%s'", strType.wc_str());
  return VDB::TMIMERecord();
}

void OpenHeldFile(CPerspectivePtr perspective, VRM::IConnectionProxyBase* pConnection, const VCM::CString& strFile,
                  const VRO::TChangeItem& item, const VDB::TMIMERecord& type, bool bDefaultEditor)
{
  VRM::CConnectionProxyBase* pProxy = dynamic_cast<VRM::CConnectionProxyBase*>(pConnection);
  // The cast gives null for a null connection as well as for another implementation, so one test
  // covers both.
  if (pProxy == nullptr)
    return;
  pProxy->RunEditor(perspective, strFile, item.pszPath.GeneratePath(L'/', false), type, false,
                    bDefaultEditor ? VRM::EDITOR_DEFAULT : VRM::EDITOR_CHOOSE, IMG_HELD_FILE,
                    VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
}

void ReportHeldError(VRM::IConnectionProxyBase* pConnection, const wchar_t* pszText)
{
  // The text goes in as an argument, so a percent sign in it is not read as a format.
  if (pConnection != nullptr)
    pConnection->DoDisplayErrorMsg(L"%s", pszText);
}

VCM::CString HeldTempDir()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetTempDirPath() : VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
