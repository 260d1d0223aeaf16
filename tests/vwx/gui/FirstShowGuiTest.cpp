// The client's own top-level windows shown for the first time under a window
// manager, with controls that wxWidgets makes smaller than GTK can lay them
// out (a list box, a tree) and that no sizer has placed yet, one of them on
// a notebook page that is not the current one: GTK writes no warning or
// critical message to the standard error while they come up.

#include "GuiHarness.h"
#include "ManagedDisplay.h"
#include "StderrCapture.h"
#include "VWXDialog.h"
#include "VWXFrameCmn.h"
#include "VWXMainFrame.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::MainFrameBase;
using TEST::MainWindow;
using TEST::RunInFullClient;
using TEST::WaitFor;

// A panel laid out by its sizer: a list box and a tree at the sizes
// wxWidgets makes them with, and beside each other a list as narrow as a
// column of numbers and a spin button as tall as a line of text, as the
// toolkit's own dialogs make them.
wxPanel* ListsPanel(wxWindow* pParent)
{
  wxPanel* pPanel = new wxPanel(pParent);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  wxListBox* pList = new wxListBox(pPanel, wxID_ANY);
  pList->Append("a row wider than the list box is made");
  pSizer->Add(pList, 1, wxEXPAND);
  pSizer->Add(new wxTreeCtrl(pPanel, wxID_ANY), 1, wxEXPAND);
  wxBoxSizer* pRow = new wxBoxSizer(wxHORIZONTAL);
  wxListBox* pNumbers = new wxListBox(pPanel, wxID_ANY, wxDefaultPosition, wxSize(50, 100));
  for (const char* pszNumber : {"8", "10", "12", "14", "16", "18", "20", "24", "36", "48", "72"})
    pNumbers->Append(pszNumber);
  pRow->Add(pNumbers, 0);
  pRow->Add(new wxSpinButton(pPanel, wxID_ANY, wxDefaultPosition, wxSize(-1, 20), wxSP_VERTICAL), 0);
  pSizer->Add(pRow, 0);
  pPanel->SetSizer(pSizer);
  return pPanel;
}

// A notebook of two such pages; the second is not the current one.
void AddNotebook(wxWindow* pWindow)
{
  wxNotebook* pBook = new wxNotebook(pWindow, wxID_ANY);
  pBook->AddPage(ListsPanel(pBook), "First");
  pBook->AddPage(ListsPanel(pBook), "Second");
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(pBook, 1, wxEXPAND);
  pWindow->SetSizer(pSizer);
}

struct TWindowCase
{
  const char* pszName;
  std::function<wxTopLevelWindow*()> fnMake;
};

void PrintTo(const TWindowCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

const std::vector<TWindowCase>& WindowCases()
{
  static const std::vector<TWindowCase> s_aCases = {
    {"Dialog", [] {
       VWX::CDialog* pDialog = new VWX::CDialog(&MainWindow(), wxID_ANY, VCM::CString(L"Lists"),
                                                wxDefaultPosition, wxSize(420, 320),
                                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
       AddNotebook(pDialog);
       return static_cast<wxTopLevelWindow*>(pDialog);
     }},
    {"Frame", [] {
       VWX::CFrameCmn* pFrame = new VWX::CFrameCmn(&MainWindow(), wxID_ANY, VCM::CString(L"Lists"),
                                                   wxDefaultPosition, wxSize(420, 320), wxDEFAULT_FRAME_STYLE,
                                                   VCM::CString(L"lists"));
       AddNotebook(pFrame);
       return static_cast<wxTopLevelWindow*>(pFrame);
     }},
  };
  return s_aCases;
}

class FirstShowTest : public ::testing::TestWithParam<TWindowCase>
{
};

TEST_P(FirstShowTest, ComesUpWithoutAGtkMessage)
{
  TEST::CManagedDisplay tDisplay;
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CGuiHome tHome;
  const TWindowCase tCase = GetParam();
  RunInFullClient([&] {
    ASSERT_TRUE(WaitFor([] { return MainWindow().IsShownOnScreen(); }));
    TEST::CStderrCapture tCapture;
    wxTopLevelWindow* pWindow = tCase.fnMake();
    pWindow->Show();
    EXPECT_TRUE(WaitFor([&] { return pWindow->IsShownOnScreen() && pWindow->GetClientSize().GetHeight() > 100; }))
      << "the window never came up";
    // The pages are laid out, the second as well, once the window has its
    // size from the window manager.
    wxMilliSleep(200);
    wxYield();
    pWindow->Destroy();
    wxYield();
    EXPECT_EQ(tCapture.GtkMessages(), std::vector<std::string>());
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, FirstShowTest, ::testing::ValuesIn(WindowCases()),
                         [](const ::testing::TestParamInfo<TWindowCase>& tInfo) {
                           return std::string(tInfo.param.pszName);
                         });

} // namespace
} // namespace KOLVEX
