// The workspace database's own tables against the local server: the
// revision records of folders with what they hold deleted, the file types
// and the ignore patterns, revisions written from the store, the files a
// workspace hands out with their state, the statistics, and the n-th
// database write failing to its caller with the rows kept.

#include "WorkspaceFixture.h"

#include "TDBDatabaseError.h"
#include "TDBThrowExcept.h"
#include "VDBFolderRevRecord.h"
#include "VDBIterator.h"
#include "VROFileEnum.h"
#include "VRWFile.h"
#include "VRWGenFileRevParams.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspacePtr.h"

#include <map>
#include <sys/time.h>

namespace KOLVEX {
namespace TEST {
namespace {

constexpr unsigned int DEMO_TEST = 3;

VCM::CFilePath PathOf(const std::string& strPath)
{
  return VCM::CFilePath(VCM::CString(strPath.c_str(), wxConvUTF8));
}

std::map<VCM::CString, uint32_t> Entries(const VCM::CDirectoryData& data)
{
  std::map<VCM::CString, uint32_t> entries;
  VCM::CString strName;
  uint32_t nID = 0;
  for (__POSITION* pPosition = data.GetStartPosition(); pPosition != nullptr;)
  {
    data.GetNextItem(pPosition, strName, nID);
    entries[strName] = nID;
  }
  return entries;
}

class WorkspaceTablesTest : public WorkspaceTest
{
protected:
  ~WorkspaceTablesTest() override
  {
    TDB::SetThrowExceptOnDBAdd(false);
    TDB::SetThrowExceptOnDBUpdate(false);
    TDB::SetThrowExceptOnDBDelete(false);
    TDB::SetThrowExceptOnCount(false);
    TDB::SetThrowExceptCount(0);
  }

  void MakeMain()
  {
    m_strW = NewFolder("W");
    m_nID = AddMain(m_strW);
    ASSERT_NE(m_nID, 0u);
    m_tWorkspace = Workspaces().GetWorkspaceByID(m_nID);
    ASSERT_TRUE(m_tWorkspace.IsOk());
  }

  bool Update(int nMode = 1)
  {
    VCM::CArray<VCM::CString> aConflicts;
    const bool bOk = UpdateWorkspace(m_tWorkspace, nMode, aConflicts);
    EXPECT_EQ(aConflicts.GetCount(), 0);
    return bOk;
  }

  VRW::CWorkspace& Ws() { return *m_tWorkspace.GetObject(); }
  VRW::CWSDatabase& DB() { return *Ws().GetDB(); }

  // Each file row: its ID to its revision, deleted or not.
  std::map<uint32_t, std::string> FileRows()
  {
    std::map<uint32_t, std::string> rows;
    VDB::CIterator<VDB::TFileRecord> it(DB().GetFileTable(), 0, nullptr);
    VDB::TFileRecord file;
    for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
      rows[file.FileID] = std::to_string(file.Revision) + (file.Deleted ? " deleted" : "");
    return rows;
  }

  VDB::TFolderRecord Folder(uint32_t nParentID, const wchar_t* pszName)
  {
    VDB::TFolderRecord folder;
    folder.nParentID = nParentID;
    folder.strName = pszName;
    VDB::CIterator<VDB::TFolderRecord> it(DB().GetFolderTable(), 1, nullptr);
    EXPECT_TRUE(it.GetEqual(&folder, false)) << wxString(pszName);
    return folder;
  }

  // The folder's revision record as the deleted-folder listing finds it.
  bool FolderRevision(const VDB::TFolderRecord& folder, VDB::TFolderRevRecord& record)
  {
    VDB::TWSStreamRecord stream;
    unsigned int nKey = 0;
    unsigned int nRevision = 0;
    return DB().GetStreamRecord(2, stream) && folder.FindStreamInfo(stream, nKey, nRevision) >= 0 &&
           DB().GetFolderRevRecord(folder.nID, nKey, nRevision, record);
  }

  // Logs in as another user on the same server, and back: the workspace is
  // taken afresh from the new view.
  void SwitchTo(const std::string& strUser)
  {
    m_tWorkspace = VRW::TObjectRef<VRW::CWorkspace>();
    m_pView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
    Connect(strUser);
  }

  void TakeWorkspace()
  {
    m_tWorkspace = Workspaces().GetWorkspaceByID(m_nID);
    ASSERT_TRUE(m_tWorkspace.IsOk());
  }

  std::string m_strW;
  uint32_t m_nID = 0;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
};

TEST_F(WorkspaceTablesTest, ADeletedFolderKeepsTheFilesDeletedWithItInItsRevision)
{
  Start();
  MakeMain();
  ASSERT_TRUE(Update());
  VDB::TFolderRevRecord record;
  const VDB::TFolderRecord dir = Folder(Ws().GetRootFolderID(), L"dir");
  ASSERT_TRUE(FolderRevision(dir, record));
  EXPECT_TRUE(record.GetDeletedFolders().IsEmpty());
  EXPECT_TRUE(record.GetDeletedFiles().IsEmpty());

  // "dir" made to hold demo_test's files: its files and "sub" with c.txt go.
  ASSERT_EQ(Clobber(DEMO_TEST, 0, L"", DEMO_DEV, L"dir"), 0u);
  ASSERT_TRUE(Update());
  EXPECT_FALSE(Exists(m_strW + "/dir/sub/c.txt"));
  EXPECT_FALSE(Exists(m_strW + "/dir/a.txt"));
  EXPECT_TRUE(Exists(m_strW + "/dir/t.txt"));
  const VDB::TFolderRecord sub = Folder(dir.nID, L"sub");
  EXPECT_TRUE(sub.bDeleted);
  ASSERT_TRUE(FolderRevision(sub, record));
  const auto subFiles = Entries(record.GetDeletedFiles());
  ASSERT_EQ(subFiles.size(), 1u);
  EXPECT_EQ(subFiles.begin()->first, VCM::CString(L"c.txt"));
  EXPECT_NE(subFiles.begin()->second, 0u);

  const VDB::TFolderRecord dirNow = Folder(Ws().GetRootFolderID(), L"dir");
  ASSERT_TRUE(FolderRevision(dirNow, record));
  const auto dirFolders = Entries(record.GetDeletedFolders());
  EXPECT_EQ(dirFolders, (std::map<VCM::CString, uint32_t>{{L"sub", sub.nID}}));
  const auto dirFiles = Entries(record.GetDeletedFiles());
  EXPECT_EQ(dirFiles.size(), 2u);
  EXPECT_EQ(dirFiles.count(L"a.txt") + dirFiles.count(L"b.txt"), 2u);

  // The listing with deleted items agrees.
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = Ws().GetFileEnum(L"dir", true, 2);
  ASSERT_TRUE(files.IsOk());
  ASSERT_EQ(files->GetDeletedFolderCount(), 1);
  EXPECT_EQ(files->GetDeletedFolder(0).strName, VCM::CString(L"sub"));
  EXPECT_EQ(files->GetDeletedFileCount(), 2);
}

TEST_F(WorkspaceTablesTest, AnotherUsersChangeShowsAsHeadNewerUntilTheNextUpdate)
{
  Start();
  MakeMain();
  ASSERT_TRUE(Update());
  // B makes the stream's files what they were at changeset 4: a.txt's
  // revision 6 holds the bytes of revision 4.
  SwitchTo("B");
  ASSERT_EQ(Clobber(DEMO_DEV, 4, L"", DEMO_DEV, L""), 0u);
  SwitchTo("A");
  TakeWorkspace();

  EXPECT_FALSE(Ws().IsOutOfDate()) << "not asked yet";
  ASSERT_TRUE(Ws().RefreshServerStatus(true));
  EXPECT_TRUE(Ws().IsOutOfDate());
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = Ws().GetFileEnum(L"", true, 3);
  ASSERT_TRUE(files.IsOk());
  VRO::CFileEnum::TEntry entry;
  ASSERT_TRUE(files->GetFileByName(L"a.txt", entry));
  EXPECT_EQ(entry.nState, VRO::CFileEnum::STATE_OUT_OF_DATE);
  EXPECT_EQ(entry.nRevision, 5u);
  VRW::TObjectInvokeRef<VRO::CFileEnum> dir = Ws().GetFileEnum(L"dir", true, 3);
  ASSERT_TRUE(dir.IsOk() && dir->GetFileByName(L"a.txt", entry));
  EXPECT_EQ(entry.nState, 0u) << "unchanged by B";
  VRW::TObjectInvokeRef<VRW::CFile> file = Ws().GetFile(VCM::CFilePath(L"a.txt"));
  ASSERT_TRUE(file.IsOk());
  EXPECT_EQ(file->GetStatus(nullptr), VRW::CFile::STATE_OUT_OF_DATE);
  EXPECT_EQ(ReadFile(m_strW + "/a.txt"), "a 5\n") << "only told, not got";

  ASSERT_TRUE(Update());
  EXPECT_EQ(ReadFile(m_strW + "/a.txt"), "a 4\n");
  EXPECT_FALSE(Ws().IsOutOfDate());
  ASSERT_TRUE(Ws().RefreshServerStatus(true));
  file = Ws().GetFile(VCM::CFilePath(L"a.txt"));
  ASSERT_TRUE(file.IsOk());
  EXPECT_EQ(file->GetStatus(nullptr), 0u);
  EXPECT_EQ(file->GetRevision(), 6u);
}

TEST_F(WorkspaceTablesTest, GetFileHandsOutTheListedFileWithItsState)
{
  Start();
  MakeMain();
  ASSERT_TRUE(Update());
  VRW::TObjectInvokeRef<VRW::CFile> file = Ws().GetFile(VCM::CFilePath(L"dir/sub/c.txt"));
  ASSERT_TRUE(file.IsOk());
  EXPECT_EQ(file->GetName(), VCM::CString(L"c.txt"));
  EXPECT_EQ(file->GetRevision(), 1u);
  EXPECT_EQ(file->GetStatus(nullptr), 0u);
  for (const wchar_t* pszMissing : {L"nowhere.txt", L"dir/nowhere.txt", L"dir", L"x/../a.txt"})
    EXPECT_FALSE(Ws().GetFile(VCM::CFilePath(pszMissing)).IsOk()) << wxString(pszMissing);
  EXPECT_FALSE(Ws().GetFile(VCM::CFilePath()).IsOk());

  const std::string strC = m_strW + "/dir/sub/c.txt";
  ASSERT_EQ(chmod(strC.c_str(), 0644), 0);
  std::ofstream(strC, std::ios::binary | std::ios::app) << "more\n";
  file = Ws().GetFile(VCM::CFilePath(L"dir/sub/c.txt"));
  ASSERT_TRUE(file.IsOk());
  EXPECT_EQ(file->GetStatus(nullptr), VRW::CFile::STATE_MODIFIED);
}

TEST_F(WorkspaceTablesTest, FileTypesComeFromTheTableThenFromTheBytes)
{
  Start();
  MakeMain();
  EXPECT_EQ(DB().GetMIMERecordFromType(L"text/plain").Filters, VCM::CString(L"*.txt"));
  EXPECT_TRUE(DB().GetMIMERecordFromType(L"text/plain").Flags.Find(L'A') != wxNOT_FOUND);
  EXPECT_EQ(DB().GetMIMERecordFromType(L"application/octet-stream").Flags, VCM::CString(L"b"));
  const VDB::TMIMERecord unknown = DB().GetMIMERecordFromType(L"image/x-thing");
  EXPECT_EQ(unknown.Type, VCM::CString(L"image/x-thing"));
  EXPECT_EQ(unknown.Flags, VCM::CString(L"A"));

  VDB::TMIMERecord xml;
  xml.Type = L"text/xml";
  xml.Description = L"XML";
  xml.Filters = L"*.xml,*.xsd";
  DB().PutMIMERecord(xml);
  EXPECT_EQ(DB().GetMIMERecordFromType(L"text/xml").Filters, VCM::CString(L"*.xml,*.xsd"));

  struct TCase
  {
    const char* pszName;
    std::string strBytes;
    bool bReadWhole;
    int nTolerance;
    const wchar_t* pszType;
  };
  const std::string strMostlyText = std::string(9000, 'x') + std::string(1, '\0');
  std::string strSomeControl(100, 'y');
  for (int i = 0; i < 10; ++i)
    strSomeControl[static_cast<size_t>(i) * 10] = '\x01';
  const TCase aCases[] = {
    {"plain.txt", "text\n", false, 5, L"text/plain"},
    {"schema.xsd", std::string("\0\1\2", 3), false, 5, L"text/xml"},
    {"noext", "line one\r\nline two\tend\n", false, 5, L"text/plain"},
    {"empty", "", false, 5, L"text/plain"},
    {"nul", std::string("ab\0cd", 5), false, 50, L"application/octet-stream"},
    {"late-nul", strMostlyText, false, 5, L"text/plain"},
    {"late-nul-whole", strMostlyText, true, 5, L"application/octet-stream"},
    {"ten-percent", strSomeControl, false, 10, L"text/plain"},
    {"ten-percent-strict", strSomeControl, false, 9, L"application/octet-stream"},
    {"high.bin", "\xC3\xA4\xE2\x82\xAC\n", false, 0, L"text/plain"},
  };
  const std::string strDir = NewFolder("types");
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszName);
    const std::string strPath = strDir + "/" + c.pszName;
    std::ofstream(strPath, std::ios::binary) << c.strBytes;
    EXPECT_EQ(DB().GetMIMETypeOfFile(PathOf(strPath), c.bReadWhole, c.nTolerance), VCM::CString(c.pszType));
  }
  EXPECT_EQ(DB().GetMIMETypeOfFile(PathOf(strDir + "/missing"), false, 5), VCM::CString());
}

TEST_F(WorkspaceTablesTest, IgnorePatternsMatchNamesOrPathsOfTheirKind)
{
  Start();
  MakeMain();
  DB().AddIgnorePattern(L"*.o", false);
  DB().AddIgnorePattern(L"build", true);
  DB().AddIgnorePattern(L"gen/*.c", false);
  DB().AddIgnorePattern(L"*.o", false);
  struct TCase
  {
    const wchar_t* pszPath;
    bool bFolder;
    bool bIgnored;
  };
  const TCase aCases[] = {
    {L"main.o", false, true},        {L"dir/sub/x.o", false, true},   {L"main.c", false, false},
    {L"x.o", true, false},           {L"build", true, true},          {L"dir/build", true, true},
    {L"build", false, false},        {L"gen/a.c", false, true},       {L"dir/gen/a.c", false, false},
    {L".kolvex", true, true},        {L"dir/_KOLVEX", true, true},    {L".kolvex", false, false},
    {L".kolvex-get-1a2b3c", false, true}, {L"", false, false},
  };
  for (const TCase& c : aCases)
    EXPECT_EQ(DB().ShouldFileBeIgnored(VCM::CFilePath(c.pszPath), c.bFolder), c.bIgnored)
      << wxString(c.pszPath) << (c.bFolder ? " folder" : " file");
  EXPECT_TRUE(DB().RemoveIgnorePattern(L"*.o", false));
  EXPECT_FALSE(DB().RemoveIgnorePattern(L"*.o", false));
  EXPECT_FALSE(DB().ShouldFileBeIgnored(VCM::CFilePath(L"main.o"), false));
}

TEST_F(WorkspaceTablesTest, ARevisionIsWrittenFromTheStoreOrTheServerReadOnly)
{
  Start();
  MakeMain();
  ASSERT_TRUE(Update());
  VRO::CFileEnum::TEntry entry;
  ASSERT_TRUE(Ws().GetFileEnum(L"", false, 2)->GetFileByName(L"a.txt", entry));
  const std::string strTemp = NewFolder("temp");
  struct TCase
  {
    uint32_t nStreamKey;
    uint32_t nRevision;
    const char* pszBytes;
  };
  // Revision 0 is the one the workspace holds; 3 is not kept and comes
  // from the server.
  for (const TCase& c : {TCase{2, 0, "a 5\n"}, TCase{1, 5, "a 5\n"}, TCase{2, 3, "a 3\n"}, TCase{1, 0, "a 5\n"}})
  {
    SCOPED_TRACE(std::to_string(c.nStreamKey) + " " + std::to_string(c.nRevision));
    VCM::CFilePath out;
    ASSERT_TRUE(DB().GetFileRevisionFile(VRW::CGenFileRevParams(entry.nID, c.nStreamKey, c.nRevision),
                                         VCM::CFilePath(L"a.txt"), out, PathOf(strTemp)));
    EXPECT_EQ(out.GeneratePath(L'/', true).ToUTF8String(), strTemp + "/a.txt");
    EXPECT_EQ(ReadFile(strTemp + "/a.txt"), c.pszBytes);
    EXPECT_EQ(Mode(strTemp + "/a.txt") & 0222, 0u);
  }
  // The workspace's own form also tells the file's type.
  VCM::CFilePath out;
  VDB::TMIMERecord mime;
  ASSERT_TRUE(Ws().GetFileRevisionFile(DEMO_DEV, entry.nID, 2, VCM::CFilePath(L"a.txt"), out, PathOf(strTemp), mime,
                                       false));
  EXPECT_EQ(ReadFile(strTemp + "/a.txt"), "a 2\n");
  EXPECT_EQ(mime.Type, VCM::CString(L"text/plain"));
  EXPECT_EQ(mime.Filters, VCM::CString(L"*.txt"));
  EXPECT_EQ(VRW::CWorkspacePtr(m_tWorkspace).GetDB(), &DB()) << "this thread's connection";
  EXPECT_EQ(VRW::CWorkspacePtr().GetDB(), nullptr);

  EXPECT_FALSE(DB().GetFileRevisionFile(VRW::CGenFileRevParams(entry.nID, 2, 9), VCM::CFilePath(L"a.txt"), out,
                                        PathOf(strTemp)));
  EXPECT_FALSE(DB().GetFileRevisionFile(VRW::CGenFileRevParams(4242, 2, 0), VCM::CFilePath(L"a.txt"), out,
                                        PathOf(strTemp)));
  EXPECT_FALSE(DB().GetFileRevisionFile(VRW::CGenFileRevParams(entry.nID, 2, 0), VCM::CFilePath(L".."), out,
                                        PathOf(strTemp)));
  EXPECT_TRUE(out.IsEmpty());
}

TEST_F(WorkspaceTablesTest, StatisticsAreSavedAsTextAndCleared)
{
  Start();
  MakeMain();
  ASSERT_TRUE(Update());
  const std::string strFile = m_tDir.File("stats.txt");
  ASSERT_TRUE(DB().SaveStatistics(PathOf(strFile)));
  const std::string strText = ReadFile(strFile);
  EXPECT_NE(strText.find("  file\t4\n"), std::string::npos) << strText;
  EXPECT_NE(strText.find("  folder\t3\n"), std::string::npos) << strText;
  EXPECT_NE(strText.find("SELECT"), std::string::npos) << strText;
  DB().ClearStatistics();
  EXPECT_TRUE(DB().GetStatementUses().empty());
  EXPECT_FALSE(DB().SaveStatistics(PathOf(m_tDir.File("no-such-folder/stats.txt"))));
}

// Each switch in turn makes the n-th write of its kind in an update of a
// changed stream throw to the update's caller; every row is still there,
// and the next update brings the workspace to the head.
TEST_F(WorkspaceTablesTest, TheNthWriteOfAnUpdateThrowsToItsCallerAndTheRowsStay)
{
  Start();
  struct TCase
  {
    const char* pszName;
    void (*fnSwitch)(bool);
    int nCount;
  };
  const TCase aCases[] = {{"first update", &TDB::SetThrowExceptOnDBUpdate, 1},
                          {"third update", &TDB::SetThrowExceptOnDBUpdate, 3},
                          {"first add", &TDB::SetThrowExceptOnDBAdd, 1}};
  unsigned int nChangeset = 4;
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszName);
    const std::string strW = NewFolder(std::string("W-") + c.pszName);
    m_strW = strW;
    m_nID = AddMain(strW, false, VCM::CString(c.pszName, wxConvUTF8).wc_str());
    ASSERT_NE(m_nID, 0u);
    TakeWorkspace();
    ASSERT_TRUE(Update());
    const auto rowsBefore = FileRows();
    ASSERT_EQ(rowsBefore.size(), 4u);
    ASSERT_EQ(Clobber(DEMO_DEV, nChangeset--, L"", DEMO_DEV, L""), 0u);

    TDB::SetThrowExceptOnCount(true);
    TDB::SetThrowExceptCount(c.nCount);
    c.fnSwitch(true);
    VCM::CArray<VCM::CString> aConflicts;
    EXPECT_THROW(UpdateWorkspace(m_tWorkspace, 1, aConflicts), TDB::EDatabaseError);
    c.fnSwitch(false);
    // Whatever the failed update left on disk keeps another time than its
    // record knows: the next update must tell a get it did from a change.
    const std::string strA = strW + "/a.txt";
    struct timeval atTimes[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimes(strA.c_str(), atTimes), 0);
    const auto rowsAfter = FileRows();
    ASSERT_EQ(rowsAfter.size(), rowsBefore.size()) << "no row lost";
    for (const auto& row : rowsBefore)
      EXPECT_EQ(rowsAfter.count(row.first), 1u);

    c.fnSwitch(true);
    ASSERT_TRUE(Update()) << "the count was spent: the next update is normal";
    c.fnSwitch(false);
    EXPECT_FALSE(Ws().IsOutOfDate());
    EXPECT_EQ(ReadFile(strA), "a " + std::to_string(nChangeset + 1) + "\n");
    m_tWorkspace = VRW::TObjectRef<VRW::CWorkspace>();
  }
}

TEST_F(WorkspaceTablesTest, AFailedDeleteOfTheMappingRowLeavesTheWorkspaceWhole)
{
  Start();
  MakeMain();
  m_tWorkspace = VRW::TObjectRef<VRW::CWorkspace>();
  TDB::SetThrowExceptOnCount(true);
  TDB::SetThrowExceptCount(1);
  TDB::SetThrowExceptOnDBDelete(true);
  EXPECT_THROW(Workspaces().DeleteWorkspace(m_nID), TDB::EDatabaseError);
  TDB::SetThrowExceptOnDBDelete(false);
  TakeWorkspace();
  EXPECT_TRUE(Exists(m_strW + "/.kolvex"));
  m_tWorkspace = VRW::TObjectRef<VRW::CWorkspace>();
  EXPECT_EQ(Workspaces().DeleteWorkspace(m_nID), 0u) << "the server still held it";
  EXPECT_FALSE(Workspaces().GetWorkspaceByID(m_nID).IsOk());
  EXPECT_NE(Workspaces().DeleteWorkspace(m_nID), 0u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
