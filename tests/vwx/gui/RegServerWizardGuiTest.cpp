// The Register Server wizard in the full client against the local server on
// 127.0.0.1: the evaluation road with the options' digest, the server
// search, the password road from the root with its rules, the test button
// and editing registrations.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "VCMSHA1Digest.h"
#include "VRMConnectDB.h"
#include "VRMConnectionProxy.h"
#include "VRMServerFinder.h"
#include "VRMServerInfo.h"
#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXCommandIDs.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXRegServerAuthPage.h"
#include "VWXRegServerFwellPage.h"
#include "VWXRegServerSelPage.h"
#include "VWXRegServerTypePage.h"
#include "VWXRegServerUserPage.h"
#include "VWXRegServerWizard.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::CModalDriver;
using TEST::IdleUntil;
using TEST::LocalRegistration;
using TEST::MainFrame;
using TEST::RunInFullClient;

// The same constant goes to the local server and into the expected digest, so the two agree. The
// evaluation test also searches the log and the traces for it.
const char EVALUATION_PASSWORD[] = "eval-pass-7";

CServerNodeFactory& Servers()
{
  return wxGetApp().GetServerNodeFactory();
}

// The cast is unchecked, so it relies on the factory's root node being a CRootNode.
CRootNode& Root()
{
  return *static_cast<CRootNode*>(Servers().GetRootNode());
}

// Casting to a reference throws std::bad_cast when the dialog on show is not the wizard, so a
// wrong dialog cannot go unnoticed.
CRegServerWizard& WizardOf(wxDialog& tDialog)
{
  return dynamic_cast<CRegServerWizard&>(tDialog);
}

// Gives null both when no window has that XRC name and when the window is of another class than T.
// Callers that dereference the result at once rely on the page having the control.
template <class T>
T* Control(wxDialog& tDialog, const char* pszName)
{
  return dynamic_cast<T*>(tDialog.FindWindow(wxXmlResource::GetXRCID(pszName)));
}

std::string Label(wxDialog& tDialog, const char* pszName)
{
  wxStaticText* pText = Control<wxStaticText>(tDialog, pszName);
  return pText != nullptr ? pText->GetLabelText().utf8_string() : std::string("<none>");
}

std::string PageTitle(wxDialog& tDialog)
{
  return Label(tDialog, "lblTitle");
}

// Must stay a void function, because ASSERT_NE returns from it. That return leaves this helper
// only, and the calling step goes on.
void SetText(wxDialog& tDialog, const char* pszName, const std::string& strText)
{
  wxTextCtrl* pText = Control<wxTextCtrl>(tDialog, pszName);
  ASSERT_NE(pText, nullptr) << pszName;
  // ChangeValue sends no text event, unlike SetValue, so handlers that listen for typing do not
  // run.
  pText->ChangeValue(wxString::FromUTF8(strText));
}

// CModalDriver::Press builds a step for a script; here it is run at once on the dialog. This lets
// one step press several buttons and look at the page in between.
void Press(wxDialog& tDialog, const char* pszButton)
{
  CModalDriver::Press(pszButton)(tDialog);
}

// A missing control counts as disabled, so a false result alone does not prove that the control
// exists.
bool Enabled(wxDialog& tDialog, const char* pszName)
{
  wxWindow* pWindow = tDialog.FindWindow(wxXmlResource::GetXRCID(pszName));
  return pWindow != nullptr && pWindow->IsEnabled();
}

// Returns the probe's own list, not a copy. Clearing it before an action leaves just the boxes
// which that action raises.
std::vector<std::string>& Boxes()
{
  return TEST::CProbe::Record().aMessageBoxes;
}

// Writes two lower-case digits per byte with leading zeros kept, so byte 0x0a becomes "0a" and a
// 20-byte SHA-1 digest becomes 40 digits.
std::string HexOf(const VCM::CSHA1Digest::TDigest& aDigest)
{
  std::string strHex;
  // Two digits and the terminating zero that snprintf writes.
  char aByte[3];
  for (uint8_t b : aDigest)
  {
    std::snprintf(aByte, sizeof(aByte), "%02x", b);
    strHex += aByte;
  }
  return strHex;
}

// Hashes the user name and then the password with nothing between them: "alice" and "secret" give
// the SHA-1 of "alicesecret". Since the name is part of the digest, a stored digest does not fit
// another user.
VCM::CSHA1Digest::TDigest LoginDigest(const std::string& strUser, const std::string& strPassword)
{
  VCM::CSHA1Digest sha1;
  sha1.Update(strUser.data(), strUser.size());
  sha1.Update(strPassword.data(), strPassword.size());
  return sha1.Final();
}

// Written into the test's HOME, as an installation would.
void WriteOptions(const std::vector<std::pair<const wchar_t*, std::string>>& aValues)
{
  // Starts from the opened configuration and overwrites the given keys, so a test can call this
  // again to replace a value such as the finder ports.
  std::unique_ptr<wxFileConfig> pConfig = VRO::COptionsConfig::OpenFile();
  for (const auto& tValue : aValues)
    pConfig->Write(tValue.first, wxString::FromUTF8(tValue.second));
  // A failed save is recorded as a fatal failure but returns from this function only. A
  // constructor that calls it runs on.
  ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pConfig));
}

// GetFirst and GetNext load one row after another into the same object, so each row is copied out
// before the next one replaces it. With no rows the list is empty.
std::vector<VRM::CServerInfo> Registrations()
{
  std::vector<VRM::CServerInfo> aInfos;
  VRM::CServerInfo info;
  for (bool bMore = info.GetFirst(); bMore; bMore = info.GetNext())
    aInfos.push_back(info);
  return aInfos;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a caller that
// looks for absent text should first check that something was read.
std::string FileText(const std::string& strPath)
{
  std::ifstream tFile(strPath, std::ios::binary);
  std::ostringstream tText;
  tText << tFile.rdbuf();
  return tText.str();
}

// Joins the first column of the log list, one line per row. Without a log list the result is
// empty.
std::string LogRows()
{
  std::string strRows;
  CListLog* pLog = MainFrame().GetListLog();
  for (long i = 0; pLog != nullptr && i < pLog->GetItemCount(); ++i)
    strRows += pLog->GetItemText(i).utf8_string() + "\n";
  return strRows;
}

// The condition is never true, so the idle loop runs up to its limit of 200. Tests call this
// before checking that something did not happen or did not show, to give late events a chance to
// arrive.
void Deliver()
{
  IdleUntil([] { return false; }, 200);
}

// Searches again one character after each hit, so overlapping hits count too: "aa" is found twice
// in "aaa".
int Count(const std::string& strText, const std::string& strPart)
{
  int nCount = 0;
  for (size_t n = strText.find(strPart); n != std::string::npos; n = strText.find(strPart, n + 1))
    ++nCount;
  return nCount;
}

// Lets the server page's timer show what the search found.
void WaitForRows(wxDialog& tDialog, int nRows)
{
  wxListCtrl* pList = Control<wxListCtrl>(tDialog, "lstServers");
  ASSERT_NE(pList, nullptr);
  // Uses the steady clock, which neither a change of system time nor the fake finder clock can
  // move.
  const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (pList->GetItemCount() < nRows && std::chrono::steady_clock::now() < tEnd)
  {
    // The list is filled by events, so they must be processed while this step holds up the dialog.
    // Passing true makes a nested Yield return quietly instead of raising an assertion.
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  // Checks for equality, so both a timeout with too few rows and a surplus row fail.
  EXPECT_EQ(pList->GetItemCount(), nRows);
}

// A clock that moves a second on every reading, so the probe's limit comes
// at once.
time_t g_nFakeNow = 1000;
// Increments before it returns: the first reading is 1001, the next 1002. The counter is shared
// and is never set back, so tests must compare with a start value they noted themselves.
time_t FakeClock()
{
  return ++g_nFakeNow;
}

// Installs the fake clock for the length of a scope. Tests declare it before a wizard opens, so
// that the wizard's search for servers ends quickly, and leave it out where a real server has to
// be found.
class CFakeClock
{
public:
  CFakeClock() { VRM::CServerFinder::SetClock(&FakeClock); }
  ~CFakeClock() { VRM::CServerFinder::SetClock(nullptr); }
};

// A HOME whose search tries the given ports only, with USER=Alice.
class CWizardHome
{
public:
  // The home is the first member, so it is in place before the body writes the options into it. An
  // empty port string is used by tests that need no search result or learn their port later.
  explicit CWizardHome(const std::string& strPorts, unsigned nTraceMask = 0)
    : m_tHome(nTraceMask), m_strOldUser(wxGetenv("USER") ? wxGetenv("USER") : "")
  {
    // The capital letter matters: the user page and the summaries are expected to show "alice" in
    // lower case.
    wxSetEnv("USER", "Alice");
    WriteOptions({{L"/Connection/FinderPorts", strPorts}});
  }
  // The body runs before the members are destroyed, so USER is put back while the test's home is
  // still there.
  ~CWizardHome() { wxSetEnv("USER", m_strOldUser); }

private:
  TEST::CGuiHome m_tHome;
  wxString m_strOldUser;
};

// The type page with evaluation cleared, then the server page with the
// server and port filled in.
std::vector<CModalDriver::TStep> ToAuthentication(uint16_t nPort)
{
  // Returns the steps without running them. The port is captured by value because the lambda runs
  // long after this function has returned. After the last step the wizard stands on the
  // authentication page.
  return {CModalDriver::Tick(wxXmlResource::GetXRCID("chkEvaluation"), false), CModalDriver::Press("btnNext"),
          [nPort](wxDialog& tDialog) {
            SetText(tDialog, "edtName", "127.0.0.1");
            SetText(tDialog, "edtPort", std::to_string(nPort));
          },
          CModalDriver::Press("btnNext")};
}

// Takes the first list by value, so the caller's list stays as it was while the further steps are
// appended to the copy.
std::vector<CModalDriver::TStep> Then(std::vector<CModalDriver::TStep> aFirst,
                                      const std::vector<CModalDriver::TStep>& aMore)
{
  aFirst.insert(aFirst.end(), aMore.begin(), aMore.end());
  return aFirst;
}

// ---- The evaluation road ----------------------------------------------------------------------

struct TEvaluationServer
{
  // The home starts without ports, because the server's port is known only once it runs; the body
  // then writes the real one. All trace bits are set so that the evaluation test can search the
  // whole trace for secrets.
  explicit TEvaluationServer(const std::string& strOption)
    : tHome("", 0xFFFFFFFF), tServer({"--add-user", "ZoraDerudodiz1"}, "alice", std::string(), true,
                         std::string(EVALUATION_PASSWORD) + "\n")
  {
    std::vector<std::pair<const wchar_t*, std::string>> aValues{
      {L"/Connection/FinderPorts", std::to_string(tServer.Port())}};
    // An empty option leaves the setting out of the file altogether, which is a different case
    // from storing an empty value.
    if (!strOption.empty())
      aValues.push_back({L"/Connection/EvaluationPassword", strOption});
    WriteOptions(aValues);
  }
  // The order of these two members matters: the home is made before the server starts and is
  // destroyed after the server has gone.
  CWizardHome tHome;
  CLocalServer tServer;
};

// Walks type page, server page and summary with the defaults, then follows the registration into
// the database and the login into the server's log. The digest from the options must arrive
// unchanged, and neither it nor the password may show in the log rows or the traces.
TEST(RegServerWizardGuiTest, TheEvaluationRoadStoresTheOptionsDigestAndLogsIn)
{
  const std::string strDigest = HexOf(LoginDigest("ZoraDerudodiz1", EVALUATION_PASSWORD));
  TEvaluationServer tSetup(strDigest);
  ASSERT_NE(tSetup.tServer.Port(), 0);
  const uint16_t nPort = tSetup.tServer.Port();
  // Set up before the client starts, so that the trace lines of the whole run are recorded.
  TEST::CTraceRecorder tTrace;
  RunInFullClient([&] {
    CModalDriver tDriver;
    std::string strSummary;
    tDriver.Script({[&](wxDialog& tDialog) {
                      EXPECT_EQ(tDialog.GetTitle(), L"Register Server");
                      EXPECT_EQ(PageTitle(tDialog), "Server Type");
                      EXPECT_EQ(Label(tDialog, "lblQuestion"), "Which kind of Kolvex Server do you want to use?");
                      EXPECT_FALSE(Enabled(tDialog, "rdoLocalServer"));
                      EXPECT_TRUE(Control<wxRadioButton>(tDialog, "rdoSharedServer")->GetValue());
                      EXPECT_TRUE(Control<wxCheckBox>(tDialog, "chkEvaluation")->GetValue());
                      for (const char* pszImage : {"bmpPersonalServer", "bmpSharedServer"})
                      {
                        wxStaticBitmap* pImage = Control<wxStaticBitmap>(tDialog, pszImage);
                        ASSERT_NE(pImage, nullptr) << pszImage;
                        EXPECT_EQ(pImage->GetBitmap().GetSize(), wxSize(48, 48)) << pszImage;
                      }
                    },
                    CModalDriver::Press("btnNext"),
                    [&](wxDialog& tDialog) {
                      EXPECT_EQ(PageTitle(tDialog), "Server Details");
                      EXPECT_EQ(Label(tDialog, "lblQuestion"),
                                "Please select a Kolvex Server that you wish to connect to");
                      // The search reports its results over time, so the row has to be awaited
                      // before its cells are read.
                      WaitForRows(tDialog, 1);
                      wxListCtrl* pList = Control<wxListCtrl>(tDialog, "lstServers");
                      ASSERT_EQ(pList->GetItemCount(), 1);
                      EXPECT_EQ(pList->GetItemText(0, 0), L"kolvex local server");
                      EXPECT_EQ(pList->GetItemText(0, 1), L"127.0.0.1");
                      EXPECT_EQ(pList->GetItemText(0, 2), wxString::Format("%d", nPort));
                      // The test has selected no row and typed nothing, so the wizard itself must
                      // have taken these two values from the server it found.
                      EXPECT_EQ(Control<wxTextCtrl>(tDialog, "edtName")->GetValue(), L"127.0.0.1");
                      EXPECT_EQ(Control<wxTextCtrl>(tDialog, "edtPort")->GetValue(), wxString::Format("%d", nPort));
                    },
                    CModalDriver::Press("btnNext"),
                    [&](wxDialog& tDialog) {
                      EXPECT_EQ(PageTitle(tDialog), "Completing the Register Server Wizard");
                      strSummary = Control<wxTextCtrl>(tDialog, "edtText")->GetValue().utf8_string();
                      EXPECT_FALSE(Enabled(tDialog, "btnNext"));
                      EXPECT_TRUE(Enabled(tDialog, "btnFinish"));
                    },
                    CModalDriver::Press("btnFinish")});
    // Drops boxes recorded before the wizard opens, so that the check for an empty list below
    // covers this run alone.
    Boxes().clear();
    // The wizard is modal: the scripted steps run inside this call, and it returns after btnFinish
    // has closed the dialog.
    EXPECT_TRUE(Root().OnTreeCmd(CMD_REGISTER_SERVER, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(strSummary, "Registering server 127.0.0.1 for evaluation.\nWill setup connections for ZoraDerudodiz1.");
    const std::vector<VRM::CServerInfo> aInfos = Registrations();
    ASSERT_EQ(aInfos.size(), 1u);
    EXPECT_EQ(aInfos[0].GetServer(), L"127.0.0.1");
    EXPECT_EQ(aInfos[0].GetPort(), nPort);
    EXPECT_EQ(aInfos[0].GetAuthKind(), 0);
    EXPECT_EQ(aInfos[0].GetUser(), L"ZoraDerudodiz1");
    EXPECT_EQ(HexOf(aInfos[0].GetPasswordDigest()), strDigest) << "byte for byte";
    EXPECT_TRUE(IdleUntil([&] { return tSetup.tServer.LogHas("'ZoraDerudodiz1' is logged in"); }))
      << tSetup.tServer.Log();
    // Log rows that are still under way must be in the list before it is read, or the search for
    // secrets would miss them.
    Deliver();
    const std::string strRows = LogRows();
    // Without recorded lines the loop below would pass without having checked anything.
    ASSERT_FALSE(TEST::CTraceRecorder::Lines().empty()) << "every trace type is on";
    // Both forms count as secrets: the plain password and its 40-digit digest as kept in the
    // options.
    for (const std::string& strSecret : {std::string(EVALUATION_PASSWORD), strDigest})
    {
      EXPECT_EQ(strRows.find(strSecret), std::string::npos);
      for (const std::string& strLine : TEST::CTraceRecorder::Lines())
        EXPECT_EQ(strLine.find(strSecret), std::string::npos) << strLine;
    }
    Root().GetChildren()[0]->Refresh(0, false, false);
  });
}

// The full client runs once per test: the toolkit's header renderer does
// not outlive one application.
void ExpectStoredAndRefused(const std::string& strOption)
{
  TEvaluationServer tSetup(strOption);
  ASSERT_NE(tSetup.tServer.Port(), 0);
  RunInFullClient([&] {
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), [&](wxDialog& tDialog) { WaitForRows(tDialog, 1); },
                    CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish")});
    Root().OnTreeCmd(CMD_REGISTER_SERVER, CPerspectivePtr());
    const std::vector<VRM::CServerInfo> aInfos = Registrations();
    ASSERT_EQ(aInfos.size(), 1u);
    EXPECT_EQ(aInfos[0].GetUser(), L"ZoraDerudodiz1");
    // The login goes on after the wizard has closed, so the refusal is awaited in the server's
    // log.
    EXPECT_TRUE(IdleUntil([&] {
      return tSetup.tServer.LogHas("challenge response of 'ZoraDerudodiz1' does not match");
    })) << tSetup.tServer.Log();
    // Leaves time for a second attempt to reach the log before its absence is checked.
    Deliver();
    EXPECT_FALSE(tSetup.tServer.LogHas("'ZoraDerudodiz1' is logged in")) << tSetup.tServer.Log();
  });
}

TEST(RegServerWizardGuiTest, WithoutAnEvaluationSettingTheRegistrationIsStoredAndRefused)
{
  ExpectStoredAndRefused(std::string());
}

TEST(RegServerWizardGuiTest, WithAnEvaluationSettingOfThirtyNineDigitsTheRegistrationIsStoredAndRefused)
{
  // Dropping the first of the 40 digits leaves 39, which cannot be read as 20 whole bytes.
  ExpectStoredAndRefused(HexOf(LoginDigest("ZoraDerudodiz1", EVALUATION_PASSWORD)).substr(1));
}

// ---- The probe --------------------------------------------------------------------------------

TEST(RegServerWizardGuiTest, TheProbeEndsWithTheInjectedClockWhenNothingAnswers)
{
  CWizardHome tHome("");
  RunInFullClient([&] {
    CFakeClock tClock;
    // Read from the variable and not through FakeClock, since a call would itself move the time
    // on.
    const time_t nStart = g_nFakeNow;
    EXPECT_FALSE(CRegServerTypePage::AnyServersOnNetwork());
    // Together the two bounds allow 3 to 5 readings. From a start of 1000 the counter must end at
    // 1003, 1004 or 1005, so the probe neither skips the clock nor goes on long after its limit.
    EXPECT_GT(g_nFakeNow, nStart + 2) << "ended by the clock";
    EXPECT_LT(g_nFakeNow, nStart + 6);
    CRegServerWizard tWizard(&MainFrame(), VRM::CServerInfo());
    EXPECT_TRUE(tWizard.GetTypePage()->IsEvalServer()) << "nothing found: shared with evaluation";
  });
}

TEST(RegServerWizardGuiTest, AServerFoundWhileARegistrationExistsClearsEvaluation)
{
  // The server's port is not known yet, so the ports are written a second time below, before the
  // client starts. No fake clock is used here, as it would end the search before the server could
  // answer.
  CWizardHome tHome("");
  CLocalServer tServer({}, "alice");
  ASSERT_NE(tServer.Port(), 0);
  WriteOptions({{L"/Connection/FinderPorts", std::to_string(tServer.Port())}});
  RunInFullClient([&] {
    {
      // The inner block destroys this wizard before the registration is added; the second one is
      // built anew and so meets the changed state.
      CRegServerWizard tWizard(&MainFrame(), VRM::CServerInfo());
      EXPECT_TRUE(tWizard.GetTypePage()->IsEvalServer()) << "found, but nothing registered";
    }
    VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"alice");
    ASSERT_TRUE(info.Add());
    CRegServerWizard tWizard(&MainFrame(), VRM::CServerInfo());
    // Evaluation is cleared when both conditions hold, a server found and a registration present.
    // The wizard above had just the first and kept it.
    EXPECT_FALSE(tWizard.GetTypePage()->IsEvalServer());
    EXPECT_TRUE(tWizard.GetTypePage()->IsSharedServer());
  });
}

// ---- The password road ------------------------------------------------------------------------

TEST(RegServerWizardGuiTest, ThePasswordRoadFromTheRootListsTheNewServerConnected)
{
  CWizardHome tHome("");
  CLocalServer tServer({}, "alice");
  ASSERT_NE(tServer.Port(), 0);
  const uint16_t nPort = tServer.Port();
  RunInFullClient([&] {
    CFakeClock tClock;
    CModalDriver tDriver;
    std::string strSummary, strUnixSummary, strBackTitle;
    std::vector<std::string> aBoxesAtNext, aBoxesAtBack;
    tDriver.Script(
      {CModalDriver::Tick(wxXmlResource::GetXRCID("chkEvaluation"), false), CModalDriver::Press("btnNext"),
       [&](wxDialog& tDialog) {
         // The server name is still empty at this point, so Next must raise a box and keep the
         // page.
         Press(tDialog, "btnNext");
         // Copied now, because the list is cleared before Back is tried; the copies are compared
         // after the wizard has closed.
         aBoxesAtNext = Boxes();
         EXPECT_EQ(PageTitle(tDialog), "Server Details") << "the page stays";
         Boxes().clear();
         Press(tDialog, "btnBack");
         aBoxesAtBack = Boxes();
         EXPECT_EQ(PageTitle(tDialog), "Server Type");
       },
       CModalDriver::Press("btnNext"),
       [&](wxDialog& tDialog) {
         SetText(tDialog, "edtName", "127.0.0.1");
         SetText(tDialog, "edtPort", std::to_string(nPort));
       },
       CModalDriver::Press("btnNext"),
       [&](wxDialog& tDialog) {
         EXPECT_EQ(PageTitle(tDialog), "Select Authentication Type");
         EXPECT_EQ(Label(tDialog, "lblQuestion"), "How will you prove your identity to the Server?");
         std::vector<std::string> aShown;
         // A radio button that is missing and one that is hidden are both passed over, so the list
         // holds what the user can see.
         for (const char* pszName : {"rdoPassword", "rdoUnixPassword", "rdoDomain", "rdoSSL"})
           if (wxRadioButton* pRadio = Control<wxRadioButton>(tDialog, pszName); pRadio != nullptr && pRadio->IsShown())
           {
             aShown.push_back(pszName);
             EXPECT_EQ(pRadio->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << pszName;
           }
         EXPECT_EQ(aShown, (std::vector<std::string>{"rdoPassword", "rdoUnixPassword"}));
         EXPECT_TRUE(Control<wxRadioButton>(tDialog, "rdoPassword")->GetValue());
       },
       CModalDriver::Press("btnNext"),
       [&](wxDialog& tDialog) {
         EXPECT_EQ(PageTitle(tDialog), "Select User");
         // The name comes from USER, which the test's home sets to "Alice".
         EXPECT_EQ(Control<wxTextCtrl>(tDialog, "edtUser")->GetValue(), L"alice");
         EXPECT_TRUE(Control<wxTextCtrl>(tDialog, "edtPassword")->HasFlag(wxTE_PASSWORD));
         EXPECT_TRUE(Control<wxTextCtrl>(tDialog, "edtPasswordConfirmation")->HasFlag(wxTE_PASSWORD));
         SetText(tDialog, "edtPassword", "secret");
         SetText(tDialog, "edtPasswordConfirmation", "secret");
       },
       CModalDriver::Press("btnNext"),
       [&](wxDialog& tDialog) {
         strSummary = Control<wxTextCtrl>(tDialog, "edtText")->GetValue().utf8_string();
         // Goes back from the summary to the user page. The step after this presses Next without
         // typing again, so the entries must survive the way back.
         Press(tDialog, "btnBack");
         strBackTitle = PageTitle(tDialog);
       },
       CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish")});
    Boxes().clear();
    EXPECT_TRUE(Root().OnTreeUpdateUI(CMD_REGISTER_SERVER));
    EXPECT_TRUE(Root().OnTreeCmd(CMD_REGISTER_SERVER, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(aBoxesAtNext, std::vector<std::string>{"You must specify a server."});
    EXPECT_TRUE(aBoxesAtBack.empty()) << "Back shows nothing";
    EXPECT_EQ(strSummary, "Registering server '127.0.0.1' on port " + std::to_string(nPort) +
                            ".\nWe will prove our identity using Password authentication\nOur username is 'alice'.");
    EXPECT_EQ(strBackTitle, "Select User");
    ASSERT_EQ(Registrations().size(), 1u);
    ASSERT_EQ(Root().GetChildren().GetCount(), 1);
    CConnectionNode* pNode = static_cast<CConnectionNode*>(CConnectionNodePtr(Root().GetChildren()[0]));
    ASSERT_NE(pNode, nullptr);
    EXPECT_TRUE(IdleUntil([&] { return tServer.LogHas("'alice' is logged in"); })) << tServer.Log();
    // The server can log the login before the client has dealt with the answer, so the node's
    // image is awaited separately.
    EXPECT_TRUE(IdleUntil([&] { return pNode->GetTreeImage(false) == static_cast<EImageId>(1); }));
    // Ends the connection while the client is still running and the server is still there.
    pNode->GetConnection()->GoOffline();
  });
}

TEST(RegServerWizardGuiTest, TheUnixRadioGivesTheUnixSummary)
{
  CWizardHome tHome("");
  RunInFullClient([&] {
    CFakeClock tClock;
    CModalDriver tDriver;
    std::string strSummary;
    // Nothing has to listen on port 2010, because the wizard is walked to its summary and then
    // cancelled without a connection.
    tDriver.Script(Then(ToAuthentication(2010),
                        {[&](wxDialog& tDialog) {
                           wxRadioButton* pUnix = Control<wxRadioButton>(tDialog, "rdoUnixPassword");
                           // SetValue changes the button but sends no event, so the click event is
                           // built and processed by hand for the page to notice the choice.
                           pUnix->SetValue(true);
                           wxCommandEvent tEvent(wxEVT_RADIOBUTTON, pUnix->GetId());
                           tEvent.SetEventObject(pUnix);
                           pUnix->ProcessWindowEvent(tEvent);
                         },
                         CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"),
                         [&](wxDialog& tDialog) {
                           strSummary = Control<wxTextCtrl>(tDialog, "edtText")->GetValue().utf8_string();
                           // Read while the dialog is open, since the cancelled wizard leaves
                           // nothing stored to look at.
                           EXPECT_EQ(WizardOf(tDialog).GetServerInfo().GetAuthKind(), 3);
                         },
                         CModalDriver::Press("btnCancel")}));
    VRM::CServerInfo info;
    EXPECT_FALSE(CFrame::RunRegistrationWizard(nullptr, info));
    EXPECT_EQ(strSummary, "Registering server '127.0.0.1' on port 2010.\nWe will prove our identity using Unix "
                          "Password authentication\nOur username is 'alice'.");
    EXPECT_TRUE(Registrations().empty());
  });
}

// One try at leaving the user page with Next.
struct TRuleCase
{
  const char* pszUser;
  std::string strPassword;
  std::string strConfirmation;
  // The boxes expected, in the order they appear. An empty list means that the entries are
  // accepted and the summary page follows.
  std::vector<std::string> aMessages;
};

// Runs all cases inside one step of one open wizard, so each round must leave the dialog on the
// page where the next round begins.
TEST(RegServerWizardGuiTest, TheUserAndPortRulesRefuseNextAndStay)
{
  CWizardHome tHome("");
  RunInFullClient([&] {
    CFakeClock tClock;
    // The first case breaks two rules and must give both messages, the user name first. Lengths 21
    // and 20 lie on either side of the password limit, and an empty password is accepted.
    const TRuleCase aUserCases[] = {
      {"", "a", "b", {"You must specify a username.", "The password and confirmation do not match."}},
      {"alice", std::string(21, 'x'), std::string(21, 'x'), {"The password cannot contain more than 20 characters."}},
      {"alice", std::string(20, 'x'), std::string(20, 'x'), {}},
      {"alice", "", "", {}},
    };
    // The bad values include numbers that would turn valid if cut to 16 bits: 70000 would become
    // 4464 and -1 would become 65535. The good values are the two ends of the range.
    const char* aPortCases[][2] = {{"0", "bad"}, {"70000", "bad"}, {"-1", "bad"}, {"abc", "bad"},
                                   {"1", "ok"},  {"65535", "ok"}};
    CModalDriver tDriver;
    tDriver.Script(
      {CModalDriver::Tick(wxXmlResource::GetXRCID("chkEvaluation"), false), CModalDriver::Press("btnNext"),
       [&](wxDialog& tDialog) {
         SetText(tDialog, "edtName", "127.0.0.1");
         for (const auto& aCase : aPortCases)
         {
           SCOPED_TRACE(aCase[0]);
           Boxes().clear();
           SetText(tDialog, "edtPort", aCase[0]);
           Press(tDialog, "btnNext");
           if (std::string(aCase[1]) == "bad")
           {
             EXPECT_EQ(Boxes(), std::vector<std::string>{"The port must be a number from 1 to 65535."});
             EXPECT_EQ(PageTitle(tDialog), "Server Details");
             Boxes().clear();
             // Back does not check the entries, so a bad port must not hold the user on the page.
             // Next from the type page then returns to the server page for the following case.
             Press(tDialog, "btnBack");
             EXPECT_TRUE(Boxes().empty()) << "Back passes";
             EXPECT_EQ(PageTitle(tDialog), "Server Type");
             Press(tDialog, "btnNext");
             continue;
           }
           EXPECT_TRUE(Boxes().empty());
           EXPECT_EQ(PageTitle(tDialog), "Select Authentication Type");
           // Returns from the authentication page to the server page for the next port.
           Press(tDialog, "btnBack");
         }
         // The loop ends on the server page with port 65535 in the box. The first Next leads to
         // the authentication page, the second to the user page.
         Press(tDialog, "btnNext");
         Press(tDialog, "btnNext");
         ASSERT_EQ(PageTitle(tDialog), "Select User");
         for (const TRuleCase& tCase : aUserCases)
         {
           // Names a failing case by its password length; the four cases have the lengths 1, 21,
           // 20 and 0.
           SCOPED_TRACE(tCase.strPassword.size());
           Boxes().clear();
           SetText(tDialog, "edtUser", tCase.pszUser);
           SetText(tDialog, "edtPassword", tCase.strPassword);
           SetText(tDialog, "edtPasswordConfirmation", tCase.strConfirmation);
           Press(tDialog, "btnNext");
           EXPECT_EQ(Boxes(), tCase.aMessages);
           const bool bPassed = tCase.aMessages.empty();
           EXPECT_EQ(PageTitle(tDialog), bPassed ? "Completing the Register Server Wizard" : "Select User");
           // An accepted case has moved on to the summary, so it goes back to the user page; a
           // refused one is still there.
           if (bPassed)
             Press(tDialog, "btnBack");
         }
       },
       CModalDriver::Press("btnCancel")});
    VRM::CServerInfo info;
    EXPECT_FALSE(CFrame::RunRegistrationWizard(nullptr, info));
    EXPECT_TRUE(Registrations().empty());
  });
}

// ---- The test button --------------------------------------------------------------------------

TEST(RegServerWizardGuiTest, TheTestButtonConnectsWithoutStoringAnything)
{
  CWizardHome tHome("");
  CLocalServer tServer({}, "alice");
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    CFakeClock tClock;
    const std::string strDatabase = VRO::COptionsConfig::GetDataDir().utf8_string() + "/connections.db";
    // Taken once before both rounds, so each round is compared with the database as it was before
    // any test connection.
    const std::string strBefore = FileText(strDatabase);
    for (const char* pszPassword : {"secret", "wrong"})
    {
      SCOPED_TRACE(pszPassword);
      const bool bRight = std::string(pszPassword) == "secret";
      // The server's log grows through both rounds, so each round compares with its own starting
      // counts. After the right password the second round starts with one more login and expects
      // no further one.
      const int nLogins = Count(tServer.Log(), "'alice' is logged in");
      const int nFailures = Count(tServer.Log(), "'alice' does not match");
      const int nCloses = Count(tServer.Log(), "client closed the connection");
      CModalDriver tDriver;
      tDriver.Script(Then(ToAuthentication(tServer.Port()),
                          {CModalDriver::Press("btnNext"),
                           [&](wxDialog& tDialog) {
                             SetText(tDialog, "edtPassword", pszPassword);
                             SetText(tDialog, "edtPasswordConfirmation", pszPassword);
                           },
                           CModalDriver::Press("btnNext"),
                           [&](wxDialog& tDialog) {
                             EXPECT_EQ(PageTitle(tDialog), "Completing the Register Server Wizard");
                             wxWindow* pTest = tDialog.FindWindow(wxXmlResource::GetXRCID("btnTest"));
                             ASSERT_NE(pTest, nullptr);
                             EXPECT_TRUE(pTest->IsShown() && pTest->IsEnabled());
                           },
                           CModalDriver::Press("btnTest"), CModalDriver::Press("btnCancel")}));
      VRM::CServerInfo info;
      EXPECT_FALSE(CFrame::RunRegistrationWizard(nullptr, info));
      // The close is logged by the server in its own time, so it is awaited before the other
      // counts are taken.
      EXPECT_TRUE(IdleUntil([&] { return Count(tServer.Log(), "client closed the connection") == nCloses + 1; }))
        << "closed down: " << tServer.Log();
      Deliver();
      EXPECT_EQ(Count(LogRows(), "Connection successful"), bRight ? 1 : 0) << LogRows();
      EXPECT_EQ(Count(tServer.Log(), "'alice' is logged in"), nLogins + (bRight ? 1 : 0)) << tServer.Log();
      EXPECT_EQ(Count(tServer.Log(), "'alice' does not match"), nFailures + (bRight ? 0 : 1)) << tServer.Log();
      // Counted again after Deliver, so a second connection that closed later would be noticed.
      EXPECT_EQ(Count(tServer.Log(), "client closed the connection"), nCloses + 1) << "one connection";
      EXPECT_TRUE(Registrations().empty()) << "nothing stored";
      EXPECT_EQ(FileText(strDatabase), strBefore) << "the database is unchanged";
      // Empties the list for the next round; otherwise the "Connection successful" row of the
      // right password would be counted for the wrong one.
      MainFrame().GetListLog()->DeleteAllItems();
    }
  });
}

// ---- Editing ----------------------------------------------------------------------------------

TEST(RegServerWizardGuiTest, EditingALocalServerGoesStraightToTheEndAndKeepsItsPlace)
{
  CWizardHome tHome("");
  RunInFullClient([&] {
    VRM::CServerInfo info = LocalRegistration(4000, L"alice");
    info.SetServer(L"srv1");
    info.SetClient(L"box");
    info.SetLocalServer(true);
    ASSERT_TRUE(info.Add());
    CModalDriver tDriver;
    std::string strSummary;
    tDriver.Script({CModalDriver::Press("btnNext"),
                    [&](wxDialog& tDialog) {
                      EXPECT_EQ(PageTitle(tDialog), "Completing the Register Server Wizard");
                      strSummary = Control<wxTextCtrl>(tDialog, "edtText")->GetValue().utf8_string();
                    },
                    CModalDriver::Press("btnFinish")});
    // The wizard works on a copy, so the original object stays as it was added.
    VRM::CServerInfo edited = info;
    ASSERT_TRUE(CFrame::RunRegistrationWizard(nullptr, edited));
    EXPECT_EQ(strSummary, "Registering Local Server that will be used only by me");
    const std::vector<VRM::CServerInfo> aInfos = Registrations();
    // Still one row: finishing the edit replaces the registration and does not add a second one.
    ASSERT_EQ(aInfos.size(), 1u);
    EXPECT_EQ(aInfos[0].GetServer(), L"srv1");
    EXPECT_EQ(aInfos[0].GetPort(), 4000);
    EXPECT_EQ(aInfos[0].GetClient(), L"box");
    EXPECT_TRUE(aInfos[0].IsLocalServer());
  });
}

TEST(RegServerWizardGuiTest, AnEditedPasswordRegistrationWithUntouchedBoxesStillLogsIn)
{
  CWizardHome tHome("");
  CLocalServer tServer({}, "alice");
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"alice");
    ASSERT_TRUE(info.Add());
    // Loads the row again by the ID it has after Add, so that the edit starts from what the
    // database holds.
    ASSERT_TRUE(info.GetByID(info.GetConnectionID()));
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"),
                    [&](wxDialog& tDialog) {
                      EXPECT_EQ(PageTitle(tDialog), "Select User");
                      // The registration holds a digest, which cannot be turned back into text, so
                      // the box starts empty. Leaving it empty keeps the stored digest.
                      EXPECT_EQ(Control<wxTextCtrl>(tDialog, "edtPassword")->GetValue(), L"");
                      // With another name the old digest would no longer fit, since the name is
                      // hashed along with the password. Next is therefore refused until "alice" is
                      // back or a password is typed.
                      SetText(tDialog, "edtUser", "bob");
                      Boxes().clear();
                      Press(tDialog, "btnNext");
                      EXPECT_EQ(Boxes(),
                                std::vector<std::string>{"The password must be entered again when the user name changes."});
                      SetText(tDialog, "edtUser", "alice");
                    },
                    CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish")});
    VRM::CServerInfo edited = info;
    ASSERT_TRUE(CFrame::RunRegistrationWizard(nullptr, edited));
    VRM::CServerInfo stored;
    ASSERT_TRUE(stored.GetByID(info.GetConnectionID()));
    // The expected value is computed afresh from name and password, so it also shows that the
    // empty boxes were not hashed into a new digest.
    EXPECT_EQ(HexOf(stored.GetPasswordDigest()), HexOf(LoginDigest("alice", "secret")));
    // Connects with the row read back from the database, so the login proves what was stored and
    // not what the wizard held in memory.
    VRW::TObjectInvokeRef<VRM::CConnectionProxy> proxy(new VRM::CConnectionProxy(stored, false));
    EXPECT_TRUE(proxy->Connect());
    proxy->DoClosedown();
    EXPECT_TRUE(IdleUntil([&] { return tServer.LogHas("'alice' is logged in"); })) << tServer.Log();
    const std::string strText = FileText(VRO::COptionsConfig::GetDataDir().utf8_string() + "/connections.db");
    // FileText gives an empty string for a file it cannot read, in which the search below would
    // find nothing and prove nothing.
    EXPECT_FALSE(strText.empty());
    EXPECT_EQ(strText.find("secret"), std::string::npos) << "the database holds no password text";
  });
}

// ---- From the root ----------------------------------------------------------------------------

TEST(RegServerWizardGuiTest, CancelFromTheRootStoresNothingAndLogsInNobody)
{
  CWizardHome tHome("");
  CLocalServer tServer({}, "alice");
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    CFakeClock tClock;
    CModalDriver tDriver;
    // Cancels on the authentication page, after the server and port have been entered, when there
    // would already be something to store.
    tDriver.Script(Then(ToAuthentication(tServer.Port()), {CModalDriver::Press("btnCancel")}));
    Root().OnTreeCmd(CMD_REGISTER_SERVER, CPerspectivePtr());
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(Registrations().empty());
    EXPECT_EQ(Servers().GetConnectionNodeCount(), 0);
    // Gives an unwanted login time to reach the server's log before its absence is checked. The
    // text searched for names no user, so a login by anyone would count.
    Deliver();
    EXPECT_FALSE(tServer.LogHas("logged in"));
  });
}

} // namespace
} // namespace KOLVEX
