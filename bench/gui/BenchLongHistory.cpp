/*
 * Prepares long file histories on two sides. For the server side it writes one small file per
 * revision, has a new server load them in list order, logs in and finds the resulting file's ID.
 * For the workspace side it writes own revision records straight into the database and counts them
 * by walking backwards.
 */
#include "BenchLongHistory.h"

#include "BenchLocalLogin.h"
#include "BenchWorkspaceTree.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"

#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWSDatabase.h"
#include "VWXReposNodeFactory.h"

#include <chrono>
#include <fstream>
#include <vector>

namespace KOLVEX {
namespace BENCH {

// The comma expression starts the toolkit before the folder, the first member, and so before every
// other member is constructed.
CLongHistoryServer::CLongHistoryServer(const char* pszTag, uint32_t nStreamID, uint32_t nRevisions)
  : m_tFolder((EnsureGuiToolkit(), pszTag))
{
  if (Folder().empty())
    return;
  // An ID of 0 stands for any failed step, and the node factory is then never made, so Repos()
  // stays null.
  m_nFileID = Start(nStreamID, nRevisions);
  if (m_nFileID != 0)
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
}

// The nodes go before the login, and the login before its server.
CLongHistoryServer::~CLongHistoryServer()
{
  m_pRepos.reset();
}

uint32_t CLongHistoryServer::Start(uint32_t nStreamID, uint32_t nRevisions)
{
  const std::string& strFolder = Folder();
  {
    // The inner block closes the list, and so flushes it, before the server is started to read it.
    std::ofstream tList(strFolder + "/list");
    for (uint32_t n = 1; n <= nRevisions; ++n)
    {
      const std::string strName = "v" + std::to_string(n) + ".txt";
      std::ofstream(strFolder + "/" + strName) << "revision " << n << "\n";
      tList << strName << "\n";
    }
  }
  // Port 0 lets the system pick a free port, which Port() then reports. For stream 2 the history
  // argument reads "2:long.txt:", followed by the list's path.
  m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
    std::vector<std::string>{"--data", strFolder + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                             "--load-history", std::to_string(nStreamID) + ":long.txt:" + strFolder + "/list"},
    strFolder + "/stderr.txt", "secret\n", 0, std::chrono::seconds(600));
  if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
    return 0;
  VRW::TObjectInvokeRef<VRO::CReposView> online = m_tLogin.View()->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = online.IsOk()
                                                  ? online->GetStreamFileEnum(nStreamID, VCM::CString(), false, false)
                                                  : VRW::TObjectInvokeRef<VRO::CFileEnum>();
  VRO::CFileEnum::TEntry file;
  if (!files.IsOk() || !files->GetFileByName(L"long.txt", file))
    return 0;
  files->Release();
  return file.nID;
}

void AddOwnHistory(VRW::CWSDatabase& db, uint32_t nFileID, const VCM::CString& strName, int nRevisions, uint32_t nHeld)
{
  VDB::CTransaction transaction(&db, 60000);
  AddStreamAndRoot(db);
  VDB::TFileRecord file;
  file.FileID = nFileID;
  file.FolderID = 1;
  file.Name = strName;
  file.Revision = nHeld;
  file.MIMEType = L"text/plain";
  // Revision 3 gets the text "revision 3" and a newline, the same as v3.txt on the server side.
  for (int r = 1; r <= nRevisions; ++r)
    AddNumberedOwnRevision(db, file, r, "revision " + std::to_string(r) + "\n");
  db.Add(db.GetFileTable(), file);
  transaction.Commit();
}

int WalkOwnRevisions(VRW::CWSDatabase& db, uint32_t nFileID, uint32_t nHead)
{
  VDB::CIterator<VDB::TFileRevRecord> it(db.GetOwnRevTable(), 0, nullptr);
  VDB::TFileRevRecord own;
  own.FileID = nFileID;
  own.StreamKey = 2;
  own.Revision = nHead;
  int nRecords = 0;
  // The walk starts at the last record not above nHead and stops at the first one of another file
  // or stream. With revisions 1 to 3 and nHead 3 it counts 3; a file without records gives 0.
  for (bool b = it.GetLTE(&own, false); b && own.FileID == nFileID && own.StreamKey == 2;
       b = it.GetPrevious(&own, false))
    ++nRecords;
  return nRecords;
}

} // namespace BENCH
} // namespace KOLVEX
