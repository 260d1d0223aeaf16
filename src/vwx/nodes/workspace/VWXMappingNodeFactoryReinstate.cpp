// The workspace node factory's reinstatement of deleted files and folders:
// each comes back through one change proxy, committed once, and whatever
// could be brought back is kept even when another item fails.

#include "VRMUpdateQueueWSPauser.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXMainFrame.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWorkspaceTargetCheck.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The deleted items of the selection, path and ID side by side, in
// selection order.
struct TDeletedItems
{
  VCM::CArray<VCM::CFilePath> aFilePaths;
  VCM::CArray<unsigned int> aFileIDs;
  VCM::CArray<VCM::CFilePath> aFolderPaths;
  VCM::CArray<unsigned int> aFolderIDs;

  void Add(const CNodePtr& node)
  {
    CMappingDelFileNodePtr file(node);
    if (static_cast<CMappingDelFileNode*>(file))
    {
      aFilePaths.Add(file->GetPath());
      aFileIDs.Add(file->GetFile().nID);
      return;
    }
    CMappingDelFolderNodePtr folder(node);
    if (static_cast<CMappingDelFolderNode*>(folder))
    {
      aFolderPaths.Add(folder->GetPath());
      aFolderIDs.Add(folder->GetFolder().nID);
    }
  }
};

void WarnInFrame(const wxString& strText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayWarningMsg(strText);
}

// Yes brings the folders back with their files, No as empty folders; any
// other answer gives up.
bool AskForFolderContents(bool& bContents)
{
  CApplication* pApp = CApplication::GetInstance();
  const int nAnswer = pApp != nullptr ? pApp->DisplayMessage(L"Do you want the reinstate the selected folder(s) contents?",
                                                             wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION,
                                                             nullptr, L"Reinstate Folder", L"MsgReinstateFolderContents")
                                      : wxID_CANCEL;
  bContents = nAnswer == wxID_YES;
  return nAnswer == wxID_YES || nAnswer == wxID_NO;
}

} // namespace

bool CMappingNodeFactory::FileReinstate(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh)
{
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (!proxy.IsOk())
    return false;
  CheckActiveIssues();
  TDeletedItems items;
  for (int i = 0; i < aNodes.GetCount(); ++i)
    items.Add(aNodes[i]);
  bool bContents = false;
  if (items.aFolderIDs.GetCount() > 0 && !AskForFolderContents(bContents))
    return false;

  VRM::CUpdateQueueWSPauser pause(workspace);
  const VRW::CWorkspace& ws = *proxy->GetWorkspace();
  bool bReinstated = false;
  for (int i = 0; i < items.aFileIDs.GetCount(); ++i)
  {
    VCM::CFilePath path = items.aFilePaths[i];
    if (proxy->ReinstateFile(items.aFileIDs[i], path, nullptr, VCM::CString(), false) == VRW::frSuccess)
      bReinstated = true;
    else
      WarnInFrame(wxString::Format(L"Failed to reinstate file '%s'",
                                   wxString(CWorkspaceTargetCheck::LocalPathText(ws, items.aFilePaths[i]))));
  }
  for (int i = 0; i < items.aFolderIDs.GetCount(); ++i)
  {
    VCM::CFilePath path = items.aFolderPaths[i];
    if (proxy->ReinstateFolder(items.aFolderIDs[i], path, bContents, VCM::CString()) == VRW::frSuccess)
      bReinstated = true;
    else
      WarnInFrame(wxString::Format(L"Failed to reinstate folder '%s'",
                                   wxString(CWorkspaceTargetCheck::LocalPathText(ws, items.aFolderPaths[i]))));
  }
  if (!bReinstated)
    return false;
  const bool bCommitted = !proxy->Commit(true);
  if (bRefresh)
    RefreshParentNodes(aNodes);
  return bCommitted;
}

} // namespace VWX
} // namespace KOLVEX
