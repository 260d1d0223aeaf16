// The tabbed picker's rules without a window: the page in front answers,
// "select this" goes to the pages in turn, Initialise reaches them all,
// and a core failure on a page is a refusal.

#include "KVXBaseException.h"
#include "VWXStreamSelectionPageSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CStreamSelectionPageSet;

// A page that holds one stream (and answers for it), records what it is
// asked, and can be told to fail.
class CTestPage : public VWX::CStreamSelectionInterface
{
public:
  // No window stands behind a page: the base gets a null pointer and zero. bInitialises is what
  // Initialise returns as long as bThrow is off.
  CTestPage(unsigned int nStream, bool bInitialises = true)
    : CStreamSelectionInterface(nullptr, 0), m_nStream(nStream), m_bInitialises(bInitialises)
  {}
  bool Initialise() override
  {
    // Counted before the throw, so a page that fails still shows that it was reached.
    ++nInitialised;
    if (bThrow)
      throw EBaseException();
    return m_bInitialises;
  }
  bool SetSelection(const unsigned int& nStreamID, const VCM::CFilePath&) override
  {
    ++nAsked;
    // Overwritten at each call, so a refusal also drops an earlier selection: a page holding 2
    // that is asked for 2 and then for 9 ends with nothing selected.
    bSelected = nStreamID == m_nStream;
    return bSelected;
  }
  bool SetSelection(const VRO::TStreamData& item, const VCM::CFilePath&) override
  {
    ++nAsked;
    // Either number is enough. nItem starts at 0 and would match an item whose nId is 0, so the
    // tests give their items other ids.
    bSelected = item.nStreamId == m_nStream || item.nId == nItem;
    return bSelected;
  }
  bool GetSelection(VCM::CFilePath&, VCM::CString& strName, VCM::CFilePath&, bool, VCM::CString&, bool) override
  {
    if (bThrow)
      throw EBaseException();
    strName = L"page";
    return bSelected;
  }
  VCM::CString GetSelectedDisplayName() override { return bSelected ? VCM::CString(L"name") : VCM::CString(); }
  unsigned int GetSelectedStreamID() override { return bSelected ? m_nStream : 0; }
  bool GetSelectedStream(unsigned int& nStreamID, unsigned int&, unsigned int&, VCM::CFilePath&) override
  {
    // Written even when nothing is selected, so only the return value tells whether the number
    // counts.
    nStreamID = m_nStream;
    return bSelected;
  }
  bool RefreshSelectedNode(int) override { return bSelected; }

  int nInitialised = 0;
  int nAsked = 0;
  bool bSelected = false;
  // Read by Initialise and GetSelection alone; the other calls still answer normally on a throwing
  // page.
  bool bThrow = false;
  unsigned int nItem = 0;

private:
  unsigned int m_nStream;
  bool m_bInitialises;
};

// Takes the place of the tab control: Activate stores the index that GetActiveIndex hands back, so
// the page chosen by the base can be read from nFront. It starts at -1, with no page in front.
class CTestPageSet : public CStreamSelectionPageSet
{
public:
  explicit CTestPageSet(uint32_t nFlags) : CStreamSelectionPageSet(nullptr, nFlags) {}
  int nFront = -1;
  // Holds the Activate calls in order; setting nFront directly leaves no entry here.
  std::vector<int> aActivated;

protected:
  int GetActiveIndex() const override { return nFront; }
  void Activate(int nIndex) override
  {
    nFront = nIndex;
    aActivated.push_back(nIndex);
  }
};

TEST(StreamSelectionPageSetTest, WithoutPagesEveryQueryRefusesAndInitialiseSucceeds)
{
  CTestPageSet set(0x0070);
  EXPECT_TRUE(set.Initialise());
  VCM::CFilePath recommended, folder;
  VCM::CString strName, strSolution;
  EXPECT_FALSE(set.GetSelection(recommended, strName, folder, false, strSolution, true));
  EXPECT_EQ(set.GetSelectedStreamID(), 0u);
  EXPECT_TRUE(set.GetSelectedDisplayName().empty());
  unsigned int nStream = 0, nItem = 0;
  EXPECT_FALSE(set.GetSelectedStream(nStream, nItem));
  VRO::TStreamData item;
  EXPECT_FALSE(set.GetSelectedData(item, false));
  EXPECT_FALSE(set.IsValidParent(item, false));
  EXPECT_FALSE(set.RefreshSelectedNode(0));
  EXPECT_FALSE(set.SetSelection(2u, VCM::CFilePath()));
  EXPECT_TRUE(set.GetSelectedStreamPath().empty());
  EXPECT_TRUE(set.aActivated.empty()) << "no page to bring forward";
}

TEST(StreamSelectionPageSetTest, InitialiseReachesEveryPageAndAnswersForAll)
{
  // The last page comes after one that returns false and one that throws, so its count shows that
  // neither ends the round. The pages are declared before the set and therefore outlive it.
  CTestPage first(1), failing(2, false), throwing(3), last(4);
  throwing.bThrow = true;
  CTestPageSet set(0x0004);
  for (CTestPage* pPage : {&first, &failing, &throwing, &last})
    set.AppendPage(pPage, CStreamSelectionPageSet::ePageOther);
  EXPECT_FALSE(set.Initialise());
  for (CTestPage* pPage : {&first, &failing, &throwing, &last})
    EXPECT_EQ(pPage->nInitialised, 1);
}

TEST(StreamSelectionPageSetTest, SelectionGoesToTheFirstPageThatHoldsItAndQueriesToTheFront)
{
  CTestPage projects(7), streams(2);
  CTestPageSet set(0x0004);
  set.AppendPage(&projects, CStreamSelectionPageSet::ePageProjects);
  set.AppendPage(&streams, CStreamSelectionPageSet::ePageStreams);
  // Projects holds 7 and refuses 2; Streams, at index 1, accepts it and comes forward, and the
  // queries below are answered from there.
  EXPECT_TRUE(set.SetSelection(2u, VCM::CFilePath()));
  EXPECT_EQ(set.nFront, 1);
  EXPECT_EQ(set.GetSelectedStreamID(), 2u);
  EXPECT_EQ(set.GetSelectedDisplayName(), VCM::CString(L"name"));

  // A stream no page holds: the Streams page comes forward; with 0x8000
  // the Projects page does.
  EXPECT_FALSE(set.SetSelection(9u, VCM::CFilePath()));
  EXPECT_EQ(set.nFront, 1);
  // A new set starts with nFront at -1, so the 0 expected below can only come from an Activate
  // during the call.
  CTestPageSet first(0x8004);
  first.AppendPage(&projects, CStreamSelectionPageSet::ePageProjects);
  first.AppendPage(&streams, CStreamSelectionPageSet::ePageStreams);
  EXPECT_FALSE(first.SetSelection(9u, VCM::CFilePath()));
  EXPECT_EQ(first.nFront, 0);

  // A failing page refuses rather than throwing.
  streams.bThrow = true;
  VCM::CFilePath recommended, folder;
  VCM::CString strName, strSolution;
  // The query goes to the page in front, so the throwing one is put there by hand.
  set.nFront = 1;
  EXPECT_FALSE(set.GetSelection(recommended, strName, folder, false, strSolution, true));
}

TEST(StreamSelectionPageSetTest, AnItemIsOfferedToEveryPageAndATaskBringsMyTasksForward)
{
  CTestPage projects(7), tasks(8), streams(2);
  CTestPageSet set(0x0364);
  set.AppendPage(&projects, CStreamSelectionPageSet::ePageProjects);
  set.AppendPage(&tasks, CStreamSelectionPageSet::ePageMyTasks);
  set.AppendPage(&streams, CStreamSelectionPageSet::ePageStreams);
  VRO::TStreamData item;
  item.nStreamId = 2;
  item.nId = 5;
  tasks.nItem = 5;
  // Projects matches neither number, My Tasks takes the item by its id 5 and Streams by its stream
  // 2. Index 1 is My Tasks.
  EXPECT_TRUE(set.SetSelection(item, VCM::CFilePath()));
  EXPECT_EQ(set.nFront, 1) << "the first page that took it";
  EXPECT_EQ(projects.nAsked, 1);
  EXPECT_EQ(streams.nAsked, 1) << "asked after one accepted";
  EXPECT_TRUE(streams.bSelected);

  // No page takes id 99, so the item's type picks the page: type 3 leaves My Tasks in front.
  VRO::TStreamData task;
  task.tType = 3;
  task.nId = 99;
  EXPECT_FALSE(set.SetSelection(task, VCM::CFilePath()));
  EXPECT_EQ(set.nFront, 1);
  // My Tasks is still in front here, so the move to index 0 shows that type 2 goes to Projects
  // instead of staying put.
  VRO::TStreamData feature;
  feature.tType = 2;
  feature.nId = 98;
  EXPECT_FALSE(set.SetSelection(feature, VCM::CFilePath()));
  EXPECT_EQ(set.nFront, 0);
}

} // namespace
} // namespace KOLVEX
