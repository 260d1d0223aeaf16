// The workspace node factory's revert of files and folders: the questions
// on the GUI thread, the reverts through one change proxy on a task of
// their own (or at once, for callers that go on with the result), and the
// renewal of the nodes in the completion.

#include "KVXBaseException.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMProgressCancel.h"
#include "VRMUpdateQueueWSPauser.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangeItemNode.h"
#include "VWXFileRevertParams.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMsgBox.h"
#include "VWXWindowTaskWorker.h"

#include <wx/msgdlg.h>

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

// Beyond this many selected nodes nothing is examined: both questions are
// asked, as a check of every item would take longer than the answers.
const int EXAMINED_NODES_LIMIT = 500;

// What the questions need to know of the selection.
struct TRevertFindings
{
  explicit TRevertFindings(bool bAssumeAll) : bChanged(bAssumeAll), bAdded(bAssumeAll) {}
  // Nothing more can be learnt: the contents question is due and more
  // than one added item is known (or all are assumed).
  bool IsSettled() const { return bChanged && bAdded && addedPath.IsEmpty(); }
  void NoteAdded(const VCM::CFilePath& path)
  {
    if (bAdded)
      addedPath = VCM::CFilePath();
    else
    {
      bAdded = true;
      addedPath = path;
    }
  }

  bool bChanged;
  bool bAdded;
  // The one added item; empty for none or several.
  VCM::CFilePath addedPath;
};

enum TRevertKind
{
  REVERT_REFUSED,
  REVERT_SKIPPED,
  REVERT_FILE,
  REVERT_FOLDER
};

// How a node takes part, and the path it reverts by; bExamine tells whether
// its contents are looked at before the questions.
struct TRevertItem
{
  TRevertKind nKind = REVERT_REFUSED;
  VCM::CFilePath path;
  bool bExamine = false;
};

template <class TNode>
TRevertItem ItemOf(CNodePtr node, TRevertKind nKind, bool bExamine)
{
  TTypedNodePtr<TNode> typed(node);
  TNode* pNode = static_cast<TNode*>(typed);
  TRevertItem item;
  if (pNode == nullptr)
    return item;
  item.nKind = nKind;
  item.path = pNode->GetPath();
  item.bExamine = bExamine;
  return item;
}

// A changeset item stands for its path while it belongs to a local
// changeset; a file item that does not is left out, any other refuses the
// call.
TRevertItem ChangeItemOf(CNodePtr node, TRevertKind nKind, bool bExamine, bool bSkipLoose)
{
  TRevertItem item;
  const VRO::TChangeItem* pItem = CChangeItemNode::FindChangeItem(node);
  if (pItem == nullptr || pItem->pszChangeID.empty())
  {
    item.nKind = bSkipLoose ? REVERT_SKIPPED : REVERT_REFUSED;
    return item;
  }
  item.nKind = nKind;
  item.path = pItem->pszPath;
  item.bExamine = bExamine;
  return item;
}

TRevertItem RevertItemOf(CNodePtr node)
{
  switch (node.GetType())
  {
  case NODE_TYPE_MAPPING_FILE: return ItemOf<CMappingFileNode>(node, REVERT_FILE, true);
  case NODE_TYPE_MAPPING_FOLDER: return ItemOf<CMappingFolderNode>(node, REVERT_FOLDER, true);
  case NODE_TYPE_MAPPING_DEL_FILE: return ItemOf<CMappingDelFileNode>(node, REVERT_FILE, false);
  case NODE_TYPE_MAPPING_DEL_FOLDER: return ItemOf<CMappingDelFolderNode>(node, REVERT_FOLDER, false);
  case NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM: return ChangeItemOf(node, REVERT_FILE, true, true);
  case NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM: return ChangeItemOf(node, REVERT_FILE, false, false);
  case NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM: return ChangeItemOf(node, REVERT_FOLDER, false, false);
  case NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM: return ChangeItemOf(node, REVERT_FOLDER, false, false);
  default: return TRevertItem();
  }
}

void ExamineFile(VRW::CChangeProxy& proxy, VCM::CFilePath path, TRevertFindings& findings)
{
  const VRW::TFileResult nServer = proxy.IsFileChangedFromServer(path);
  if (nServer == VRW::frContentsChanged)
    findings.bChanged = true;
  else if (nServer == VRW::frAddedFile)
    findings.NoteAdded(path);
  else if (!findings.bChanged && proxy.IsFileChanged(path, 1, nullptr) != VRW::frUnchanged &&
           proxy.IsFileChanged(path, 2, nullptr) != VRW::frUnchanged)
    findings.bChanged = true;
}

int AskUser(const VCM::CString& strMessage, long nStyle, const VCM::CString& strCaption, const VCM::CString& strName)
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->DisplayMessage(strMessage, nStyle, nullptr, strCaption, strName) : wxID_CANCEL;
}

// False when the user stops the revert; sets the record's deleteAdded.
bool AskRevertQuestions(TFileRevertParams& params, const TRevertFindings& findings)
{
  const bool bSeveral = params.nodes.GetCount() > 1;
  if (findings.bChanged &&
      AskUser(bSeveral ? L"One or more files contents have changed.  Proceed with Revert?"
                       : L"The file contents have changed.  Proceed with Revert?",
              wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, bSeveral ? L"" : L"Revert File",
              bSeveral ? L"" : L"MsgFileRevertWarning") != wxID_YES)
    return false;
  if (!findings.bAdded)
    return true;
  const VCM::CString strMessage =
    findings.addedPath.IsEmpty()
      ? VCM::CString(L"Do you want to delete the added files?")
      : VCM::CString(wxString::Format(L"Do you want to delete '%s'?", wxString(findings.addedPath.GeneratePath())));
  CApplication* pApp = CApplication::GetInstance();
  CMessageBox box(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, L"Revert Files", strMessage,
                  wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION, VCM::CString(),
                  L"The file(s) will be permanently deleted", VCM::CString());
  const int nAnswer = box.ShowModal();
  if (nAnswer != wxID_YES && nAnswer != wxID_NO)
    return false;
  params.deleteAdded = nAnswer == wxID_YES;
  return true;
}

void EndMultiProgress(VRM::IConnectionProxyBase** ppProgress)
{
  if (ppProgress != nullptr && *ppProgress != nullptr)
  {
    (*ppProgress)->OnMultiProgressEnd();
    *ppProgress = nullptr;
  }
}

// One step of the work's progress, ended on every way out of its scope
// while the connection is there.
class CRevertStep
{
public:
  CRevertStep(VRM::IConnectionProxyBase* pConnection, const wchar_t* pszText, int nCount)
    : m_pConnection(pConnection)
  {
    if (m_pConnection != nullptr)
      m_pConnection->OnProgressBegin(pszText, nCount, true, false);
  }
  ~CRevertStep()
  {
    if (m_pConnection != nullptr)
      m_pConnection->OnProgressEnd();
  }
  CRevertStep(const CRevertStep&) = delete;
  CRevertStep& operator=(const CRevertStep&) = delete;

  void Update(int nDone)
  {
    if (m_pConnection != nullptr)
      m_pConnection->OnProgressUpdate(nDone, nullptr);
  }

private:
  VRM::IConnectionProxyBase* m_pConnection;
};

// False at the first file that does not revert; the files after it are
// left as they are.
bool RevertFiles(TFileRevertParams& params, VRM::IConnectionProxyBase* pConnection)
{
  CRevertStep step(pConnection, L"Reverting Files", params.files.GetCount());
  for (int i = 0; i < params.files.GetCount(); ++i)
  {
    VCM::CFilePath path = params.files[i];
    if (params.changeProxy->RevertFile(path, 0, params.deleteAdded) != VRW::frSuccess)
    {
      if (pConnection != nullptr)
        pConnection->DoDisplayWarningMsg(L"Failed to revert file '%s'.",
                                         static_cast<const wchar_t*>(params.files[i].GeneratePath().wc_str()));
      return false;
    }
    step.Update(i + 1);
  }
  return true;
}

// Deepest first, so that a folder's reverted sub-folders are in place
// before the folder itself goes back. After a failed file the step is
// shown but nothing is reverted.
bool RevertFolders(TFileRevertParams& params, VRM::IConnectionProxyBase* pConnection, bool bGoOn)
{
  CRevertStep step(pConnection, L"Reverting Folders", params.folders.GetCount());
  VCM::CArray<VCM::CFilePath> aFolders(params.folders);
  aFolders.Sort(&CMappingNodeFactory::CompareFilePaths);
  for (int i = 0; bGoOn && i < aFolders.GetCount(); ++i)
  {
    VCM::CFilePath path = aFolders[i];
    if (params.changeProxy->RevertFolder(path, true, params.deleteAdded) != VRW::frSuccess)
    {
      if (pConnection != nullptr)
        pConnection->DoDisplayWarningMsg(L"Failed to revert folder '%s'.",
                                         static_cast<const wchar_t*>(aFolders[i].GeneratePath().wc_str()));
      return false;
    }
    step.Update(i + 1);
  }
  // The last look at Cancel before the commit: a press while this step
  // showed stops the revert even when it had no folder to count.
  if (bGoOn)
    step.Update(aFolders.GetCount());
  return bGoOn;
}

} // namespace

bool CMappingNodeFactory::FileRevert(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh, bool bSynchronous)
{
  std::unique_ptr<TFileRevertParams> pParams(new TFileRevertParams);
  pParams->nodes = aNodes;
  pParams->workspace = m_tWorkspace;
  if (pParams->workspace.IsOk())
    pParams->changeProxy = pParams->workspace->GetChangeProxy(nullptr, true);
  pParams->refresh = bRefresh;
  if (!pParams->changeProxy.IsOk())
    return false;

  // Every node is placed before any is examined: a selection that cannot
  // be reverted as a whole costs no question of the core.
  VCM::CArray<TRevertItem> aItems;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    const TRevertItem item = RevertItemOf(aNodes[i]);
    if (item.nKind == REVERT_REFUSED)
    {
      AskUser(L"Failed to revert file(s)/folder(s). One or more of the selected\nitems cannot be reverted.",
              wxOK | wxICON_EXCLAMATION, VCM::CString(), VCM::CString());
      return false;
    }
    aItems.Add(item);
  }

  TRevertFindings findings(aNodes.GetCount() > EXAMINED_NODES_LIMIT);
  for (int i = 0; i < aItems.GetCount(); ++i)
  {
    const TRevertItem& item = aItems[i];
    if (item.nKind == REVERT_SKIPPED)
      continue;
    (item.nKind == REVERT_FILE ? pParams->files : pParams->folders).Add(item.path);
    if (!item.bExamine || findings.IsSettled())
      continue;
    if (item.nKind == REVERT_FILE)
      ExamineFile(*pParams->changeProxy.GetObject(), item.path, findings);
    else
    {
      bool bHasAdded = false;
      if (HasFolderContentChanged(item.path, pParams->changeProxy, bHasAdded))
        findings.bChanged = true;
      if (bHasAdded)
        findings.NoteAdded(item.path);
    }
  }
  if (!AskRevertQuestions(*pParams, findings))
    return false;

  pParams->progress = new VRM::IConnectionProxyBase*(pParams->workspace->GetConnection());
  if (*pParams->progress != nullptr)
    (*pParams->progress)->OnMultiProgressBegin(L"Reverting Files", 2);
  TFileRevertParams* pRecord = pParams.release();
  if (bSynchronous)
  {
    OnRevertFilesWorker(pRecord);
    const bool bReverted = pRecord->reverted;
    OnRevertFilesWorkerComplete(pRecord);
    return bReverted;
  }
  CApplication* pApp = CApplication::GetInstance();
  new CWindowTaskWorker(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, this,
                        static_cast<CWindowTaskWorker::TMethod>(&CMappingNodeFactory::OnRevertFilesWorker),
                        static_cast<CWindowTaskWorker::TMethod>(&CMappingNodeFactory::OnRevertFilesWorkerComplete),
                        pRecord, CWindowTaskWorker::Deleting<TFileRevertParams>());
  return true;
}

void CMappingNodeFactory::OnRevertFilesWorker(void* pRecord)
{
  TFileRevertParams& params = *static_cast<TFileRevertParams*>(pRecord);
  VRM::IConnectionProxyBase* pConnection = params.workspace->GetConnection();
  std::unique_ptr<VRM::CUpdateQueueWSPauser> pPause(new VRM::CUpdateQueueWSPauser(params.workspace));
  try
  {
    const bool bFilesDone = RevertFiles(params, pConnection);
    if (RevertFolders(params, pConnection, bFilesDone))
    {
      // The reverts were all recorded; a refused commit left everything as
      // it was, which the user must learn rather than take as done.
      params.reverted = !params.changeProxy->Commit(false);
      if (!params.reverted && pConnection != nullptr)
        pConnection->DoDisplayWarningMsg(L"Failed to revert files/folders. Failed to commit the changes.");
    }
  }
  catch (const VRM::EProgressCancel&)
  {
    pPause.reset();
    if (pConnection != nullptr)
      pConnection->DoDisplayInfoMsg(L"File revert cancelled.");
  }
  catch (const EBaseException& e)
  {
    pPause.reset();
    if (pConnection != nullptr)
      pConnection->DoDisplayInfoMsg(L"Unhandled exception during file revert. %s",
                                    static_cast<const wchar_t*>(e.GetErrorMessage().wc_str()));
  }
}

void CMappingNodeFactory::OnRevertFilesWorkerComplete(void* pRecord)
{
  std::unique_ptr<TFileRevertParams> pParams(static_cast<TFileRevertParams*>(pRecord));
  if (pParams->refresh)
  {
    try
    {
      RefreshParentNodes(pParams->nodes);
    }
    catch (const EBaseException& e)
    {
      VRM::IConnectionProxyBase* pConnection =
        pParams->workspace.IsOk() ? pParams->workspace->GetConnection() : nullptr;
      if (pConnection != nullptr)
        pConnection->DoDisplayInfoMsg(L"Unhandled exception during file revert completion. %s",
                                      static_cast<const wchar_t*>(e.GetErrorMessage().wc_str()));
    }
  }
  if (pParams->progress != nullptr)
  {
    EndMultiProgress(pParams->progress);
    delete pParams->progress;
    pParams->progress = nullptr;
  }
}

} // namespace VWX
} // namespace KOLVEX
