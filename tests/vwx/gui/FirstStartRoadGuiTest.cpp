// A user's first start on a fresh HOME, from the Register Server wizard's
// evaluation road through the repository choice to the repository's
// perspective, then Exit and a second start of the program, which reopens
// the same repository without asking.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ReposContextFixture.h"
#include "TempDir.h"
#include "VCMSHA1Digest.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VWXFrame.h"
#include "VWXPerspective.h"
#include "VWXReposNode.h"
#include "VWXReposSelectTreeView.h"
#include "VWXReposSelectionDlg.h"

#include "ChildProcess.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::CModalDriver;
using TEST::MainFrame;

// The user name goes to the local server as an account to add, and the name and password together
// give the digest stored in the client's options. Both sides read these constants, so the wizard's
// login still matches when one of them is edited.
const char EVALUATION_USER[] = "ZoraDerudodiz1";
const char EVALUATION_PASSWORD[] = "eval-first-start";

// One SHA-1 runs over the name and then the password with nothing between them, so "ab" with "c"
// gives the same digest as "a" with "bc". The 20 digest bytes come back as 40 lower-case hex
// characters.
std::string LoginDigestHex(const std::string& strUser, const std::string& strPassword)
{
  VCM::CSHA1Digest sha1;
  sha1.Update(strUser.data(), strUser.size());
  sha1.Update(strPassword.data(), strPassword.size());
  std::string strHex;
  // Two hex digits and the terminating null. The "%02x" keeps a leading zero, so byte 10 becomes
  // "0a"; without the padding the text would be shorter and its digits would shift.
  char aByte[3];
  for (uint8_t b : sha1.Final())
  {
    std::snprintf(aByte, sizeof(aByte), "%02x", b);
    strHex += aByte;
  }
  return strHex;
}

// Looks a control up by its XRC name. The result is null both when the dialog has no window of
// that id and when the window is of another class than T.
template <class T>
T* Control(wxDialog& tDialog, const char* pszName)
{
  return dynamic_cast<T*>(tDialog.FindWindow(wxXmlResource::GetXRCID(pszName)));
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". The test uses it to count logins in the server's log.
int Count(const std::string& strText, const std::string& strPart)
{
  int nCount = 0;
  for (size_t n = strText.find(strPart); n != std::string::npos; n = strText.find(strPart, n + 1))
    ++nCount;
  return nCount;
}

// The server page's search fills its list and, with one answer, its boxes.
CModalDriver::TStep ExpectTheFoundServer(uint16_t nPort)
{
  // The port is captured by value because the step runs later, from the modal driver, when this
  // function has long returned.
  return [nPort](wxDialog& tDialog) {
    wxListCtrl* pList = Control<wxListCtrl>(tDialog, "lstServers");
    ASSERT_NE(pList, nullptr);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The yield lets the search's answer be handled while this step holds up the dialog. The loop
    // ends with the first row or after five seconds, and the count check below then reports a
    // search that found nothing.
    while (pList->GetItemCount() < 1 && std::chrono::steady_clock::now() < tEnd)
    {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
    ASSERT_EQ(pList->GetItemCount(), 1);
    EXPECT_EQ(Control<wxTextCtrl>(tDialog, "edtName")->GetValue(), L"127.0.0.1");
    EXPECT_EQ(Control<wxTextCtrl>(tDialog, "edtPort")->GetValue(), wxString::Format("%d", nPort));
  };
}

// What "Repository Selection" lists under the selected repository's
// server, and the selected repository.
struct TListed
{
  std::string strSelected;
  std::vector<std::string> aSiblings;
};

// The step keeps a reference to tListed and fills it when the dialog is up, so the caller's object
// has to outlive the modal run. The test declares it before the run and reads it in the second
// callback.
CModalDriver::TStep ReadTheSelection(TListed& tListed)
{
  return [&tListed](wxDialog& tDialog) {
    // The cast is to a reference, so another dialog in this place throws std::bad_cast instead of
    // being read as the wrong type.
    CReposSelectTreeView& tTree = *dynamic_cast<CReposSelectionDlg&>(tDialog).GetTree();
    const wxTreeItemId selected = tTree.GetSelection();
    ASSERT_TRUE(selected.IsOk());
    tListed.strSelected = tTree.GetItemText(selected).utf8_string();
    // The walk starts again from the selected item's parent, so the selected repository is itself
    // among the siblings. That is why the expected list holds "demo" as well as "Sandbox".
    const wxTreeItemId server = tTree.GetItemParent(selected);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tTree.GetFirstChild(server, cookie); item.IsOk(); item = tTree.GetNextChild(server, cookie))
      tListed.aSiblings.push_back(tTree.GetItemText(item).utf8_string());
  };
}

// The texts of the active perspective's tree, one level below its root.
std::vector<std::string> ActiveTreeTexts()
{
  // The list stays empty when there is no active perspective or it has no repository node; the
  // caller's search for "Streams" then fails instead of the test crashing.
  std::vector<std::string> aTexts;
  CPerspectivePtr active = MainFrame().GetActivePerspective();
  CReposNode* pRepos = active ? active->GetReposNode().operator->() : nullptr;
  if (pRepos == nullptr)
    return aTexts;
  pRepos->Refresh(0, true, false);
  for (int i = 0; i < pRepos->GetChildren().GetCount(); ++i)
    aTexts.push_back(pRepos->GetChildren()[i]->GetTreeTxt().ToUTF8String());
  return aTexts;
}

// Both starts share one HOME and one server. The first runs inside the test process with its
// dialogs scripted, the second is the real program as a child, so what it finds must have been
// written to disk by the first.
TEST(FirstStartRoadGuiTest, TheWizardThenTheChoiceThenTheRepositoryAndARestartReopensIt)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer({"--repository", "Sandbox:0", "--add-user", EVALUATION_USER}, "alice", std::string(), true,
                       std::string(EVALUATION_PASSWORD) + "\n");
  ASSERT_NE(tServer.Port(), 0);
  // The port is known only once the server is up, and the client reads its options when it runs,
  // so both options are written between the two. The search then asks this server's port.
  TEST::WriteOption(L"/Connection/FinderPorts", std::to_string(tServer.Port()));
  TEST::WriteOption(L"/Connection/EvaluationPassword", LoginDigestHex(EVALUATION_USER, EVALUATION_PASSWORD));
  TListed tListed;
  uint32_t nConnectionID = 0;
  // The first callback queues the answers before the dialogs open, and the second checks the
  // result once the choice has been made.
  TEST::RunChoosingInFullClient(
    [&](CModalDriver& tDriver) {
      // These steps answer the wizard in turn: on to the server page, wait for the found server,
      // tick the automatic connection, go on, finish. The second start depends on the tick, as it
      // must log in without a dialog.
      tDriver.Script({CModalDriver::Press("btnNext"), ExpectTheFoundServer(tServer.Port()),
                      CModalDriver::Tick(wxXmlResource::GetXRCID("chkAutoConnect"), true),
                      CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish")});
      // OK follows the selection through the update-UI pass, which a busy
      // machine may not have run yet.
      tDriver.Script({ReadTheSelection(tListed), CModalDriver::UpdateUI(), CModalDriver::PressId(wxID_OK)});
    },
    [&](CModalDriver& tDriver) {
      // A step left over would mean that a dialog never came or closed early, so this check comes
      // before those on the result.
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_TRUE(tServer.LogHas(std::string("'") + EVALUATION_USER + "' is logged in")) << tServer.Log();
      EXPECT_EQ(tListed.strSelected, "demo");
      EXPECT_EQ(tListed.aSiblings, (std::vector<std::string>{"demo", "Sandbox"}));
      EXPECT_EQ(MainFrame().GetTitle().utf8_string(), "Repository 'demo' - Kolvex");
      VRM::CServerInfo info;
      ASSERT_TRUE(info.GetFirst());
      // The id is given out when the wizard stores the registration, so it is read back before it
      // is compared with the last repository on record.
      nConnectionID = info.GetConnectionID();
      EXPECT_TRUE(info.GetAutoConnect());
      EXPECT_TRUE(info.IsDefault());
      EXPECT_EQ(TEST::StoredLastRepository(), std::make_pair(nConnectionID, 1u));
      CPerspectivePtr active = MainFrame().GetActivePerspective();
      ASSERT_TRUE(active);
      EXPECT_EQ(active->GetType(), PSP_WORKSPACES) << "the demo repository's flags offer no Projects";
      const std::vector<std::string> aTexts = ActiveTreeTexts();
      EXPECT_NE(std::find(aTexts.begin(), aTexts.end(), "Streams"), aTexts.end());
      // Exit is sent as the menu command to the main window's handler. It comes last in the
      // callback because the checks above need the window and its perspective.
      wxCommandEvent tExit(wxEVT_MENU, wxID_EXIT);
      MainFrame().GetEventHandler()->ProcessEvent(tExit);
    });
  // Read after the client has ended, so this is what the exit left in the settings. The second
  // start has to report the same perspective number, "0".
  EXPECT_EQ(TEST::DialogSetting("Dlgs/Main-1", "Active Psp"), "0") << TEST::DialogSettingsText();

  // The second start is the program's, under the start-up probe.
  const std::string strOut = tHome.GetPath() + "/probe.out";
  const std::string strQuit = tHome.GetPath() + "/probe.quit";
  // RunChild blocks this thread until the program ends, so a second thread watches the probe's
  // output and asks for the end. It polls 2000 times at 25 ms, about 50 seconds, which stays below
  // the child's limit of 60.
  std::thread tQuit([&] {
    for (int i = 0; i < 2000 && TEST::CTempDir::ReadAll(strOut).find("initialised=1") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // Written even when the marker never appeared, so that a program stuck in its start-up is
    // still asked to quit before the time limit.
    std::ofstream(strQuit) << "quit";
  });
  // HOME is the first start's directory, which is how the child finds the stored server, login and
  // repository. The other variables point it to its resources and load the probe, which learns its
  // two file names from the environment.
  const TEST::TChildResult tClient = TEST::RunChild({KOLVEX_TEST_CLIENT_BINARY},
                                                    {{"HOME", tHome.GetPath()},
                                                     {"KOLVEX_RES_DIR", std::string(KOLVEX_TEST_RES_DIR)},
                                                     {"LD_PRELOAD", std::string(KOLVEX_TEST_PROBE_PRELOAD)},
                                                     {"KOLVEX_PROBE_OUT", strOut},
                                                     {"KOLVEX_PROBE_QUIT", strQuit}},
                                                    std::chrono::seconds(60));
  // Joined before the results are checked, because destroying a thread that is still joinable ends
  // the whole test process.
  tQuit.join();
  EXPECT_EQ(tClient.nStatus, 0) << tClient.strStderr;
  const std::string strProbe = TEST::CTempDir::ReadAll(strOut);
  // A key the probe did not write reads as an empty string from the map, so the comparisons below
  // fail with a readable difference.
  std::map<std::string, std::string> mapProbe = TEST::ParseKeyValues(strProbe);
  EXPECT_EQ(strProbe.find("modal="), std::string::npos) << "neither wizard nor dialog: " << strProbe;
  EXPECT_EQ(mapProbe["title"], "Repository 'demo' - Kolvex");
  EXPECT_EQ(mapProbe["active-psp"], "0");
  // The same server ran through both starts, so its log holds one login for each, two in all. A
  // count of 1 would mean that the second start came up without logging in.
  EXPECT_EQ(Count(tServer.Log(), std::string("'") + EVALUATION_USER + "' is logged in"), 2) << tServer.Log();
}

} // namespace
} // namespace KOLVEX
