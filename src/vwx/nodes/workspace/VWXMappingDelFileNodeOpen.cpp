// Opening a deleted file: its last revision in the workspace database as a
// read-only temporary copy; and its local and server histories.

#include "VWXMappingDelFileNode.h"

#include "TDBDatabaseError.h"
#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VRMConnectionProxy.h"
#include "VRMConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VRWGenFileRevParams.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXEditor.h"
#include "VWXLocalFileRevision.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWSFileHistoryNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_DELETED_FILE = static_cast<EImageId>(15);

// Finds the file's record and last local revision, then has the database write that content into a
// new temporary directory. The lookup comes first, so no directory is made for a file without
// records. The type may be filled in even when the result is false, so it counts only on success.
bool WriteLastRevision(VRW::CWSDatabase& db, uint32_t nFileID, const VCM::CFilePath& path, VCM::CFilePath& out,
                       VCM::CString& strType)
{
  VDB::TFileRecord file;
  VDB::TFileRevRecord revision;
  if (!CLocalFileRevision::Find(db, nFileID, file, revision))
    return false;
  // The revision records keep no type of their own: the file's is theirs.
  strType = file.MIMEType;
  const VCM::CString strDir = wxGetApp().MakeTempCopyDir();
  // An empty directory name ends here with false, before the database is asked to write.
  return !strDir.empty() &&
         db.GetFileRevisionFile(
           VRW::CGenFileRevParams(nFileID, VRW::CGenFileRevParams::STREAM_LOCAL, revision.Revision, 0), path, out,
           VCM::CFilePath(strDir));
}

// Without a main frame the text is dropped.
void LogError(const wxString& strText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayErrorMsg(strText, false);
}

} // namespace

// The shared first step of opening, the default application and the display window. A missing
// workspace, a missing record, a failed write and a database error all end in the same message
// box, so callers need no message of their own. The output arguments are meaningful only when the
// result is true.
bool CMappingDelFileNode::MakeLastLocalRevision(VCM::CFilePath& out, VDB::TMIMERecord& type)
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  VCM::CString strType;
  bool bDone = false;
  try
  {
    bDone = workspace.IsOk() && WriteLastRevision(*workspace->GetDB(), m_tFile.nID, GetPath(), out, strType);
    if (bDone)
      type = GetTypeRecord(strType);
  }
  catch (const TDB::EDatabaseError&)
  {
    // The type lookup is inside the try block too, so bDone may already be true when an exception
    // arrives and has to be taken back.
    bDone = false;
  }
  if (!bDone)
    wxGetApp().DisplayMessage(VCM::CString(wxString::Format(L"Failed to generate head revision for file '%s'",
                                                            static_cast<const wxString&>(GetFileName()))),
                              wxOK | wxICON_WARNING, nullptr, VCM::CString(), VCM::CString());
  return bDone;
}

void CMappingDelFileNode::OnOpen(CPerspectivePtr perspective, VRM::TEditorType nKind)
{
  VRM::CConnectionProxyBase* pProxy = GetLaunchProxy();
  VCM::CFilePath copy;
  VDB::TMIMERecord type;
  // The proxy is tested first, so without one neither a temporary copy nor a failure box is
  // produced.
  if (pProxy == nullptr || !MakeLastLocalRevision(copy, type))
    return;
  pProxy->RunEditor(perspective, copy.GeneratePath(L'/', true), GetFileName(), type, false, nKind, IMG_DELETED_FILE,
                    VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
}

// A failed copy has already been reported to the user, so nothing more is done here.
void CMappingDelFileNode::OpenWithDefaultApp(CPerspectivePtr)
{
  VCM::CFilePath copy;
  VDB::TMIMERecord type;
  if (MakeLastLocalRevision(copy, type))
    RunDefaultApp(copy.GeneratePath(L'/', true));
}

IWndDetail* CMappingDelFileNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  VCM::CFilePath copy;
  VDB::TMIMERecord type;
  // Without a workspace the result is null with no message; a failed copy shows its box first and
  // then gives null.
  if (!workspace.IsOk() || !MakeLastLocalRevision(copy, type))
    return nullptr;
  return new CEditor(perspective, workspace->GetConnection(), GetFileName(), copy.GeneratePath(L'/', true), type,
                     false, HasLargeToolbar(), VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
}

// Needs no revision content and no server connection test: the path and the file's ID are enough
// to get the history node.
void CMappingDelFileNode::OnShowLocalHistory(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !perspective)
    return;
  CWSFileHistoryNodePtr history = pFactory->GetWSFileHistoryNode(GetPath(), m_tFile.nID, IMG_DELETED_FILE);
  perspective->OpenWindow(CNodePtr(history), WND_LAUNCH_DEFAULT, 0);
}

// Follows a chain from the file's record in the workspace database, through the workspace's stream
// as the online view knows it, to that stream's node and its factory, which supplies the history
// node. A missing file or stream record is reported in the main frame; any other missing link ends
// the method quietly.
void CMappingDelFileNode::OnShowServerHistory(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  // Each pointer is taken only from one that is not null, so a gap anywhere becomes null and one
  // test below covers them all.
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  CConnectionNodeFactory* pConnection = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pServer = pConnection != nullptr ? pConnection->GetConnection() : nullptr;
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  // The order counts: each pointer is tested before the call made through it.
  if (pRepos == nullptr || pServer == nullptr || !pServer->IsConnected() || !workspace.IsOk() ||
      pRepos->GetReposView() == nullptr || !perspective)
    return;
  // The stream list below is a raw pointer obtained through this reference, which stays in scope
  // while the list is used.
  VRW::TObjectInvokeRef<VRO::CReposView> view = pRepos->GetReposView()->GetReposViewOnline();
  if (!view.IsOk())
    return;
  const wxString strPath = GetPath().GeneratePath();
  VDB::TFileRecord file;
  // Only the file record is needed here, not a revision, because the history is looked up by file
  // ID.
  if (!CLocalFileRevision::FindFile(*workspace->GetDB(), m_tFile.nID, file))
  {
    LogError(wxString::Format(L"Failed to show history for file '%s'. The file record does not exist.", strPath));
    return;
  }
  VRO::TStream stream;
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  if (pStreams == nullptr || !pStreams->GetByID(workspace->GetStreamID(), stream))
  {
    LogError(wxString::Format(L"Failed to show history for file '%s'. The stream record does not exist.", strPath));
    return;
  }
  CStreamNodePtr streamNode = pRepos->GetStreamNode(stream);
  // The raw pointer is for tests and calls only; streamNode goes on holding the node until the
  // method returns.
  CStreamNode* pStreamNode = static_cast<CStreamNode*>(streamNode);
  if (pStreamNode == nullptr || pStreamNode->GetStreamFactory() == nullptr)
    return;
  // The record's own file: the server knows the file by that ID.
  CStreamFileHistoryNodePtr history =
    pStreamNode->GetStreamFactory()->GetStreamFileHistoryNode(GetPath(), file.FileID, IMG_DELETED_FILE);
  perspective->OpenWindow(CNodePtr(history), WND_LAUNCH_DEFAULT, 0);
}

} // namespace VWX
} // namespace KOLVEX
