// While a file type's preprocessor command runs, the GUI thread waits in a
// loop of its own: a busy message is up, every other window is disabled
// (nothing can be closed under the caller), a hanging command is stopped,
// and the window that had the focus comes back.

#include "FakeProxy.h"
#include "GuiHarness.h"
#include "ManagedDisplay.h"
#include "TempDir.h"
#include "VDBMIMERecord.h"
#include "VFHReadStream.h"
#include "VRMFileViewPreprocessor.h"
#include "VRMPreprocessCommand.h"
#include "VWXFrame.h"

#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace KOLVEX {
namespace {

using TEST::MainFrame;
using TEST::RunInFullClient;
using TEST::WaitFor;

const std::string SCRIPTS = KVX_PREPROCESS_SCRIPTS;

bool HoldsText(const wxWindow* pWindow, const wxString& strText)
{
  const wxStaticText* pLabel = dynamic_cast<const wxStaticText*>(pWindow);
  if (pLabel != nullptr && pLabel->GetLabel().Contains(strText))
    return true;
  for (const wxWindow* pChild : pWindow->GetChildren())
    if (HoldsText(pChild, strText))
      return true;
  return false;
}

bool BusyMessageShown()
{
  for (const wxWindow* pWindow : wxTopLevelWindows)
    if (pWindow->IsShown() && HoldsText(pWindow, "Running preprocessor command"))
      return true;
  return false;
}

struct TPrepared
{
  bool bResult = false;
  std::string strShown;
  std::vector<VCM::CString> aWarnings;
};

// Prepares the file with the command, calling fnTick from a timer every
// 50 ms while the call waits.
TPrepared Prepare(const std::string& strPath, const std::string& strCommand, const std::function<void()>& fnTick)
{
  TEST::CFakeProxy proxy;
  VDB::TMIMERecord type;
  type.Type = L"text/plain";
  type.Flags = L"u";
  wxTimer tTimer;
  tTimer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fnTick(); });
  tTimer.Start(50);
  TPrepared prepared;
  VFH::CReadStream* pOutput = nullptr;
  bool bConverted = false;
  prepared.bResult = VRM::CFileViewPreprocessor(&proxy).Preprocess(
    nullptr, wxString::FromUTF8(strPath), type, false, wxString::FromUTF8(strCommand), pOutput, bConverted);
  tTimer.Stop();
  std::unique_ptr<VFH::CReadStream> pMade(pOutput);
  if (pOutput != nullptr)
  {
    pOutput->DeliverUTF8();
    char aBlock[256];
    unsigned int nRead = 0;
    while ((nRead = pOutput->Read(aBlock, sizeof(aBlock), false)) > 0)
      prepared.strShown.append(aBlock, nRead);
  }
  prepared.aWarnings = proxy.m_aWarnings;
  return prepared;
}

TEST(PreprocessWaitGuiTest, AHangingCommandShowsTheBusyMessageDisablesTheFrameAndIsStopped)
{
  TEST::CGuiHome tHome;
  TEST::CTempDir tFiles;
  const std::string strInput = tFiles.GetPath() + "/in.txt";
  const std::string strPidFile = tFiles.GetPath() + "/pid";
  std::ofstream(strInput) << "as it is\n";
  RunInFullClient([&] {
    ASSERT_TRUE(MainFrame().IsEnabled());
    VRM::CPreprocessCommand::SetTimeLimit(1);
    bool bBusySeen = false;
    bool bFrameDisabledSeen = false;
    bool bFrameEnabledSeen = false;
    const TPrepared prepared = Prepare(strInput, SCRIPTS + "/pp-sleep.sh %1 %2 " + strPidFile, [&] {
      bBusySeen = bBusySeen || BusyMessageShown();
      bFrameDisabledSeen = bFrameDisabledSeen || !MainFrame().IsEnabled();
      bFrameEnabledSeen = bFrameEnabledSeen || MainFrame().IsEnabled();
    });
    VRM::CPreprocessCommand::SetTimeLimit(120);
    EXPECT_TRUE(bBusySeen);
    EXPECT_TRUE(bFrameDisabledSeen);
    EXPECT_FALSE(bFrameEnabledSeen) << "the frame was enabled while the command ran";
    EXPECT_FALSE(prepared.bResult);
    EXPECT_EQ(prepared.strShown, "as it is\n");
    ASSERT_EQ(prepared.aWarnings.size(), 1u);
    EXPECT_TRUE(prepared.aWarnings[0].StartsWith("Failed to perform '" + SCRIPTS + "/pp-sleep.sh "));
    const std::string strPid = TEST::CTempDir::ReadAll(strPidFile);
    ASSERT_FALSE(strPid.empty());
    EXPECT_NE(::kill(static_cast<pid_t>(std::stol(strPid)), 0), 0) << "the command is still running";
    EXPECT_TRUE(MainFrame().IsEnabled());
    EXPECT_FALSE(BusyMessageShown());
  });
}

// A window closed by the program while the command runs is gone when the
// windows are enabled again, and the focus has nowhere to go back to.
TEST(PreprocessWaitGuiTest, TheFocusedWindowMayGoWhileTheCommandRuns)
{
  TEST::CGuiHome tHome;
  TEST::CTempDir tFiles;
  const std::string strInput = tFiles.GetPath() + "/in.txt";
  std::ofstream(strInput) << "hello\n";
  RunInFullClient([&] {
    wxFrame* pOther = new wxFrame(nullptr, wxID_ANY, "Other");
    wxTextCtrl* pText = new wxTextCtrl(pOther, wxID_ANY);
    pOther->Show();
    pText->SetFocus();
    WaitFor([&] { return wxWindow::FindFocus() == pText; });
    const std::string strSlow = SCRIPTS + "/pp-sleep.sh %1 %2 " + tFiles.GetPath() + "/pid 0.5";
    const TPrepared prepared = Prepare(strInput, strSlow, [&] {
      if (pOther != nullptr)
      {
        delete pOther;
        pOther = nullptr;
      }
    });
    EXPECT_EQ(pOther, nullptr) << "the timer never ran while the command did";
    EXPECT_TRUE(prepared.bResult);
    EXPECT_EQ(prepared.strShown, "hello\n");
    EXPECT_TRUE(MainFrame().IsEnabled());
  });
}

TEST(PreprocessWaitGuiTest, TheWindowThatHadTheFocusIsActiveAgain)
{
  TEST::CManagedDisplay tDisplay;
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CGuiHome tHome;
  TEST::CTempDir tFiles;
  const std::string strInput = tFiles.GetPath() + "/in.txt";
  std::ofstream(strInput) << "hello\n";
  RunInFullClient([&] {
    ASSERT_TRUE(WaitFor([] { return MainFrame().IsActive(); })) << "the window manager never focused the frame";
    wxFrame* pOther = new wxFrame(nullptr, wxID_ANY, "Other", wxPoint(100, 100), wxSize(300, 200));
    wxTextCtrl* pText = new wxTextCtrl(pOther, wxID_ANY);
    pOther->Show();
    pOther->Raise();
    ASSERT_TRUE(WaitFor([&] { return pOther->IsActive(); })) << "the second window never became active";
    pText->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == pText; }));
    const std::string strSlow = SCRIPTS + "/pp-sleep.sh %1 %2 " + tFiles.GetPath() + "/pid 0.5";
    // Another window comes to the front meanwhile, as a click on it would
    // bring it.
    bool bRaisedOther = false;
    const TPrepared prepared = Prepare(strInput, strSlow, [&] {
      if (!bRaisedOther)
        MainFrame().Raise();
      bRaisedOther = true;
    });
    ASSERT_TRUE(bRaisedOther);
    EXPECT_TRUE(prepared.bResult);
    EXPECT_EQ(prepared.strShown, "hello\n");
    EXPECT_TRUE(WaitFor([&] { return pOther->IsActive(); })) << "the window that had the focus is not active";
    pOther->Destroy();
  });
}

} // namespace
} // namespace KOLVEX
