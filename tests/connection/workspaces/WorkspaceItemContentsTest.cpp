// What the changeset window reads of one item from a workspace database,
// against the local server: the local file of a path, refused when the
// path could lead out of the workspace; merge data by changeset, item and
// side; kept revisions as streams and as temporary files.

#include "WorkspaceFixture.h"

#include "VCMFilePath.h"
#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VFHReadStream.h"
#include "VRWGenFileRevParams.h"
#include "VRWWSDatabase.h"

#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

// Builds one updated workspace per test and compares what its database hands back with known
// bytes, paths and permissions. SetUp registers folder W, keeps a reference to the workspace in
// m_tWorkspace and updates it, so a test starts with files on disk and records in the tables. DB()
// borrows the database of that workspace, and FileOf scans its file table for a record whose ID
// the revision test needs. Drain and Slurp turn a stream or a disk file into a string, so both can
// be compared byte for byte.
class WorkspaceItemContentsTest : public WorkspaceTest
{
protected:
  void SetUp() override
  {
    WorkspaceTest::SetUp();
    Start("A");
    m_strW = NewFolder("W");
    const uint32_t nID = AddMain(m_strW);
    // These assertions are fatal: when one fails, SetUp returns and the test body is skipped, so
    // DB() is not reached through an empty reference.
    ASSERT_NE(nID, 0u);
    m_tWorkspace = Workspaces().GetWorkspaceByID(nID);
    ASSERT_TRUE(m_tWorkspace.IsOk());
    VCM::CArray<VCM::CString> aConflicts;
    ASSERT_TRUE(UpdateWorkspace(m_tWorkspace, 1, aConflicts));
  }

  VRW::CWSDatabase& DB() { return *m_tWorkspace.GetObject()->GetDB(); }

  // Scans the whole table and matches the root folder as well as the name, since a subfolder may
  // hold a file of the same name. With no match it records a failure but still returns a default
  // record, so the caller keeps running.
  VDB::TFileRecord FileOf(const wchar_t* pszName)
  {
    VDB::TFileRecord file;
    VDB::CIterator<VDB::TFileRecord> it(DB().GetFileTable(), 0, nullptr);
    for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
      if (file.Name == VCM::CString(pszName) && file.FolderID == DB().GetRootFolderID())
        return file;
    ADD_FAILURE() << "no file record";
    return VDB::TFileRecord();
  }

  // What a stream delivers, as stored bytes.
  static std::string Drain(VFH::CReadStream& stream)
  {
    std::string strBytes;
    char aBuffer[256];
    // Reads until a call returns 0. Appending by count keeps zero bytes, and content over 256
    // bytes just takes more rounds.
    for (unsigned int n; (n = stream.Read(aBuffer, sizeof(aBuffer), false)) != 0;)
      strBytes.append(aBuffer, n);
    return strBytes;
  }

  // A file that can't be opened gives an empty string, not an error.
  static std::string Slurp(const std::string& strPath)
  {
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string m_strW;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
};

TEST_F(WorkspaceItemContentsTest, ALocalFileIsFoundOnlyInsideTheWorkspace)
{
  // The link makes up/outside.txt lead next to W although its text has no "..", so checking the
  // text of the path alone would let it through.
  ASSERT_EQ(symlink((m_strW + "/..").c_str(), (m_strW + "/up").c_str()), 0);
  // The file really exists, so the refusals of ../outside.txt and up/outside.txt can't be put down
  // to a missing file.
  std::ofstream(m_strW + "/../outside.txt") << "outside\n";
  ASSERT_EQ(mkdir((m_strW + "/folder").c_str(), 0755), 0);
  ASSERT_EQ(chmod((m_strW + "/a.txt").c_str(), 0444), 0);
  struct TCase
  {
    const wchar_t* pszPath;
    bool bFound;
    bool bEditable;
  };
  const TCase aCases[] = {
    {L"a.txt", true, false},
    {L"dir/b.txt", true, false},
    {L"../outside.txt", false, false},
    {L"/x/y", false, false},
    {L"up/outside.txt", false, false},
    {L".kolvex/x", false, false},
    {L"missing.txt", false, false},
    {L"folder", false, false},
    {L"", false, false},
  };
  VDB::TWSStreamRecord stream;
  ASSERT_TRUE(DB().GetStreamRecord(2, stream));
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(VCM::CString(tCase.pszPath).ToUTF8String());
    VCM::CFilePath path;
    path.Parse(tCase.pszPath);
    // Both outputs start with the wrong values, so a refused path passes only if the call clears
    // the string and the flag itself.
    VCM::CString strLocal = L"stale";
    bool bEditable = true;
    EXPECT_EQ(DB().GetLocalFile(stream, 0, path, strLocal, bEditable), tCase.bFound);
    EXPECT_EQ(bEditable, tCase.bEditable);
    // A found path is the workspace folder plus the relative path, so dir/b.txt gives W/dir/b.txt;
    // a refused one must leave the string empty.
    const std::string strExpected =
      tCase.bFound ? m_strW + "/" + VCM::CString(tCase.pszPath).ToUTF8String() : std::string();
    EXPECT_EQ(strLocal.ToUTF8String(), strExpected);
  }
  // A file the user may write is editable.
  ASSERT_EQ(chmod((m_strW + "/a.txt").c_str(), 0644), 0);
  VCM::CString strLocal;
  bool bEditable = false;
  ASSERT_TRUE(DB().GetLocalFile(stream, 0, VCM::CFilePath(L"a.txt"), strLocal, bEditable));
  EXPECT_TRUE(bEditable);
}

TEST_F(WorkspaceItemContentsTest, MergeDataIsKeptPerChangesetItemAndSide)
{
  // The explicit length keeps all five bytes; built from the literal alone, the string would end
  // at the zero byte and hold just "a".
  const std::string strBinary("a\0b\r\n", 5);
  DB().PutMergeData(7, 1, true, "left\n");
  DB().PutMergeData(7, 1, false, "right\n");
  DB().PutMergeData(7, 2, false, strBinary);
  // Same changeset, item and side as "right\n", so this must replace the earlier text, not add to
  // it.
  DB().PutMergeData(7, 1, false, "right again\n");
  struct TCase
  {
    uint32_t nChange;
    uint32_t nItem;
    bool bFirst;
    const std::string* pBytes;
  };
  const std::string strLeft = "left\n";
  const std::string strRight = "right again\n";
  // Each of the last three rows differs from a stored key in one part: 7/2 in the side, 8/1 in the
  // changeset, 7/3 in the item. A null pBytes means that no stream may come back.
  const TCase aCases[] = {
    {7, 1, true, &strLeft}, {7, 1, false, &strRight}, {7, 2, false, &strBinary},
    {7, 2, true, nullptr},  {8, 1, true, nullptr},    {7, 3, false, nullptr},
  };
  const long nLive = VFH::CReadStream::GetLiveCount();
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(std::to_string(tCase.nChange) + "/" + std::to_string(tCase.nItem) + (tCase.bFirst ? " L" : " R"));
    std::unique_ptr<VFH::CReadStream> stream(
      DB().GetReadMergeStream(tCase.nChange, tCase.nItem, L"text/plain", tCase.bFirst, nullptr));
    // Fatal on purpose: past this line a stream implies expected bytes, so pBytes can be
    // dereferenced.
    ASSERT_EQ(stream != nullptr, tCase.pBytes != nullptr);
    if (stream)
    {
      EXPECT_EQ(Drain(*stream), *tCase.pBytes);
    }
  }
  // Each stream is deleted at the end of its round, so the count must be back where it was before
  // the loop.
  EXPECT_EQ(VFH::CReadStream::GetLiveCount(), nLive);
}

TEST_F(WorkspaceItemContentsTest, KeptRevisionsAsStreamsAndTemporaryFiles)
{
  const VDB::TFileRecord file = FileOf(L"a.txt");
  ASSERT_EQ(file.Revision, 5u);
  VDB::TWSStreamRecord parent;
  ASSERT_TRUE(DB().GetStreamRecord(1, parent));
  const VCM::CFilePath path(L"a.txt");
  std::unique_ptr<VFH::CReadStream> kept(DB().GetFileRevisionStream(parent, file.FileID, 5, path));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(Drain(*kept), "a 5\n");
  // One the workspace never got comes from the server.
  std::unique_ptr<VFH::CReadStream> fetched(DB().GetFileRevisionStream(parent, file.FileID, 3, path));
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(Drain(*fetched), "a 3\n");
  // Neither a revision beyond the file's last one nor revision 0 gives a stream.
  EXPECT_EQ(DB().GetFileRevisionStream(parent, file.FileID, 99, path), nullptr);
  EXPECT_EQ(DB().GetFileRevisionStream(parent, file.FileID, 0, path), nullptr);

  const std::string strTemp = NewFolder("temp");
  const VCM::CFilePath tempDir(VCM::CString::FromUTF8Strict(strTemp));
  VCM::CFilePath name;
  EXPECT_TRUE(DB().CheckRevisionFileExists(file.FileID, 5, path, tempDir, name));
  EXPECT_EQ(name.GeneratePath(L'/', true).ToUTF8String(), strTemp + "/a.txt");
  // Revision 3 was streamed above, yet it still doesn't count as kept: fetching it from the server
  // adds nothing here.
  EXPECT_FALSE(DB().CheckRevisionFileExists(file.FileID, 3, path, tempDir, name));
  EXPECT_EQ(name.GeneratePath(L'/', true).ToUTF8String(), strTemp + "/a.txt") << "the name is set all the same";

  VDB::TFileRecord record;
  // Only the ID is filled in; the name checked below has to come from GetFileRevData.
  record.FileID = file.FileID;
  VDB::TFileRevRecord revision;
  VDB::CIterator<VDB::TFileRevRecord> it(DB().GetFileRevTable(), 0, nullptr);
  ASSERT_TRUE(DB().GetFileRevData(parent, record, 5, revision, it, path));
  EXPECT_EQ(record.Name, VCM::CString(L"a.txt"));
  EXPECT_EQ(revision.Revision, 5u);
  EXPECT_EQ(DB().GetRevisionMIMEType(revision), file.MIMEType);
  EXPECT_FALSE(DB().GetFileRevData(parent, record, 3, revision, it, path));

  const VRW::CGenFileRevParams params(record, 1, 3);
  // The name still holds temp/a.txt from the failed check of revision 3, and that is where the
  // file is written. Moving this ahead of the checks would leave it without a target.
  ASSERT_TRUE(DB().WriteFileRevisionToTempFile(params, path, name));
  EXPECT_EQ(Slurp(strTemp + "/a.txt"), "a 3\n");
  struct stat info;
  ASSERT_EQ(stat((strTemp + "/a.txt").c_str(), &info), 0);
  // The mask drops the file type bits, leaving the permissions: read-only for everyone.
  EXPECT_EQ(info.st_mode & 0777, 0444u);
  EXPECT_FALSE(DB().WriteFileRevisionToTempFile(VRW::CGenFileRevParams(record, 1, 99), path, name));
  // Revision 5 is kept, so the path alone causes this refusal: its last part is "..", which would
  // name a place outside the temporary folder.
  EXPECT_FALSE(DB().CheckRevisionFileExists(file.FileID, 5, VCM::CFilePath(L"dir/.."), tempDir, name));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
