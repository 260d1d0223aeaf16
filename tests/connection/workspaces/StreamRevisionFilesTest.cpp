// A revision of a stream file as a local file without a workspace, against
// the local server: the copy for viewing named after the path's last item
// in a directory of its own, names that could leave that directory
// refused, and a saved copy that replaces its target only whole.

#include "WorkspaceFixture.h"

#include "VROFileEnum.h"
#include "VRORevisionFiles.h"

#include <dirent.h>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {
namespace {

// Checks what a revision of a stream file leaves on disk when the view fetches it, either as a
// copy for viewing (GetFileRevisionFile) or as a saved file (GetFileRevision). StartView comes
// first in every test that talks to the server, because IdOf and Fetch go through the m_tView it
// fills. A test then gets a file ID from IdOf, fetches a revision by ID, and reads the folder back
// with Tree to show that a refused call left nothing behind. The type record test calls a static
// function and needs no view.
class StreamRevisionFilesTest : public WorkspaceTest
{
protected:
  void StartView(std::vector<std::string> args = {})
  {
    Start("A", std::move(args));
    m_tView = m_pView->GetReposViewOnline();
    ASSERT_TRUE(m_tView.IsOk());
  }

  // The file's ID as the stream's folder lists it.
  uint32_t IdOf(const wchar_t* pszFolder, const wchar_t* pszName)
  {
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = m_tView->GetStreamFileEnum(DEMO_DEV, pszFolder, false, false);
    VRO::CFileEnum::TEntry entry;
    // 0 stands both for a folder that could not be listed and for a name it lacks. A test that
    // expects refusals must rule out 0 first, or the calls could fail for the wrong reason.
    return files.IsOk() && files->GetFileByName(pszName, entry) ? entry.nID : 0;
  }

  // Every entry below the folder, as paths relative to it.
  static std::set<std::string> Tree(const std::string& strFolder, const std::string& strPrefix = "")
  {
    std::set<std::string> aNames;
    DIR* pDir = opendir(strFolder.c_str());
    // A folder that is not there gives the same empty set as an empty one.
    if (pDir == nullptr)
      return aNames;
    while (dirent* pEntry = readdir(pDir))
    {
      const std::string strName = pEntry->d_name;
      if (strName == "." || strName == "..")
        continue;
      aNames.insert(strPrefix + strName);
      // Called for files too: opendir fails on a regular file and the call returns an empty set,
      // so no type check is needed. A directory X holding a.txt gives "X" and "X/a.txt".
      for (const std::string& strBelow : Tree(strFolder + "/" + strName, strPrefix + strName + "/"))
        aNames.insert(strBelow);
    }
    closedir(pDir);
    return aNames;
  }

  static VCM::CString Text(const std::string& strText) { return VCM::CString::FromUTF8Strict(strText); }

  bool Fetch(uint32_t nFileID, uint32_t nRevision, const VCM::CFilePath& path, const std::string& strTemp,
             std::string& strLocal, VDB::TMIMERecord& type)
  {
    VCM::CString strOut;
    const bool bDone =
      m_tView->GetFileRevisionFile(DEMO_DEV, nFileID, nRevision, path, strOut, Text(strTemp), type, false);
    // Set after a failed call as well, so that a test can check that no path was handed out.
    strLocal = strOut.ToUTF8String();
    return bDone;
  }

  VRW::TObjectInvokeRef<VRO::CReposView> m_tView;
};

TEST_F(StreamRevisionFilesTest, ANameThatCouldLeaveItsDirectoryIsRefusedAndWritesNothing)
{
  StartView();
  const uint32_t nID = IdOf(L"", L"a.txt");
  ASSERT_NE(nID, 0u);
  const std::string strTemp = NewFolder("temp");
  // The NUL case is put together from wxString pieces, since a plain literal would end at the NUL
  // and leave just "a", a harmless name.
  const struct
  {
    const char* pszWhat;
    VCM::CString strItem;
  } aCases[] = {
    {"empty", VCM::CString()},
    {"dot", L"."},
    {"dot dot", L".."},
    {"slash", L"a/b"},
    {"backslash", L"a\\b"},
    {"NUL", VCM::CString(wxString(L"a", 1) + wxString(wxUniChar(0)) + L"b")},
    {"U+0001", VCM::CString(wxString(L"a") + wxString(wxUniChar(1)) + L"b")},
  };
  for (const auto& c : aCases)
  {
    SCOPED_TRACE(c.pszWhat);
    EXPECT_FALSE(VRO::CRevisionFiles::IsSafeCopyName(c.strItem));
    VCM::CFilePath path;
    path.Add(L"dir");
    // The bad name goes last, behind an ordinary folder, because the copy is named after the last
    // item.
    path.Add(c.strItem);
    std::string strLocal;
    VDB::TMIMERecord type;
    EXPECT_FALSE(Fetch(nID, 1, path, strTemp, strLocal, type));
    EXPECT_TRUE(strLocal.empty());
    // All cases share one temporary folder, so anything a case left behind would also fail the
    // cases after it.
    EXPECT_TRUE(Tree(strTemp).empty()) << "no directory and no file";
  }
  std::string strLocal;
  VDB::TMIMERecord type;
  EXPECT_FALSE(Fetch(nID, 1, VCM::CFilePath(), strTemp, strLocal, type)) << "a path without items";
  EXPECT_FALSE(Fetch(nID, 1, VCM::CFilePath(L"a.txt"), strTemp + "/missing", strLocal, type))
    << "a temporary directory that is not there";
  // Also shows that the folder "missing" was not created on the way.
  EXPECT_TRUE(Tree(strTemp).empty());
}

TEST_F(StreamRevisionFilesTest, TwoFilesOfOneNameGetACopyEachReadOnlyInADirectoryOfItsOwn)
{
  StartView();
  const uint32_t nTop = IdOf(L"", L"a.txt");
  ASSERT_NE(nTop, 0u);
  // A file of dir takes the name "a.txt" as its stream path's last item.
  const std::string strTemp = NewFolder("temp");
  std::string strFirst;
  VDB::TMIMERecord type;
  // The ID is that of the top a.txt although the path says dir/a.txt: ID and revision choose the
  // bytes ("a 2"), the path gives only the copy's name.
  ASSERT_TRUE(Fetch(nTop, 2, VCM::CFilePath(L"dir/a.txt"), strTemp, strFirst, type));
  std::string strSecond;
  ASSERT_TRUE(Fetch(nTop, 3, VCM::CFilePath(L"a.txt"), strTemp, strSecond, type));
  EXPECT_NE(strFirst, strSecond);
  EXPECT_EQ(strFirst.substr(strFirst.rfind('/')), "/a.txt");
  EXPECT_EQ(strSecond.substr(strSecond.rfind('/')), "/a.txt");
  EXPECT_EQ(ReadFile(strFirst), "a 2\n") << "the first copy is unchanged";
  EXPECT_EQ(ReadFile(strSecond), "a 3\n");
  for (const std::string& strCopy : {strFirst, strSecond})
  {
    SCOPED_TRACE(strCopy);
    // The compared length takes in the slash, so a neighbour whose name merely begins like the
    // temporary folder would not pass.
    EXPECT_EQ(strCopy.compare(0, strTemp.size() + 1, strTemp + "/"), 0) << "under the temporary directory";
    // The mask drops the file type bits and keeps the permissions: the copy is read-only for
    // everybody, its directory open to its owner alone.
    EXPECT_EQ(Mode(strCopy) & 07777, 0444u);
    EXPECT_EQ(Mode(strCopy.substr(0, strCopy.rfind('/'))) & 07777, 0700u);
  }
  EXPECT_EQ(Tree(strTemp).size(), 4u) << "two directories with one file each";
  EXPECT_EQ(type.Type, VCM::CString(L"text/plain"));
  EXPECT_FALSE(type.IsBinary());
}

TEST_F(StreamRevisionFilesTest, ARefusedPieceLeavesNoCopyAndNoDirectory)
{
  // The server answers the first call of method 68, the piece request, with 1 instead of the data;
  // later calls are served as usual.
  StartView({"--force-answer", "1:68:1@1"});
  const uint32_t nID = IdOf(L"", L"a.txt");
  const std::string strTemp = NewFolder("temp");
  std::string strLocal;
  VDB::TMIMERecord type;
  EXPECT_FALSE(Fetch(nID, 2, VCM::CFilePath(L"a.txt"), strTemp, strLocal, type));
  EXPECT_TRUE(Tree(strTemp).empty());
  // The same arguments succeed now, so the failure above came from the forced answer and not from
  // a wrong ID or path.
  ASSERT_TRUE(Fetch(nID, 2, VCM::CFilePath(L"a.txt"), strTemp, strLocal, type)) << "the next one is served";
  EXPECT_EQ(ReadFile(strLocal), "a 2\n");
}

TEST_F(StreamRevisionFilesTest, SavingWritesTheRevisionWithItsTimeOrLeavesTheTargetWhole)
{
  // The count runs over the server's whole life. The saves of revisions 4 and 1 use up one piece
  // request each, so the third belongs to revision 5; another fetch put in before it would move
  // the refusal.
  StartView({"--force-answer", "1:68:1@3"});
  const uint32_t nID = IdOf(L"", L"a.txt");
  const std::string strFolder = NewFolder("saved");
  const std::string strTarget = strFolder + "/mine.txt";
  // The unnamed stream is destroyed at the end of this statement, so the bytes are on disk before
  // the save replaces them.
  std::ofstream(strTarget, std::ios::binary) << "my own bytes\n";

  const int64_t nTime = 1262304000; // 2010-01-01 00:00:00 UTC
  ASSERT_TRUE(m_tView->GetFileRevision(DEMO_DEV, nID, 4, Text(strTarget), nTime, VCM::CString(), 7, false));
  EXPECT_EQ(ReadFile(strTarget), "a 4\n");
  struct stat info;
  ASSERT_EQ(stat(strTarget.c_str(), &info), 0);
  EXPECT_EQ(static_cast<int64_t>(info.st_mtime), nTime);
  // Unlike the copy for viewing, which has mode 0444.
  EXPECT_NE(info.st_mode & 0200, 0u) << "a saved copy is the user's to change";

  const time_t nBefore = time(nullptr);
  ASSERT_TRUE(m_tView->GetFileRevision(DEMO_DEV, nID, 1, Text(strTarget), 0, VCM::CString(), 7, false));
  ASSERT_EQ(stat(strTarget.c_str(), &info), 0);
  // The target carried the 2010 time from the first save, so this also shows that the old file's
  // time is not taken over. The second of slack allows for a file clock slightly behind time().
  EXPECT_GE(info.st_mtime, nBefore - 1) << "time 0 leaves the time of writing";
  EXPECT_EQ(ReadFile(strTarget), "a 1\n");

  // The third piece request is refused.
  EXPECT_FALSE(m_tView->GetFileRevision(DEMO_DEV, nID, 5, Text(strTarget), 0, VCM::CString(), 7, false));
  EXPECT_EQ(ReadFile(strTarget), "a 1\n") << "the target as it was";
  EXPECT_EQ(Tree(strFolder), std::set<std::string>{"mine.txt"}) << "no temporary file left";
  // The forced refusal is used up by now, so this call fails because of the revision number
  // itself.
  EXPECT_FALSE(m_tView->GetFileRevision(DEMO_DEV, nID, 99, Text(strTarget), 0, VCM::CString(), 7, false))
    << "no such revision";
  EXPECT_FALSE(m_tView->GetFileRevision(DEMO_DEV, nID, 1, Text(strFolder + "/none/x.txt"), 0, VCM::CString(), 7, false))
    << "a folder that is not there";
}

TEST_F(StreamRevisionFilesTest, TheTypeRecordFollowsTheListedType)
{
  // The type text is kept as listed, even when empty, and an empty type counts as binary.
  const struct
  {
    const wchar_t* pszType;
    bool bBinary;
  } aCases[] = {{L"text/plain", false},
                {L"text/x-c", false},
                {L"image/png", true},
                {L"application/octet-stream", true},
                {L"", true}};
  for (const auto& c : aCases)
  {
    SCOPED_TRACE(VCM::CString(c.pszType).ToUTF8String());
    const VDB::TMIMERecord record = VRO::CRevisionFiles::TypeRecord(c.pszType);
    EXPECT_EQ(record.Type, VCM::CString(c.pszType));
    EXPECT_EQ(record.IsBinary(), c.bBinary);
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
