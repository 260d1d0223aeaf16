// The server's annotation of a file against the client's own diff: a
// history loaded into a stream, asked for through the repository view's
// annotate state, gives per revision the runs the client's engine finds,
// and the model built on them gives each line the version that wrote it.

#include "AnnotateHistory.h"
#include "AnnotateReplay.h"
#include "ServerStore.h"
#include "StoreRows.h"
#include "VFHMemReadStream.h"
#include "VROAnnotateState.h"
#include "VROFileEnum.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelperRepos.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace KOLVEX {
namespace TEST {
namespace {

// The id of the demo_test stream. FileChangesets and FileTexts write the same 3 into their SQL as
// a literal, so a change of this value has to be made there too.
const uint32_t DEMO_TEST = 3;

// Copies the runs into a std::vector, so that a whole entry can be compared with the engine's
// result in one EXPECT_EQ.
std::vector<VCM::TLCSSequence> Runs(const VWA::TRevLCS& entry)
{
  std::vector<VCM::TLCSSequence> aRuns;
  for (int r = 0; r < entry.aRuns.GetCount(); ++r)
    aRuns.push_back(entry.aRuns[r]);
  return aRuns;
}

// A test first starts the server, through Load or Start, and only then asks for the view, a file
// id or the store. Two orders meet here: versions, texts and file changesets are held oldest
// first, the annotation list newest first. With n revisions, entry i of the list therefore belongs
// to index n - 1 - i of the others.
class AnnotateStateTest : public WorkspaceTest
{
protected:
  // The versions, oldest first, loaded as h.txt of demo_test.
  void Load(const std::vector<std::string>& aVersions, std::vector<std::string> args = {})
  {
    // Kept for the tests, which later diff neighbouring versions themselves. Index v is revision v
    // + 1 of the file.
    m_aVersions = aVersions;
    std::string strList;
    for (size_t v = 0; v < aVersions.size(); ++v)
    {
      // Each version becomes a file of its own, v0, v1 and so on, and the list names their paths
      // one per line in the same order. All of it has to be on disk before Start, which passes the
      // list's path to the server.
      m_tDir.Write("v" + std::to_string(v), aVersions[v]);
      strList += m_tDir.File("v" + std::to_string(v)) + "\n";
    }
    m_tDir.Write("list", strList);
    // The option's value has three parts split by colons: stream id, file name and list path, as
    // in "3:h.txt:" followed by the path. It goes after the caller's own arguments.
    args.insert(args.end(), {"--load-history", std::to_string(DEMO_TEST) + ":h.txt:" + m_tDir.File("list")});
    Start("A", args);
  }

  VRW::TObjectInvokeRef<VRO::CReposView> View() { return m_pView->GetReposViewOnline(); }

  uint32_t FileID()
  {
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = View()->GetStreamFileEnum(DEMO_TEST, L"", false, false);
    VRO::CFileEnum::TEntry entry;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
    // only in a void function. The IsOk test comes first so that a missing enumeration is never
    // dereferenced.
    EXPECT_TRUE(files.IsOk() && files->GetFileByName(L"h.txt", entry));
    return entry.nID;
  }

  // The loaded changesets, newest first.
  std::vector<uint32_t> Changesets()
  {
    // Picks the changesets by their description, so rows that a test adds under another text, such
    // as "step", are not among them. The descending ids give the order of the annotation list:
    // element i belongs to entry i.
    const std::string strRows =
      SRV::TEST::StoreRows(m_tDir.File("server-data") + "/server.sqlite",
                           "SELECT id FROM changeset WHERE description LIKE 'Version %' ORDER BY id DESC");
    std::vector<uint32_t> aIDs;
    std::istringstream in(strRows);
    // The ids come back joined by semicolons. A semicolon at the very end adds no empty piece,
    // since getline then finds nothing more to read, and so stoul is not called on an empty
    // string.
    for (std::string strID; std::getline(in, strID, ';');)
      aIDs.push_back(static_cast<uint32_t>(std::stoul(strID)));
    return aIDs;
  }

  // Each line's entry index, by the model on the server's list.
  std::vector<int32_t> Model(const VCM::CArray<VWA::TRevLCS>& aList, const std::string& strNewest)
  {
    // strNewest must be the text of the revision the list was asked from, because the runs of
    // entry 0 count lines in that text. In the result 0 stands for the newest entry, and the
    // highest index for the oldest.
    VFH::CMemReadStream stream(strNewest.data(), strNewest.size(), false);
    VWA::CFileDataGeneratorHelperRepos source(m_pView.GetObject());
    VWA::CFileData data(&stream, aList, source, 0);
    std::vector<int32_t> aIndices;
    for (int n = 0; n < data.aLines.GetCount(); ++n)
      aIndices.push_back(data.aLines[n].nChangeIndex);
    return aIndices;
  }

  // Opens the database file of the running server anew on each call, so a test sees what is stored
  // at that moment.
  TEST::CServerStore Store() { return TEST::CServerStore(m_tDir.File("server-data") + "/server.sqlite"); }

  // A file's changesets on demo_test as the store holds them, oldest first:
  // their numbers and the texts they wrote.
  std::vector<uint32_t> FileChangesets(const std::string& strPath)
  {
    // Ascending changeset ids make position k the file's revision k + 1. Deletions are listed as
    // well, as they too have a row for the path.
    std::vector<uint32_t> aIDs;
    for (const std::string& strID : Store().Texts("SELECT i.changeset_id FROM change_item i JOIN changeset c ON "
                                                  "c.id = i.changeset_id WHERE c.stream_id = 3 AND i.path = '" +
                                                  strPath + "' ORDER BY i.changeset_id"))
      aIDs.push_back(static_cast<uint32_t>(std::stoul(strID)));
    return aIDs;
  }
  std::vector<std::string> FileTexts(const std::string& strPath)
  {
    // Same filter and order as FileChangesets, so text k is the one that changeset k wrote. Both
    // must change together, or the tests would pair a text with the wrong changeset.
    return Store().Texts("SELECT i.content FROM change_item i JOIN changeset c ON c.id = i.changeset_id "
                         "WHERE c.stream_id = 3 AND i.path = '" +
                         strPath + "' ORDER BY i.changeset_id");
  }

  // Filled by Load only; a test that calls Start directly leaves it empty.
  std::vector<std::string> m_aVersions;
};

std::string Utf8(const VCM::CStringRef& oText) { return oText.GetString().ToUTF8String(); }

TEST_F(AnnotateStateTest, EachRevisionComesWithTheClientsRunsNewestFirst)
{
  // Each step makes one kind of change: a line inserted, a line altered, then one line removed and
  // another appended. This way every version still owns one line of the last text.
  Load({"title\none\ntwo\n", "title\none\ninserted\ntwo\n", "Title\none\ninserted\ntwo\n",
        "Title\ninserted\ntwo\nappended\n"});
  VRO::CAnnotateState* pState = View()->GetAnnotateState();
  ASSERT_NE(pState, nullptr);
  EXPECT_EQ(View()->GetAnnotateState(), pState) << "made once and kept";
  const uint32_t nFile = FileID();
  // Initialise returns true when it fails, hence ASSERT_FALSE for a good request here and in the
  // tests below.
  ASSERT_FALSE(pState->Initialise(nFile, DEMO_TEST, 4, true, false, false));
  const VCM::CArray<VWA::TRevLCS>& aList = pState->GetRevisions();
  ASSERT_EQ(aList.GetCount(), 4);
  const std::vector<uint32_t> aChangesets = Changesets();
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_EQ(aList[i].nFirst, 0u);
    EXPECT_EQ(aList[i].nRevision, 0u);
    EXPECT_EQ(aList[i].nChangeID, aChangesets[static_cast<size_t>(i)]) << "entry " << i;
    if (i < 3)
    {
      // The newer text is the first argument. Entry 0 compares versions 3 and 2, entry 2 compares
      // versions 1 and 0; entry 3 is left out because version 0 has nothing before it.
      EXPECT_EQ(Runs(aList[i]),
                EngineTextRuns(m_aVersions[static_cast<size_t>(3 - i)], m_aVersions[static_cast<size_t>(2 - i)]))
        << "entry " << i;
    }
  }
  EXPECT_EQ(aList[3].aRuns.GetCount(), 0);
  // "Title" was altered in version 2, which is entry 1; "inserted" came with version 1, entry 2;
  // "two" has stood since version 0, entry 3; "appended" is new in version 3, entry 0.
  EXPECT_EQ(Model(aList, m_aVersions[3]), (std::vector<int32_t>{1, 2, 3, 0}));
  // From an older revision, fewer entries.
  ASSERT_FALSE(pState->Initialise(nFile, DEMO_TEST, 2, true, false, false));
  // Revision 2 and the one before it: the list starts at the revision asked for, not at the file's
  // last.
  EXPECT_EQ(pState->GetRevisions().GetCount(), 2);
}

TEST_F(AnnotateStateTest, NothingToAnnotateIsAFailure)
{
  // The second repository exists only to supply a stream that is real but does not belong to the
  // view's repository.
  Load({"a\n", "b\n"}, {"--repository", "other:2"});
  VRO::CAnnotateState* pState = View()->GetAnnotateState();
  ASSERT_NE(pState, nullptr);
  const uint32_t nFile = FileID();
  // Looked up by name, so the test does not depend on the number the server gave the stream.
  const std::string strOther =
    SRV::TEST::StoreRows(m_tDir.File("server-data") + "/server.sqlite", "SELECT id FROM stream WHERE name = 'other'");
  ASSERT_FALSE(strOther.empty());
  // The three numbers are file, stream and revision, in the order Initialise takes them. The file
  // has two revisions, so 0 and 3 lie just outside the valid range on either side.
  const std::vector<std::pair<const char*, std::array<uint32_t, 3>>> aCases = {
    {"unknown file", {nFile + 1000, DEMO_TEST, 1}},
    {"revision 0", {nFile, DEMO_TEST, 0}},
    {"past the last", {nFile, DEMO_TEST, 3}},
    {"another repository's stream", {nFile, static_cast<uint32_t>(std::stoul(strOther)), 1}},
  };
  for (const auto& bad : aCases)
  {
    EXPECT_TRUE(pState->Initialise(bad.second[0], bad.second[1], bad.second[2], true, false, false)) << bad.first;
    EXPECT_EQ(pState->GetRevisions().GetCount(), 0) << bad.first;
  }
  // The same object answers a good request after four failures, so a failure leaves nothing behind
  // that blocks it.
  EXPECT_FALSE(pState->Initialise(nFile, DEMO_TEST, 2, true, false, false));
}

// Line ends split alike on both ends: CR LF, a last line without an end,
// text beyond ASCII; and white space ignored keeps a re-indented line with
// the version that wrote it.
TEST_F(AnnotateStateTest, TheModelTracesEveryLineToTheTextThatWroteIt)
{
  // Version 1 alters the second line and adds a last line without an end. Version 2 turns every CR
  // LF into LF and appends "more". Version 3 only indents the third line, so it is the one step
  // whose result depends on the white space flag.
  Load({"keep\r\nold\r\nindent me\r\n", "keep\r\nnew \xC3\xA9t\xC3\xA9\r\nindent me\r\nno end",
        "keep\nnew \xC3\xA9t\xC3\xA9\nindent me\nno end\nmore",
        "keep\nnew \xC3\xA9t\xC3\xA9\n    indent me\nno end\nmore"});
  VRO::CAnnotateState* pState = View()->GetAnnotateState();
  ASSERT_NE(pState, nullptr);
  const uint32_t nFile = FileID();
  for (bool bIgnoreWhitespace : {false, true})
  {
    ASSERT_FALSE(pState->Initialise(nFile, DEMO_TEST, 4, true, bIgnoreWhitespace, false));
    const VCM::CArray<VWA::TRevLCS>& aList = pState->GetRevisions();
    ASSERT_EQ(aList.GetCount(), 4);
    std::vector<std::vector<VCM::TLCSSequence>> aRuns;
    for (int i = 0; i < aList.GetCount(); ++i)
    {
      // Kept for all four entries, the oldest with its empty list included, because the replays
      // below index their entries as the model does.
      aRuns.push_back(Runs(aList[i]));
      if (i < 3)
      {
        EXPECT_EQ(aRuns.back(), EngineTextRuns(m_aVersions[static_cast<size_t>(3 - i)],
                                               m_aVersions[static_cast<size_t>(2 - i)], bIgnoreWhitespace))
          << "entry " << i << " ignoring white space " << bIgnoreWhitespace;
      }
    }
    const std::vector<std::string> aNewest = TextLines(m_aVersions[3]);
    const std::vector<int32_t> aModel = Model(aList, m_aVersions[3]);
    // The replay works from the line count and the runs alone, without the model, so the two
    // results check each other.
    EXPECT_EQ(aModel, ReplayAttribution(static_cast<uint32_t>(aNewest.size()), aRuns));
    // For each line of the newest text, its position in the version that wrote it, counted from 0.
    const std::vector<int64_t> aOrigins = ReplayOrigins(static_cast<uint32_t>(aNewest.size()), aRuns);
    for (size_t n = 0; n < aNewest.size(); ++n)
    {
      // An entry index turns into a version index by 3 - entry: "more" has entry 1 and so is
      // looked up in version 2.
      const std::vector<std::string> aWriter = TextLines(m_aVersions[static_cast<size_t>(3 - aModel[n])]);
      // Guards the index below. The cast turns a negative origin into a huge number, so this
      // catches it too.
      ASSERT_LT(static_cast<size_t>(aOrigins[n]), aWriter.size());
      if (!bIgnoreWhitespace)
      {
        EXPECT_EQ(aWriter[static_cast<size_t>(aOrigins[n])], aNewest[n]) << "line " << n + 1;
      }
    }
    // "    indent me": the last version's without the flag, the first's with it.
    EXPECT_EQ(aModel[2], bIgnoreWhitespace ? 3 : 0);
    // Entry 2 is version 1. Version 2 changed this line's end from CR LF to LF, and that alone
    // must not make it the writer.
    EXPECT_EQ(aModel[1], 2) << "new été";
    EXPECT_EQ(aModel[4], 1) << "more";
  }
}

// The demo's guide.txt: six changesets, each entry with the engine's runs
// against the revision before, the oldest without runs.
TEST_F(AnnotateStateTest, TheDemoGuideComesWithItsSixChangesetsNewestFirst)
{
  Start("A", {"--repository", "other:2"});
  VRO::CAnnotateState* pState = View()->GetAnnotateState();
  ASSERT_NE(pState, nullptr);
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = View()->GetStreamFileEnum(DEMO_TEST, L"", false, false);
  VRO::CFileEnum::TEntry guide;
  ASSERT_TRUE(files.IsOk() && files->GetFileByName(L"guide.txt", guide));
  // Read from the store and not written out as numbers, so the expected ids hold whatever the
  // server assigned.
  const std::vector<uint32_t> aChangesets = FileChangesets("guide.txt");
  const std::vector<std::string> aTexts = FileTexts("guide.txt");
  ASSERT_EQ(aChangesets.size(), 6u);
  ASSERT_EQ(aTexts.size(), 6u);
  ASSERT_FALSE(pState->Initialise(guide.nID, DEMO_TEST, 6, true, false, false));
  const VCM::CArray<VWA::TRevLCS>& aList = pState->GetRevisions();
  ASSERT_EQ(aList.GetCount(), 6);
  for (int i = 0; i < 6; ++i)
  {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(aList[i].nFirst, 0u);
    EXPECT_EQ(aList[i].nRevision, 0u);
    EXPECT_EQ(aList[i].nChangeID, aChangesets[static_cast<size_t>(5 - i)]);
    // The oldest entry has to leave the loop here: the index of the older text, 4 - i, would be
    // -1.
    if (i == 5)
    {
      EXPECT_EQ(aList[i].aRuns.GetCount(), 0);
      continue;
    }
    const std::string& strNewer = aTexts[static_cast<size_t>(5 - i)];
    const std::string& strOlder = aTexts[static_cast<size_t>(4 - i)];
    const std::vector<VCM::TLCSSequence> aRuns = Runs(aList[i]);
    EXPECT_EQ(aRuns, EngineTextRuns(strNewer, strOlder));
    // Must stop the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(aRuns.empty());
    // The list ends with a run of length 0 that starts just past the last line of both texts. For
    // texts of 13 and 9 lines it would be (13, 9, 0).
    EXPECT_EQ(aRuns.back(), VCM::TLCSSequence(static_cast<int32_t>(TextLines(strNewer).size()),
                                              static_cast<int32_t>(TextLines(strOlder).size()), 0))
      << "the closing run";
  }
  ASSERT_FALSE(pState->Initialise(guide.nID, DEMO_TEST, 4, true, false, false));
  ASSERT_EQ(pState->GetRevisions().GetCount(), 4);
  // Asked from revision 4, entry 0 is the fourth changeset, at index 3 of a list that runs oldest
  // first.
  EXPECT_EQ(pState->GetRevisions()[0].nChangeID, aChangesets[3]);

  const std::string strOther =
    SRV::TEST::StoreRows(m_tDir.File("server-data") + "/server.sqlite", "SELECT id FROM stream WHERE name = 'other'");
  ASSERT_FALSE(strOther.empty());
  const std::vector<std::pair<const char*, std::array<uint32_t, 3>>> aCases = {
    {"unknown file", {guide.nID + 1000, DEMO_TEST, 6}},
    {"revision 0", {guide.nID, DEMO_TEST, 0}},
    {"revision 7", {guide.nID, DEMO_TEST, 7}},
    {"another repository's stream", {guide.nID, static_cast<uint32_t>(std::stoul(strOther)), 6}},
  };
  for (const auto& bad : aCases)
    EXPECT_TRUE(pState->Initialise(bad.second[0], bad.second[1], bad.second[2], true, false, false)) << bad.first;
}

// The model on the server's list of guide.txt, with the repository's
// details: each line names the changeset that last wrote it.
TEST_F(AnnotateStateTest, EachLineOfTheDemoGuideNamesTheChangesetThatLastWroteIt)
{
  Start("A");
  VRO::CAnnotateState* pState = View()->GetAnnotateState();
  ASSERT_NE(pState, nullptr);
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = View()->GetStreamFileEnum(DEMO_TEST, L"", false, false);
  VRO::CFileEnum::TEntry guide;
  ASSERT_TRUE(files.IsOk() && files->GetFileByName(L"guide.txt", guide));
  ASSERT_FALSE(pState->Initialise(guide.nID, DEMO_TEST, 6, true, false, false));
  // The last text is that of revision 6, the revision Initialise was given; list and text have to
  // match for the runs to fit.
  const std::string strNewest = FileTexts("guide.txt").back();
  VFH::CMemReadStream stream(strNewest.data(), strNewest.size(), false);
  VWA::CFileDataGeneratorHelperRepos source(m_pView.GetObject());
  VWA::CFileData data(&stream, pState->GetRevisions(), source, 0);
  std::vector<std::string> aRows;
  for (int n = 0; n < data.aLines.GetCount(); ++n)
  {
    const int32_t nIndex = data.aLines[n].nChangeIndex;
    // Checked before the index is used, so a line without a valid change ends the test with its
    // number instead of reading outside the array.
    ASSERT_TRUE(nIndex >= 0 && nIndex < data.aChanges.GetCount()) << "line " << n + 1;
    const VWA::TChange& change = data.aChanges[nIndex];
    aRows.push_back(Utf8(data.aLines[n].oText) + " | " + Utf8(change.oDescription) + " | " + Utf8(change.oClient));
  }
  // Each row is the line, the description of its changeset and the client. The neighbouring
  // workspace lines show that the credit goes line by line: the middle one was reworded later than
  // those around it.
  const std::vector<std::string> aExpected = {
    "The guide to the demo | Fix the title | demo@localhost",
    "This file shows who last changed each line. | Start the guide | demo@localhost",
    "Streams hold the files of a project. | Start the guide | demo@localhost",
    "Each changeset records one change. | Start the guide | demo@localhost",
    "A workspace holds your own copy of a stream. | Explain workspaces | lead@buildhost",
    "You edit the files of a workspace on disk. | Reword the workspace lines | lead@buildhost",
    "Submitting sends your changes to the stream. | Explain workspaces | lead@buildhost",
    "Ask the help for more. | Start the guide | demo@localhost",
    "The end of the guide. | Start the guide | demo@localhost",
    "Merging | Add the merging section | demo@localhost",
    "A merge brings changes from one stream to another. | Add the merging section | demo@localhost",
    "Conflicts are settled line by line. | Add the merging section | demo@localhost",
    "The merge view shows both sides and the result. | Add the merging section | demo@localhost",
  };
  EXPECT_EQ(aRows, aExpected);
  // Each change at 10:00 UTC of its day, as the seed dated them.
  std::vector<std::string> aTimes;
  // Walks all six changes, not just those that a line points to, and so also shows that they stand
  // newest first. GetUTC counts seconds: 1733220000 leaves 36000 after whole days, which is ten
  // hours.
  for (int c = 0; c < data.aChanges.GetCount(); ++c)
    aTimes.push_back(std::to_string(data.aChanges[c].oTimestamp.GetUTC()));
  EXPECT_EQ(aTimes, (std::vector<std::string>{"1733220000", "1728640800", "1722592800", "1716199200", "1709287200",
                                               "1705312800"}));
}

// A file deleted and added again: its annotation begins at the re-add; the
// deletion itself has no text to annotate, and below it the file's first
// life is annotated on its own.
TEST_F(AnnotateStateTest, AFileAddedAgainIsAnnotatedFromTheReAdd)
{
  Load({"one\ntwo\n", "one\n2\n"});
  // Taken while the file still exists in the stream. The same id is used for every request below,
  // also for those after the deletion and the re-add.
  const uint32_t nFile = FileID();
  // Revisions 3 (the deletion), 4 (the re-add) and 5, written into the store
  // as another submit would.
  const char* aSteps[][2] = {{"delete", ""}, {"add", "x\ntwo\n"}, {"edit", "x\ntwo\nthree\n"}};
  for (const auto& step : aSteps)
  {
    // The changeset goes in first, because its id is known only then: the update copies it into
    // id_text, and the change_item finds it as the highest id. One Exec per step keeps that
    // highest id the step's own.
    Store().Exec("INSERT INTO changeset (repository_id, stream_id, id_text, description, display_text) "
                 "VALUES (1, 3, '', 'step', '');"
                 "UPDATE changeset SET id_text = id WHERE id = last_insert_rowid();"
                 "INSERT INTO change_item (changeset_id, position, path, action, content) "
                 "VALUES ((SELECT MAX(id) FROM changeset), 0, 'h.txt', '" +
                 std::string(step[0]) + "', '" + step[1] + "')");
  }
  // Two loaded changesets and three added ones. Revision r is at index r - 1, so the deletion is
  // at index 2.
  const std::vector<uint32_t> aChangesets = FileChangesets("h.txt");
  ASSERT_EQ(aChangesets.size(), 5u);
  VRO::CAnnotateState* pState = View()->GetAnnotateState();
  ASSERT_NE(pState, nullptr);
  struct TCase
  {
    uint32_t nRevision;
    bool bFails;
    std::vector<uint32_t> aIDs;
  };
  // Walking back from revision 5 stops at the add, revision 4, which gives two entries. Revision 2
  // gives its own first life, untouched by the later deletion.
  const std::vector<TCase> aCases = {
    {5, false, {aChangesets[4], aChangesets[3]}},
    {4, false, {aChangesets[3]}},
    {3, true, {}},
    {2, false, {aChangesets[1], aChangesets[0]}},
  };
  for (const TCase& test : aCases)
  {
    SCOPED_TRACE("revision " + std::to_string(test.nRevision));
    // The order of the cases matters: revision 3 fails right after revision 4 filled the list, so
    // the empty list expected for it shows that a failure drops the earlier result.
    EXPECT_EQ(pState->Initialise(nFile, DEMO_TEST, test.nRevision, true, false, false), test.bFails);
    std::vector<uint32_t> aIDs;
    for (int i = 0; i < pState->GetRevisions().GetCount(); ++i)
      aIDs.push_back(pState->GetRevisions()[i].nChangeID);
    EXPECT_EQ(aIDs, test.aIDs);
  }
  // Asked again because the last case left the list of revision 2 in the state object.
  ASSERT_FALSE(pState->Initialise(nFile, DEMO_TEST, 5, true, false, false));
  const VCM::CArray<VWA::TRevLCS>& aList = pState->GetRevisions();
  EXPECT_EQ(Runs(aList[0]), EngineTextRuns("x\ntwo\nthree\n", "x\ntwo\n"));
  // The re-add has no runs, just like a file's first revision, although older revisions exist in
  // the store.
  EXPECT_EQ(aList[1].aRuns.GetCount(), 0);
  EXPECT_EQ(Model(aList, "x\ntwo\nthree\n"), (std::vector<int32_t>{1, 1, 0}))
    << "\"two\" of the first life is the re-add's";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
