// The log pane of the running client as a user meets it: a real right
// click opens one menu, and a failed export's row is one record of the next
// export.

#include "GuiHarness.h"
#include "VWXFrame.h"
#include "VWXListLog.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::MainFrame;
using TEST::RunInFullClient;
using TEST::WaitFor;
using VWX::CListLog;

// Each menu that opens is counted and closed with Escape a moment later,
// as a user who looked at it would; the menu runs a loop of its own, so the
// key comes from a timer.
class CMenuCounter
{
public:
  explicit CMenuCounter(wxWindow& tWindow) : m_tWindow(tWindow)
  {
    m_tWindow.Bind(wxEVT_MENU_OPEN, &CMenuCounter::OnOpen, this);
    m_tCloser.Bind(wxEVT_TIMER, [](wxTimerEvent&) { TEST::Input().Char(WXK_ESCAPE); });
  }
  ~CMenuCounter() { m_tWindow.Unbind(wxEVT_MENU_OPEN, &CMenuCounter::OnOpen, this); }

  int nOpened = 0;

private:
  void OnOpen(wxMenuEvent& event)
  {
    if (event.IsPopup())
    {
      ++nOpened;
      m_tCloser.StartOnce(300);
    }
    event.Skip();
  }

  wxWindow& m_tWindow;
  wxTimer m_tCloser;
};

void Settle(int nMilliseconds)
{
  const wxLongLong nEnd = wxGetLocalTimeMillis() + nMilliseconds;
  while (wxGetLocalTimeMillis() < nEnd)
  {
    wxYield();
    wxMilliSleep(10);
  }
}

TEST(LogPaneInputTest, AQuickRightClickOpensOneMenu)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    VWX::CFrame& tFrame = MainFrame();
    tFrame.ActivateLogView();
    CListLog* pLog = tFrame.GetListLog();
    ASSERT_NE(pLog, nullptr);
    pLog->LogInfo(L"a row to click on");
    ASSERT_TRUE(WaitFor([&] { return pLog->IsShownOnScreen() && pLog->GetClientSize().GetHeight() > 20; }));
    Settle(200);
    CMenuCounter tMenus(tFrame);
    wxUIActionSimulator& tInput = TEST::Input();
    tInput.MouseMove(pLog->GetScreenRect().GetLeftTop() + wxPoint(40, 10));
    Settle(100);
    tInput.MouseDown(wxMOUSE_BTN_RIGHT);
    wxMilliSleep(100);
    tInput.MouseUp(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return tMenus.nOpened > 0; })) << "the right click opened no menu";
    // Time enough for a second menu to follow the first one's closing.
    Settle(1500);
    EXPECT_EQ(tMenus.nOpened, 1);
  });
}

std::vector<std::string> ReadLines(const std::string& strPath)
{
  std::ifstream tIn(strPath);
  std::vector<std::string> aLines;
  for (std::string strLine; std::getline(tIn, strLine);)
    aLines.push_back(strLine);
  return aLines;
}

TEST(LogPaneInputTest, AFailedExportsRowIsOneRecordOfTheNextExport)
{
  TEST::CGuiHome tHome;
  const std::string strHome = tHome.GetPath();
  RunInFullClient([&] {
    CListLog* pLog = MainFrame().GetListLog();
    ASSERT_NE(pLog, nullptr);
    const int nRowsBefore = pLog->GetItemCount();
    EXPECT_FALSE(pLog->SaveToFile(VCM::CString(wxString::FromUTF8(strHome + "/no/such/dir/log.csv"))));
    ASSERT_TRUE(WaitFor([&] { return pLog->GetItemCount() == nRowsBefore + 1; })) << "no row for the failure";
    const std::string strGood = strHome + "/log.csv";
    ASSERT_TRUE(pLog->SaveToFile(VCM::CString(wxString::FromUTF8(strGood))));
    const std::vector<std::string> aLines = ReadLines(strGood);
    ASSERT_EQ(aLines.size(), static_cast<size_t>(pLog->GetItemCount()));
    const std::regex tRecord("\"[0-9:]{8} - [^\"]*\"");
    for (const std::string& strLine : aLines)
      EXPECT_TRUE(std::regex_match(strLine, tRecord)) << strLine;
    EXPECT_NE(aLines.back().find("Failed to open file '" + strHome + "/no/such/dir/log.csv' for writing."),
              std::string::npos)
      << aLines.back();
  });
}

} // namespace
} // namespace KOLVEX
