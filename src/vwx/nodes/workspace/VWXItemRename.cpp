/*
 * Renames workspace items in two ways that share the name checks and warnings. A local-only item
 * is renamed directly on disk, after a dialog for the name; a controlled one is moved through a
 * change proxy and committed. In both, CheckNewName runs before anything changes, Renamed builds
 * the target path and IsWritable must accept that target.
 */
#include "VWXItemRename.h"

#include "KVXBaseException.h"
#include "VRWChangeProxy.h"
#include "VRWPathRules.h"
#include "VRWWorkspace.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderItemNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWorkspaceMessages.h"
#include "VWXWorkspaceTargetCheck.h"

#include <wx/textdlg.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace KOLVEX {
namespace VWX {

// strNew is written only on OK, so after a cancel the caller's string is as it was.
bool CItemRename::AskNewName(const VCM::CString& strCurrent, VCM::CString& strNew)
{
  wxTextEntryDialog dialog(GetMainFrameWindow(), L"Please enter the new name", L"Kolvex",
                           strCurrent, wxOK | wxCANCEL | wxCENTRE);
  if (dialog.ShowModal() != wxID_OK)
    return false;
  strNew = dialog.GetValue();
  return true;
}

// Shows its own warning for each refusal, so callers must not add another when it answers false.
// The unchanged name is tested first and gets its own message.
bool CItemRename::CheckNewName(const VRW::CWorkspacePtr& workspace, TKind nKind, const VCM::CFilePath& path,
                               const VCM::CString& strCurrent, const VCM::CString& strNew)
{
  const VCM::CString strPath = path.GeneratePath(L'/', false);
  if (strNew == strCurrent)
  {
    CWorkspaceMessages::Warning(workspace,
                                nKind == KIND_FILE ? L"Failed to rename file '%s'. New name must differ from existing name"
                                                   : L"Failed to rename folder '%s'. New name must differ from existing name",
                                strPath);
    return false;
  }
  if (!VRW::CPathRules::IsSafeItem(strNew))
  {
    CWorkspaceMessages::Warning(workspace,
                                nKind == KIND_FILE ? L"Failed to rename file '%s'. Invalid new name"
                                                   : L"Failed to rename folder '%s'. Invalid new name",
                                strPath);
    return false;
  }
  return true;
}

void CItemRename::WarnFailed(const VRW::CWorkspacePtr& workspace, TKind nKind, const VCM::CFilePath& path)
{
  CWorkspaceMessages::Warning(workspace, nKind == KIND_FILE ? L"Failed to rename file '%s'." : L"Failed to rename folder '%s'.",
                              path.GeneratePath(L'/', false));
}

// The item stays in its parent: "src/a.txt" with the name "b.txt" gives "src/b.txt".
VCM::CFilePath CItemRename::Renamed(const VCM::CFilePath& path, const VCM::CString& strName)
{
  VCM::CFilePath renamed = CWorkspaceTargetCheck::ParentOf(path);
  renamed.Add(strName);
  return renamed;
}

bool CItemRename::RenameOnDisk(const VRW::CWorkspace& workspace, const VCM::CFilePath& from, const VCM::CFilePath& to)
{
  if (!CWorkspaceTargetCheck::IsWritable(workspace, to))
    return false;
  const std::string strFrom = workspace.MakeLocalPath(from.GeneratePath(L'/', false));
  const std::string strTo = workspace.MakeLocalPath(to.GeneratePath(L'/', false));
  // A rename replaces what it meets: only a free name is taken.
  struct stat info;
  // lstat does not follow links, so even a dangling link counts as taken. Only ENOENT shows the
  // name to be free; any other error, such as a denied search of the directory, refuses the
  // rename.
  if (lstat(strTo.c_str(), &info) == 0 || errno != ENOENT)
    return false;
  return std::rename(strFrom.c_str(), strTo.c_str()) == 0;
}

void CItemRename::RenameControlled(CMappingFolderItemNode& node, TKind nKind, const VCM::CString& strCurrent,
                                   const VCM::CString& strNew)
{
  CMappingNodeFactory* pFactory = node.GetMappingFactory();
  // A node without a factory gets an empty workspace pointer, so the IsOk test below covers both
  // cases and pFactory can be used after it.
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  VCM::CFilePath path = node.GetPath();
  if (!workspace.IsOk() || !CheckNewName(workspace, nKind, path, strCurrent, strNew))
    return;
  try
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace->GetChangeProxy(nullptr, true);
    if (!proxy.IsOk())
      return;
    VCM::CFilePath target = Renamed(path, strNew);
    // The tests short-circuit: a target that is not writable never reaches the proxy. Anything but
    // frSuccess from the move counts as not recorded, and the commit is then skipped.
    const bool bRecorded =
      CWorkspaceTargetCheck::IsWritable(*workspace.GetObject(), target) &&
      (nKind == KIND_FILE ? proxy->MoveFile(path, target, VCM::CString(), true, false)
                          : proxy->MoveFolder(path, target, VCM::CString(), false, true)) == VRW::frSuccess;
    // Commit answering false is taken as success here, hence the negation. Both a refused move and
    // a commit that answers true end in the one warning below.
    if (bRecorded && !proxy->Commit(false))
      pFactory->RefreshParentNodes(CNodePtr(&node));
    else
      WarnFailed(workspace, nKind, node.GetPath());
  }
  catch (const EBaseException& e)
  {
    CWorkspaceMessages::Error(workspace, nKind == KIND_FILE ? L"Failed to rename file - %s." : L"Failed to rename folder - %s.",
                              e.GetErrorMessage());
  }
}

// The workspace is checked before the dialog opens, so nobody is asked for a name that could not
// be used.
void CItemRename::RenameLocalItem(CMappingFolderItemNode& node, TKind nKind)
{
  CMappingNodeFactory* pFactory = node.GetMappingFactory();
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return;
  // Path and current name are taken once, before the dialog, so the checks, the rename and the
  // warning all speak of the same item.
  const VCM::CFilePath path = node.GetPath();
  const VCM::CString strCurrent = path.GetLastItem();
  VCM::CString strNew;
  // A cancel returns before the refresh, as nothing can have changed.
  if (!AskNewName(strCurrent, strNew))
    return;
  // A name that fails the check has already been warned about, so WarnFailed is reached only when
  // the disk rename itself was refused.
  if (CheckNewName(workspace, nKind, path, strCurrent, strNew) && !RenameOnDisk(*workspace.GetObject(), path, Renamed(path, strNew)))
    WarnFailed(workspace, nKind, path);
  pFactory->RefreshParentNodes(CNodePtr(&node));
}

} // namespace VWX
} // namespace KOLVEX
