// The differences and history rows of a controlled file.

#include "VWXMappingFileNode.h"

#include "VRMConnectionProxyBase.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWFile.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXDiffHeaders.h"
#include "VWXMainFrame.h"
#include "VWXMappingFileNodeCommands.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXWSFileHistoryNode.h"

namespace KOLVEX {
namespace VWX {

using namespace MAPPING_FILE;

namespace {

// The comparison kinds of the workspace's own revisions.
const int DIFF_DOWNLOADED = 1;
const int DIFF_LOCAL_HEAD = 2;

// The format must hold exactly one %s, which receives the path. Without a main frame the message
// is dropped.
void LogError(const wchar_t* pszFormat, const VCM::CFilePath& path)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayErrorMsg(wxString::Format(pszFormat, static_cast<const wxString&>(path.GeneratePath())), false);
}

// The folder that holds the path, its items joined by '/'; "" the root.
VCM::CString ParentText(const VCM::CFilePath& path)
{
  wxString strFolder;
  // Stops one short of the end, so the file's own name is left out: a/b/c.txt gives "a/b", while
  // c.txt alone or an empty path gives "".
  for (int i = 0; i + 1 < path.GetSegmentCount(); ++i)
    strFolder += (i > 0 ? L"/" : L"") + wxString(path.GetSegment(i));
  return VCM::CString(strFolder);
}

// The server's listing is released however the comparison ends, an
// exception on the way included.
class CListingRelease
{
public:
  explicit CListingRelease(VRO::CFileEnum& files) : m_files(files) {}
  ~CListingRelease() { m_files.Release(); }
  // A copy would release the same listing a second time.
  CListingRelease(const CListingRelease&) = delete;
  CListingRelease& operator=(const CListingRelease&) = delete;

private:
  VRO::CFileEnum& m_files;
};

} // namespace

// Each pair of rows shares one handler. The plain id asks for the type's preferred comparison
// application, and its _USING partner passes false so that the user picks one.
bool CMappingFileNode::HandleDiffCommand(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_SHOW_HISTORY:
    OnShowHistory(perspective);
    return true;
  case ID_SHOW_ANNOTATED_HISTORY:
    OnShowAnnotatedHistory(perspective);
    return true;
  case ID_DIFF_SINCE_CHECKIN:
  case ID_DIFF_SINCE_CHECKIN_USING:
    OnDiff(perspective, nCommand == ID_DIFF_SINCE_CHECKIN);
    return true;
  case ID_DIFF_LOCAL:
  case ID_DIFF_LOCAL_USING:
    // The names cross here: ID_DIFF_LOCAL leads to OnDiffAgainstServer, which compares with the
    // revision last downloaded, while ID_DIFF_SERVER below fetches the server's latest version.
    OnDiffAgainstServer(perspective, nCommand == ID_DIFF_LOCAL);
    return true;
  case ID_DIFF_SERVER:
  case ID_DIFF_SERVER_USING:
    OnDiffAgainstCurrentServer(perspective, nCommand == ID_DIFF_SERVER);
    return true;
  default:
    return false;
  }
}

void CMappingFileNode::OnShowHistory(CPerspectivePtr perspective)
{
  if (GetMappingFactory() == nullptr || !perspective)
    return;
  // The history node gets the image the file has at this moment, worked out from its current
  // state.
  CWSFileHistoryNodePtr history = GetMappingFactory()->GetWSFileHistoryNode(GetPath(), m_tFile.nID, GetTreeImage(false));
  perspective->OpenWindow(CNodePtr(history), WND_LAUNCH_DEFAULT, 0);
}

// Compares with the downloaded revision through the workspace, so unlike
// OnDiffAgainstCurrentServer it asks for no repository view here.
void CMappingFileNode::OnDiffAgainstServer(CPerspectivePtr perspective, bool bPreferred)
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (workspace.IsOk())
    workspace->DiffFileRevWithLocal(perspective.GetContainingWnd(), perspective, DIFF_DOWNLOADED, m_tFile.nID,
                                    GetPath(), 0, workspace, bPreferred);
}

// Differs from OnDiffAgainstServer only in the comparison kind, which picks the last local
// check-in.
void CMappingFileNode::OnDiff(CPerspectivePtr perspective, bool bPreferred)
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (workspace.IsOk())
    workspace->DiffFileRevWithLocal(perspective.GetContainingWnd(), perspective, DIFF_LOCAL_HEAD, m_tFile.nID,
                                    GetPath(), 0, workspace, bPreferred);
}

void CMappingFileNode::OnDiffAgainstCurrentServer(CPerspectivePtr perspective, bool bPreferred)
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  CReposNodeFactory* pRepos = GetMappingFactory() != nullptr ? GetMappingFactory()->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pViewProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  // Without a workspace or a repository view the command ends silently; the connection, listing
  // and download failures after this point are reported to the user.
  if (!workspace.IsOk() || pViewProxy == nullptr)
    return;
  // The workspace's own record of the file names it, whatever the node
  // was made with.
  unsigned int nFileID = m_tFile.nID;
  VRW::TObjectInvokeRef<VRW::CFile> file = workspace->GetFile(GetPath());
  if (file.IsOk())
    nFileID = file->GetID();
  VRW::TObjectInvokeRef<VRO::CReposView> view = pViewProxy->GetReposViewOnline();
  if (!view.IsOk())
  {
    LogError(L"Failed to show differences for file '%s'. Can not connect to the server.", GetPath());
    return;
  }
  // The server is asked for the file's parent folder, and the file is then looked up in that
  // listing by its id rather than by its name.
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(GetStreamID(), ParentText(GetPath()), false, false);
  if (!files.IsOk())
  {
    LogError(L"Failed to show differences for file '%s'. Can not find server information for parent folder.",
             GetPath());
    return;
  }
  // Declared after the listing, so it is destroyed first and still has a listing to release. It
  // covers the early ends and exceptions from here on.
  const CListingRelease release(*files.GetObject());
  VRO::CFileEnum::TEntry entry;
  VCM::CFilePath copy;
  VDB::TMIMERecord type = GetTypeRecord(m_tFile.strMIMEType);
  const VCM::CString strDir = wxGetApp().MakeTempCopyDir();
  // The steps form one chain because each needs the one before: the lookup fills entry, whose id
  // and revision choose what is downloaded, and the download fills copy. The revision is the
  // server's, so a node at 3 whose server entry says 5 is compared with 5. The first failing step
  // shows its own message and ends the chain.
  if (!files->GetFileByID(nFileID, entry))
    LogError(L"Failed to show differences for file '%s'. Can not find the server file record.", GetPath());
  else if (strDir.empty() || !workspace->GetFileRevisionFile(GetStreamID(), entry.nID, entry.nRevision, GetPath(), copy,
                                                             VCM::CFilePath(strDir), type, false))
    LogError(L"Failed to show differences for file '%s'. Can not download latest server version.", GetPath());
  else if (VRM::CConnectionProxyBase* pProxy = dynamic_cast<VRM::CConnectionProxyBase*>(pViewProxy->GetProxy()))
  {
    const VCM::CString strLocal = GetLocalPathText();
    // The local file is the first side and the downloaded copy the second. Both are given the same
    // type record, so one comparison application fits both.
    pProxy->RunDiff(perspective.GetContainingWnd(), perspective,
                    CDiffHeaders(GetPath().GeneratePath(), strLocal, L"Server Version"), strLocal,
                    copy.GeneratePath(L'/', true), type, type, bPreferred);
  }
}

} // namespace VWX
} // namespace KOLVEX
