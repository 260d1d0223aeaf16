// The client's side of the workspace protocol against a server played from
// the input (PlayedServer.h): a stream folder's listing, the stream's head,
// the items changed since a changeset and the files' lock status, the
// piece queue's downloads, one revision fetched into a file, and a whole
// update of a fresh workspace (the updater, the revision fetch and the
// piece queue together, writing into the workspace's folder and database).
// The first byte picks which; the rest answers the calls it makes.
// Whatever the replies, the client may only fail the operation or go
// offline: no crash, no leak, no hang, nothing written beside the
// workspace's folder.

#include "FuzzClient.h"
#include "FuzzFault.h"
#include "FuzzScratch.h"
#include "KVXBaseException.h"
#include "PlayedServer.h"
#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VDBMappingRecord.h"
#include "VROChangeCalls.h"
#include "VROFileEnum.h"
#include "VROPieceQueue.h"
#include "VROReposView.h"
#include "VROWorkspaceCalls.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VRWWorkspaceUpdater.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

constexpr uint16_t kViewHandle = 3;
constexpr uint32_t kStream = 2;

// A connection whose socket is the played server.
class CPlayedConnection : public FUZZ::CNoReferralConnection
{
public:
  CPlayedConnection(VRM::IConnectionProxyBase* pProxy, FUZZ::CPlayedServer& server)
    : FUZZ::CNoReferralConnection(pProxy), m_server(server)
  {
  }

protected:
  ssize_t WriteSocket(const uint8_t* pData, size_t nSize) override
  {
    m_server.FromClient(pData, nSize);
    return static_cast<ssize_t>(nSize);
  }
  ssize_t ReadSocket(uint8_t* pData, size_t nSize) override
  {
    return static_cast<ssize_t>(m_server.ToClient(pData, nSize));
  }

private:
  FUZZ::CPlayedServer& m_server;
};

struct THarness
{
  FUZZ::TClientHarness tClient;
  const std::string strRoot = FUZZ::ScratchBase() + "/kolvex-fuzz-replies-" + std::to_string(::getpid());
};

// A workspace of the whole stream in a fresh folder, its database inside.
VRW::CWorkspacePtr FreshWorkspace(const std::string& strFolder)
{
  std::filesystem::remove_all(strFolder);
  std::filesystem::create_directories(strFolder);
  VDB::TMappingRecord record;
  record.MappingID = 1;
  record.ConnectionID = 1;
  record.ReposID = 1;
  record.StreamID = kStream;
  record.StreamPath = L"/demo/demo_dev";
  record.Name = L"ws";
  record.StreamLocked = false;
  record.DBInHome = false;
  VCM::CArray<VCM::CFilePath> aStreamPaths;
  aStreamPaths.Add(VCM::CFilePath());
  VCM::CArray<VCM::CFilePath> aLocalPaths;
  aLocalPaths.Add(VCM::CFilePath(VCM::CString::FromUTF8Strict(strFolder)));
  record.SetMultiPathEntries(aStreamPaths, aLocalPaths);
  VRW::CWorkspacePtr workspace(new VRW::CWorkspace());
  workspace->SetFromRecord(record);
  return workspace;
}

void Listing(VRO::CReposView& view)
{
  view.GetStreamFileEnum(kStream, L"", false, true);
  view.GetStreamFileEnum(kStream, L"dir/sub", false, false);
}

// What a workspace asks to show the server's heads and locks.
void Status(VRO::CReposView& view, const std::string& strFolder)
{
  VRW::CWorkspacePtr workspace = FreshWorkspace(strFolder);
  VRO::CWorkspaceCalls calls(view);
  uint32_t nHead = 0;
  calls.Head(kStream, nHead);
  std::vector<WIRE::TFileItemRecord> aItems;
  if (calls.ChangesSince(kStream, 0, nHead, aItems) == VRO::CWorkspaceCalls::STATUS_OK)
    workspace->NoteServerHeads(nHead, aItems);
  std::vector<WIRE::TWorkspaceRecord> aWorkspaces;
  calls.List(aWorkspaces);
  std::vector<WIRE::TFileStatusRecord> aStatus;
  VRO::CChangeCalls(view).FileStatus(kStream, aStatus);
  workspace->CloseDB();
}

// Three downloads the client knows the digests and sizes of, one of them
// empty and one of pieces of a size the first piece tells.
void Pieces(VRO::CReposView& view)
{
  std::vector<VRO::CPieceQueue::TDownload> aDownloads(3);
  aDownloads[0].nSize = 4;
  aDownloads[0].nPieceSize = 4;
  aDownloads[1].nSize = 0;
  aDownloads[2].nSize = 100000;
  for (size_t i = 0; i < aDownloads.size(); ++i)
    aDownloads[i].sha1[0] = static_cast<uint8_t>(i + 1);
  size_t nBytes = 0;
  VRO::CPieceQueue(view, 4).Run(
    aDownloads,
    [&](size_t, const uint8_t* pData, size_t nSize, const VRO::CPieceQueue::TKeep&) {
      // Every byte is read, as a writer would.
      for (size_t i = 0; i < nSize; ++i)
        nBytes += pData[i] != 0 ? 1 : 0;
      return true;
    },
    [](size_t, uint8_t) {});
}

void Fetch(VRO::CReposView& view, const std::string& strFolder)
{
  VRW::CWorkspacePtr workspace = FreshWorkspace(strFolder);
  std::string strSHA1;
  VRW::CWorkspaceUpdater(*workspace.GetObject(), view).FetchRevision(2, 5, strFolder + "/a.txt", strSHA1);
  workspace->CloseDB();
}

// Names such as "../x" in a reply would land beside the workspace.
void CheckNothingBeside(const std::string& strRoot)
{
  for (const auto& entry : std::filesystem::directory_iterator(strRoot))
  {
    if (entry.path().filename() != "ws")
      FUZZ::Fault("a reply's name was written outside the workspace");
  }
}

void Update(VRO::CReposView& view, const std::string& strFolder, int nMode)
{
  VRW::CWorkspacePtr workspace = FreshWorkspace(strFolder);
  VCM::CArray<VCM::CString> aConflicts;
  view.UpdateToLatest(workspace, nMode, aConflicts, true);
  workspace->CloseDB();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
  static THarness* s_pHarness = [] {
    THarness* pHarness = new THarness();
    // The harness itself lives to the end; its folder goes at the exit.
    static const std::string s_strRoot = pHarness->strRoot;
    std::atexit([] { std::filesystem::remove_all(s_strRoot); });
    return pHarness;
  }();
  if (nSize < 1)
    return 0;
  const uint8_t nChoice = pData[0];
  FUZZ::CPlayedServer server(pData + 1, nSize - 1);
  int aSockets[2];
  // The connection polls and closes a descriptor of its own; no byte goes
  // through it.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets) != 0)
    return 0;
  const std::string strFolder = s_pHarness->strRoot + "/ws";
  {
    VRW::TObjectInvokeRef<CPlayedConnection> connection(new CPlayedConnection(&s_pHarness->tClient.tProxy, server));
    connection->AttachSocket(aSockets[0]);
    VRW::TObjectInvokeRef<VRO::CReposView> view(new VRO::CReposView(&s_pHarness->tClient.tProxy, kViewHandle));
    connection->SetObjectHandleMap(kViewHandle, view.GetObject());
    try
    {
      switch (nChoice % 6)
      {
      case 0:
        Listing(*view.GetObject());
        break;
      case 1:
        Status(*view.GetObject(), strFolder);
        break;
      case 2:
        Pieces(*view.GetObject());
        break;
      case 3:
        Fetch(*view.GetObject(), strFolder);
        break;
      default:
        Update(*view.GetObject(), strFolder, nChoice % 6 == 4 ? 1 : 2);
        break;
      }
    }
    catch (const EBaseException&)
    {
    }
    connection->Disconnect();
  }
  if (std::filesystem::exists(s_pHarness->strRoot))
    CheckNothingBeside(s_pHarness->strRoot);
  ::close(aSockets[1]);
  s_pHarness->tClient.ForgetErrors();
  return 0;
}
