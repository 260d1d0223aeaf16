// The core's stand-ins the client's idle work and workers rely on: the
// per-thread database binding, the workspace's path test, the path forms,
// the repository view's fault switch and the crash report archive.

#include "TDBThrowExcept.h"
#include "TempDir.h"
#include "VRMServerDisconnected.h"
#include "VROReposViewProxy.h"
#include "VCMCrashReport.h"
#include "VCMFilePath.h"
#include "VDBDatabaseFactory.h"
#include "VRWWorkspace.h"

#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace KOLVEX {
namespace {

using VCM::CFilePath;
using VDB::CDatabaseFactory;

TEST(DatabaseFactory, BindingBelongsToTheThreadAndOnlyItsKeyReleasesIt)
{
  int nKey = 0, nOther = 0;
  // The counters may already have moved in earlier tests of the same process, so only their growth
  // is compared.
  const int64_t nSet = CDatabaseFactory::GetInstanceKeysSet();
  const int64_t nTerminated = CDatabaseFactory::GetInstanceKeysTerminated();
  CDatabaseFactory::SetInstanceKey(&nKey);
  // Starting from a non-null address shows that the null seen later was really read in the other
  // thread. The join comes before the check, so the value is written by then.
  const void* pSeenElsewhere = &nOther;
  std::thread([&] { pSeenElsewhere = CDatabaseFactory::GetInstanceKey(); }).join();
  EXPECT_EQ(pSeenElsewhere, nullptr);
  EXPECT_EQ(CDatabaseFactory::GetInstanceKey(), &nKey);
  CDatabaseFactory::TerminateInstanceKey(&nOther);
  EXPECT_EQ(CDatabaseFactory::GetInstanceKey(), &nKey) << "another key releases nothing";
  CDatabaseFactory::TerminateInstanceKey(&nKey);
  EXPECT_EQ(CDatabaseFactory::GetInstanceKey(), nullptr);
  // One binding and one release are counted; the attempt with the other key adds nothing.
  EXPECT_EQ(CDatabaseFactory::GetInstanceKeysSet() - nSet, 1);
  EXPECT_EQ(CDatabaseFactory::GetInstanceKeysTerminated() - nTerminated, 1);
}

TEST(WorkspaceStandIn, ManagesWholeItemsBelowItsRoot)
{
  VRW::CWorkspace tWorkspace(CFilePath(L"/home/u/ws"));
  // The path under ws2 begins with the root's characters but not with its whole last item, so it
  // is outside. The root itself is managed with an empty relative path, a path without its leading
  // separator is not, and backslashes separate items as well.
  const struct
  {
    const wchar_t* pszPath;
    bool bManaged;
    const char* pszRelative;
  } aCases[] = {
    {L"/home/u/ws/src/a.c", true, "src/a.c"}, {L"/home/u/ws", true, ""},
    {L"/home/u/ws2/a.c", false, nullptr},     {L"/home/u", false, nullptr},
    {L"home/u/ws/a.c", false, nullptr},       {L"\\home\\u\\ws\\b.c", true, "b.c"},
  };
  for (const auto& tCase : aCases)
  {
    // The starting text makes an unwritten result visible, above all for the root, where an empty
    // path is expected.
    CFilePath tRelative(L"untouched");
    const bool bManaged = tWorkspace.ManagesPath(CFilePath(tCase.pszPath), nullptr, &tRelative);
    EXPECT_EQ(bManaged, tCase.bManaged) << wxString(tCase.pszPath);
    // Unmanaged cases have a null pszRelative, which must not reach the string comparison.
    if (tCase.bManaged)
    {
      EXPECT_EQ(tRelative.GeneratePath().utf8_string(), tCase.pszRelative) << wxString(tCase.pszPath);
    }
  }
  EXPECT_FALSE(VRW::CWorkspace().ManagesPath(CFilePath(L"/a"), nullptr, nullptr)) << "no root manages nothing";
}

TEST(FilePathStandIn, TheLeadingSeparatorIsWrittenForEveryPathWithItems)
{
  struct TCase
  {
    const wchar_t* pszPath;
    wchar_t cSeparator;
    bool bLeading;
    const wchar_t* pszWritten;
  };
  // Asking for a leading separator adds one only where it is missing, and not asking does not
  // remove one that was parsed. An empty path stays empty either way.
  const TCase aCases[] = {
      {L"dir/sub", L'/', true, L"/dir/sub"},   {L"dir/sub", L'/', false, L"dir/sub"},
      {L"/dir/sub", L'/', true, L"/dir/sub"},  {L"/dir/sub", L'/', false, L"/dir/sub"},
      {L"dir\\sub", L'\\', true, L"\\dir\\sub"}, {L"", L'/', true, L""},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(wxString(tCase.pszPath).utf8_string());
    CFilePath tPath;
    tPath.Parse(tCase.pszPath);
    EXPECT_EQ(tPath.GeneratePath(tCase.cSeparator, tCase.bLeading), VCM::CString(tCase.pszWritten));
  }
}

TEST(ReposViewProxyStandIn, TheDisconnectionSwitchMakesTheOnlineViewThrow)
{
  VDB::TUserReposRecord tRecord;
  VRO::CReposViewProxy tView(nullptr, tRecord);
  EXPECT_FALSE(tView.GetReposViewOnline().IsOk()) << "offline: an empty view";
  TDB::SetThrowExceptOnServerDisconnected(true);
  // The switch is global, so a destructor turns it off when the test ends, however it ends;
  // otherwise later tests would meet the exception too. The view was made before the switch was
  // set, so the switch is looked at on the call.
  struct TOff
  {
    ~TOff() { TDB::SetThrowExceptOnServerDisconnected(false); }
  } tOff;
  EXPECT_THROW(tView.GetReposViewOnline(), VRM::EServerDisconnected);
}

// The map makes the order of entries in the archive irrelevant. Two entries of one name would show
// as one, with the later text.
std::map<std::string, std::string> ReadArchive(const std::string& strPath)
{
  std::map<std::string, std::string> mapEntries;
  wxFileInputStream tFile(wxString::FromUTF8(strPath));
  wxZipInputStream tZip(tFile);
  while (std::unique_ptr<wxZipEntry> pEntry{tZip.GetNextEntry()})
  {
    std::string strText;
    char szBuffer[256];
    // A read may deliver less than the buffer holds, so LastRead gives the length to append, and 0
    // ends the entry.
    while (tZip.Read(szBuffer, sizeof(szBuffer)).LastRead() > 0)
      strText.append(szBuffer, tZip.LastRead());
    mapEntries[pEntry->GetName().utf8_string()] = strText;
  }
  return mapEntries;
}

TEST(CrashReport, ArchiveHoldsTheDumpUnderItsNameAndTheNotesBeside)
{
  TEST::CTempDir tDir;
  const std::string strPath = tDir.GetPath() + "/report.zip";
  VCM::CCrashReport tReport(VCM::CString(wxString::FromUTF8(strPath)), VCM::CString(L"kolvex-gui.mdmp"),
                            VCM::CString(L"seen twice"));
  tReport.SetDumpText("stack:\nframe 1\n");
  ASSERT_TRUE(tReport.Generate());
  // Comparing whole maps also rules out any further entry.
  const std::map<std::string, std::string> mapExpected = {{"kolvex-gui.mdmp", "stack:\nframe 1\n"},
                                                          {"notes.txt", "seen twice"}};
  EXPECT_EQ(ReadArchive(strPath), mapExpected);
  // No partial file may remain beside the finished archive.
  EXPECT_NE(::access((strPath + ".part").c_str(), F_OK), 0);
}

TEST(CrashReport, WithoutADumpTextTheProcessIsDescribedAndNoNotesAreAdded)
{
  TEST::CTempDir tDir;
  const std::string strPath = tDir.GetPath() + "/report.zip";
  VCM::CCrashReport tReport(VCM::CString(wxString::FromUTF8(strPath)), VCM::CString(L"dump.txt"), VCM::CString());
  ASSERT_TRUE(tReport.Generate());
  const std::map<std::string, std::string> mapEntries = ReadArchive(strPath);
  // This has to stop the test on failure, since the next line dereferences the first entry.
  ASSERT_EQ(mapEntries.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so 0 means the text begins
  // this way. The line break keeps process 12 from matching 123.
  EXPECT_EQ(mapEntries.begin()->second.rfind("process " + std::to_string(::getpid()) + "\n", 0), 0u);
}

TEST(CrashReport, UnwritablePlaceFailsAndLeavesNothing)
{
  TEST::CTempDir tDir;
  const std::string strPath = tDir.GetPath() + "/missing/report.zip";
  // The failure is expected, so wxWidgets' log messages are silenced until the test ends.
  wxLogNull tQuiet;
  VCM::CCrashReport tReport(VCM::CString(wxString::FromUTF8(strPath)), VCM::CString(L"dump"), VCM::CString());
  EXPECT_FALSE(tReport.Generate());
  EXPECT_NE(::access(strPath.c_str(), F_OK), 0);
}

} // namespace
} // namespace KOLVEX
