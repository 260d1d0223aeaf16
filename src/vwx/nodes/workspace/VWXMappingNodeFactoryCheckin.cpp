// The workspace node factory's check-in of checked-out files: each file's
// bytes become a new local revision of its change, the files that fail are
// told and skipped, and those that succeed are committed together.

#include "VRWChangeProxy.h"
#include "VRWCheckinParams.h"
#include "VRWWorkspace.h"
#include "VWXFileSelectionDlg.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t* CheckinFailureReason(VRW::TFileResult nResult)
{
  switch (nResult)
  {
  case VRW::frNotControlled: return L"the file is not under source control";
  case VRW::frLocalFileMissing: return L"the local file does not exist";
  case VRW::frNotCheckedOut: return L"the file is not checked out";
  case VRW::frUnresolvedConflicts: return L"unable to resolve one or more conflicts";
  default: return L"an unexpected error occurred";
  }
}

void WarnInFrame(const wxString& strText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayWarningMsg(strText);
}

} // namespace

bool CMappingNodeFactory::CommitAndRenew(VRW::CChangeProxy& proxy, const VCM::CArray<CNodePtr>& aNodes, bool bRefresh)
{
  const bool bCommitted = !proxy.Commit(false);
  if (bRefresh)
    RefreshParentNodes(aNodes);
  return bCommitted;
}

bool CMappingNodeFactory::FileCheckin(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh)
{
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (!proxy.IsOk())
    return false;
  VCM::CArray<VCM::CFilePath> aPaths;
  bool bHasFolders = false;
  GetFilePaths(aNodes, CMappingFolderItemNode::GET_CHECKED_OUT, aPaths, bHasFolders, nullptr, nullptr);

  // Only a folder's files are offered for choosing: a file selected by
  // itself was chosen already.
  std::unique_ptr<CFileSelectionDlg> pDialog;
  if (bHasFolders)
  {
    pDialog.reset(new CFileSelectionDlg(GetMainFrameWindow(), aPaths, L"Checkin Files"));
    if (pDialog->ShowModal() != wxID_OK)
      return false;
  }
  bool bCheckedIn = false;
  for (int i = 0; i < aPaths.GetCount(); ++i)
  {
    if (pDialog && !pDialog->IncludeFile(i))
      continue;
    VCM::CFilePath path = aPaths[i];
    const VCM::CString strLocal = proxy->GetWorkspace()->MakeExternalPath(path).GeneratePath(L'/', true);
    const VRW::TFileResult nResult = proxy->CheckinFile(path, VRW::CCheckinParams());
    if (nResult == VRW::frSuccess)
      bCheckedIn = true;
    else
      WarnInFrame(wxString::Format(L"Failed to checkin file '%s' - %s", wxString(strLocal),
                                   CheckinFailureReason(nResult)));
  }
  if (!bCheckedIn)
    return false;
  return CommitAndRenew(*proxy.GetObject(), aNodes, bRefresh);
}

} // namespace VWX
} // namespace KOLVEX
