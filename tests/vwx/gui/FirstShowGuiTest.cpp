// The client's own top-level windows shown for the first time under a window
// manager, with controls that wxWidgets makes smaller than GTK can lay them
// out (a list box, a tree) and that no sizer has placed yet, one of them on
// a notebook page that is not the current one: GTK writes no warning or
// critical message to the standard error while they come up.

#include "GuiHarness.h"
#include "ManagedDisplay.h"
#include "VWXDialog.h"
#include "VWXFrame.h"
#include "VWXFrameCmn.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::MainFrame;
using TEST::RunInFullClient;
using TEST::WaitFor;

// What the process writes to its standard error while the object lives,
// kept in a file of the HOME and written on to the real standard error when
// it ends, so that nothing said meanwhile is lost.
class CStderrCapture
{
public:
  explicit CStderrCapture(const std::string& strPath) : m_strPath(strPath)
  {
    std::fflush(stderr);
    m_nSaved = ::dup(2);
    const int nFile = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (m_nSaved >= 0 && nFile >= 0)
      ::dup2(nFile, 2);
    if (nFile >= 0)
      ::close(nFile);
  }
  ~CStderrCapture() { Stop(); }
  CStderrCapture(const CStderrCapture&) = delete;
  CStderrCapture& operator=(const CStderrCapture&) = delete;

  // Ends the capture and answers what was written.
  std::string Stop()
  {
    if (m_nSaved >= 0)
    {
      std::fflush(stderr);
      ::dup2(m_nSaved, 2);
      ::close(m_nSaved);
      m_nSaved = -1;
      std::ifstream tIn(m_strPath);
      m_strText.assign(std::istreambuf_iterator<char>(tIn), std::istreambuf_iterator<char>());
      std::fputs(m_strText.c_str(), stderr);
    }
    return m_strText;
  }

private:
  std::string m_strPath;
  int m_nSaved = -1;
  std::string m_strText;
};

// A panel laid out by its sizer: a list box and a tree at the sizes
// wxWidgets makes them with.
wxPanel* ListsPanel(wxWindow* pParent)
{
  wxPanel* pPanel = new wxPanel(pParent);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  wxListBox* pList = new wxListBox(pPanel, wxID_ANY);
  pList->Append("a row wider than the list box is made");
  pSizer->Add(pList, 1, wxEXPAND);
  pSizer->Add(new wxTreeCtrl(pPanel, wxID_ANY), 1, wxEXPAND);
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
       VWX::CDialog* pDialog = new VWX::CDialog(&MainFrame(), wxID_ANY, VCM::CString(L"Lists"),
                                                wxDefaultPosition, wxSize(420, 320),
                                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
       AddNotebook(pDialog);
       return static_cast<wxTopLevelWindow*>(pDialog);
     }},
    {"Frame", [] {
       VWX::CFrameCmn* pFrame = new VWX::CFrameCmn(&MainFrame(), wxID_ANY, VCM::CString(L"Lists"),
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
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CGuiHome tHome;
  const std::string strCapture = tHome.GetPath() + "/stderr.txt";
  const TWindowCase tCase = GetParam();
  RunInFullClient([&] {
    ASSERT_TRUE(WaitFor([] { return MainFrame().IsShownOnScreen(); }));
    CStderrCapture tCapture(strCapture);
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
    std::istringstream tLines(tCapture.Stop());
    for (std::string strLine; std::getline(tLines, strLine);)
    {
      EXPECT_EQ(strLine.find("Gtk-CRITICAL"), std::string::npos) << strLine;
      EXPECT_EQ(strLine.find("Gtk-WARNING"), std::string::npos) << strLine;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, FirstShowTest, ::testing::ValuesIn(WindowCases()),
                         [](const ::testing::TestParamInfo<TWindowCase>& tInfo) {
                           return std::string(tInfo.param.pszName);
                         });

} // namespace
} // namespace KOLVEX
