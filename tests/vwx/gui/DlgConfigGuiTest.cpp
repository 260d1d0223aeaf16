// The dialog settings store against real windows on the test display
// (1280x1024): the file and its groups, typed reads, default sizes, restoring
// and storing geometry, splitters, and values edited into the file by hand.

#include "KitFixture.h"
#include "VWXDlgConfig.h"
#include "VWXFrameCmn.h"
#include "VWXSingleSplitterDlgConfig.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/splitter.h>

#include <sys/stat.h>

#include <cstdio>

namespace KOLVEX {
namespace {

using VWX::CDlgConfig;
using VWX::CSingleSplitterDlgConfig;

class DlgConfigTest : public TEST::CKitFixture
{
};

// A frame that reports the window state a test gives it, and records a
// request to maximise: the test display has no window manager to do either.
class CStateFrame : public wxFrame
{
public:
  // The tests that store this frame look for these numbers in the file, such as x=30 and w=300.
  CStateFrame() : wxFrame(nullptr, wxID_ANY, "State", wxPoint(30, 40), wxSize(300, 200)) {}

  bool IsMaximized() const override { return m_bMaximized; }
  bool IsIconized() const override { return m_bIconized; }
  // Counts requests to maximise and ignores requests to restore. The reported state does not
  // follow: IsMaximized keeps giving what the test set.
  void Maximize(bool bMaximize) override { m_nMaximizeCalls += bMaximize ? 1 : 0; }

  bool m_bMaximized = false;
  bool m_bIconized = false;
  int m_nMaximizeCalls = 0;
};

// A frame holding a splitter of two panels, 600 pixels wide.
struct TSplitterFrame
{
  TSplitterFrame() : pFrame(new wxFrame(nullptr, wxID_ANY, "Split", wxPoint(0, 0), wxSize(600, 400)))
  {
    pSplitter = new wxSplitterWindow(pFrame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    // A horizontal split at 150 with gravity 0.25 is the starting state the splitter tests compare
    // against, both for what is saved and for what must stay unchanged.
    pSplitter->SplitHorizontally(new wxPanel(pSplitter), new wxPanel(pSplitter), 150);
    pSplitter->SetSashGravity(0.25);
  }
  // Destroying the frame takes the splitter and its panels with it, so a test must not use
  // pSplitter after this object's scope.
  ~TSplitterFrame() { pFrame->Destroy(); }

  wxFrame* pFrame;
  wxSplitterWindow* pSplitter;
};

// True for whatever stat can find, a directory included.
bool FileExists(const std::string& strPath)
{
  struct stat tInfo;
  return ::stat(strPath.c_str(), &tInfo) == 0;
}

TEST_F(DlgConfigTest, WritesLandInHomeKolvexrcAndReadBackAsWritten)
{
  const CDlgConfig tConfig(L"Kit", 0, 0);
  // A value that looks like an environment variable is still only text.
  const VCM::CString strPath(L"$HOME/work & ${TMP}");
  EXPECT_TRUE(tConfig.Write(L"Path", strPath));
  // The L suffix matters: it picks the overload for long, so the file gets 12 and not a flag.
  EXPECT_TRUE(tConfig.Write(L"Count", 12L));
  EXPECT_TRUE(tConfig.Write(L"Flag", true));

  EXPECT_EQ(CDlgConfig::GetLocalFilePath(), wxString::FromUTF8(SettingsPath()));
  const std::string strText = SettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "[Dlgs/Kit]")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "Count=12")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "Flag=1")) << strText;
  // The settings name already starts with a dot, and a second one must not be put before it.
  EXPECT_FALSE(FileExists(HomePath() + "/..kolvexrc"));

  VCM::CString strRead;
  EXPECT_TRUE(tConfig.Read(L"Path", &strRead));
  EXPECT_EQ(strRead, strPath);
  EXPECT_EQ(tConfig.Read(L"Count", 0L), 12);
  bool bFlag = false;
  EXPECT_TRUE(tConfig.Read(L"Flag", &bFlag));
  EXPECT_TRUE(bFlag);
  // Only the return value counts here; the variable just receives 12 read as a flag.
  EXPECT_TRUE(CDlgConfig(L"Kit", 0, 0).Read(L"Count", &bFlag)) << "another handle sees the same group";
}

TEST_F(DlgConfigTest, GroupNamesFollowTheNumbersSet)
{
  // A zero second number is left out, and a zero first number is left out only when the second is
  // zero too: 0 and 3 give "X-0-3", 0 and 0 give plain "X". Numbers are written as signed, so
  // 4294967295 becomes -1 and the name "Y--1".
  const struct
  {
    const wchar_t* pszName;
    unsigned int nFirst;
    unsigned int nSecond;
    const char* pszGroup;
  } aCases[] = {
    {L"Main", 7, 0, "Main-7"}, {L"X", 0, 3, "X-0-3"},      {L"X", 0, 0, "X"},
    {L"X", 2, 3, "X-2-3"},     {L"Y", 4294967295u, 0, "Y--1"},
  };
  for (const auto& tCase : aCases)
  {
    const CDlgConfig tConfig(tCase.pszName, tCase.nFirst, tCase.nSecond);
    EXPECT_EQ(tConfig.GetGroupName(), wxString(tCase.pszGroup));
    // A group appears in the file only once it holds a key, so something has to be written before
    // the header can be looked for.
    tConfig.Write(L"k", 1L);
    EXPECT_TRUE(TEST::HasLine(SettingsText(), std::string("[Dlgs/") + tCase.pszGroup + "]")) << tCase.pszGroup;
  }
}

TEST_F(DlgConfigTest, MissingKeysLeaveOrDefaultTheValue)
{
  WriteSettings("[Dlgs/Kit]\nother=1\n");
  const CDlgConfig tConfig(L"Kit", 0, 0);
  EXPECT_EQ(tConfig.Read(L"missing", 42L), 42);

  // With no default given, a missing key leaves the variable alone. With one, the variable takes
  // it, but the false result still says that the key was not there. The flag and string reads
  // below follow the same rule.
  long nValue = 7;
  EXPECT_FALSE(tConfig.Read(L"missing", &nValue));
  EXPECT_EQ(nValue, 7);
  EXPECT_FALSE(tConfig.Read(L"missing", &nValue, 9L));
  EXPECT_EQ(nValue, 9);

  bool bValue = true;
  EXPECT_FALSE(tConfig.Read(L"missing", &bValue));
  EXPECT_TRUE(bValue);
  EXPECT_FALSE(tConfig.Read(L"missing", &bValue, false));
  EXPECT_FALSE(bValue);

  VCM::CString strValue(L"kept");
  EXPECT_FALSE(tConfig.Read(L"missing", &strValue));
  EXPECT_EQ(strValue, L"kept");
  EXPECT_FALSE(tConfig.Read(L"missing", &strValue, VCM::CString(L"def")));
  EXPECT_EQ(strValue, L"def");

  // The key exists in the group Kit, so finding it from Other would mean that the group was
  // ignored.
  EXPECT_FALSE(CDlgConfig(L"Other", 0, 0).Read(L"other", &nValue)) << "keys belong to their group";
}

TEST_F(DlgConfigTest, DeleteAllForgetsEveryDialogGroupAndNothingElse)
{
  WriteSettings("[Outside]\nkeep=1\n");
  CDlgConfig(L"A", 0, 0).Write(L"w", 10L);
  CDlgConfig(L"Main", 3, 0).Write(L"Active Psp", 2L);
  CDlgConfig(L"MsgKitTest", 0, 0).Write(L"show", false);

  // The handle names a group that was never written, which shows that the deletion covers the
  // whole of Dlgs and not just the handle's own group.
  EXPECT_TRUE(CDlgConfig(L"Unrelated", 0, 0).DeleteAll());
  const std::string strText = SettingsText();
  // The search text has no closing bracket, so it catches a bare [Dlgs] as well as each group
  // below it.
  EXPECT_EQ(strText.find("[Dlgs"), std::string::npos) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "[Outside]")) << strText;
  EXPECT_EQ(CDlgConfig(L"A", 0, 0).Read(L"w", -1L), -1);
}

// On a desktop, large is three quarters of the area, medium half and small a third rounded down:
// 1280x1024 gives 960x768, 640x512 and 426x341. Short is a fixed 400x100. Half of 1000x700 would
// be 500x350, so medium rises to its least, 600x400, while an area of 500x350 cannot hold that and
// is used whole. Class values outside the enum, 7 and -1, count as large. The smaller screen types
// use fixed sizes.
TEST_F(DlgConfigTest, DefaultSizesByScreenTypeAndClass)
{
  const wxRect tDesktop(0, 0, 1280, 1024);
  const struct
  {
    wxSystemScreenType nScreen;
    int nClass;
    wxRect tArea;
    wxSize tExpected;
  } aCases[] = {
    {wxSYS_SCREEN_DESKTOP, CDlgConfig::eSizeLarge, tDesktop, wxSize(960, 768)},
    {wxSYS_SCREEN_DESKTOP, CDlgConfig::eSizeMedium, tDesktop, wxSize(640, 512)},
    {wxSYS_SCREEN_DESKTOP, CDlgConfig::eSizeSmall, tDesktop, wxSize(426, 341)},
    {wxSYS_SCREEN_DESKTOP, CDlgConfig::eSizeShort, tDesktop, wxSize(400, 100)},
    // Half would be under the least, so the least; under the least, all.
    {wxSYS_SCREEN_DESKTOP, CDlgConfig::eSizeMedium, wxRect(0, 0, 1000, 700), wxSize(600, 400)},
    {wxSYS_SCREEN_DESKTOP, CDlgConfig::eSizeMedium, wxRect(0, 0, 500, 350), wxSize(500, 350)},
    {wxSYS_SCREEN_DESKTOP, 7, tDesktop, wxSize(960, 768)},
    {wxSYS_SCREEN_DESKTOP, -1, tDesktop, wxSize(960, 768)},
    {wxSYS_SCREEN_SMALL, CDlgConfig::eSizeLarge, tDesktop, wxSize(600, 400)},
    {wxSYS_SCREEN_SMALL, CDlgConfig::eSizeMedium, tDesktop, wxSize(400, 400)},
    {wxSYS_SCREEN_SMALL, CDlgConfig::eSizeSmall, tDesktop, wxSize(300, 300)},
    {wxSYS_SCREEN_SMALL, CDlgConfig::eSizeShort, tDesktop, wxSize(300, 100)},
    {wxSYS_SCREEN_PDA, CDlgConfig::eSizeLarge, tDesktop, wxSize(200, 200)},
    {wxSYS_SCREEN_TINY, CDlgConfig::eSizeShort, tDesktop, wxSize(200, 200)},
  };
  for (const auto& tCase : aCases)
  {
    // The screen type is shared by the whole process, so it has to be put back after the loop or
    // later tests would get the sizes of a tiny screen. The check below is an EXPECT, so a failing
    // row still reaches that reset.
    wxSystemSettings::SetScreenType(tCase.nScreen);
    EXPECT_EQ(CDlgConfig::DefaultSize(static_cast<CDlgConfig::TSize>(tCase.nClass), tCase.tArea), tCase.tExpected)
      << "screen " << tCase.nScreen << " class " << tCase.nClass << " area " << tCase.tArea.width;
  }
  wxSystemSettings::SetScreenType(wxSYS_SCREEN_DESKTOP);
}

TEST_F(DlgConfigTest, FirstRunDialogGetsItsClassSizeAndIsStoredOnClose)
{
  // The sizes expected here and in later tests, such as 640x512 for medium, are fractions of this
  // display, so another size would make them meaningless.
  ASSERT_EQ(wxGetClientDisplayRect().GetSize(), wxSize(1280, 1024)) << "the test display";
  wxDialog* pDialog = new wxDialog(nullptr, wxID_ANY, "Kit");
  const CDlgConfig tConfig(L"KitDlg", 0, 0);
  // False means that no stored geometry was applied; the dialog is still given its default size.
  EXPECT_FALSE(tConfig.Initialise(pDialog, CDlgConfig::eSizeMedium));
  pDialog->Show();
  EXPECT_EQ(pDialog->GetSize(), wxSize(640, 512));
  EXPECT_FALSE(SettingsExist()) << "restoring writes nothing";

  // Has to come before Destroy, as the geometry is read from the live window.
  EXPECT_TRUE(tConfig.Finalise(pDialog));
  pDialog->Destroy();
  const std::string strText = SettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "[Dlgs/KitDlg]")) << strText;
  // The position is checked only for being there, since the test does not choose it. The leading
  // newline ties the key to the start of a line.
  EXPECT_NE(strText.find("\nx="), std::string::npos) << strText;
  EXPECT_NE(strText.find("\ny="), std::string::npos) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "w=640")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "h=512")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "maximized=0")) << strText;
}

TEST_F(DlgConfigTest, MinimumSizeRaisesOnlyTheDefault)
{
  wxDialog* pDialog = new wxDialog(nullptr, wxID_ANY, "Kit");
  // The default would be 640x512, half the display, and this minimum is larger in both directions,
  // so it wins.
  pDialog->SetMinSize(wxSize(700, 600));
  EXPECT_FALSE(CDlgConfig(L"KitDlg", 0, 0).Initialise(pDialog, CDlgConfig::eSizeMedium));
  EXPECT_EQ(pDialog->GetSize(), wxSize(700, 600));

  // Only a minimum above the default counts.
  pDialog->SetMinSize(wxSize(100, 450));
  // 100x450 is below 640x512 both ways and has no effect. Nothing was stored in between, so the
  // answer is false again.
  EXPECT_FALSE(CDlgConfig(L"KitDlg", 0, 0).Initialise(pDialog, CDlgConfig::eSizeMedium));
  EXPECT_EQ(pDialog->GetSize(), wxSize(640, 512));
  pDialog->Destroy();
}

TEST_F(DlgConfigTest, StoredFramesReopenWhereTheyWereWhileTheirTopCornersAreOnADisplay)
{
  const wxPoint tStart(30, 40);
  const wxSize tDefault(640, 512);
  // A position counts only if both top corners are on a display. At x=100 and w=500 the right edge
  // is near 600, which fits in 1280; at x=1000 it is near 1500, and at x=-600 near -100, so both
  // are refused. The bottom is not looked at: y=900 with h=400 runs past 1024 and is still
  // applied. A refused frame keeps its starting position and gets the default size.
  const struct
  {
    const char* pszStored;
    bool bApplied;
    wxPoint tPosition;
    wxSize tSize;
  } aCases[] = {
    {"x=100\ny=50\nw=500\nh=300\n", true, wxPoint(100, 50), wxSize(500, 300)},
    // The bottom may run off the display: the title bar is still there.
    {"x=100\ny=900\nw=500\nh=400\n", true, wxPoint(100, 900), wxSize(500, 400)},
    // The display the window was on is gone.
    {"x=5000\ny=50\nw=500\nh=300\n", false, tStart, tDefault},
    // The top-right corner is past every display.
    {"x=1000\ny=50\nw=500\nh=300\n", false, tStart, tDefault},
    {"x=-600\ny=50\nw=500\nh=300\n", false, tStart, tDefault},
    // Half a position is no position; a stored size alone is not used.
    {"x=100\nw=500\nh=300\n", false, tStart, tDefault},
    // Sizes below a pixel were edited in: the default takes their place.
    {"x=100\ny=50\nw=0\nh=-7\n", true, wxPoint(100, 50), tDefault},
  };
  for (const auto& tCase : aCases)
  {
    // Each case starts from a whole new file, so no key of the case before can fill a gap in this
    // one.
    WriteSettings(std::string("[Dlgs/KitFrame]\n") + tCase.pszStored);
    // The starting size of 200x150 matches no expected size, so a pass proves that Initialise set
    // it.
    wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "Kit", tStart, wxSize(200, 150));
    EXPECT_EQ(CDlgConfig(L"KitFrame", 0, 0).Initialise(pFrame, CDlgConfig::eSizeMedium), tCase.bApplied)
      << tCase.pszStored;
    EXPECT_EQ(pFrame->GetPosition(), tCase.tPosition) << tCase.pszStored;
    EXPECT_EQ(pFrame->GetSize(), tCase.tSize) << tCase.pszStored;
    pFrame->Destroy();
  }
}

TEST_F(DlgConfigTest, DialogWithAParentKeepsItsStoredSizeCentredOnTheParent)
{
  wxFrame* pParent = new wxFrame(nullptr, wxID_ANY, "Parent", wxPoint(100, 100), wxSize(800, 600));
  pParent->Show();
  wxDialog* pDialog = new wxDialog(pParent, wxID_ANY, "Kit");

  // The stored position is not used for a dialog with a parent. With the parent at 100,100 and
  // 800x600 its centre is 500,400, so a 400x300 dialog belongs near 300,250 and not at 10,20. The
  // checks add half the dialog's size to its position and allow one pixel for rounding.
  WriteSettings("[Dlgs/KitDlg]\nx=10\ny=20\nw=400\nh=300\n");
  EXPECT_TRUE(CDlgConfig(L"KitDlg", 0, 0).Initialise(pDialog, CDlgConfig::eSizeMedium));
  EXPECT_EQ(pDialog->GetSize(), wxSize(400, 300));
  // Takes the parent's actual rectangle instead of the one asked for, so the check holds wherever
  // the display put it.
  const wxRect tParent = pParent->GetScreenRect();
  EXPECT_NEAR(pDialog->GetPosition().x + 200, tParent.x + tParent.width / 2, 1);
  EXPECT_NEAR(pDialog->GetPosition().y + 150, tParent.y + tParent.height / 2, 1);

  // With nothing stored the default size is centred the same way.
  WriteSettings("");
  EXPECT_FALSE(CDlgConfig(L"KitDlg", 0, 0).Initialise(pDialog, CDlgConfig::eSizeMedium));
  EXPECT_EQ(pDialog->GetSize(), wxSize(640, 512));
  EXPECT_NEAR(pDialog->GetPosition().x + 320, tParent.x + tParent.width / 2, 1);
  pDialog->Destroy();
  pParent->Destroy();
}

TEST_F(DlgConfigTest, StoredMaximisedStateIsRestoredAfterTheGeometry)
{
  CStateFrame* pFrame = new CStateFrame;
  WriteSettings("[Dlgs/KitFrame]\nx=100\ny=50\nw=500\nh=300\nmaximized=1\n");
  EXPECT_TRUE(CDlgConfig(L"KitFrame", 0, 0).Initialise(pFrame, CDlgConfig::eSizeLarge));
  // The size can still be seen because this frame only counts the request and does not grow.
  EXPECT_EQ(pFrame->GetSize(), wxSize(500, 300)) << "the normal geometry underneath";
  EXPECT_EQ(pFrame->m_nMaximizeCalls, 1);

  WriteSettings("[Dlgs/KitFrame]\nx=100\ny=50\nw=500\nh=300\nmaximized=0\n");
  CDlgConfig(L"KitFrame", 0, 0).Initialise(pFrame, CDlgConfig::eSizeLarge);
  // Still one: a stored 0 makes no new request to maximise.
  EXPECT_EQ(pFrame->m_nMaximizeCalls, 1);
  pFrame->Destroy();
}

TEST_F(DlgConfigTest, OnlyANormalWindowStoresItsGeometry)
{
  // The stored numbers differ from the frame's own 30, 40, 300 and 200, so the file shows
  // afterwards whether the geometry was replaced or kept.
  const char* pszStored = "[Dlgs/KitFrame]\nx=11\ny=22\nw=333\nh=444\nmaximized=0\n";
  const struct
  {
    bool bMaximized;
    bool bIconized;
    // Both the expected result of Finalise and whether the geometry is replaced. The maximised
    // flag is written even when the geometry is kept: the first row turns the stored 0 into 1.
    bool bStored;
    const char* pszMaximized;
  } aCases[] = {
    {true, false, false, "maximized=1"},
    {false, true, false, "maximized=0"},
    {true, true, false, "maximized=1"},
    {false, false, true, "maximized=0"},
  };
  for (const auto& tCase : aCases)
  {
    WriteSettings(pszStored);
    CStateFrame* pFrame = new CStateFrame;
    pFrame->m_bMaximized = tCase.bMaximized;
    pFrame->m_bIconized = tCase.bIconized;
    EXPECT_EQ(CDlgConfig(L"KitFrame", 0, 0).Finalise(pFrame), tCase.bStored);
    const std::string strText = SettingsText();
    EXPECT_TRUE(TEST::HasLine(strText, tCase.pszMaximized)) << strText;
    // The old width must survive exactly when nothing was stored; the two lines below check the
    // reverse for the frame's own numbers.
    EXPECT_EQ(TEST::HasLine(strText, "w=333"), !tCase.bStored) << strText;
    EXPECT_EQ(TEST::HasLine(strText, "x=30"), tCase.bStored) << strText;
    EXPECT_EQ(TEST::HasLine(strText, "w=300"), tCase.bStored) << strText;
    pFrame->Destroy();
  }
}

TEST_F(DlgConfigTest, CommonFrameIsStoredAsATopLevelWindow)
{
  VWX::CFrameCmn* pFrame = new VWX::CFrameCmn(nullptr, wxID_ANY, L"Common", wxPoint(60, 70), wxSize(320, 240),
                                              wxDEFAULT_FRAME_STYLE, L"frame");
  // The frame is never shown, so the numbers in the file are the ones its constructor was given.
  EXPECT_TRUE(CDlgConfig(L"KitCommon", 0, 0).Finalise(pFrame));
  const std::string strText = SettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "x=60")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "w=320")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "maximized=0")) << strText;
  pFrame->Destroy();
}

TEST_F(DlgConfigTest, SingleSplitterOfAMaximisedWindowIsNotStored)
{
  // The splitter sits on a different frame from the one handed to Finalise, so the maximised state
  // that decides is that of the window passed in, not of the splitter's parent.
  TSplitterFrame tSplit;
  CStateFrame* pFrame = new CStateFrame;
  pFrame->m_bMaximized = true;
  EXPECT_FALSE(CSingleSplitterDlgConfig(L"KitSplit", 0, 0).Finalise(pFrame, tSplit.pSplitter));
  const std::string strText = SettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "maximized=1")) << strText;
  // The prefix covers all three splitter keys, so not even one of them may be written.
  EXPECT_EQ(strText.find("Splitter_"), std::string::npos) << strText;

  // The same frame in its normal state now stores the splitter, which shows that the state alone
  // made the difference.
  pFrame->m_bMaximized = false;
  EXPECT_TRUE(CSingleSplitterDlgConfig(L"KitSplit", 0, 0).Finalise(pFrame, tSplit.pSplitter));
  EXPECT_TRUE(TEST::HasLine(SettingsText(), "Splitter_Mode=1")) << SettingsText();
  pFrame->Destroy();
}

TEST_F(DlgConfigTest, SplitterIsSavedUnderItsKeysAndRestored)
{
  TSplitterFrame tSaved;
  const CDlgConfig tConfig(L"KitSplit", 0, 0);
  // The name becomes the prefix of three keys, Log_Gravity, Log_Position and Log_Mode, so one
  // group can hold several splitters.
  EXPECT_TRUE(tConfig.SaveSplitter(tSaved.pSplitter, L"Log"));
  const std::string strText = SettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "Log_Gravity=0.25")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "Log_Position=150")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "Log_Mode=1")) << strText;

  TSplitterFrame tRestored;
  // Mode, gravity and sash are all moved away from the saved values first, so each of the checks
  // below can pass only through LoadSplitter.
  tRestored.pSplitter->SetSplitMode(wxSPLIT_VERTICAL);
  tRestored.pSplitter->SetSashGravity(0.9);
  tRestored.pSplitter->SetSashPosition(50);
  EXPECT_TRUE(tConfig.LoadSplitter(tRestored.pSplitter, L"Log"));
  EXPECT_EQ(tRestored.pSplitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
  EXPECT_DOUBLE_EQ(tRestored.pSplitter->GetSashGravity(), 0.25);
  EXPECT_EQ(tRestored.pSplitter->GetSashPosition(), 150);
  EXPECT_FALSE(tConfig.LoadSplitter(nullptr, L"Log"));
}

TEST_F(DlgConfigTest, NullSplitterIsNotSavedAndTheFileStaysAsItWas)
{
  WriteSettings("[Dlgs/KitSplit]\nLog_Position=10\n");
  // Comparing the whole text also catches an added key or a rewritten group, not just a changed
  // position.
  const std::string strBefore = SettingsText();
  EXPECT_FALSE(CDlgConfig(L"KitSplit", 0, 0).SaveSplitter(nullptr, L"Log"));
  EXPECT_EQ(SettingsText(), strBefore);
}

// Each row leaves one of the three keys missing or holding a value the
// toolkit would refuse.
TEST_F(DlgConfigTest, IncompleteOrDamagedSplitterKeysChangeNothing)
{
  // Rows one to three lack the gravity, the position and the mode in turn; then come gravities
  // outside 0 to 1, a negative position and modes that are neither 1 nor 2. The valid values
  // beside them differ from the splitter's own 0.25, 150 and horizontal, so applying even one of
  // them before refusing the rest would show.
  const char* aStored[] = {
    "Log_Position=100\nLog_Mode=2\n",
    "Log_Gravity=0.5\nLog_Mode=2\n",
    "Log_Gravity=0.5\nLog_Position=100\n",
    "Log_Gravity=7\nLog_Position=100\nLog_Mode=2\n",
    "Log_Gravity=-0.1\nLog_Position=100\nLog_Mode=2\n",
    "Log_Gravity=0.5\nLog_Position=-5\nLog_Mode=2\n",
    "Log_Gravity=0.5\nLog_Position=100\nLog_Mode=9\n",
    "Log_Gravity=0.5\nLog_Position=100\nLog_Mode=0\n",
  };
  // One splitter serves all the rows, so a change made by one row would fail the following rows
  // too.
  TSplitterFrame tSplit;
  for (const char* pszStored : aStored)
  {
    WriteSettings(std::string("[Dlgs/KitSplit]\n") + pszStored);
    EXPECT_FALSE(CDlgConfig(L"KitSplit", 0, 0).LoadSplitter(tSplit.pSplitter, L"Log")) << pszStored;
    EXPECT_EQ(tSplit.pSplitter->GetSplitMode(), wxSPLIT_HORIZONTAL) << pszStored;
    EXPECT_DOUBLE_EQ(tSplit.pSplitter->GetSashGravity(), 0.25) << pszStored;
    EXPECT_EQ(tSplit.pSplitter->GetSashPosition(), 150) << pszStored;
  }
}

TEST_F(DlgConfigTest, SingleSplitterWithoutAStoredSashTakesTheDefaults)
{
  TSplitterFrame tSplit;
  // The position is missing, so the stored mode is dropped with it: the file says 1, horizontal,
  // but the splitter ends up vertical with the sash at 200. The stored gravity equals the default
  // 0.5 and cannot tell the two apart.
  WriteSettings("[Dlgs/KitSplit]\nx=100\ny=50\nw=500\nh=300\nSplitter_Gravity=0.5\nSplitter_Mode=1\n");
  wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "Kit");
  // False here speaks for the splitter: the window's own geometry was found and applied, as the
  // size check shows.
  EXPECT_FALSE(CSingleSplitterDlgConfig(L"KitSplit", 0, 0).Initialise(pFrame, tSplit.pSplitter,
                                                                       CDlgConfig::eSizeMedium));
  EXPECT_EQ(pFrame->GetSize(), wxSize(500, 300)) << "the window is restored all the same";
  EXPECT_EQ(tSplit.pSplitter->GetSplitMode(), wxSPLIT_VERTICAL);
  EXPECT_DOUBLE_EQ(tSplit.pSplitter->GetSashGravity(), 0.5);
  EXPECT_EQ(tSplit.pSplitter->GetSashPosition(), 200);

  // The same keys with the position added, so the set is complete and the stored sash at 120
  // replaces the default.
  WriteSettings("[Dlgs/KitSplit]\nx=100\ny=50\nw=500\nh=300\nSplitter_Gravity=0.5\nSplitter_Position=120\n"
                "Splitter_Mode=1\n");
  EXPECT_TRUE(CSingleSplitterDlgConfig(L"KitSplit", 0, 0).Initialise(pFrame, tSplit.pSplitter,
                                                                      CDlgConfig::eSizeMedium));
  EXPECT_EQ(tSplit.pSplitter->GetSashPosition(), 120);
  // With no splitter to restore the result is false, even though the window's geometry is in the
  // file.
  EXPECT_FALSE(CSingleSplitterDlgConfig(L"KitSplit", 0, 0).Initialise(pFrame, nullptr, CDlgConfig::eSizeMedium));
  pFrame->Destroy();
}

TEST_F(DlgConfigTest, HandEditedFileGivesDefaultsWithoutAnAssertion)
{
  TSplitterFrame tSplit;
  // Three values are out of range: the width, the gravity and the mode. wxSplitterWindow asserts
  // when it is given a gravity outside 0 to 1, so the value has to be refused before it gets
  // there.
  WriteSettings("[Dlgs/KitSplit]\nx=100\ny=50\nw=0\nh=300\nSplitter_Gravity=7\nSplitter_Position=100\n"
                "Splitter_Mode=9\n");
  wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "Kit");
  EXPECT_FALSE(CSingleSplitterDlgConfig(L"KitSplit", 0, 0).Initialise(pFrame, tSplit.pSplitter,
                                                                       CDlgConfig::eSizeMedium));
  // Width and height are judged separately: 0 gives way to the default 640, while the valid 300 is
  // kept.
  EXPECT_EQ(pFrame->GetSize(), wxSize(640, 300));
  // One bad key rejects the whole splitter set, so the valid position of 100 gives way to the
  // default 200 as well.
  EXPECT_EQ(tSplit.pSplitter->GetSplitMode(), wxSPLIT_VERTICAL);
  EXPECT_DOUBLE_EQ(tSplit.pSplitter->GetSashGravity(), 0.5);
  EXPECT_EQ(tSplit.pSplitter->GetSashPosition(), 200);
  pFrame->Destroy();
}

} // namespace
} // namespace KOLVEX
