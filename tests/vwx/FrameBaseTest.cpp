// The frame base's registries, clipboard and settings without a window: the
// perspectives, dialog stacks and nodes it keeps, the perspective kinds a
// repository offers, the size modes of the image factory and the issue
// images.

#include "BarePerspective.h"
#include "TempHome.h"
#include "TestNode.h"
#include "VWXDlgConfig.h"
#include "VWXFrameBase.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXPerspective.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

using namespace KOLVEX::VWX;
using KOLVEX::VCM::CArray;

namespace {

// Records what the base calls of its own virtuals.
class CRecordingFrameBase : public CFrameBase
{
public:
  // The call is noted before it is forwarded. The forward is needed because the base does the
  // actual switch, which the tests read back through GetActivePerspective.
  void SelectPerspective(CPerspectivePtr perspective, bool bFlag) override
  {
    aSelected.push_back(perspective.GetPerspective());
    aFlags.push_back(bFlag);
    CFrameBase::SelectPerspective(perspective, bFlag);
  }
  // Recorded without calling the base version, so this list shows just how often
  // RegisterPerspective reported a new entry.
  void OnPspRegistered(CPerspectivePtr& perspective) override
  {
    aRegistered.push_back(perspective.GetPerspective());
  }

  // Addresses are compared and nothing is owned; the perspectives belong to the test that
  // registers them.
  std::vector<CPerspective*> aSelected;
  // Runs parallel to aSelected: entry i of both lists comes from the same call, so a test has to
  // clear them together.
  std::vector<bool> aFlags;
  std::vector<CPerspective*> aRegistered;
};

// Counts the change notifications that reach one perspective, from its construction on.
class CCountingPerspective : public KOLVEX::TEST::CBarePerspective
{
public:
  void NtfPspChange() override { ++nChanges; }
  int nChanges = 0;
};

// The empty body is the point: a failed toolkit assertion is dropped while this handler is
// installed.
void IgnoreAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) {}

class FrameBase : public ::testing::Test
{
protected:
  // The settings file's system-wide part is found through the application's
  // traits, which a program without a display has none of: the toolkit
  // complains, then reads the user's file all the same.
  FrameBase() : m_pfnOldAssert(wxSetAssertHandler(&IgnoreAssert)) {}
  // Puts back the handler that wxSetAssertHandler returned on installation, so tests after this
  // fixture see assertions again.
  ~FrameBase() override { wxSetAssertHandler(m_pfnOldAssert); }

  wxAssertHandler_t m_pfnOldAssert;
  // The tests write .kolvexrc and .kolvex/options.conf below this path. The framework builds a new
  // fixture for each test, so no settings pass from one test to the next.
  KOLVEX::TEST::CTempHome m_tHome;
};

TEST_F(FrameBase, PerspectiveRegistryEdgeCases)
{
  // Declared before the perspectives, so it outlives them: locals are destroyed in reverse order.
  // The test unregisters all three before that happens.
  CRecordingFrameBase tBase;
  CCountingPerspective a, b, c;
  tBase.RegisterPerspective(CPerspectivePtr(&a));
  tBase.RegisterPerspective(CPerspectivePtr(&a));
  EXPECT_EQ(tBase.aRegistered, std::vector<CPerspective*>{&a}) << "a second registration is ignored";
  EXPECT_EQ(tBase.GetPerspectives().GetCount(), 1);
  tBase.RegisterPerspective(CPerspectivePtr(&b));
  tBase.RegisterPerspective(CPerspectivePtr(&c));

  // Makes b active although c was registered last, which keeps the choice of a successor below
  // distinct from the current selection.
  tBase.SelectPerspective(CPerspectivePtr(&b), false);
  tBase.UnregisterPerspective(CPerspectivePtr(&a), false);
  EXPECT_EQ(tBase.GetActivePerspective().GetPerspective(), &b) << "a perspective that is not active leaves it";

  // Drops the explicit selection of b, so that what is recorded from here on was caused by the
  // base itself.
  tBase.aSelected.clear();
  tBase.aFlags.clear();
  // With a already gone, c is the one left. The base selects it through the virtual
  // SelectPerspective, passing true, which is why the recorder sees the call.
  tBase.UnregisterPerspective(CPerspectivePtr(&b), false);
  EXPECT_EQ(tBase.aSelected, std::vector<CPerspective*>{&c}) << "the last one registered takes its place";
  EXPECT_EQ(tBase.aFlags, std::vector<bool>{true});
  // The counter was not reset, so 1 also proves that c got no notification while it was merely
  // registered.
  EXPECT_EQ(c.nChanges, 1);

  // Now the active perspective is also the last one, so there is no successor and the active
  // pointer has to become null.
  tBase.UnregisterPerspective(CPerspectivePtr(&c), false);
  EXPECT_FALSE(tBase.GetActivePerspective()) << "nothing may reach a perspective that has gone";
  EXPECT_EQ(tBase.GetPerspectives().GetCount(), 0);
}

TEST_F(FrameBase, ModalStackCountsAndAnEmptyPopDoesNothing)
{
  CFrameBase tBase;
  // Ending a dialog on an empty stack must leave the count at 0 and not take it below.
  tBase.EndModalDialog();
  EXPECT_EQ(tBase.HaveModalDialogs(), 0);
  wxWindow* pNoWindow = nullptr;
  tBase.RunModalDialog(pNoWindow);
  EXPECT_EQ(tBase.HaveModalDialogs(), 0) << "a null window is not pushed";
}

TEST_F(FrameBase, ClipboardKeepsTheCutFlagAndForgetsDestroyedNodes)
{
  CFrameBase tBase;
  KOLVEX::TEST::CTestNode a(L"a"), b(L"b");
  CArray<CNodePtr> aNodes;
  aNodes.Add(CNodePtr(&a));
  aNodes.Add(CNodePtr(&b));
  // The true marks the nodes as cut rather than copied; IsNodeBeingCut depends on it as well as on
  // the node being in the list.
  tBase.SetCopyNodes(aNodes, true);
  EXPECT_TRUE(tBase.IsNodeBeingCut(CNodePtr(&a)));
  EXPECT_TRUE(tBase.IsNodeBeingCut(CNodePtr(&b)));
  KOLVEX::TEST::CTestNode other(L"other");
  EXPECT_FALSE(tBase.IsNodeBeingCut(CNodePtr(&other)));

  {
    KOLVEX::TEST::CTestNode gone(L"gone");
    tBase.AddCopyNode(CNodePtr(&gone));
    // The purge has to come before the closing brace destroys the node, as the list would
    // otherwise still refer to it. The count of 2 below is then a and b.
    tBase.PurgeCopyNode(&gone);
  }
  CArray<CNodePtr> aCopy;
  // Starts as false, so the true expected below must have been written by GetCopyNodes. It also
  // shows that AddCopyNode left the cut flag alone.
  bool bCut = false;
  tBase.GetCopyNodes(aCopy, bCut);
  EXPECT_EQ(aCopy.GetCount(), 2);
  EXPECT_TRUE(bCut);

  tBase.EmptyCopyNodes();
  EXPECT_FALSE(tBase.HaveCopiedItems());
  // bCut still holds true from the call above, so this checks that the getter resets it for an
  // empty clipboard.
  tBase.GetCopyNodes(aCopy, bCut);
  EXPECT_FALSE(bCut);
}

TEST_F(FrameBase, ToolbarStateFromTheSettingsFile)
{
  struct TCase
  {
    // Null stands for a settings file that has the section but not the key.
    const char* pszStored;
    CFrameBase::TToolbarState nState;
  } aCases[] = {{nullptr, CFrameBase::TOOLBAR_SMALL},
                {"0", CFrameBase::TOOLBAR_SMALL},
                {"1", CFrameBase::TOOLBAR_LARGE},
                {"5", CFrameBase::TOOLBAR_LARGE}};
  for (const TCase& tCase : aCases)
  {
    // Opening the stream truncates the file, so each case starts without the value of the one
    // before.
    std::ofstream tFile(m_tHome.GetPath() + "/.kolvexrc");
    tFile << "[Dlgs/Main]\n";
    if (tCase.pszStored != nullptr)
      tFile << "TB Size State=" << tCase.pszStored << "\n";
    // Closed explicitly so that the text is on disk before the frame base reads it.
    tFile.close();
    // A new frame base for each case keeps a state read earlier from hiding the stored one. The 5
    // shows that a value beyond 1 also counts as large.
    EXPECT_EQ(CFrameBase().GetToolbarStatus(), tCase.nState) << (tCase.pszStored ? tCase.pszStored : "missing");
  }
}

TEST_F(FrameBase, ThemeColours)
{
  struct TCase
  {
    int nTheme;
    wxColour tBackground;
    wxColour tForeground;
  } aCases[] = {{0, wxColour(255, 255, 255), wxColour(45, 45, 48)},
                {1, wxColour(255, 255, 255), wxColour(45, 45, 48)},
                {2, wxColour(45, 45, 48), wxColour(241, 241, 241)}};
  for (const TCase& tCase : aCases)
  {
    ::mkdir((m_tHome.GetPath() + "/.kolvex").c_str(), 0750);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the frame base is built. The directory exists from the second pass on; the
    // failing mkdir is then of no consequence.
    std::ofstream(m_tHome.GetPath() + "/.kolvex/options.conf") << "[Client]\nGUITheme=" << tCase.nTheme << "\n";
    CFrameBase tBase;
    EXPECT_EQ(tBase.GetGUITheme(), tCase.nTheme);
    EXPECT_EQ(tBase.GetThemeBackgroundColour(), tCase.tBackground) << tCase.nTheme;
    EXPECT_EQ(tBase.GetThemeForegroundColour(), tCase.tForeground) << tCase.nTheme;
  }
}

TEST_F(FrameBase, ChangeColoursAreReadLazilyAndAgainAfterAReload)
{
  ::mkdir((m_tHome.GetPath() + "/.kolvex").c_str(), 0750);
  const std::string strOptions = m_tHome.GetPath() + "/.kolvex/options.conf";
  // These first values must never show up: a constructor that read the file would make the
  // conflict colour (17, 34, 51).
  std::ofstream(strOptions) << "[Colours]\nConflict=#112233\nOutOfDate=#445566\n";
  CFrameBase tBase;
  std::ofstream(strOptions) << "[Colours]\nConflict=#010203\nOutOfDate=#040506\n";
  EXPECT_EQ(tBase.GetConflictColour(), wxColour(1, 2, 3)) << "nothing is read before the first getter";
  std::ofstream(strOptions) << "[Colours]\nConflict=#0a0b0c\nOutOfDate=#0d0e0f\n";
  // The file already says #0d0e0f here. Getting (4, 5, 6) proves that the first getter also loaded
  // this colour, from the second version of the file.
  EXPECT_EQ(tBase.GetOutOfDateColour(), wxColour(4, 5, 6)) << "all five were read at once";
  // Without the reload the getters would go on returning the values of the second file.
  tBase.ReloadChangeColours();
  EXPECT_EQ(tBase.GetConflictColour(), wxColour(10, 11, 12));
  EXPECT_EQ(tBase.GetOutOfDateColour(), wxColour(13, 14, 15));
  EXPECT_EQ(tBase.GetBeingChangedColour(), wxColour(158, 255, 61)) << "the Default scheme's colour while none is set";
}

TEST(PerspectiveKinds, OfferedByFlagWordAndServerAge)
{
  const unsigned int NONE = 0;
  // Shifts an unsigned 1, so the mask has the type of the flag word.
  auto bit = [](int n) { return 1u << n; };
  // The expectations pair a kind and a flag word with the answer for both server ages. The bits do
  // not all work the same way: bit 20 offers projects to a recent server but hides the repository
  // kind, and bit 27 set beside it brings that kind back.
  struct TCase
  {
    TPspType nType;
    unsigned int nFlags;
    bool bOldServer;
    bool bRecentServer;
  } aCases[] = {
    {PSP_ISSUES, NONE, false, false},
    {PSP_ISSUES, bit(1), true, true},
    {PSP_MERGING, NONE, true, false},
    {PSP_MERGING, bit(19), true, true},
    {PSP_PROJECTS, NONE, false, false},
    {PSP_PROJECTS, bit(20), true, true},
    {PSP_REPOSITORY, NONE, true, true},
    {PSP_REPOSITORY, bit(20), false, false},
    {PSP_REPOSITORY, bit(20) | bit(27), true, true},
    {PSP_REPORTS, NONE, true, false},
    {PSP_REPORTS, bit(22), true, true},
    {PSP_ADMINISTRATION, NONE, true, true},
    {PSP_ADMINISTRATION, bit(25), false, false},
    {PSP_MY_TASKS, NONE, false, false},
    {PSP_MY_TASKS, bit(26), true, true},
    {PSP_WORKSPACES, ~0u, true, true},
  };
  // The third argument of IsPSPShown is the server's age: false is checked against bOldServer and
  // true against bRecentServer.
  for (const TCase& tCase : aCases)
  {
    EXPECT_EQ(CPerspective::IsPSPShown(tCase.nType, tCase.nFlags, false), tCase.bOldServer)
      << tCase.nType << " " << std::hex << tCase.nFlags << " old server";
    EXPECT_EQ(CPerspective::IsPSPShown(tCase.nType, tCase.nFlags, true), tCase.bRecentServer)
      << tCase.nType << " " << std::hex << tCase.nFlags << " recent server";
  }
}

TEST(ImageFactory, SizeModeAndSizesFollowTheResolution)
{
  // The cases sit on both sides of the limits: 119 is still mode 0 and 120 is mode 1, 139 is still
  // mode 1 and 140 is mode 2.
  struct TCase
  {
    int nPPI;
    int nMode;
    int nNode;
    int nSmall;
    int nLarge;
  } aCases[] = {{96, 0, 16, 16, 24}, {119, 0, 16, 16, 24}, {120, 1, 20, 20, 32}, {139, 1, 20, 20, 32},
                {140, 2, 24, 24, 40}, {300, 2, 24, 24, 40}};
  for (const TCase& tCase : aCases)
  {
    CImageFactory tFactory(tCase.nPPI);
    EXPECT_EQ(tFactory.GetSizeMode(), tCase.nMode) << tCase.nPPI;
    EXPECT_EQ(tFactory.GetNodeImageSize(), wxSize(tCase.nNode, tCase.nNode)) << tCase.nPPI;
    // The checked image is two node images wide and one high, for example 32 by 16 at 96 PPI.
    EXPECT_EQ(tFactory.GetCheckedImageSize(), wxSize(2 * tCase.nNode, tCase.nNode)) << tCase.nPPI;
    EXPECT_EQ(tFactory.GetTBSize(), wxSize(tCase.nSmall, tCase.nSmall)) << tCase.nPPI;
    EXPECT_EQ(tFactory.GetLargeTBSize(), wxSize(tCase.nLarge, tCase.nLarge)) << tCase.nPPI;
  }
}

TEST(ImageFactory, IssueImagesOfTheFourColourSets)
{
  // Sets 0 to 3 lie at 50 plus the number. The cases from 4 to 15 lie at 61 plus the number, so 9
  // gives 70. Values outside 0 to 15, here 16 and -1, fall back to 50.
  const std::pair<int, int> aCases[] = {{0, 50}, {1, 51}, {2, 52}, {3, 53}, {4, 65},
                                        {15, 76}, {16, 50}, {-1, 50}, {9, 70}};
  for (const auto& tCase : aCases)
    EXPECT_EQ(CImageFactory::GetIssueImage(tCase.first), tCase.second) << tCase.first;
}

} // namespace
