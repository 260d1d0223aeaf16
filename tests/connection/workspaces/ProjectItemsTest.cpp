// Project items as the workspace views ask for them: the caller's pending
// features, an item's linked stream, who works on an item, who may change
// it, and the linked streams' changesets not merged into their parents.

#include "ChangeFixture.h"

#include "VROChangeEnum.h"
#include "VROChangesetTaskCalls.h"
#include "VROQuickMergeState.h"
#include "VROStreamDataEnum.h"
#include "VROStreamEnum.h"

#include <sqlite3.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {
namespace {

// Every right but projects.
const char* const RIGHTS_BUT_PROJECTS =
  "users,repositories,events,custom-actions,issues,file-types,permissions,maintenance,plugins";

// Builds on the users A and B of the base fixture and adds readers that turn enumerations into
// plain vectors. The tests look an item up again after each change instead of trusting their copy,
// because a TStreamData in hand is a value that does not follow the server.
class ProjectItemsTest : public ChangeTest
{
protected:
  std::vector<std::string> ServerArgs() const override
  {
    // The options after a --project-item describe that item, so F1 is A's and has state 1, while
    // F2 is B's and is given no state. The middle number is the item's kind: 3 is a task, 2 a
    // feature. Leaving the projects right out makes ownership decide what a user may change.
    return {"--user-rights", RIGHTS_BUT_PROJECTS, "--project-item", "demo:3:T1", "--item-owner", "A",
            "--item-stream-parent", "demo_dev", "--project-item", "demo:2:F1", "--item-owner", "A",
            "--item-state", "1", "--project-item", "demo:2:F2", "--item-owner", "B"};
  }

  // Copies an enumeration into a vector in its own order. One that is not ok gives an empty
  // vector, just as an empty one does, so a test that must tell the two apart checks IsOk itself.
  static std::vector<VRO::TStreamData> Items(const VRW::TObjectInvokeRef<VRO::CStreamDataEnum>& items)
  {
    std::vector<VRO::TStreamData> aItems;
    VRO::TStreamData item;
    unsigned int nAt = 0;
    // GetFirst sets nAt and GetNext moves on from it, so both must be given the same variable. The
    // IsOk check comes first and keeps the loop off an empty reference.
    for (bool b = items.IsOk() && items->GetFirst(item, nAt); b; b = items->GetNext(item, nAt))
      aItems.push_back(item);
    return aItems;
  }
  // Keeps order and duplicates, so comparing the result with a literal vector also checks both.
  static std::vector<std::string> Names(const std::vector<VRO::TStreamData>& aItems)
  {
    std::vector<std::string> aNames;
    for (const VRO::TStreamData& item : aItems)
      aNames.push_back(item.strName.ToUTF8String());
    return aNames;
  }

  VRW::TObjectInvokeRef<VRO::CReposView> View(VRO::CReposViewProxy* pView)
  {
    // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and compiles only
    // in a void function. The reference goes back to the caller even when it is not ok.
    VRW::TObjectInvokeRef<VRO::CReposView> view = pView->GetReposViewOnline();
    EXPECT_TRUE(view.IsOk());
    return view;
  }
  VRW::TObjectInvokeRef<VRO::CReposView> ViewA() { return View(m_pView.GetObject()); }

  // The item of that name, with the enumeration that lists it.
  VRO::TStreamData Item(VRO::CReposViewProxy* pView, const char* pszName,
                        VRW::TObjectInvokeRef<VRO::CStreamDataEnum>* pEnum = nullptr)
  {
    // Asks for the list anew on each call, which is how the tests see what an Update or
    // CreateLinkedStream changed.
    VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items = View(pView)->GetStreamDataEnum();
    for (const VRO::TStreamData& item : Items(items))
      if (item.strName == wxString::FromUTF8(pszName))
      {
        // Filled only once the name is found; otherwise the caller's reference stays as it was.
        // That is why callers assert items.IsOk() before they call through it.
        if (pEnum != nullptr)
          *pEnum = View(pView)->GetStreamDataEnumForID(item.nId, false);
        return item;
      }
    // Records the failure but lets the test run on with a default item, so a missing name can show
    // up as several failures.
    ADD_FAILURE() << "no item " << pszName;
    return VRO::TStreamData();
  }

  // The streams as a fresh view lists them: name and the stream made from.
  std::vector<std::pair<std::string, uint32_t>> Streams()
  {
    // Pairs a stream's name with the stream it was made from, so one search such as for ("T1",
    // DEMO_DEV) proves both that the stream exists and that it has the right parent.
    std::vector<std::pair<std::string, uint32_t>> aStreams;
    VRW::TObjectInvokeRef<VRO::CReposViewProxy> fresh = NewDemoView();
    VRO::CStreamEnum* pStreams = View(fresh.GetObject())->GetStreamEnum();
    VRO::TStream stream;
    unsigned int nAt = 0;
    for (bool b = pStreams != nullptr && pStreams->GetFirst(stream, nAt); b; b = pStreams->GetNext(stream, nAt))
      aStreams.emplace_back(stream.strName.ToUTF8String(), stream.GetMadeFromID());
    return aStreams;
  }

  // The names of the server's event-log rows, read from its store.
  std::vector<std::string> EventRows()
  {
    std::vector<std::string> aRows;
    sqlite3* pDB = nullptr;
    // Opened read-only, so looking at the log cannot change the store that the server works on.
    if (sqlite3_open_v2(m_tDir.File("server-data/server.sqlite").c_str(), &pDB, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK)
    {
      // SQLite leaves the statement null when preparing fails. The loop is then skipped, and
      // finalizing a null statement does nothing.
      sqlite3_stmt* pRows = nullptr;
      sqlite3_prepare_v2(pDB, "SELECT name FROM event ORDER BY id", -1, &pRows, nullptr);
      while (pRows != nullptr && sqlite3_step(pRows) == SQLITE_ROW)
        aRows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(pRows, 0)));
      sqlite3_finalize(pRows);
    }
    // Outside the if because SQLite usually hands out a connection even when opening fails, and it
    // must be closed too. The statement is finalized before this, since an open one would keep the
    // connection from closing.
    sqlite3_close(pDB);
    return aRows;
  }

  // A workspace of A on the stream, brought to its head.
  VRW::TObjectRef<VRW::CWorkspace> WorkspaceOn(uint32_t nStream, const std::string& strFolder)
  {
    uint32_t nID = 0;
    EXPECT_TRUE(Workspaces().AddWorkspace(nStream, 0, L"/demo/demo_dev/linked", Paths({""}), Paths({strFolder}),
                                          &nID, false, false, false, L"Linked", false, false));
    // AddWorkspace reports the new workspace through nID. The check below updates only when the
    // lookup succeeded, and callers assert IsOk on the result before they use it.
    VRW::TObjectRef<VRW::CWorkspace> ws = Workspaces().GetWorkspaceByID(nID);
    EXPECT_TRUE(ws.IsOk() && Update(*ws.GetObject()));
    return ws;
  }
};

TEST_F(ProjectItemsTest, TheCallersPendingFeaturesAreTheirOpenOrCompletedFeatures)
{
  const std::vector<VRO::TStreamData> aPending =
    Items(ViewA()->GetStreamDataEnumForStateByType(2, 25154, 7172));
  // T1 is A's but a task, and F2 is a feature but B's, so F1 alone is left.
  EXPECT_EQ(Names(aPending), std::vector<std::string>{"F1"});
  // Stops the test before the indexing below; the EXPECT above would let it go on with an empty
  // vector.
  ASSERT_EQ(aPending.size(), 1u);
  // GetTypeState and nState are separate scales: F1 gives 2 for the first and 1 for the second,
  // and a task gives 0 for the first.
  EXPECT_EQ(aPending[0].GetTypeState(), 2u);
  EXPECT_EQ(aPending[0].nState, 1u);
  EXPECT_EQ(aPending[0].strOwner, VCM::CString(L"A"));
  EXPECT_EQ(aPending[0].nPriority, 3u) << "the default";
  EXPECT_TRUE(Items(ViewA()->GetStreamDataEnumForStateByType(2, 1, 1)).empty()) << "other masks list none yet";
  EXPECT_EQ(Item(m_pView.GetObject(), "T1").GetTypeState(), 0u) << "a task";
}

TEST_F(ProjectItemsTest, ALinkedStreamHoldsItsParentsFilesAndIsMadeOnce)
{
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items;
  const VRO::TStreamData task = Item(m_pView.GetObject(), "T1", &items);
  ASSERT_TRUE(items.IsOk());
  EXPECT_EQ(A().GetStreamDataID(), 0u) << "demo_dev is no item's stream";
  // Counted before the call, so that the later checks can show exactly one stream more, first
  // after the creation and again after the repeated call.
  const size_t nStreams = Streams().size();
  unsigned int nStream = 0;
  ASSERT_EQ(items->CreateLinkedStream(task, nStream, 0), 0);
  ASSERT_NE(nStream, 0u);
  const std::vector<std::pair<std::string, uint32_t>> aStreams = Streams();
  EXPECT_EQ(aStreams.size(), nStreams + 1);
  // The new stream takes the item's name and is made from demo_dev, the parent named by
  // --item-stream-parent.
  EXPECT_NE(std::find(aStreams.begin(), aStreams.end(), std::make_pair(std::string("T1"), DEMO_DEV)), aStreams.end());
  EXPECT_EQ(Item(m_pView.GetObject(), "T1").nStreamId, nStream);

  unsigned int nAgain = 0;
  // This task was read before the stream was made and still carries no stream id, so the answer 1
  // cannot come from the caller's copy. It differs from 4, the answer for a missing right.
  EXPECT_EQ(items->CreateLinkedStream(task, nAgain, 0), 1);
  EXPECT_EQ(Streams().size(), nStreams + 1) << "no second stream";

  const std::string strW = NewFolder("Linked");
  VRW::TObjectRef<VRW::CWorkspace> linked = WorkspaceOn(nStream, strW);
  ASSERT_TRUE(linked.IsOk());
  EXPECT_EQ(ReadFile(strW + "/a.txt"), "a 5\n") << "revision 5's bytes";
  EXPECT_EQ(ReadFile(strW + "/dir/sub/c.txt"), "dir sub c\n");
  // The workspace learns its item from the stream it is on. For A's own workspace on demo_dev the
  // same call gave 0 above.
  EXPECT_EQ(linked.GetObject()->GetStreamDataID(), task.nId);
}

// A changeset is linked to the task its workspace works on when it is
// submitted, and stays so once the workspace works on another or none; a
// changeset submitted without a task, or one the server lacks, lists none.
TEST_F(ProjectItemsTest, ASubmittedChangesetListsTheTaskItsWorkspaceWorkedOn)
{
  const VRO::TStreamData task = Item(m_pView.GetObject(), "T1");
  const VRO::TStreamData feature = Item(m_pView.GetObject(), "F1");
  ASSERT_TRUE(task.nId != 0 && feature.nId != 0);
  // The edits go through one workspace in a fixed order: no task, T1, F1. Each AssociateTask
  // replaces the association before it, so every changeset has a different expected list.
  const unsigned int nBefore = SubmitEdit(A(), m_strA, L"a.txt", "before any task\n");
  ASSERT_TRUE(A().AssociateTask(task.nId));
  const unsigned int nOnTask = SubmitEdit(A(), m_strA, L"a.txt", "on T1\n");
  ASSERT_TRUE(A().AssociateTask(feature.nId));
  const unsigned int nOnFeature = SubmitEdit(A(), m_strA, L"a.txt", "on F1\n");
  // Zero clears the association. It is cleared before anything is listed, so the lists below can
  // come only from what was recorded at submit.
  ASSERT_TRUE(A().AssociateTask(0));
  ASSERT_TRUE(nBefore != 0 && nOnTask != 0 && nOnFeature != 0);
  // The last row takes a number 100 past the newest changeset, which the server does not have; it
  // must give an empty list just like the changeset without a task.
  const struct
  {
    unsigned int nChangeset;
    std::vector<std::string> aTasks;
  } aCases[] = {{nBefore, {}}, {nOnTask, {"T1"}}, {nOnFeature, {"F1"}}, {nOnFeature + 100, {}}};
  for (const auto& c : aCases)
    EXPECT_EQ(Names(Items(VRO::CChangesetTaskCalls(*ViewA().GetObject()).List(c.nChangeset))), c.aTasks) << c.nChangeset;
}

TEST_F(ProjectItemsTest, TheOwnerWorksOnAnItemAndAnotherUserWithoutTheRightIsRefused)
{
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items;
  VRO::TStreamData task = Item(m_pView.GetObject(), "T1", &items);
  ASSERT_TRUE(items.IsOk());
  EXPECT_FALSE(task.IsWorking());
  // Changes only the local copy; the Update that follows carries it to the server.
  task.StartWork();
  EXPECT_EQ(items->Update(task), 0);
  EXPECT_TRUE(Item(m_pView.GetObject(), "T1").IsWorking());
  // Who works on an item is kept per user, so the same item reads differently through A's view and
  // B's.
  EXPECT_FALSE(Item(m_tB.m_pView.GetObject(), "T1").IsWorking()) << "B does not work on it";

  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> itemsOfB;
  VRO::TStreamData seenByB = Item(m_tB.m_pView.GetObject(), "T1", &itemsOfB);
  ASSERT_TRUE(itemsOfB.IsOk());
  seenByB.nPriority = 1;
  // 4 is the refusal for a user who is neither the owner nor holds the right. The priority of 1
  // must not be stored, which the later read of 3 through A's view confirms.
  EXPECT_EQ(itemsOfB->Update(seenByB), 4);
  unsigned int nStream = 0;
  EXPECT_EQ(itemsOfB->CreateLinkedStream(seenByB, nStream, 0), 4);
  EXPECT_EQ(nStream, 0u);
  EXPECT_EQ(Item(m_pView.GetObject(), "T1").nPriority, 3u) << "unchanged";
  // Read after both refusals, so one snapshot holds both rows. std::find compares whole strings,
  // so any change to the server's wording must be made here as well.
  const std::vector<std::string> aRows = EventRows();
  EXPECT_NE(std::find(aRows.begin(), aRows.end(),
                      "Project item 'T1' not changed for B: not the owner, and without the right projects"),
            aRows.end());
  EXPECT_NE(std::find(aRows.begin(), aRows.end(),
                      "No linked stream made for project item 'T1' for B: not the owner, and without the right "
                      "projects"),
            aRows.end());

  // B's own item is B's to change.
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> own;
  VRO::TStreamData feature = Item(m_tB.m_pView.GetObject(), "F2", &own);
  ASSERT_TRUE(own.IsOk());
  // B lacks the projects right here too, so the accepted update shows that ownership alone is
  // enough.
  feature.nState = 2;
  EXPECT_EQ(own->Update(feature), 0);
  EXPECT_EQ(Item(m_pView.GetObject(), "F2").nState, 2u);
}

// Runs the same items against a server told to give a fixed answer to one method.
class ProjectItemsForcedTest : public ProjectItemsTest
{
protected:
  std::vector<std::string> ServerArgs() const override
  {
    std::vector<std::string> args = ProjectItemsTest::ServerArgs();
    // Appended to the base arguments so that the items stay as they were. The closing 4 is the
    // status that CreateLinkedStream then returns.
    args.insert(args.end(), {"--force-answer", "1:133:4"});
    return args;
  }
};

TEST_F(ProjectItemsForcedTest, AForcedAnswerToTheCreateMethodIsItsStatusAndMakesNothing)
{
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items;
  const VRO::TStreamData task = Item(m_pView.GetObject(), "T1", &items);
  ASSERT_TRUE(items.IsOk());
  const size_t nStreams = Streams().size();
  unsigned int nStream = 0;
  // A owns T1, and the same call succeeds without the forced answer, so this 4 comes from the
  // option and not from a check of rights.
  EXPECT_EQ(items->CreateLinkedStream(task, nStream, 0), 4);
  EXPECT_EQ(nStream, 0u);
  EXPECT_EQ(Streams().size(), nStreams);
  EXPECT_EQ(Item(m_pView.GetObject(), "T1").nStreamId, 0u);
}

// A project of A's whose linked stream is demo_dev, and a task without one.
class LinkedItemsTest : public ProjectItemsTest
{
protected:
  std::vector<std::string> ServerArgs() const override
  {
    // --item-stream links an item to a stream that already exists, unlike --item-stream-parent,
    // which names the stream a later one is made from. T1 gets neither and so has stream id 0.
    return {"--user-rights", RIGHTS_BUT_PROJECTS, "--project-item", "demo:0:P1", "--item-owner", "A",
            "--item-stream", "demo_dev",          "--project-item", "demo:3:T1", "--item-owner", "A"};
  }
};

TEST_F(LinkedItemsTest, TheItemLinkedToAStreamIsFoundAndNoneForAStreamOfNoItem)
{
  const VRO::TStreamData project = Item(m_pView.GetObject(), "P1");
  // The lookups below mean something only if P1 really is linked to demo_dev, so the test stops
  // here otherwise.
  ASSERT_EQ(project.nStreamId, DEMO_DEV);
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items = ViewA()->GetStreamDataEnum();
  ASSERT_TRUE(items.IsOk());
  EXPECT_EQ(items->GetLinkedStreamDataID(DEMO_DEV), project.nId);
  EXPECT_EQ(items->GetLinkedStreamDataID(1), 0u) << "demo is no item's stream";
  EXPECT_EQ(items->GetLinkedStreamDataID(0), 0u) << "the task's empty stream matches nothing";
}

// A version at changeset 3 holds demo_dev's files as 3 left them, in a
// child stream of demo_dev; what the server refuses makes neither an item
// nor a stream.
TEST_F(LinkedItemsTest, AVersionOrReleaseAtAChangesetHoldsTheParentsFilesAsOfIt)
{
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items;
  const VRO::TStreamData project = Item(m_pView.GetObject(), "P1", &items);
  ASSERT_TRUE(items.IsOk());
  const VRO::TStreamData task = Item(m_pView.GetObject(), "T1");
  const size_t nStreams = Streams().size();
  struct TRefused
  {
    const char* pszWhat;
    unsigned int nParent;
    unsigned int nKind;
    unsigned int nRef;
    const wchar_t* pszName;
  };
  // Compared with the accepted call further down (P1, kind 1, changeset 3, a name), the first four
  // rows each spoil one argument. The last names a parent that does not exist. All of them must
  // answer 1.
  for (const TRefused& c : {TRefused{"a feature", project.nId, 2, 3, L"X"},
                            TRefused{"no changeset of the parent's stream", project.nId, 1, 9999, L"X"},
                            TRefused{"an empty name", project.nId, 1, 3, L""},
                            TRefused{"a parent without a linked stream", task.nId, 1, 3, L"X"},
                            TRefused{"no such parent", 9999, 4, 3, L"X"}})
  {
    // Starts at 7 so that the 0 checked below proves the call cleared it; a variable that began at
    // 0 would pass untouched.
    unsigned int nItem = 7;
    EXPECT_EQ(items->AddLinkedItem(c.nParent, c.nKind, c.nRef, c.pszName, nItem), 1) << c.pszWhat;
    EXPECT_EQ(nItem, 0u) << c.pszWhat;
  }
  EXPECT_EQ(Streams().size(), nStreams) << "nothing made";

  unsigned int nVersion = 0;
  // Kind 1 makes a version. Its stream is made from the project's linked stream, demo_dev, and
  // starts from the files as of changeset 3.
  ASSERT_EQ(items->AddLinkedItem(project.nId, 1, 3, L"V1", nVersion), 0);
  const VRO::TStreamData version = Item(m_pView.GetObject(), "V1");
  EXPECT_EQ(version.nId, nVersion);
  EXPECT_EQ(version.tType, 1u);
  EXPECT_EQ(version.strOwner, VCM::CString(L"A"));
  ASSERT_NE(version.nStreamId, 0u);
  const std::vector<std::pair<std::string, uint32_t>> aStreams = Streams();
  EXPECT_NE(std::find(aStreams.begin(), aStreams.end(), std::make_pair(std::string("V1"), DEMO_DEV)), aStreams.end());
  const std::string strW = NewFolder("Version");
  VRW::TObjectRef<VRW::CWorkspace> linked = WorkspaceOn(version.nStreamId, strW);
  ASSERT_TRUE(linked.IsOk());
  EXPECT_EQ(ReadFile(strW + "/a.txt"), "a 3\n") << "as changeset 3 left it, not the head";

  unsigned int nRelease = 0;
  // Kind 4 is a release. An item's name need not be unique, and the clash is settled on the
  // stream's name instead.
  EXPECT_EQ(items->AddLinkedItem(project.nId, 4, 3, L"V1", nRelease), 0) << "a name taken: its stream gets another";
  // Item returns the first match in the list, and that is still the version.
  EXPECT_EQ(Item(m_pView.GetObject(), "V1").tType, 1u);

  // B neither owns the project nor has the right.
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> itemsOfB = View(m_tB.m_pView.GetObject())->GetStreamDataEnum();
  ASSERT_TRUE(itemsOfB.IsOk());
  unsigned int nOfB = 0;
  // Every argument here is valid, so the 4 is about B's rights, whereas the malformed calls above
  // gave 1.
  EXPECT_EQ(itemsOfB->AddLinkedItem(project.nId, 4, 3, L"R1", nOfB), 4);
  const std::vector<std::string> aRows = EventRows();
  EXPECT_NE(std::find(aRows.begin(), aRows.end(),
                      "No item 'R1' added for B: not the owner of 'P1', and without the right projects"),
            aRows.end());
}

class PendingMergesTest : public ProjectItemsTest
{
protected:
  std::vector<std::string> ServerArgs() const override
  {
    // No --user-rights here, so unlike the other fixtures this one runs with the server's default
    // rights.
    return {"--project-item", "demo:2:F1", "--item-owner", "A", "--item-stream-parent", "demo_dev"};
  }

  // Asks again on each call, so a test can watch the count change as it submits and merges.
  std::vector<VRO::TStreamData> MyMerges() { return Items(ViewA()->GetStreamDataEnumForMyMerges(0)); }

  // Merges one changeset from the given stream into demo_dev and returns what Finalise reports,
  // where 0 is success. 0xFF means that the merge never reached Finalise. The changeset travels as
  // text, so 12 is passed as "12".
  unsigned QuickMerge(unsigned int nFrom, unsigned int nChangeset)
  {
    VRW::TObjectInvokeRef<VRO::CQuickMergeState> merge = ViewA()->BeginQuickMerge();
    if (!merge.IsOk())
      return 0xFF;
    unsigned nResult = 0xFF;
    if (merge->Start(nFrom, VCM::CString(std::to_wstring(nChangeset)), DEMO_DEV, L"merged", 0))
      nResult = merge->Finalise();
    // Runs whether or not Start succeeded, and only after Finalise has given its result.
    merge->Release();
    return nResult;
  }
};

TEST_F(PendingMergesTest, ALinkedStreamsUnmergedChangesetsAreCountedUntilMerged)
{
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items;
  const VRO::TStreamData feature = Item(m_pView.GetObject(), "F1", &items);
  ASSERT_TRUE(items.IsOk());
  unsigned int nStream = 0;
  ASSERT_EQ(items->CreateLinkedStream(feature, nStream, 0), 0);
  // The changeset that made the stream is not counted as pending, so the 2 expected later stands
  // for nFirst and nSecond alone.
  EXPECT_TRUE(MyMerges().empty()) << "only the changeset that made it";

  const std::string strW = NewFolder("Linked");
  VRW::TObjectRef<VRW::CWorkspace> linked = WorkspaceOn(nStream, strW);
  ASSERT_TRUE(linked.IsOk());
  const unsigned int nFirst = SubmitEdit(*linked.GetObject(), strW, L"a.txt", "a on F1\n");
  const unsigned int nSecond = SubmitEdit(*linked.GetObject(), strW, L"dir/b.txt", "b on F1\n");
  ASSERT_NE(nFirst, 0u);
  ASSERT_NE(nSecond, 0u);
  std::vector<VRO::TStreamData> aPending = MyMerges();
  ASSERT_EQ(Names(aPending), std::vector<std::string>{"F1"});
  EXPECT_EQ(aPending[0].nPendingMerges, 2u);
  // So far only the feature's stream has written a.txt and dir/b.txt since it was made, so no path
  // meets a change in the parent.
  EXPECT_FALSE(aPending[0].bMergeConflict);

  // demo_dev writes a path the feature writes (with the feature's bytes,
  // so that the merge below has nothing to resolve).
  ASSERT_NE(SubmitEdit(A(), m_strA, L"dir/b.txt", "b on F1\n"), 0u);
  aPending = MyMerges();
  ASSERT_EQ(aPending.size(), 1u);
  // demo_dev's own changeset does not add to the count; it only turns the conflict flag on. The
  // flag goes by path and not by content, since the bytes written on both sides are the same.
  EXPECT_EQ(aPending[0].nPendingMerges, 2u);
  EXPECT_TRUE(aPending[0].bMergeConflict);

  // Each call merges one changeset. With both merged the count reaches zero, and the feature
  // leaves the list altogether instead of staying with a count of 0.
  EXPECT_EQ(QuickMerge(nStream, nFirst), 0u);
  EXPECT_EQ(QuickMerge(nStream, nSecond), 0u);
  EXPECT_TRUE(MyMerges().empty());
}

// Items made under others are their children, each level its own; the
// parents of a nested item run from its own parent up to its top item.
TEST_F(LinkedItemsTest, AnItemsChildrenAndParentsFollowWhereItWasAdded)
{
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items;
  const VRO::TStreamData project = Item(m_pView.GetObject(), "P1", &items);
  ASSERT_TRUE(items.IsOk());
  unsigned int nVersion = 0;
  ASSERT_EQ(items->AddLinkedItem(project.nId, 1, 3, L"V1", nVersion), 0);
  // A release of the version, at the changeset that made the version's stream.
  VRW::TObjectInvokeRef<VRO::CChangeEnum> made =
    ViewA()->GetStreamChangeEnum(Item(m_pView.GetObject(), "V1").nStreamId);
  VRO::TChange change;
  unsigned int nAt = 0;
  ASSERT_TRUE(made.IsOk() && made->GetFirst(change, nAt));
  unsigned int nRelease = 0;
  ASSERT_EQ(items->AddLinkedItem(nVersion, 4, change.nID, L"R1", nRelease), 0);
  const VRO::TStreamData task = Item(m_pView.GetObject(), "T1");
  struct TCase
  {
    const char* pszWhat;
    uint32_t nParent;
    std::vector<std::string> aChildren;
  };
  // Only direct children are listed: P1 gives V1 but not R1, which is a level further down. Parent
  // 0 stands for the top level, and an unknown id gives an empty list just as a childless item
  // does.
  for (const TCase& c : {TCase{"the top items", 0, {"P1", "T1"}}, TCase{"a project", project.nId, {"V1"}},
                         TCase{"a version", nVersion, {"R1"}}, TCase{"an item with none", task.nId, {}},
                         TCase{"no such item", 9999, {}}})
    EXPECT_EQ(Names(Items(ViewA()->GetStreamDataEnumChildren(c.nParent, 0x83FE, 0))), c.aChildren) << c.pszWhat;
  struct TParents
  {
    const char* pszWhat;
    uint32_t nItem;
    std::vector<std::string> aParents;
  };
  // The nearest parent comes first, so R1 gives V1 and then P1. The item itself is never in its
  // own list.
  for (const TParents& c : {TParents{"a release", nRelease, {"V1", "P1"}}, TParents{"a version", nVersion, {"P1"}},
                            TParents{"a top item", project.nId, {}}, TParents{"no such item", 9999, {}}})
    EXPECT_EQ(Names(Items(ViewA()->GetStreamDataEnumParents(c.nItem))), c.aParents) << c.pszWhat;

  // A store whose parents run in a circle lists each item once.
  sqlite3* pDB = nullptr;
  ASSERT_EQ(sqlite3_open_v2(m_tDir.File("server-data/server.sqlite").c_str(), &pDB, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  // The server has the same store open, so a write may meet its lock. SQLite then retries for up
  // to 5000 milliseconds before it reports the store as busy.
  sqlite3_busy_timeout(pDB, 5000);
  // Makes the release the parent of the project, which closes the loop R1, V1, P1, R1. It is
  // written straight into the store, under the running server.
  const std::string strCircle = "UPDATE stream_data SET parent_item_id = " + std::to_string(nRelease) +
                                " WHERE id = " + std::to_string(project.nId);
  EXPECT_EQ(sqlite3_exec(pDB, strCircle.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(pDB);
  // The walk from R1 passes V1 and P1 and must stop on coming back to R1, so the result is the
  // same as before the loop was made.
  EXPECT_EQ(Names(Items(ViewA()->GetStreamDataEnumParents(nRelease))), (std::vector<std::string>{"V1", "P1"}));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
