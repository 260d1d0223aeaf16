// A client killed at random moments inside the commit of 16,000
// check-outs: after each kill the next open of the workspace repairs it
// with one log row, and then the server's marks, the database's check-outs
// and the files' modes agree, and a file edited before keeps its bytes.
// The test runs itself again as the client to kill: with the variable
// below set, the test's body checks the files out in that process. A
// killed child never removes the folders its fixture made, so it makes
// them inside a folder of the test's own, which goes with the test.

#include "ChangeFixture.h"
#include "CheckOutTally.h"

#include "ProcessArguments.h"
#include "VRMConnectDB.h"
#include "VRWCommitRecord.h"

#include <chrono>
#include <cstring>
#include <dirent.h>
#include <iostream>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

const char CHILD_VARIABLE[] = "KOLVEX_TEST_KILLED_COMMIT_CHILD";
// The files the killed commits check out; file 0 is the test's own edit.
const int FILE_COUNT = 16000;
const int KILLS = 10;

std::wstring Relative(int n)
{
  return BigFile(n);
}

// The client to kill: this program again, its standard output a pipe.
class CCommitChild
{
public:
  ~CCommitChild()
  {
    if (m_nPid > 0)
    {
      kill(m_nPid, SIGKILL);
      waitpid(m_nPid, nullptr, 0);
    }
    if (m_nOut >= 0)
      close(m_nOut);
  }

  // The child's temporary folders go in strTempBase.
  bool Start(const std::string& strValue, const std::string& strTempBase)
  {
    int anPipe[2];
    if (pipe2(anPipe, O_CLOEXEC) != 0)
      return false;
    std::vector<std::string> aArgs = {"/proc/self/exe", "--gtest_filter=ChangeKilledCommitTest.*"};
    std::vector<std::string> aEnv = ChangedEnvironment({{CHILD_VARIABLE, strValue}, {"TMPDIR", strTempBase}});
    std::vector<char*> aArgv = Pointers(aArgs);
    std::vector<char*> aEnvp = Pointers(aEnv);
    m_nPid = fork();
    if (m_nPid == 0)
    {
      dup2(anPipe[1], 1);
      execve(aArgv[0], aArgv.data(), aEnvp.data());
      _exit(127);
    }
    close(anPipe[1]);
    m_nOut = anPipe[0];
    return m_nPid > 0;
  }

  // Reads until the output holds the line; false at the end or after the
  // time.
  bool WaitFor(const std::string& strLine, std::chrono::seconds tTimeout)
  {
    const auto tEnd = std::chrono::steady_clock::now() + tTimeout;
    while (m_strOut.find(strLine + "\n") == std::string::npos)
    {
      const auto tLeft = std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - std::chrono::steady_clock::now());
      pollfd one{m_nOut, POLLIN, 0};
      if (tLeft.count() <= 0 || poll(&one, 1, static_cast<int>(tLeft.count())) <= 0)
        return false;
      char aBuffer[256];
      const ssize_t nRead = read(m_nOut, aBuffer, sizeof(aBuffer));
      if (nRead <= 0)
        return false;
      m_strOut.append(aBuffer, static_cast<size_t>(nRead));
    }
    return true;
  }

  // Killed, or ended: what it wrote by then.
  std::string Kill()
  {
    kill(m_nPid, SIGKILL);
    waitpid(m_nPid, nullptr, 0);
    m_nPid = -1;
    char aBuffer[256];
    ssize_t nRead = 0;
    while ((nRead = read(m_nOut, aBuffer, sizeof(aBuffer))) > 0)
      m_strOut.append(aBuffer, static_cast<size_t>(nRead));
    return m_strOut;
  }

  // What it wrote so far.
  const std::string& Output() const { return m_strOut; }

private:
  pid_t m_nPid = -1;
  int m_nOut = -1;
  std::string m_strOut;
};

class ChangeKilledCommitTest : public WorkspaceTest
{
protected:
  void SetUp() override
  {
    if (getenv(CHILD_VARIABLE) != nullptr)
      return;
    const std::string strImport = NewFolder("import");
    WriteBigImport(strImport, FILE_COUNT + 1);
    ASSERT_FALSE(HasFatalFailure());
    Start("A", {"--import", std::to_string(DEMO_DEV) + ":" + strImport});
    m_strFolder = NewFolder("WA");
    m_strChildTemp = NewFolder("child-tmp");
    m_nWorkspace = AddMain(m_strFolder);
    VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(m_nWorkspace);
    ASSERT_TRUE(workspace.IsOk());
    VCM::CArray<VCM::CString> aConflicts;
    ASSERT_TRUE(UpdateWorkspace(workspace, 1, aConflicts));
  }

  // The child's part: every file but the first checked out in one commit,
  // with a line naming its fixture's folders, and a line before and after
  // the commit. It never returns.
  [[noreturn]] void CheckOutAsChild(const std::string& strValue)
  {
    const auto say = [](const std::string& strLine) {
      if (write(1, strLine.data(), strLine.size()) < 0)
        _exit(5);
    };
    say("folders " + m_tHome.GetPath() + " " + m_tDir.Path() + "\n");
    std::istringstream in(strValue);
    unsigned nPort = 0;
    uint32_t nWorkspace = 0;
    std::string strConnectDB;
    in >> nPort >> nWorkspace >> strConnectDB;
    VRM::CConnectDB db{VCM::CFilePath(wxString::FromUTF8(strConnectDB))};
    CUserSide side;
    if (!side.Connect(static_cast<uint16_t>(nPort), "A"))
      _exit(2);
    VRW::TObjectRef<VRW::CWorkspace> workspace = side.m_pView->GetWorkspaceEnum()->GetWorkspaceByID(nWorkspace);
    if (!workspace.IsOk())
      _exit(3);
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace.GetObject()->GetChangeProxy(nullptr, true);
    for (int i = 1; i <= FILE_COUNT; ++i)
    {
      VCM::CFilePath path(Relative(i).c_str());
      if (proxy->EditFile(path, 2, nullptr, VCM::CString(), false) != VRW::frSuccess)
        _exit(4);
    }
    say("committing\n");
    const bool bFailed = proxy->Commit(false);
    say(bFailed ? "failed\n" : "committed\n");
    _exit(0);
  }

  // The folders the child's fixture made lie in the test's own: a kill
  // leaves nothing beside the test's folders.
  void ExpectFoldersInside(const std::string& strOut) const
  {
    // The test runner writes its own lines first.
    const size_t nAt = strOut.find("\nfolders ");
    ASSERT_NE(nAt, std::string::npos) << strOut;
    std::istringstream tLine(strOut.substr(nAt + 1));
    std::string strWord, strHome, strDir;
    tLine >> strWord >> strHome >> strDir;
    for (const std::string& strFolder : {strHome, strDir})
      EXPECT_EQ(strFolder.rfind(m_strChildTemp + "/", 0), 0u) << strFolder << " is outside " << m_strChildTemp;
  }

  std::string ChildValue()
  {
    return std::to_string(m_pServer->Port()) + " " + std::to_string(m_nWorkspace) + " " +
           m_db.GetPath().ToUTF8String();
  }

  // The workspace opened afresh, as the next start of the client opens it.
  VRW::TObjectRef<VRW::CWorkspace> Reopen()
  {
    m_pView = NewDemoView();
    VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(m_nWorkspace);
    EXPECT_TRUE(workspace.IsOk());
    if (workspace.IsOk())
      workspace.GetObject()->GetDB();
    return workspace;
  }

  // One proxy over the files the children check out, committed.
  static bool ForAll(VRW::CWorkspace& workspace, bool bCheckOut)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace.GetChangeProxy(nullptr, true);
    for (int i = 1; i <= FILE_COUNT; ++i)
    {
      VCM::CFilePath path(Relative(i).c_str());
      const VRW::TFileResult nResult = bCheckOut ? proxy->EditFile(path, 2, nullptr, VCM::CString(), false)
                                                 : proxy->UndoFileCheckout(path, false);
      if (nResult != VRW::frSuccess)
        return false;
    }
    return !proxy->Commit(false);
  }

  size_t ServerMarks() { return ServerMarksOfDemoDev(m_tDir.File("server-data")); }
  std::map<unsigned, size_t> WriteModes() { return TEST::WriteModes(m_strFolder, 1, FILE_COUNT, Relative); }

  std::string DBFile()
  {
    VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(m_nWorkspace);
    return workspace.IsOk() ? workspace.GetObject()->GetDBPath().ToUTF8String() : std::string();
  }

  std::vector<std::wstring> Repairs() const
  {
    std::vector<std::wstring> aRows;
    for (const VCM::CString& strInfo : m_tProxy.m_aInfos)
      if (strInfo.ToStdWstring().find(L"was repaired after a commit that was cut short") != std::wstring::npos)
        aRows.push_back(strInfo.ToStdWstring());
    return aRows;
  }

  // Files a commit put aside or left beside the database.
  size_t Leftovers()
  {
    size_t nFound = 0;
    const std::vector<std::string> aFolders = {m_strFolder + "/big/d0", m_strFolder + "/.kolvex"};
    for (const std::string& strFolder : aFolders)
      for (const std::string& strName : Names(strFolder))
        nFound += strName.find(".kolvex-") == 0 || strName.find(".commit-") != std::string::npos ? 1 : 0;
    return nFound;
  }

  static std::vector<std::string> Names(const std::string& strFolder)
  {
    std::vector<std::string> aNames;
    if (DIR* pFolder = opendir(strFolder.c_str()))
    {
      while (const dirent* pEntry = readdir(pFolder))
        aNames.push_back(pEntry->d_name);
      closedir(pFolder);
    }
    return aNames;
  }

  std::string m_strFolder;
  std::string m_strChildTemp;
  uint32_t m_nWorkspace = 0;
};

TEST_F(ChangeKilledCommitTest, AClientKilledInsideTheCommitIsRepairedAtTheNextOpen)
{
  if (const char* pszChild = getenv(CHILD_VARIABLE))
    CheckOutAsChild(pszChild);
  const std::string strEdited = m_strFolder + "/" + VCM::CString(Relative(0)).ToUTF8String();
  {
    VRW::TObjectRef<VRW::CWorkspace> workspace = Reopen();
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace.GetObject()->GetChangeProxy(nullptr, true);
    VCM::CFilePath path(Relative(0).c_str());
    ASSERT_EQ(proxy->EditFile(path, 2, nullptr, VCM::CString(), false), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
  {
    std::ofstream out(strEdited, std::ios::binary | std::ios::trunc);
    out << "the user's own edit\n";
  }
  // How long one whole commit takes here, from a child left to finish.
  std::chrono::microseconds tCommit{0};
  {
    CCommitChild child;
    ASSERT_TRUE(child.Start(ChildValue(), m_strChildTemp));
    ASSERT_TRUE(child.WaitFor("committing", std::chrono::seconds(300)));
    ExpectFoldersInside(child.Output());
    const auto tStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(child.WaitFor("committed", std::chrono::seconds(300)));
    tCommit = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - tStart);
    child.Kill();
    VRW::TObjectRef<VRW::CWorkspace> workspace = Reopen();
    ASSERT_EQ(DatabaseCheckOuts(*workspace.GetObject()), static_cast<size_t>(FILE_COUNT + 1));
    ASSERT_TRUE(ForAll(*workspace.GetObject(), false));
  }
  ASSERT_TRUE(Repairs().empty());
  std::mt19937 random(20261229u);
  int nInside = 0;
  int nRecorded = 0;
  for (int nTry = 0; nInside < KILLS && nTry < 5 * KILLS; ++nTry)
  {
    SCOPED_TRACE("kill " + std::to_string(nTry));
    // Each kill in its own tenth of the commit's time, at random within it.
    std::uniform_int_distribution<int64_t> within(tCommit.count() * (nInside % KILLS) / KILLS,
                                                  tCommit.count() * (nInside % KILLS + 1) / KILLS - 1);
    const std::chrono::microseconds tWait(within(random));
    CCommitChild child;
    ASSERT_TRUE(child.Start(ChildValue(), m_strChildTemp));
    ASSERT_TRUE(child.WaitFor("committing", std::chrono::seconds(300)));
    std::this_thread::sleep_for(tWait);
    const std::string strOut = child.Kill();
    const size_t nRecords = VRW::CCommitRecord::Find(DBFile()).size();
    const size_t nRowsBefore = Repairs().size();
    VRW::TObjectRef<VRW::CWorkspace> workspace = Reopen();
    VRW::CWorkspace& ws = *workspace.GetObject();
    EXPECT_EQ(Repairs().size() - nRowsBefore, nRecords) << "one log row per commit cut short";
    if (nRecords > 0)
    {
      EXPECT_NE(Repairs().back().find(L"'Main'"), std::wstring::npos) << "the row names the workspace";
    }
    // A commit that finished first ran faster than the one timed (a
    // machine less busy): the later kills come sooner.
    if (strOut.find("committed") == std::string::npos)
      ++nInside;
    else
      tCommit = tCommit * 3 / 4;
    nRecorded += nRecords > 0 ? 1 : 0;
    const size_t nCheckedOut = DatabaseCheckOuts(ws);
    ASSERT_TRUE(nCheckedOut == 1 || nCheckedOut == static_cast<size_t>(FILE_COUNT + 1)) << nCheckedOut;
    EXPECT_EQ(ServerMarks(), nCheckedOut);
    const unsigned nWrite = nCheckedOut == 1 ? 0u : 0200u;
    EXPECT_EQ(WriteModes(), (std::map<unsigned, size_t>{{nWrite, FILE_COUNT}})) << "written by the owner only";
    EXPECT_EQ(ReadFile(strEdited), "the user's own edit\n");
    EXPECT_EQ(Mode(strEdited) & 0222u, 0200u);
    EXPECT_EQ(Leftovers(), 0u);
    if (nCheckedOut > 1)
    {
      ASSERT_TRUE(ForAll(ws, false));
    }
  }
  EXPECT_EQ(nInside, KILLS) << "kills inside the commit";
  std::cout << "commit " << tCommit.count() << " us; kills inside it " << nInside << ", of which " << nRecorded
            << " left a record to repair\n";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
