/*
 * Starts a local server and the full client for one test, registers and connects the server in the
 * client, and hands the nodes and the view of the demo repository to the test. The helpers below
 * let a test look at the outcome from both sides: the client's log pane and settings file, and the
 * server's own lists. Those that ask the server take a fresh online reference from the proxies and
 * give false or an empty record when there is none.
 */
#include "DemoReposFixture.h"

#include "GuiHarness.h"
#include "VCMBuffer.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXReposNode.h"
#include "VWXServerNodeFactory.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <fstream>
#include <sstream>

namespace KOLVEX {
namespace TEST {

// HOME and server are declared before the client runs, so both outlast it. A failed ASSERT inside
// the lambda leaves only the lambda: the test function is then not called, but the failure is
// recorded.
void RunOnDemoRepos(const std::vector<std::string>& aExtra, const std::function<void(TDemoRepos&)>& fnTest,
                    const std::string& strUser, const std::string& strMorePasswords)
{
  CGuiHome tHome;
  CLocalServer tServer(aExtra, strUser, std::string(), true, strMorePasswords);
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    VRM::CServerInfo info = LocalRegistration(tServer.Port(), wxString::FromUTF8(strUser).wc_str());
    ASSERT_TRUE(info.Add());
    VWX::CConnectionNode* pServer =
      static_cast<VWX::CConnectionNode*>(::wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
    pServer->Connect();
    ASSERT_TRUE(pServer->GetConnection()->IsConnected());
    VRO::CReposViewProxy* pView = nullptr;
    ASSERT_TRUE(pServer->GetConnection()->GetReposByName(L"demo", pView));
    VWX::CReposNode* pRepos = static_cast<VWX::CReposNode*>(pServer->GetConnectionFactory()->GetReposNode(pView));
    ASSERT_NE(pRepos, nullptr);
    ASSERT_NE(pRepos->GetFactory(), nullptr);
    // Drops what logging in may have shown, so a test counts only its own boxes.
    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().aMessageStyles.clear();
    TDemoRepos tDemo{tServer, pServer, pRepos, pRepos->GetFactory(), pView, tHome.GetPath()};
    fnTest(tDemo);
    // Still reached after a failed ASSERT in fnTest, which returns only from fnTest.
    pServer->GetConnection()->GoOffline();
  });
}

std::vector<std::string> LogPaneRows()
{
  // Rows may still be waiting as pending events, so these are handled before counting.
  wxTheApp->ProcessPendingEvents();
  std::vector<std::string> aRows;
  VWX::CListLog* pLog = MainFrame().GetListLog();
  for (long i = 0; pLog != nullptr && i < pLog->GetItemCount(); ++i)
  {
    const std::string strRow = pLog->GetItemText(i).utf8_string();
    const size_t nDash = strRow.find(" - ");
    // Cuts after the first " - " only: "10:15 - a - b" gives "a - b". A row without one is kept
    // whole.
    aRows.push_back(nDash == std::string::npos ? strRow : strRow.substr(nDash + 3));
  }
  return aRows;
}

std::string DialogSettingsText()
{
  // A file that cannot be opened gives an empty text, not an error.
  std::ifstream tIn(wxGetHomeDir().utf8_string() + "/.kolvexrc");
  std::ostringstream tText;
  tText << tIn.rdbuf();
  return tText.str();
}

bool TakeAwayTheSubmitRight(TDemoRepos& t)
{
  VCM::CBuffer table;
  table.Add(static_cast<uint32_t>(1));
  table.Add(static_cast<uint32_t>(0));
  table.Add(static_cast<uint32_t>(0x2));
  VRW::TObjectInvokeRef<VRM::CConnection> connection = t.pServer->GetConnection()->GetConnectionOnline();
  if (!connection.IsOk())
    return false;
  VCM::CBuffer reply = connection->MethodCall(33, table, false);
  // Starts at a value other than 0, which is the one taken as success.
  uint8_t nStatus = 0xFF;
  reply.Get(nStatus);
  return nStatus == 0;
}

VRO::TChange SubmittedChangeset(TDemoRepos& t, uint32_t nStreamID, const wchar_t* pszDescription)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRO::TChange change;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
    view.IsOk() ? view->EnumSubmittedChanges(nStreamID, 3, 0, false, L"") : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
  for (bool bMore = changes.IsOk() && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    if (change.pszDescription == VCM::CString(pszDescription))
      return change;
  // A fresh record, because change still holds the last one that did not match.
  return VRO::TChange();
}

VRO::TStream StreamNamed(TDemoRepos& t, const wchar_t* pszName)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  VRO::TStream stream;
  if (pStreams == nullptr)
    return stream;
  // Makes the enumeration fetch the streams again instead of using those it already holds.
  pStreams->Reset();
  unsigned int nAt = 0;
  const uint32_t nAll = VRO::CStreamEnum::ALL_ENTRIES;
  for (bool bMore = pStreams->GetFirst(nAt, nAll, stream); bMore; bMore = pStreams->GetNext(nAt, nAll, stream))
    if (stream.strName == pszName)
      return stream;
  return VRO::TStream();
}

} // namespace TEST
} // namespace KOLVEX
