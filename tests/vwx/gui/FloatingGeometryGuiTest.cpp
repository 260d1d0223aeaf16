// Where a floating frame comes up, under a real window manager: the place
// and size saved for the kind of window it shows, and a move saved again as
// it closes.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "ManagedDisplay.h"
#include "PerspectiveFixture.h"
#include "VWXFloatingFrame.h"
#include "VWXMainFrame.h"
#include "VWXNotebook.h"

#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace KOLVEX {
namespace {

using TEST::App;
using TEST::CShowNodes;
using TEST::MainFrameBase;
using TEST::MainWindow;
using TEST::RunInFullClient;
using TOptions = VRO::COptionsConfig;
using namespace VWX;

// Takes the last id on the main window's list, which is the frame just opened as long as new
// frames are added at the end. Null when the list is empty, the id has no window, or the window is
// of another class.
CFloatingFrame* LastFloatingFrame()
{
  const VCM::CArray<long>& aFrames = MainFrameBase().GetFloatingFrames();
  if (aFrames.GetCount() == 0)
    return nullptr;
  return dynamic_cast<CFloatingFrame*>(wxWindow::FindWindowById(aFrames[aFrames.GetCount() - 1]));
}

std::string ReadFile(const std::string& strPath)
{
  std::ifstream tFile(strPath);
  std::stringstream tText;
  tText << tFile.rdbuf();
  return tText.str();
}

// The lines of one group of the settings file.
std::string Group(const std::string& strText, const std::string& strGroup)
{
  // The brackets and the line end are part of the search, so a group name that only begins like
  // another one does not match.
  const std::string strHeading = "[" + strGroup + "]\n";
  const size_t nStart = strText.find(strHeading);
  if (nStart == std::string::npos)
    return "";
  const size_t nBody = nStart + strHeading.size();
  // The next heading is found by the line end before it, and the 1 added below keeps that line
  // end. In "[A]\nx=1\n[B]\n" the body starts at 4 and the hit is at 7, so 4 characters come back:
  // "x=1\n". The last group runs to the end of the text.
  const size_t nEnd = strText.find("\n[", nBody);
  return strText.substr(nBody, nEnd == std::string::npos ? std::string::npos : nEnd + 1 - nBody);
}

// One way of opening a floating frame, and the settings group in which that kind of window keeps
// its place.
struct TGeometryCase
{
  const char* pszName;
  const char* pszGroup;
  // Opens the frame from the perspective.
  std::function<void(CShowNodes&, TEST::CPanelPerspective&)> fnOpen;
};

// GoogleTest finds this by its name and prints the case's name instead of the bytes of the struct.
void PrintTo(const TGeometryCase& tCase, std::ostream* pStream)
{
  *pStream << tCase.pszName;
}

class FloatingGeometry : public ::testing::TestWithParam<TGeometryCase>
{
};

// The settings file carries the place in and out: written before the client starts, compared with
// the frame on screen, then read again after the client has ended.
TEST_P(FloatingGeometry, ComesUpAtTheSavedPlaceAndSavesAMove)
{
  TEST::CManagedDisplay tDisplay;
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CGuiHome tHome;
  const TGeometryCase& tCase = GetParam();
  const std::string strSettings = tHome.GetPath() + "/.kolvexrc";
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the client runs.
  std::ofstream(strSettings) << "[Dlgs/" << tCase.pszGroup << "]\nx=100\ny=120\nw=640\nh=480\n";
  wxRect tMoved;
  RunInFullClient([&] {
    ASSERT_TRUE(TEST::WaitFor([] { return MainWindow().IsShownOnScreen(); }));
    CShowNodes nodes("A L");
    nodes["L"]->bGivesWindow = false;
    TEST::CPanelPerspective tPerspective;
    tCase.fnOpen(nodes, tPerspective);
    CFloatingFrame* pFrame = LastFloatingFrame();
    ASSERT_NE(pFrame, nullptr);
    // The window manager places a window some time after it is shown, so the wait also looks at
    // the position. Without it the rectangle could be read before the frame has reached its place.
    ASSERT_TRUE(TEST::WaitFor([&] { return pFrame->IsShownOnScreen() && pFrame->GetPosition().x >= 100; }));
    EXPECT_EQ(pFrame->GetRect(), wxRect(100, 120, 640, 480));
    pFrame->Move(150, 170);
    EXPECT_TRUE(TEST::WaitFor([&] { return pFrame->GetPosition() == wxPoint(150, 170); }));
    // Taken while the frame still exists, and kept outside the lambda because the comparison with
    // the file comes after the client has ended.
    tMoved = pFrame->GetRect();
    pFrame->Close(false);
    App().ProcessIdle();
    App().ProcessIdle();
  });
  // The four lines are searched as one block, so their order in the group counts as well as their
  // values.
  std::ostringstream tExpected;
  tExpected << "x=" << tMoved.x << "\ny=" << tMoved.y << "\nw=" << tMoved.width << "\nh=" << tMoved.height << "\n";
  const std::string strGroup = Group(ReadFile(strSettings), std::string("Dlgs/") + tCase.pszGroup);
  EXPECT_NE(strGroup.find(tExpected.str()), std::string::npos) << strGroup;
  // The file was compared with what the frame itself reported, which would also agree if the frame
  // had never moved. This check ties both to the place that was asked for.
  EXPECT_EQ(tMoved.GetPosition(), wxPoint(150, 170));
}

// Each case opens its frame by another road: a node sent to a new frame, an editor floated by an
// option, and a notebook tab floated by its menu command.
const TGeometryCase GEOMETRY_CASES[] = {
  {"ANodeInANewWindow", "Generic",
   [](CShowNodes& nodes, TEST::CPanelPerspective& tPerspective) {
     tPerspective.OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_NEW_FRAME, 0);
   }},
  {"AnEditorFloatedByTheOption", "Editor",
   [](CShowNodes&, TEST::CPanelPerspective& tPerspective) {
     // The option is set before the editor opens, since it decides whether the editor gets a frame
     // of its own.
     TOptions().SetFloatWindowByDefault(TOptions::FLOAT_EDITOR, true);
     tPerspective.OpenEditor(VCM::CString(L"some text\n"), VCM::CString(L"a.txt"), VCM::CString(L"a.txt"));
   }},
  {"AFloatedListTab", "ListView",
   [](CShowNodes& nodes, TEST::CPanelPerspective& tPerspective) {
     CNotebook* pBook = new CNotebook(tPerspective.GetContainerPanel(), CPerspectivePtr(&tPerspective));
     wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
     // The sizer gives the notebook the whole container panel before the page is opened and
     // floated.
     pSizer->Add(pBook, 1, wxEXPAND);
     tPerspective.GetContainerPanel()->SetSizer(pSizer, true);
     pBook->SetCurrentPage(CNodePtr(nodes["L"]), 0);
     wxCommandEvent tFloat(wxEVT_MENU, CNotebook::ID_FLOAT_TAB);
     pBook->GetEventHandler()->ProcessEvent(tFloat);
   }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, FloatingGeometry, ::testing::ValuesIn(GEOMETRY_CASES),
                         [](const ::testing::TestParamInfo<TGeometryCase>& tInfo) {
                           // The name becomes part of the test's name, where GoogleTest takes only
                           // letters, digits and underscores and wants each name once.
                           return std::string(tInfo.param.pszName);
                         });

} // namespace
} // namespace KOLVEX
