// The workspace node factory's delete of workspace items: controlled files
// and folders become deletes of the default local changeset, items only the
// local disk holds leave the disk, and one question decides whether the
// local copies go too.

#include "VCMDirectories.h"
#include "VCMFileAccess.h"
#include "VRMUpdateQueueWSPauser.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXMainFrame.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMsgBox.h"
#include "VWXWorkspaceTargetCheck.h"

#include <wx/filefn.h>

namespace KOLVEX {
namespace VWX {

namespace {

struct TLocalOnlyItem
{
  VCM::CFilePath path;
  bool bFolder;
};

// The selection sorted into what the change proxy deletes and what only
// the disk holds, each in selection order; everything else is passed over.
struct TDeleteItems
{
  VCM::CArray<VCM::CFilePath> aFiles;
  VCM::CArray<VCM::CFilePath> aFolders;
  std::vector<TLocalOnlyItem> aLocalOnly;

  void Add(const CNodePtr& node)
  {
    switch (node.GetType())
    {
    case NODE_TYPE_MAPPING_FILE:
      AddFile(node);
      break;
    case NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM:
    {
      CCurrentChangesetFileItemNodePtr item(node);
      if (static_cast<CCurrentChangesetFileItemNode*>(item))
        AddFile(item->GetLinkNode());
      break;
    }
    case NODE_TYPE_MAPPING_FOLDER:
      AddFolder(node);
      break;
    case NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM:
    {
      CCurrentChangesetFolderItemNodePtr item(node);
      if (static_cast<CCurrentChangesetFolderItemNode*>(item))
        AddFolder(item->GetLinkNode());
      break;
    }
    case NODE_TYPE_MAPPING_CLIENT_FILE:
    {
      CMappingClientFileNodePtr file(node);
      if (static_cast<CMappingClientFileNode*>(file))
        aLocalOnly.push_back({file->GetPath(), false});
      break;
    }
    case NODE_TYPE_MAPPING_CLIENT_FOLDER:
    {
      CMappingClientFolderNodePtr folder(node);
      if (static_cast<CMappingClientFolderNode*>(folder))
        aLocalOnly.push_back({folder->GetPath(), true});
      break;
    }
    default:
      break;
    }
  }

private:
  void AddFile(const CNodePtr& node)
  {
    CMappingFileNodePtr file(node);
    if (static_cast<CMappingFileNode*>(file))
      aFiles.Add(file->GetPath());
  }
  void AddFolder(const CNodePtr& node)
  {
    CMappingFolderNodePtr folder(node);
    if (static_cast<CMappingFolderNode*>(folder))
      aFolders.Add(folder->GetPath());
  }
};

void Warn(const wchar_t* pszFormat, const VCM::CString& strPath)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayWarningMsg(wxString::Format(pszFormat, wxString(strPath)));
}

// A link is removed as a link: making it writable would change the mode
// of whatever it points at, which may lie outside the workspace.
bool MakeRemovable(const VCM::CString& strLocal)
{
  return VCM::IsSymbolicLink(strLocal.c_str()) || VCM::MakeFileWritable(strLocal.c_str(), nullptr);
}

// A local-only folder goes with everything in it, links removed as links;
// a local-only file that cannot be removed is passed over quietly. A path
// the workspace would not write is refused with the item's failure text.
bool RemoveLocalOnly(const VRW::CWorkspace& workspace, const TLocalOnlyItem& item)
{
  const wchar_t* pszFailure = item.bFolder ? L"Failed to delete folder '%s'" : L"Failed to delete file '%s'";
  if (!CWorkspaceTargetCheck::IsRemovable(workspace, item.path))
  {
    Warn(pszFailure, CWorkspaceTargetCheck::LocalPathText(workspace, item.path));
    return false;
  }
  const VCM::CString strLocal = CWorkspaceTargetCheck::LocalPathText(workspace, item.path);
  if (!item.bFolder)
    return MakeRemovable(strLocal) && wxRemoveFile(wxString(strLocal));
  MakeRemovable(strLocal);
  if (VCM::DeleteFolder(strLocal, true, true))
    return true;
  Warn(pszFailure, strLocal);
  return false;
}

// What the user kept that is not under control holds a deleted folder on
// the disk; only the user's Yes removes it.
void OfferToRemoveLeftFolders(const VRW::CWorkspace& workspace, const VCM::CArray<VCM::CFilePath>& aFolders)
{
  CApplication* pApp = CApplication::GetInstance();
  for (int i = 0; i < aFolders.GetCount(); ++i)
  {
    if (!CWorkspaceTargetCheck::IsRemovable(workspace, aFolders[i]))
      continue;
    const VCM::CString strLocal = CWorkspaceTargetCheck::LocalPathText(workspace, aFolders[i]);
    if (!wxDirExists(wxString(strLocal)) || pApp == nullptr)
      continue;
    const wxString strMessage = wxString::Format(
      L"Non-controlled files have been found in folder %s.\nDo you want to permanently remove them?",
      wxString(strLocal));
    if (pApp->DisplayMessage(VCM::CString(strMessage), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr,
                             L"Delete Non-Controlled Files", L"MsgNonControlledFilesDelete") != wxID_YES)
      continue;
    if (!VCM::DeleteFolder(strLocal, true, true))
      Warn(L"Failed to delete folder '%s'", strLocal);
  }
}

} // namespace

bool CMappingNodeFactory::FileDelete(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh)
{
  CheckActiveIssues();
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (!proxy.IsOk())
    return false;
  TDeleteItems items;
  for (int i = 0; i < aNodes.GetCount(); ++i)
    items.Add(aNodes[i]);

  CApplication* pApp = CApplication::GetInstance();
  CMessageBox box(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, L"Delete Files",
                  L"Do you want to delete these files from your local disk?",
                  wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION, VCM::CString(), VCM::CString(),
                  L"The files will be permanently deleted");
  const int nAnswer = box.ShowModal();
  if (nAnswer != wxID_YES && nAnswer != wxID_NO)
    return false;
  const bool bDeleteLocal = nAnswer == wxID_YES;

  VRM::CUpdateQueueWSPauser pause(workspace);
  const VRW::CWorkspace& ws = *proxy->GetWorkspace();
  bool bDeleted = false;
  for (int i = 0; i < items.aFiles.GetCount(); ++i)
  {
    VCM::CFilePath path = items.aFiles[i];
    if (proxy->DeleteFile(path, nullptr, VCM::CString(), bDeleteLocal) == VRW::frSuccess)
      bDeleted = true;
    else
      Warn(L"Failed to delete file '%s'", CWorkspaceTargetCheck::LocalPathText(ws, items.aFiles[i]));
  }
  VCM::CArray<VCM::CFilePath> aDeletedFolders;
  for (int i = 0; i < items.aFolders.GetCount(); ++i)
  {
    VCM::CFilePath path = items.aFolders[i];
    if (proxy->DeleteFolder(path, VCM::CString(), bDeleteLocal) == VRW::frSuccess)
    {
      bDeleted = true;
      aDeletedFolders.Add(items.aFolders[i]);
    }
    else
      Warn(L"Failed to delete folder '%s'", CWorkspaceTargetCheck::LocalPathText(ws, items.aFolders[i]));
  }
  if (bDeleteLocal)
    for (const TLocalOnlyItem& item : items.aLocalOnly)
      bDeleted = RemoveLocalOnly(ws, item) || bDeleted;
  if (!bDeleted)
    return false;

  const bool bCommitted = !proxy->Commit(true);
  if (bCommitted && bDeleteLocal)
    OfferToRemoveLeftFolders(ws, aDeletedFolders);
  if (bRefresh)
    RefreshParentNodes(aNodes);
  return bCommitted;
}

} // namespace VWX
} // namespace KOLVEX
