// The revision list of a workspace file for its annotate: where the walk of
// the file's own revisions meets the server, the local entries' runs as the
// diff engine finds them between the kept bytes, the checked-out edits
// first, the server's annotation below; the model built from the list
// attributes as the brute-force replay does; and what makes the list fail.

#include "AnnotateReplay.h"
#include "ChangeFixture.h"
#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VCMStringPool.h"
#include "VFHMemReadStream.h"
#include "VROAnnotateState.h"
#include "VROChangeEnum.h"
#include "VRWWSDatabase.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelper.h"
#include "VWAFileDataGeneratorHelperWS.h"
#include "VWXWSAnnotateLCSGenerator.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using VWX::CWSAnnotateLCSGenerator;

// The texts of own revisions 1, 2, ... and of the checked-out edits:
// each a few lines changed from the one before.
const std::vector<std::string> TEXTS = {
  "one\ntwo\nthree\n",
  "one\nTWO\nthree\n",
  "one\nTWO\nthree\nfour\n",
  "zero\none\nTWO\nthree\nfour\n",
};
const std::string WORKING = "zero\none\nTWO\nthree!\nfour\nfive\n";

// Every change named by its entry's numbers: "c<change>/r<revision>".
class CEntrySource : public VWA::IFileDataGeneratorHelper
{
public:
  VWA::TChange GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool) override
  {
    VWA::TChange change;
    change.nChangeID = nChangeID;
    change.oName = pool.AddString(wxString::Format(L"c%u/r%u", nChangeID, nRevision));
    return change;
  }
};

std::string Entries(const VCM::CArray<VWA::TRevLCS>& aList, int nCount)
{
  std::ostringstream out;
  for (int i = 0; i < nCount && i < aList.GetCount(); ++i)
    out << "(" << aList[i].nFirst << "," << aList[i].nRevision << "," << aList[i].nChangeID << ")";
  return out.str();
}

class WSAnnotateGeneratorTest : public ChangeTest
{
protected:
  void SetUp() override
  {
    ChangeTest::SetUp();
    if (HasFatalFailure())
      return;
    m_nFileID = FileID(A(), L"", L"a.txt");
    ASSERT_NE(m_nFileID, 0u);
  }

  VRW::CWSDatabase& DB() { return *A().GetDB(); }

  VDB::TFileRecord File()
  {
    VDB::TFileRecord file;
    file.FileID = m_nFileID;
    VDB::CIterator<VDB::TFileRecord> it(DB().GetFileTable(), 0, nullptr);
    EXPECT_TRUE(it.GetEqual(&file, false));
    return file;
  }

  // The file's own list replaced by one row per value, row n holding
  // TEXTS[n - 1] and that server revision.
  void SetOwnRevisions(const std::vector<uint32_t>& aServer)
  {
    VDB::TFileRecord file = File();
    for (uint32_t n = 1; n <= file.OwnRevision; ++n)
    {
      VDB::TFileRevRecord row;
      if (DB().GetOwnRevision(m_nFileID, n, row))
        DB().Remove(DB().GetOwnRevTable(), row);
    }
    file.OwnRevision = 0;
    for (size_t n = 0; n < aServer.size(); ++n)
    {
      VDB::TFileRevRecord bytes;
      bytes.SHA1 = VCM::CString(wxString::Format(L"%040zu", n + 1));
      const std::string& strText = TEXTS[n];
      DB().GetContentStore().AddPiece(bytes.SHA1, 0, reinterpret_cast<const uint8_t*>(strText.data()), strText.size());
      DB().GetContentStore().Finish(bytes.SHA1, strText.size());
      bytes.Size = static_cast<uint32_t>(strText.size());
      bytes.Time = 1000 + static_cast<uint32_t>(n);
      DB().AddOwnRevision(file, bytes, aServer[n]);
    }
    DB().Update(DB().GetFileTable(), file);
  }

  void CheckOutWithEdits()
  {
    ASSERT_TRUE(Edit(A(), L"a.txt"));
    WriteFile(m_strA + "/a.txt", WORKING);
  }

  bool Generate(CWSAnnotateLCSGenerator& generator, bool bSkipServer)
  {
    VDB::TMIMERecord type;
    return generator.Generate(VRW::TObjectRef<VRW::CWorkspace>(&A()), m_nFileID, VCM::CFilePath(L"a.txt"), true,
                              bSkipServer, false, false, type);
  }

  // The engine's runs of newer against older.
  static std::vector<VCM::TLCSSequence> EngineRuns(const std::string& strNewer, const std::string& strOlder)
  {
    VCM::CDiffFile newer;
    VCM::CDiffFile older;
    for (auto each : {std::make_pair(&strNewer, &newer), std::make_pair(&strOlder, &older)})
    {
      VFH::CMemReadStream stream(each.first->data(), each.first->size(), false);
      stream.SetEncoding(VFH::encUTF8, VFH::encWide);
      each.second->ReadFileData(&stream, true);
      each.second->GenerateHash(false, false);
    }
    VCM::CDiffManager diff;
    diff.DoDiff(newer, older);
    return Listed(diff.m_arrLCS);
  }

  static std::vector<VCM::TLCSSequence> Listed(const VCM::CArray<VCM::TLCSSequence>& aRuns)
  {
    std::vector<VCM::TLCSSequence> aListed;
    for (int i = 0; i < aRuns.GetCount(); ++i)
      aListed.push_back(aRuns[i]);
    return aListed;
  }
  static std::vector<VCM::TLCSSequence> RunsOf(const VWA::TRevLCS& entry) { return Listed(entry.aRuns); }

  uint32_t m_nFileID = 0;
};

// The walk's table: own revisions' server revisions, whether the file is
// checked out, and the local entries and meeting point that follow.
TEST_F(WSAnnotateGeneratorTest, TheWalkMeetsTheServerAtTheNewestServerRevisionAndTheRunsAreTheEnginesOwn)
{
  struct TCase
  {
    std::vector<uint32_t> aServer;
    bool bCheckedOut;
    const char* pszEntries;
    uint32_t nServerRevision;
  };
  const std::vector<TCase> aCases = {
    {{5, 6, 0}, false, "(0,3,0)", 6},
    {{5, 0, 7}, false, "", 7},
    {{6, 0, 7, 0}, false, "(0,4,0)", 7},
    {{0, 0, 0}, false, "(0,3,0)(0,2,0)", 1},
    {{5, 6, 0}, true, "(0,0,0)(0,3,0)", 6},
    {{5, 0, 7}, true, "(0,0,0)", 7},
    {{6, 0, 7, 0}, true, "(0,0,0)(0,4,0)", 7},
    {{0, 0, 0}, true, "(0,0,0)(0,3,0)(0,2,0)", 1},
  };
  bool bCheckedOut = false;
  for (const TCase& each : aCases)
  {
    SCOPED_TRACE(std::string(each.pszEntries) + (each.bCheckedOut ? " checked out" : ""));
    SetOwnRevisions(each.aServer);
    if (each.bCheckedOut && !bCheckedOut)
    {
      CheckOutWithEdits();
      bCheckedOut = true;
    }
    CWSAnnotateLCSGenerator generator;
    ASSERT_FALSE(Generate(generator, true));
    const VCM::CArray<VWA::TRevLCS>& aList = generator.GetRevisions();
    EXPECT_EQ(Entries(aList, aList.GetCount()), each.pszEntries);
    EXPECT_EQ(generator.GetServerRevision(), each.nServerRevision);
    // Each entry's runs: its text against the next older one.
    const uint32_t nHead = static_cast<uint32_t>(each.aServer.size());
    std::vector<std::vector<VCM::TLCSSequence>> aRuns;
    for (int i = 0; i < aList.GetCount(); ++i)
    {
      const uint32_t nRevision = aList[i].nRevision;
      const std::string& strNewer = nRevision == 0 ? WORKING : TEXTS[nRevision - 1];
      const std::string& strOlder = TEXTS[(nRevision == 0 ? nHead : nRevision - 1) - 1];
      EXPECT_EQ(RunsOf(aList[i]), EngineRuns(strNewer, strOlder)) << "entry " << i;
      aRuns.push_back(RunsOf(aList[i]));
    }
    // The model over the list, the server's part one entry standing for
    // it, gives each line the replay's entry.
    VWA::TRevLCS bottom;
    bottom.nChangeID = 99;
    VCM::CArray<VWA::TRevLCS> aModelList = aList;
    aModelList.Add(bottom);
    aRuns.push_back({});
    const std::string strNewest = each.bCheckedOut ? WORKING : TEXTS[nHead - 1];
    VFH::CMemReadStream stream(strNewest.data(), strNewest.size(), false);
    CEntrySource source;
    VWA::CFileData data(&stream, aModelList, source, 0);
    std::vector<int32_t> aModel;
    for (int n = 0; n < data.aLines.GetCount(); ++n)
      aModel.push_back(data.aLines[n].nChangeIndex);
    EXPECT_EQ(aModel, ReplayAttribution(static_cast<uint32_t>(aModel.size()), aRuns));
  }
}

// Without own revisions the list is the server's from the revision held;
// with them, the server's annotation of the meeting revision follows the
// local entries, asked of the file's server ID in the workspace's stream.
TEST_F(WSAnnotateGeneratorTest, TheServersAnnotationFollowsFromTheRevisionTheLocalHistoryRestsOn)
{
  const VDB::TFileRecord file = File();
  VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  const auto fnServer = [&](uint32_t nRevision) {
    VRO::CAnnotateState* pState = view->GetAnnotateState();
    EXPECT_FALSE(pState->Initialise(file.FileID, A().GetStreamID(), nRevision, true, false, false));
    return pState->GetRevisions();
  };
  struct TCase
  {
    std::vector<uint32_t> aServer;
    uint32_t nServerRevision;
    int nLocal;
  };
  const std::vector<TCase> aCases = {
    {{}, file.Revision, 0},
    {{file.Revision, 0}, file.Revision, 1},
    {{1, file.Revision}, file.Revision, 0},
  };
  for (const TCase& each : aCases)
  {
    SCOPED_TRACE(each.aServer.size());
    if (!each.aServer.empty())
      SetOwnRevisions(each.aServer);
    CWSAnnotateLCSGenerator generator;
    ASSERT_FALSE(Generate(generator, false));
    // Without local changes (stream record 1) the list is the server's
    // from the revision held, whatever the file's own revisions say.
    CWSAnnotateLCSGenerator serverOnly;
    VDB::TMIMERecord type;
    ASSERT_FALSE(serverOnly.Generate(VRW::TObjectRef<VRW::CWorkspace>(&A()), m_nFileID, VCM::CFilePath(L"a.txt"),
                                     false, false, false, false, type));
    EXPECT_EQ(serverOnly.GetServerRevision(), file.Revision);
    EXPECT_EQ(serverOnly.GetRevisions().GetCount(), fnServer(file.Revision).GetCount());
    const VCM::CArray<VWA::TRevLCS> aServer = fnServer(each.nServerRevision);
    ASSERT_GT(aServer.GetCount(), 0);
    const VCM::CArray<VWA::TRevLCS>& aList = generator.GetRevisions();
    ASSERT_EQ(aList.GetCount(), each.nLocal + aServer.GetCount());
    for (int i = 0; i < aServer.GetCount(); ++i)
      EXPECT_TRUE(aList[each.nLocal + i] == aServer[i]) << "server entry " << i;
  }
}

// Lines A submitted, and lines B's changeset brought by an update, name
// their server changesets: the local history meets the server at the
// newest server revision, so no line reads "local/..." until a new local
// revision is made on top.
TEST_F(WSAnnotateGeneratorTest, SubmittedAndUpdatedLinesNameTheirChangesetsAndOnlyNewLocalRevisionsReadLocal)
{
  const auto fnIDText = [&](unsigned int nChangeset) {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
      view.IsOk() ? view->EnumSubmittedChange(nChangeset, 0, VCM::CString()) : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
    VRO::TChange change;
    EXPECT_TRUE(changes.IsOk() && changes->GetFirst(change)) << nChangeset;
    return wxString(change.pszID).utf8_string();
  };
  // Per line of the file on disk, the name of the change it is given.
  const auto fnNames = [&](CWSAnnotateLCSGenerator& generator) {
    std::vector<std::string> aNames;
    const std::string strText = ReadFile(m_strA + "/a.txt");
    VFH::CMemReadStream stream(strText.data(), strText.size(), false);
    VWA::CFileDataGeneratorHelperWS source(VRW::TObjectRef<VRW::CWorkspace>(&A()), m_nFileID);
    VWA::CFileData data(&stream, generator.GetRevisions(), source, 0);
    for (int n = 0; n < data.aLines.GetCount(); ++n)
      aNames.push_back(data.aChanges[data.aLines[n].nChangeIndex].oName.GetString().ToUTF8String());
    return aNames;
  };
  const std::string strStart = ReadFile(m_strA + "/a.txt");
  ASSERT_EQ(std::count(strStart.begin(), strStart.end(), '\n'), 1) << "the demo's a.txt is one line";

  ASSERT_TRUE(Edit(A(), L"a.txt"));
  WriteFile(m_strA + "/a.txt", strStart + "from A\n");
  ASSERT_TRUE(CheckInKept(A(), L"a.txt"));
  unsigned int nFromA = 0;
  ASSERT_EQ(Submit(A(), L"A's line", &nFromA), 0u);
  {
    CWSAnnotateLCSGenerator generator;
    ASSERT_FALSE(Generate(generator, false));
    EXPECT_EQ(generator.GetServerRevision(), File().Revision);
    EXPECT_NE(generator.GetRevisions()[0].nChangeID, 0u) << "no local entry: " << Entries(generator.GetRevisions(), 2);
    const std::vector<std::string> aNames = fnNames(generator);
    ASSERT_EQ(aNames.size(), 2u);
    EXPECT_EQ(aNames[1], fnIDText(nFromA));
    EXPECT_NE(aNames[0], aNames[1]);
  }

  ASSERT_TRUE(Update(B()));
  ASSERT_TRUE(Edit(B(), L"a.txt"));
  WriteFile(m_strB + "/a.txt", strStart + "from A\nfrom B\n");
  unsigned int nFromB = 0;
  ASSERT_EQ(Submit(B(), L"B's line", &nFromB), 0u);
  ASSERT_TRUE(Update(A()));
  const uint32_t nHeldFromB = File().Revision;
  {
    CWSAnnotateLCSGenerator generator;
    ASSERT_FALSE(Generate(generator, false));
    EXPECT_EQ(generator.GetServerRevision(), nHeldFromB);
    const std::vector<std::string> aNames = fnNames(generator);
    ASSERT_EQ(aNames.size(), 3u);
    EXPECT_EQ(aNames[1], fnIDText(nFromA));
    EXPECT_EQ(aNames[2], fnIDText(nFromB));
  }

  ASSERT_TRUE(Edit(A(), L"a.txt"));
  WriteFile(m_strA + "/a.txt", strStart + "from A\nfrom B\nlocal\n");
  ASSERT_TRUE(CheckInKept(A(), L"a.txt"));
  WriteFile(m_strA + "/a.txt", strStart + "from A\nfrom B\nlocal\nnot checked in\n");
  CWSAnnotateLCSGenerator generator;
  ASSERT_FALSE(Generate(generator, false));
  EXPECT_EQ(Entries(generator.GetRevisions(), 2), "(0,0,0)(0,5,0)");
  EXPECT_EQ(generator.GetServerRevision(), nHeldFromB);
  const std::vector<std::string> aNames = fnNames(generator);
  EXPECT_EQ(aNames, (std::vector<std::string>{aNames[0], fnIDText(nFromA), fnIDText(nFromB), "local/5", "New"}));
}

// What makes the list fail: true, with Generate's caller then building nothing.
TEST_F(WSAnnotateGeneratorTest, AGapLostBytesAMissingWorkingFileOrARefusedServerFailTheList)
{
  struct TCase
  {
    const char* pszWhat;
    std::function<void()> fnBreak;
    bool bSkipServer;
  };
  const std::vector<TCase> aCases = {
    {"a gap in the list",
     [&] {
       SetOwnRevisions({0, 0, 0});
       VDB::TFileRevRecord row;
       ASSERT_TRUE(DB().GetOwnRevision(m_nFileID, 2, row));
       DB().Remove(DB().GetOwnRevTable(), row);
     },
     true},
    {"bytes the store lost",
     [&] {
       SetOwnRevisions({0, 0});
       VDB::TFileRevRecord row;
       ASSERT_TRUE(DB().GetOwnRevision(m_nFileID, 1, row));
       row.SHA1 = VCM::CString(L"ffffffffffffffffffffffffffffffffffffffff");
       DB().Update(DB().GetOwnRevTable(), row);
     },
     true},
    {"a revision the server does not have",
     [&] { SetOwnRevisions({File().Revision + 50}); },
     false},
    {"a checked-out file missing on disk",
     [&] {
       SetOwnRevisions({0});
       ASSERT_TRUE(Edit(A(), L"a.txt"));
       ASSERT_EQ(unlink((m_strA + "/a.txt").c_str()), 0);
     },
     true},
  };
  for (const TCase& each : aCases)
  {
    SCOPED_TRACE(each.pszWhat);
    each.fnBreak();
    CWSAnnotateLCSGenerator generator;
    EXPECT_TRUE(Generate(generator, each.bSkipServer));
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
