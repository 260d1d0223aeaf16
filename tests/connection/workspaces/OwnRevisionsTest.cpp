// A workspace file's own revisions: one row per revision the workspace
// took in or made, numbered without gaps, each saying which server
// revision its bytes are; a revert takes back only the rows made here
// since the last server revision; a database made before the list was kept
// gets it once when opened.

#include "ChangeFixture.h"

#include "VDBIterator.h"
#include "VFHReadStream.h"
#include "VROChangeCalls.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VRWGenFileRevParams.h"
#include "VRWTakenInChanges.h"
#include "VRWWSDatabase.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {
namespace {

struct TOwnRow
{
  uint32_t nServerRevision;
  std::string strBytes;

  bool operator==(const TOwnRow& other) const
  {
    return nServerRevision == other.nServerRevision && strBytes == other.strBytes;
  }
};

std::ostream& operator<<(std::ostream& out, const TOwnRow& row)
{
  return out << "{" << row.nServerRevision << ", \"" << row.strBytes << "\"}";
}

// Where a case's steps run: users A's and B's workspaces of one stream,
// each filled by a first update, and the file they both edit.
struct TOwnCase
{
  const char* pszName;
  VRW::CWorkspace* pA;
  std::string strA;
  VRW::CWorkspace* pB;
  std::string strB;
  const wchar_t* pszFile;
};

class OwnRevisionsTest : public ChangeTest
{
protected:
  static VDB::TFileRecord FileRecord(VRW::CWSDatabase& db, uint32_t nFileID)
  {
    VDB::TFileRecord file;
    file.FileID = nFileID;
    VDB::CIterator<VDB::TFileRecord> it(db.GetFileTable(), 0, nullptr);
    EXPECT_TRUE(it.GetEqual(&file, false));
    return file;
  }

  // The bytes a revision's stream gives, raw; "<none>" without a stream.
  static std::string BytesOf(VRW::CWSDatabase& db, const VDB::TFileRecord& file, uint32_t nKey, uint32_t nRevision)
  {
    std::unique_ptr<VFH::CReadStream> pStream(db.GenerateFileRev(VRW::CGenFileRevParams(file, nKey, nRevision)));
    if (!pStream)
      return "<none>";
    pStream->SetOptionBits(VFH::CReadStream::OPT_RAW, 0);
    std::string strBytes;
    char aBuffer[256];
    for (unsigned int n; (n = pStream->Read(aBuffer, sizeof aBuffer, false)) > 0;)
      strBytes.append(aBuffer, n);
    return strBytes;
  }

  // The changeset each of rows 1 to the head names (property 3).
  static std::vector<uint32_t> ChangeKeys(VRW::CWSDatabase& db, uint32_t nFileID)
  {
    std::vector<uint32_t> aKeys;
    for (uint32_t n = 1; n <= FileRecord(db, nFileID).OwnRevision; ++n)
    {
      VDB::TFileRevRecord row;
      uint32_t nKey = 99;
      if (db.GetOwnRevision(nFileID, n, row))
        row.Properties.GetProperty(VRW::CWSDatabase::PROPERTY_CHANGE_KEY, nKey);
      aKeys.push_back(nKey);
    }
    return aKeys;
  }

  // Rows 1 to the head, with what the head names; a missing row reads
  // as {99, "<gap>"}.
  static std::vector<TOwnRow> OwnRows(VRW::CWSDatabase& db, uint32_t nFileID)
  {
    const VDB::TFileRecord file = FileRecord(db, nFileID);
    std::vector<TOwnRow> aRows;
    for (uint32_t n = 1; n <= file.OwnRevision; ++n)
    {
      VDB::TFileRevRecord row;
      if (!db.GetOwnRevision(nFileID, n, row))
      {
        aRows.push_back({99, "<gap>"});
        continue;
      }
      uint32_t nServer = 0;
      EXPECT_TRUE(row.Properties.GetProperty(VRW::CWSDatabase::PROPERTY_SERVER_REVISION, nServer));
      aRows.push_back({nServer, BytesOf(db, file, VRW::CGenFileRevParams::STREAM_LOCAL, n)});
    }
    return aRows;
  }

  // What the kept changeset did to the file: "type path [second path]
  // file type [reinstated] revision", "<none>" without an item of it.
  static std::string ItemOf(VRW::CWSDatabase& db, uint32_t nKey, uint32_t nFileID)
  {
    for (const VRW::CTakenInChanges::TItem& each : VRW::CTakenInChanges(db).Items(nKey))
      if (each.nItemID == nFileID)
        return std::to_string(each.nType) + " " + each.strPath.ToUTF8String() + " [" +
               each.strSecondPath.ToUTF8String() + "] " + each.strFileType.ToUTF8String() + " " +
               (each.bReinstate ? "reinstated " : "") + std::to_string(each.nRevision);
    return std::string("<none>");
  }

  // The changeset lists of the stream the server's frame log shows asked
  // (call 83: u32 stream and u32 "after" behind the 14-byte header); the
  // log, not the client's counter, says what went over the wire.
  size_t ChangesetListsLogged(uint32_t nStreamID)
  {
    const int CHANGESETS = 83;
    const size_t HEADER_HEX = 2 * 14;
    size_t nCount = 0;
    for (const std::pair<int, std::string>& frame : Received("server"))
      if (frame.first == CHANGESETS && frame.second.size() >= HEADER_HEX + 16 &&
          std::stoul(frame.second.substr(HEADER_HEX, 8), nullptr, 16) == nStreamID)
        ++nCount;
    return nCount;
  }

  static bool Revert(VRW::CWorkspace& ws, const wchar_t* pszPath)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(ws);
    VCM::CFilePath path(pszPath);
    return proxy->RevertFile(path, 0, false) == VRW::frSuccess && !proxy->Commit(false);
  }

  // Marks a local row so that a rebuild would show: it would write 0 again.
  static void MarkLocalRow(VRW::CWSDatabase& db, uint32_t nFileID, uint32_t nRevision)
  {
    VDB::TFileRevRecord row;
    ASSERT_TRUE(db.GetOwnRevision(nFileID, nRevision, row));
    row.Properties.SetU32(VRW::CWSDatabase::PROPERTY_SERVER_REVISION, 77);
    db.Update(db.GetOwnRevTable(), row);
  }

  static void ExpectNotRebuilt(const std::string& strFile, uint32_t nFileID, uint32_t nRevision)
  {
    VRW::CWSDatabase again;
    again.OpenFile(strFile);
    VDB::TFileRevRecord row;
    ASSERT_TRUE(again.GetOwnRevision(nFileID, nRevision, row));
    uint32_t nServer = 0;
    EXPECT_TRUE(row.Properties.GetProperty(VRW::CWSDatabase::PROPERTY_SERVER_REVISION, nServer));
    EXPECT_EQ(nServer, 77u) << "opened again, nothing is rebuilt";
  }

  void EditAndWrite(VRW::CWorkspace& ws, const std::string& strRoot, const wchar_t* pszPath, const std::string& strBytes)
  {
    ASSERT_TRUE(Edit(ws, pszPath));
    WriteFile(strRoot + "/" + VCM::CString(pszPath).ToUTF8String(), strBytes);
  }

  // A's file from its first download through a local revision, A's
  // submit, B's edit taken in by an update, an update with nothing new, and
  // two more local revisions taken back by a revert.
  void ExpectOwnRowsThroughSubmitUpdateAndRevert(const TOwnCase& c)
  {
    VRW::CWorkspace& a = *c.pA;
    VRW::CWorkspace& b = *c.pB;
    const std::string strFile = VCM::CString(c.pszFile).ToUTF8String();
    const uint32_t nID = FileID(a, L"", c.pszFile);
    ASSERT_NE(nID, 0u);
    VRW::CWSDatabase& db = *a.GetDB();
    const uint32_t nHeld = FileRecord(db, nID).Revision;
    const uint32_t nHeldChange = FileRecord(db, nID).ChangesetID;
    const std::string strHeld = ReadFile(c.strA + "/" + strFile);
    ASSERT_EQ(OwnRows(db, nID), (std::vector<TOwnRow>{{nHeld, strHeld}})) << "the first update's download";

    EditAndWrite(a, c.strA, c.pszFile, "local one\n");
    ASSERT_TRUE(CheckInKept(a, c.pszFile));
    unsigned int nChangeA = 0;
    ASSERT_EQ(Submit(a, L"from A", &nChangeA), 0u);
    const uint32_t nSubmitted = FileRecord(db, nID).Revision;
    EXPECT_GT(nSubmitted, nHeld);
    EXPECT_EQ(ItemOf(db, nChangeA, nID), "1 " + strFile + " [] " + FileRecord(db, nID).MIMEType.ToUTF8String() + " " +
                                             std::to_string(nSubmitted))
      << "the submit keeps its changeset's edit of the file";

    ASSERT_TRUE(Update(b));
    ASSERT_TRUE(Edit(b, c.pszFile));
    WriteFile(c.strB + "/" + strFile, "from B\n");
    unsigned int nChangeB = 0;
    ASSERT_EQ(Submit(b, L"from B", &nChangeB), 0u);
    ASSERT_TRUE(Update(a));
    EXPECT_EQ(ChangeKeys(db, nID), (std::vector<uint32_t>{nHeldChange, 0, nChangeA, nChangeB}));
    const uint32_t nFromB = FileRecord(db, nID).Revision;
    EXPECT_GT(nFromB, nSubmitted);
    const std::vector<TOwnRow> aFour = {
      {nHeld, strHeld}, {0, "local one\n"}, {nSubmitted, "local one\n"}, {nFromB, "from B\n"}};
    ASSERT_EQ(OwnRows(db, nID), aFour);
    ASSERT_TRUE(Update(a)) << "an update with nothing new adds no row";
    EXPECT_EQ(OwnRows(db, nID), aFour);
    // The rows leave the local changesets alone: the file is not checked
    // out and no changeset holds an item.
    VRW::TObjectInvokeRef<VRW::CLockProxy> locks = a.GetLockProxy(nullptr);
    ASSERT_TRUE(locks.IsOk());
    EXPECT_FALSE(locks->IsFileCheckedOut(nID));
    VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items = a.GetChangeItemProxy();
    VDB::TChangeItemRecord item;
    EXPECT_FALSE(items->GetFirstItem(0, item)) << "no local change item";
    EXPECT_FALSE(items->GetItem(nID, true, item, false));

    VDB::TWSStreamRecord local;
    VDB::TWSStreamRecord server;
    ASSERT_TRUE(db.GetStreamRecord(2, local));
    ASSERT_TRUE(db.GetStreamRecord(1, server));
    unsigned int nKey = 0;
    unsigned int nRevision = 0;
    ASSERT_EQ(FileRecord(db, nID).FindStreamInfo(local, nKey, nRevision), 0);
    EXPECT_EQ(std::make_pair(nKey, nRevision), std::make_pair(2u, 4u));
    ASSERT_EQ(FileRecord(db, nID).FindStreamInfo(server, nKey, nRevision), 0);
    EXPECT_EQ(std::make_pair(nKey, nRevision), std::make_pair(1u, nFromB)) << "record 1 as before";

    EditAndWrite(a, c.strA, c.pszFile, "fifth\n");
    EXPECT_TRUE(locks->IsFileCheckedOut(nID));
    EXPECT_TRUE(items->GetItem(nID, true, item, false));
    ASSERT_TRUE(CheckInKept(a, c.pszFile));
    WriteFile(c.strA + "/" + strFile, "sixth\n");
    ASSERT_TRUE(CheckInKept(a, c.pszFile));
    EXPECT_EQ(OwnRows(db, nID).size(), 6u);
    ASSERT_TRUE(Revert(a, c.pszFile));
    EXPECT_EQ(OwnRows(db, nID), aFour) << "rows 5 and 6 gone, 1 to 4 as they were";
    EXPECT_EQ(ReadFile(c.strA + "/" + strFile), "from B\n");
  }
};

TEST_F(OwnRevisionsTest, DownloadsCheckInsSubmitsAndUpdatesEachAddOneRowAndARevertTakesBackOnlyTheLocalOnes)
{
  // demo_test's guide.txt is held at revision 6 from the seed's last
  // changeset that wrote it; demo_dev's a.txt at what the fixture took.
  const uint32_t nTest = StreamID(L"/demo/demo_test");
  ASSERT_NE(nTest, 0u);
  const std::string strTestA = NewFolder("TA");
  const std::string strTestB = NewFolder("TB");
  VRW::TObjectRef<VRW::CWorkspace> tTestA = AddFor(Workspaces(), strTestA, nTest, L"/demo/demo_test");
  VRW::TObjectRef<VRW::CWorkspace> tTestB = AddFor(*m_tB.m_pView->GetWorkspaceEnum(), strTestB, nTest,
                                                    L"/demo/demo_test");
  ASSERT_TRUE(tTestA.IsOk() && tTestB.IsOk());
  ASSERT_TRUE(Update(*tTestA.GetObject()));
  ASSERT_TRUE(Update(*tTestB.GetObject()));
  const std::vector<TOwnCase> aCases = {
    {"demo_dev's a.txt", &A(), m_strA, &B(), m_strB, L"a.txt"},
    {"demo_test's guide.txt", tTestA.GetObject(), strTestA, tTestB.GetObject(), strTestB, L"guide.txt"},
  };
  for (const TOwnCase& each : aCases)
  {
    SCOPED_TRACE(each.pszName);
    ExpectOwnRowsThroughSubmitUpdateAndRevert(each);
  }
  // guide.txt's first row is the seed's revision 6 and the changeset that
  // made it; the submit and B's edit then made 7 and 8.
  VRW::CWSDatabase& db = *tTestA.GetObject()->GetDB();
  const uint32_t nGuide = FileID(*tTestA.GetObject(), L"", L"guide.txt");
  const std::vector<TOwnRow> aRows = OwnRows(db, nGuide);
  ASSERT_EQ(aRows.size(), 4u);
  EXPECT_EQ((std::vector<uint32_t>{aRows[0].nServerRevision, aRows[1].nServerRevision, aRows[2].nServerRevision,
                                   aRows[3].nServerRevision}),
            (std::vector<uint32_t>{6, 0, 7, 8}));
  const uint32_t nReword = ChangeKeys(db, nGuide)[0];
  VDB::TChangeRecord reword;
  ASSERT_TRUE(VRW::CTakenInChanges(db).Find(nReword, reword));
  VRW::TObjectInvokeRef<VRO::CReposView> view = tTestA.GetObject()->GetReposViewProxy()->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VRW::TObjectInvokeRef<VRO::CChangeEnum> server = view->EnumSubmittedChange(nReword, 0, VCM::CString());
  VRO::TChange change;
  ASSERT_TRUE(server.IsOk() && server->GetFirst(change));
  EXPECT_EQ(reword.ChangeID, change.nID);
  EXPECT_EQ(reword.IDText, VCM::CString(change.pszID));
  EXPECT_EQ(reword.Description.ToUTF8String(), "Reword the workspace lines");
  EXPECT_EQ(reword.Description, VCM::CString(change.pszDescription));
  // The server names where a changeset came from as user@host, and its
  // submitter apart: the seed's user lead for the seed's changesets of
  // lead@buildhost.
  EXPECT_EQ(reword.ClientName.ToUTF8String(), "lead@buildhost");
  EXPECT_EQ(reword.ClientName, VCM::CString(change.pszClientName));
  EXPECT_EQ(reword.User.ToUTF8String(), "lead");
  EXPECT_EQ(reword.StreamID, nTest);
}

// The changeset a downloaded, submitted or updated own revision names is
// kept as a change record of its own, as the server describes it; a
// revision made here names none, and the local changesets are not among
// them.
TEST_F(OwnRevisionsTest, TheChangesetsOwnRevisionsNameAreKeptAsTheServerDescribesThem)
{
  const uint32_t nID = FileID(A(), L"", L"a.txt");
  ASSERT_NE(nID, 0u);
  VRW::CWSDatabase& db = *A().GetDB();
  const uint32_t nHeldChange = FileRecord(db, nID).ChangesetID;
  EditAndWrite(A(), m_strA, L"a.txt", "local one\n");
  ASSERT_TRUE(CheckInKept(A(), L"a.txt"));
  unsigned int nChangeA = 0;
  ASSERT_EQ(Submit(A(), L"from A", &nChangeA), 0u);
  VDB::TChangeRecord record;
  EXPECT_TRUE(VRW::CTakenInChanges(db).Find(nChangeA, record)) << "kept by the submit itself";
  ASSERT_TRUE(Update(B()));
  ASSERT_TRUE(Edit(B(), L"a.txt"));
  WriteFile(m_strB + "/a.txt", "from B\n");
  unsigned int nChangeB = 0;
  ASSERT_EQ(Submit(B(), L"from B", &nChangeB), 0u);
  ASSERT_TRUE(Update(A()));
  ASSERT_EQ(ChangeKeys(db, nID), (std::vector<uint32_t>{nHeldChange, 0, nChangeA, nChangeB}));

  VRW::TObjectInvokeRef<VRO::CReposView> view = A().GetReposViewProxy()->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  // Each record as "number | ID text | description | client | stream",
  // and the server's own answer for the same changeset.
  const auto fnKept = [&](uint32_t nKey) {
    VDB::TChangeRecord record;
    if (!VRW::CTakenInChanges(db).Find(nKey, record))
      return std::string("<none>");
    return std::to_string(record.ChangeID) + " | " + record.IDText.ToUTF8String() + " | " +
           record.Description.ToUTF8String() + " | " + record.ClientName.ToUTF8String() + " | " +
           std::to_string(record.StreamID);
  };
  const auto fnServer = [&](uint32_t nKey) {
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumSubmittedChange(nKey, 0, VCM::CString());
    VRO::TChange change;
    if (!changes.IsOk() || !changes->GetFirst(change))
      return std::string("<unknown>");
    return std::to_string(change.nID) + " | " + VCM::CString(change.pszID).ToUTF8String() + " | " +
           VCM::CString(change.pszDescription).ToUTF8String() + " | " +
           VCM::CString(change.pszClientName).ToUTF8String() + " | " + std::to_string(A().GetStreamID());
  };
  for (uint32_t nKey : {nHeldChange, nChangeA, nChangeB})
  {
    SCOPED_TRACE(nKey);
    EXPECT_EQ(fnKept(nKey), fnServer(nKey));
  }
  ASSERT_TRUE(VRW::CTakenInChanges(db).Find(nChangeA, record));
  EXPECT_EQ(record.Description, VCM::CString(L"from A"));
  // Each submit names the user its session logged in as, the one A took
  // in as much as A's own.
  const auto fnUser = [&](uint32_t nKey) {
    VDB::TChangeRecord kept;
    return VRW::CTakenInChanges(db).Find(nKey, kept) ? kept.User.ToUTF8String() : std::string("<none>");
  };
  EXPECT_EQ((std::vector<std::string>{fnUser(nChangeA), fnUser(nChangeB)}), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(VRW::CTakenInChanges(db).Find(0, record)) << "a revision made here names no changeset";

  // What each changeset did to the file: added by the first download, then
  // edited by A's submit and by B's changeset that A took in, each with
  // the file's type and the server revision it made.
  const VDB::TFileRecord file = FileRecord(db, nID);
  const std::string strType = file.MIMEType.ToUTF8String();
  ASSERT_FALSE(strType.empty());
  const std::vector<uint32_t> aRevisions = {OwnRows(db, nID)[0].nServerRevision, OwnRows(db, nID)[2].nServerRevision,
                                            OwnRows(db, nID)[3].nServerRevision};
  EXPECT_EQ(ItemOf(db, nHeldChange, nID), "0 a.txt [] " + strType + " " + std::to_string(aRevisions[0]));
  EXPECT_EQ(ItemOf(db, nChangeA, nID), "1 a.txt [] " + strType + " " + std::to_string(aRevisions[1]));
  EXPECT_EQ(ItemOf(db, nChangeB, nID), "1 a.txt [] " + strType + " " + std::to_string(aRevisions[2]));

  // The local changesets hold no item of the changesets taken in.
  VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items = A().GetChangeItemProxy();
  VDB::TChangeItemRecord item;
  EXPECT_FALSE(items->GetFirstItem(0, item));
}

// A local changeset numbered as a changeset the workspace took in keeps
// its own record and items: the two kinds live apart, each found where it
// lives.
TEST_F(OwnRevisionsTest, ALocalChangesetNumberedAsATakenInOneKeepsItsOwnRecordAndItems)
{
  VRW::CWSDatabase& db = *A().GetDB();
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    ASSERT_TRUE(proxy.IsOk());
    WriteFile(m_strA + "/mine.txt", "mine\n");
    VCM::CFilePath path(L"mine.txt");
    ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L"Mine"), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
  uint32_t nMine = 0;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = A().GetLocalChanges();
  for (bool b = changes->GetFirst(); b; b = changes->GetNext())
    if (changes->GetChange().pszID == VCM::CString(L"Mine"))
      nMine = changes->GetChange().nID;
  ASSERT_NE(nMine, 0u);
  VDB::TChangeRecord taken;
  ASSERT_TRUE(VRW::CTakenInChanges(db).Find(nMine, taken))
    << "the first update took in every changeset up to the stream's, " << nMine << " among them";
  EXPECT_NE(taken.IDText, VCM::CString(L"Mine"));

  VRW::TObjectInvokeRef<VRW::CChangeEnum> mine = A().GetLocalChange(nMine);
  ASSERT_TRUE(mine.IsOk());
  EXPECT_EQ(mine->GetChange().pszID, VCM::CString(L"Mine"));
  std::vector<std::string> aItems;
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items = mine->GetItems(nullptr);
  for (bool b = items->GetFirst(); b; b = items->GetNext())
    aItems.push_back(std::to_string(items->GetItem().nType) + " " +
                     items->GetItem().pszPath.GeneratePath(L'/', true).ToUTF8String());
  EXPECT_EQ(aItems, std::vector<std::string>{"0 /mine.txt"}) << "none of the taken-in changeset's items";
  // And the taken-in one is still the server's.
  VRW::TObjectInvokeRef<VRO::CReposView> view = A().GetReposViewProxy()->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VRW::TObjectInvokeRef<VRO::CChangeEnum> server = view->EnumSubmittedChange(nMine, 0, VCM::CString());
  VRO::TChange change;
  ASSERT_TRUE(server.IsOk() && server->GetFirst(change));
  EXPECT_EQ(taken.IDText, VCM::CString(change.pszID));
  EXPECT_EQ(taken.Description, VCM::CString(change.pszDescription));
}

// An update that brings ten files of one changeset keeps that changeset
// with one list asked of the server, not one per file, and an item for
// each file.
TEST_F(OwnRevisionsTest, AnUpdateOfManyFilesAsksForItsChangesetsOnce)
{
  ASSERT_EQ(mkdir((m_strB + "/ten").c_str(), 0755), 0);
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(B());
    VCM::CFilePath folder(L"ten");
    ASSERT_EQ(proxy->AddFolder(folder, L"", false), VRW::frSuccess);
    for (int n = 0; n < 10; ++n)
    {
      const std::string strName = "f" + std::to_string(n) + ".txt";
      WriteFile(m_strB + "/ten/" + strName, "file " + std::to_string(n) + "\n");
      VCM::CFilePath path(VCM::CString(("ten/" + strName).c_str(), wxConvUTF8));
      ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L""), VRW::frSuccess) << n;
    }
    ASSERT_FALSE(proxy->Commit(false));
  }
  unsigned int nChangeB = 0;
  ASSERT_EQ(Submit(B(), L"ten files", &nChangeB), 0u);
  const uint32_t nBefore = VRO::CChangeCalls::ChangesetsAsked();
  const size_t nLoggedBefore = ChangesetListsLogged(A().GetStreamID());
  ASSERT_TRUE(Update(A()));
  EXPECT_EQ(VRO::CChangeCalls::ChangesetsAsked() - nBefore, 1u);
  EXPECT_EQ(ChangesetListsLogged(A().GetStreamID()) - nLoggedBefore, 1u) << "what the server saw asked";
  VRW::CWSDatabase& db = *A().GetDB();
  VDB::TChangeRecord record;
  ASSERT_TRUE(VRW::CTakenInChanges(db).Find(nChangeB, record));
  EXPECT_EQ(record.Description, VCM::CString(L"ten files"));
  const std::vector<VRW::CTakenInChanges::TItem> aItems = VRW::CTakenInChanges(db).Items(nChangeB);
  ASSERT_EQ(aItems.size(), 10u);
  for (const VRW::CTakenInChanges::TItem& item : aItems)
    EXPECT_EQ(item.nType, VDB::TChangeItemRecord::TYPE_ADD) << item.strPath.ToUTF8String();
}

TEST_F(OwnRevisionsTest, ARevisionsStreamIsNullWithoutItsRowOrItsBytes)
{
  const uint32_t nID = FileID(A(), L"", L"a.txt");
  VRW::CWSDatabase& db = *A().GetDB();
  const VDB::TFileRecord file = FileRecord(db, nID);
  const std::string strHeld = ReadFile(m_strA + "/a.txt");
  struct TCase
  {
    uint32_t nKey;
    uint32_t nRevision;
    std::string strWanted;
  };
  const std::vector<TCase> aCases = {
    {VRW::CGenFileRevParams::STREAM_LOCAL, 1, strHeld},
    {VRW::CGenFileRevParams::STREAM_SERVER, file.Revision, strHeld},
    {VRW::CGenFileRevParams::STREAM_LOCAL, 2, "<none>"},
    {VRW::CGenFileRevParams::STREAM_SERVER, file.Revision + 1, "<none>"},
  };
  for (const TCase& each : aCases)
    EXPECT_EQ(BytesOf(db, file, each.nKey, each.nRevision), each.strWanted) << each.nKey << "/" << each.nRevision;
  // A row whose bytes the store lost.
  VDB::TFileRevRecord row;
  ASSERT_TRUE(db.GetOwnRevision(nID, 1, row));
  row.SHA1 = VCM::CString(L"0000000000000000000000000000000000000000");
  db.Update(db.GetOwnRevTable(), row);
  EXPECT_EQ(BytesOf(db, file, VRW::CGenFileRevParams::STREAM_LOCAL, 1), "<none>");
}

// A database of the program before own revisions were kept: no list, no
// mark that it was built. Opened, each file gets its list from its kept
// revisions, the downloaded ones first; opened again, nothing is rebuilt.
TEST_F(OwnRevisionsTest, ADatabaseMadeBeforeGetsEachFilesListOnceWhenOpened)
{
  const uint32_t nID = FileID(A(), L"", L"a.txt");
  VRW::CWSDatabase& db = *A().GetDB();
  const uint32_t nHeld = FileRecord(db, nID).Revision;
  const std::string strHeld = ReadFile(m_strA + "/a.txt");
  EditAndWrite(A(), m_strA, L"a.txt", "first local\n");
  ASSERT_TRUE(CheckInKept(A(), L"a.txt"));
  WriteFile(m_strA + "/a.txt", "second local\n");
  ASSERT_TRUE(CheckInKept(A(), L"a.txt"));
  const std::vector<TOwnRow> aWanted = {{nHeld, strHeld}, {0, "first local\n"}, {0, "second local\n"}};
  ASSERT_EQ(OwnRows(db, nID), aWanted);
  const std::string strFile = db.GetPath().ToUTF8String();
  {
    // Back to what the earlier program left.
    VDB::CIterator<VDB::TFileRevRecord> it(db.GetOwnRevTable(), 0, nullptr);
    VDB::TFileRevRecord row;
    std::vector<VDB::TFileRevRecord> aRows;
    for (bool b = it.GetFirst(&row, false); b; b = it.GetNext(&row, false))
      aRows.push_back(row);
    ASSERT_FALSE(aRows.empty());
    for (VDB::TFileRevRecord& each : aRows)
      db.Remove(db.GetOwnRevTable(), each);
    VDB::CIterator<VDB::TFileRecord> files(db.GetFileTable(), 0, nullptr);
    std::vector<VDB::TFileRecord> aFiles;
    VDB::TFileRecord file;
    for (bool b = files.GetFirst(&file, false); b; b = files.GetNext(&file, false))
      aFiles.push_back(file);
    for (VDB::TFileRecord& each : aFiles)
    {
      each.OwnRevision = 0;
      db.Update(db.GetFileTable(), each);
    }
    db.Execute("DELETE FROM own_revisions_built", nullptr);
  }
  {
    VRW::CWSDatabase reopened;
    reopened.OpenFile(strFile);
    EXPECT_EQ(OwnRows(reopened, nID), aWanted);
    EXPECT_EQ(OwnRows(reopened, FileID(A(), L"dir", L"a.txt")).size(), 1u) << "every file kept gets its list";
    MarkLocalRow(reopened, nID, 2);
  }
  ExpectNotRebuilt(strFile, nID, 2);
}

// A workspace database as the program before own revisions were kept
// wrote it (demo_dev after A's first update, a.txt then checked out and
// checked in twice keeping it checked out): each file gets its list when
// opened, the downloaded revision first and the two local ones after it,
// and keeps it when opened again.
TEST_F(OwnRevisionsTest, AKeptDatabaseOfTheEarlierProgramGetsItsListsOnceWhenOpened)
{
  const std::string strFile = NewFolder("old") + "/ws.db";
  {
    std::ifstream in(KOLVEX_WS_BEFORE_OWN_REVISIONS, std::ios::binary);
    ASSERT_TRUE(in.good()) << KOLVEX_WS_BEFORE_OWN_REVISIONS;
    std::ofstream(strFile, std::ios::binary) << in.rdbuf();
  }
  uint32_t nEdited = 0;
  {
    VRW::CWSDatabase db;
    db.OpenFile(strFile);
    VDB::CIterator<VDB::TFileRecord> files(db.GetFileTable(), 0, nullptr);
    std::vector<VDB::TFileRecord> aFiles;
    VDB::TFileRecord file;
    for (bool b = files.GetFirst(&file, false); b; b = files.GetNext(&file, false))
      aFiles.push_back(file);
    ASSERT_GE(aFiles.size(), 2u) << "the fixture holds demo_dev's files";
    for (const VDB::TFileRecord& each : aFiles)
    {
      const std::vector<TOwnRow> aRows = OwnRows(db, each.FileID);
      ASSERT_FALSE(aRows.empty()) << each.Name.ToUTF8String();
      // Every list starts with the revision the update wrote, its bytes
      // those kept for that server revision; no row is missing.
      const std::string strHeld = BytesOf(db, each, VRW::CGenFileRevParams::STREAM_SERVER, each.Revision);
      EXPECT_NE(strHeld, "<none>") << each.Name.ToUTF8String();
      EXPECT_EQ(aRows.front(), (TOwnRow{each.Revision, strHeld})) << each.Name.ToUTF8String();
      EXPECT_EQ(ChangeKeys(db, each.FileID), std::vector<uint32_t>(aRows.size(), 0u)) << each.Name.ToUTF8String();
      if (aRows.size() == 1)
        continue;
      EXPECT_EQ(nEdited, 0u) << "one file was checked in";
      nEdited = each.FileID;
      const std::vector<TOwnRow> aWanted = {{each.Revision, strHeld}, {0, "first local\n"}, {0, "second local\n"}};
      EXPECT_EQ(aRows, aWanted);
    }
    ASSERT_NE(nEdited, 0u) << "the checked-in file's local revisions";
    MarkLocalRow(db, nEdited, 3);
  }
  ExpectNotRebuilt(strFile, nEdited, 3);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
