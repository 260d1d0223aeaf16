// Server nodes in the full client against the local server on 127.0.0.1
// (registering one from the root is with the Register Server wizard): the
// server node's texts, images,
// menu and commands, the connect in the background with its one worker,
// deleting a registration, creating a repository and the custom actions.

#include "CustomActionRecords.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "VRMConnectionImpl.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROCustomActionEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXExplorerView.h"
#include "VWXFrame.h"
#include "VWXMsgBoxBase.h"
#include "VWXPerspective.h"
#include "VWXReposNode.h"
#include "VWXRootNode.h"
#include "VWXSelectCustomActionDlg.h"
#include "VWXServerNodeFactory.h"

#include <wx/dialog.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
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

// Both references are used by the helpers that act as a second client: a proxy made with new goes
// straight into a TProxyRef, and the connection it opens is held in a TConnection while it is
// used.
typedef VRW::TObjectInvokeRef<VRM::CConnectionProxy> TProxyRef;
typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;

CServerNodeFactory& Servers()
{
  return wxGetApp().GetServerNodeFactory();
}

// The cast is unchecked and the pointer is dereferenced at once, so this may be called only inside
// RunInFullClient, where the application and its factory exist, and it relies on the factory's
// root being a CRootNode.
CRootNode& Root()
{
  return *static_cast<CRootNode*>(Servers().GetRootNode());
}

// The stored registration's server node.
CConnectionNode* NodeOf(VRM::CServerInfo info)
{
  // The parameter is taken by value, so the object registered here is a copy. Whatever a test
  // wants stored (rights, auto-connect, default) has to be set before the call, and the deletion
  // test has to put the connection's ID into its own object afterwards.
  EXPECT_TRUE(info.Add());
  return static_cast<CConnectionNode*>(Servers().GetConnectionNode(info));
}

// In the full client, with the offline node of a local server whose
// registration already knows its rights (so no refresh connects).
void RunWithKnownRights(const std::function<void(CConnectionNode*, VRM::CServerInfo&)>& fnTest)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer({}, "alice");
  // Port 0 means there is no server to talk to. A failing ASSERT returns from this function alone,
  // which is why the helper returns void. The locals are destroyed in reverse order, so the server
  // goes before the home.
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"alice");
    // Has to come before NodeOf, which registers a copy. The test gets the node and this info
    // together, because the deletion test looks the node up again with it.
    info.SetConnectionAccess(0x100);
    fnTest(NodeOf(info), info);
  });
}

// In the full client, with the node of a local server (started with aExtra)
// connected for alice; offline again afterwards.
void RunConnected(const std::vector<std::string>& aExtra, bool bSeedDemo,
                  const std::function<void(CConnectionNode*, CLocalServer&)>& fnTest)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer(aExtra, "alice", std::string(), bSeedDemo);
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    CConnectionNode* pNode = NodeOf(LocalRegistration(tServer.Port(), L"alice"));
    // Connects on this thread: the next line expects the connection without waiting. If it fails,
    // the ASSERT leaves the lambda and the test body is not run.
    pNode->Connect();
    ASSERT_TRUE(pNode->GetConnection()->IsConnected());
    fnTest(pNode, tServer);
    // Runs even when an ASSERT fails in fnTest, since that returns from the test's lambda only.
    // Several tests have already gone offline by then, so this is often a second call on an
    // offline connection.
    pNode->GetConnection()->GoOffline();
  });
}

// Reads the children as they are at this moment and asks for no refresh, so callers first refresh
// the node or wait for the background refresh.
std::vector<std::string> ChildTexts(CNode& node)
{
  std::vector<std::string> aTexts;
  for (int i = 0; i < node.GetChildren().GetCount(); ++i)
    aTexts.push_back(node.GetChildren()[i]->GetTreeTxt().ToUTF8String());
  return aTexts;
}

// Every text a dialog shows in its static texts, in window order.
void CollectTexts(wxWindow* pWindow, std::vector<std::string>& aTexts)
{
  // Goes depth first: a child's own text comes before the texts of the windows inside it. Results
  // are appended to aTexts, which is never cleared here, so the caller passes in an empty vector.
  for (wxWindow* pChild : pWindow->GetChildren())
  {
    if (wxStaticText* pText = dynamic_cast<wxStaticText*>(pChild))
      aTexts.push_back(pText->GetLabelText().utf8_string());
    CollectTexts(pChild, aTexts);
  }
}

// Searches one static text at a time, so a phrase spread over two controls is not found. A phrase
// wrapped inside one control is: "create\nanother repository?" is compared as "create another
// repository?".
bool Shows(wxDialog& tDialog, const std::string& strText)
{
  std::vector<std::string> aTexts;
  CollectTexts(&tDialog, aTexts);
  // Each text is copied on purpose, because the line breaks are replaced in the copy before the
  // search.
  for (std::string strShown : aTexts)
    if (std::replace(strShown.begin(), strShown.end(), '\n', ' '); strShown.find(strText) != std::string::npos)
      return true;
  return false;
}

// Returns the whole settings file. If the file can't be opened the result is an empty string, so a
// test looking for a section fails on its own expectation and not here.
std::string SettingsText()
{
  std::ifstream tFile(wxGetHomeDir().utf8_string() + "/.kolvexrc");
  std::ostringstream tText;
  tText << tFile.rdbuf();
  return tText.str();
}

// Connects another client and adds a repository, as an administrator would.
void AddRepositoryElsewhere(uint16_t nPort, const wchar_t* pszName)
{
  // This registration is not added to the stored ones here, so it gives the client under test no
  // extra server node. The function needs no running GUI: the explorer test calls it before the
  // full client starts.
  TProxyRef other(new VRM::CConnectionProxy(LocalRegistration(nPort, L"alice"), false));
  ASSERT_TRUE(other->Connect());
  TConnection connection = other->GetConnectionOnline();
  ASSERT_TRUE(connection.IsOk());
  // AddRepository is called on the implementation class, so the online connection must really be a
  // CConnectionImpl; the cast does not check it. 0 means success. A failing ASSERT ends this
  // helper only, and the calling test goes on without the repository.
  ASSERT_EQ(static_cast<VRM::CConnectionImpl*>(connection.GetObject())->AddRepository(pszName, L""), 0);
  other->GoOffline();
}

// ---- The server node ---------------------------------------------------------------------------

struct TMenuRow
{
  std::string strLabel;
  std::string strHelp;
};

std::vector<TMenuRow> MenuOf(CNode& node)
{
  // The menu is built the same way for each call and counted before the node adds to it. That
  // count is where the node's own rows start, so the expected lists don't depend on how many
  // common rows there are.
  CCommonMenu tMenu(&MainFrame(), false, false, false);
  const size_t nCommon = tMenu.GetMenuItemCount(); // the rows every menu starts with
  node.PopulateTreeMenu(tMenu);
  std::vector<TMenuRow> aRows;
  for (size_t i = nCommon; i < tMenu.GetMenuItemCount(); ++i)
  {
    wxMenuItem* pItem = tMenu.FindItemByPosition(i);
    // GetItemLabel keeps the mnemonic sign, which is why the expected labels read "Di&sconnect". A
    // separator is written as "-" so that the grouping of the rows is compared as well.
    aRows.push_back({pItem->IsSeparator() ? "-" : pItem->GetItemLabel().utf8_string(), pItem->GetHelp().utf8_string()});
  }
  return aRows;
}

std::vector<std::string> Labels(const std::vector<TMenuRow>& aRows)
{
  std::vector<std::string> aLabels;
  for (const TMenuRow& row : aRows)
    aLabels.push_back(row.strLabel);
  return aLabels;
}

// Asks about a fixed list of IDs in ascending order, so the expected vectors must be ascending
// too. A command missing from this list goes unnoticed by the tests, whatever its state.
std::vector<unsigned int> Enabled(CNode& node)
{
  std::vector<unsigned int> aIDs;
  for (unsigned int nID : {20112u, 20113u, 20116u, 20122u, 20154u, 20164u, 20166u, 20169u})
    if (node.OnTreeUpdateUI(nID))
      aIDs.push_back(nID);
  return aIDs;
}

TEST(ServerNodeGuiTest, TheNodeShowsItsServerAndOffersWhatItsRightsAllow)
{
  TEST::CGuiHome tHome;
  // The access value given to the server is what the connection reports after the login, 0x808
  // here. The checks before the connect therefore show the node without it, and those after it
  // show the node with it.
  CLocalServer tServer({"--connection-access", "0x808"}, "alice");
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    CConnectionNode* pNode = NodeOf(LocalRegistration(tServer.Port(), L"alice"));
    EXPECT_EQ(pNode->GetTitle(), VCM::CString(L"Server '127.0.0.1'"));
    EXPECT_EQ(pNode->GetTreeTxt(), VCM::CString(L"127.0.0.1")) << "no display name: the host";
    EXPECT_EQ(pNode->GetTabTxt(), VCM::CString(L"127.0.0.1"));
    EXPECT_TRUE(pNode->GetToolTipTxt().empty());
    EXPECT_EQ(pNode->GetTreeImage(false), static_cast<EImageId>(2)) << "offline";
    EXPECT_EQ(Enabled(*pNode), (std::vector<unsigned int>{20112, 20116, 20164, 20166}));
    EXPECT_EQ(pNode->OnTreeUpdateUI(20050), true) << "the range 20001-20099 always";
    EXPECT_EQ(pNode->OnTreeUpdateUI(20300), false);

    // The command connects before it returns, unlike the background connect further down, so the
    // result is checked without idling.
    pNode->OnTreeCmd(CMD_CONNECT, CPerspectivePtr());
    ASSERT_TRUE(pNode->GetConnection()->IsConnected());
    EXPECT_EQ(pNode->GetConnection()->GetConnectionAccess(), 0x808u);
    EXPECT_EQ(pNode->GetTreeImage(false), static_cast<EImageId>(1)) << "connected";
    // Compared with the offline list, connecting swaps 20112 for 20113 and adds 20122, 20154 and
    // 20169; the other three stay enabled in both states.
    EXPECT_EQ(Enabled(*pNode), (std::vector<unsigned int>{20113, 20116, 20122, 20154, 20164, 20166, 20169}));
    // Being enabled and being handled are separate: 20116 is in the list above, yet the node
    // returns false for it.
    EXPECT_FALSE(pNode->OnTreeCmd(20116, CPerspectivePtr())) << "left to other handlers";

    const std::vector<TMenuRow> aMenu = MenuOf(*pNode);
    EXPECT_EQ(Labels(aMenu), (std::vector<std::string>{"&Connect", "Di&sconnect", "-", "Create &Repository", "-",
                                                       "Custom &Actions", "&Global Properties", "-"}));
    // An ASSERT, because the rows are indexed next and the EXPECT before it would not stop a
    // shorter menu. Rows 2, 4 and 7 are separators, so help texts are checked for 0, 1, 3, 5 and
    // 6.
    ASSERT_EQ(aMenu.size(), 8u);
    EXPECT_EQ(aMenu[0].strHelp, "Connect to the registered server");
    EXPECT_EQ(aMenu[1].strHelp, "Disconnect from the registered server");
    EXPECT_EQ(aMenu[3].strHelp, "Create a new repository");
    EXPECT_EQ(aMenu[5].strHelp, "Launch custom actions");
    EXPECT_EQ(aMenu[6].strHelp, "Edit the global properties");

    EXPECT_FALSE(pNode->IsBold());
    // Written through a temporary options object and seen by the node without a refresh, so IsBold
    // reads the stored setting when it is asked. An ID one higher stands for another server and
    // takes the bold away again.
    VRO::COptionsConfig().SetPspLastRepository(pNode->GetConnection()->GetConnectionID(), 1);
    EXPECT_TRUE(pNode->IsBold()) << "the server of the last repository";
    VRO::COptionsConfig().SetPspLastRepository(pNode->GetConnection()->GetConnectionID() + 1, 1);
    EXPECT_FALSE(pNode->IsBold());
    pNode->GetConnection()->GoOffline();
  });
}

TEST(ServerNodeGuiTest, WithoutRightsTheNodeOffersNeitherRepositoriesNorCustomActions)
{
  RunConnected({"--connection-access", "0"}, true, [&](CConnectionNode* pNode, CLocalServer&) {
    EXPECT_EQ(pNode->GetConnection()->GetConnectionAccess(), 0u);
    // With access 0 just 20122 is missing from the connected list of the test above. In the menu
    // the "Custom &Actions" row disappears, while "Create &Repository" keeps its row.
    EXPECT_EQ(Enabled(*pNode), (std::vector<unsigned int>{20113, 20116, 20154, 20164, 20166, 20169}));
    EXPECT_EQ(Labels(MenuOf(*pNode)), (std::vector<std::string>{"&Connect", "Di&sconnect", "-", "Create &Repository",
                                                                 "-", "&Global Properties", "-"}));
    pNode->Refresh(0, true, false);
    // With the default access the same server also lists "Issue Types" after "demo", as the
    // background connect test expects.
    EXPECT_EQ(ChildTexts(*pNode), std::vector<std::string>{"demo"}) << "no administration node";
    pNode->GetConnection()->GoOffline();
  });
}

TEST(ServerNodeGuiTest, TheDefaultServerIsNotOfferedAsDefault)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    // No server is started and nothing here connects, so the port need not answer. The node's
    // state comes from the registration alone.
    VRM::CServerInfo info = LocalRegistration(1, L"alice");
    info.SetConnectionAccess(CConnectionNodeBase::ACCESS_CREATE_REPOSITORY);
    info.SetDefault(true);
    CConnectionNode* pNode = NodeOf(info);
    // The other tests find 20116 enabled both offline and connected, so the false comes from the
    // default flag set above.
    EXPECT_FALSE(pNode->OnTreeUpdateUI(20116));
  });
}

// ---- Disconnect --------------------------------------------------------------------------------

TEST(ServerNodeGuiTest, DisconnectAsksAndOnYesGoesOffline)
{
  RunConnected({}, true, [&](CConnectionNode* pNode, CLocalServer& tServer) {

    // No: nothing happens.
    TEST::CProbe::Record().aMessageBoxes.clear();
    // The records are shared and keep what earlier boxes left, so both lists are emptied before
    // they are compared as a whole.
    TEST::CProbe::Record().aMessageStyles.clear();
    // With an answer set here the question is recorded and answered without a dialog. Setting it
    // back to -1 below lets the real box appear for the driver.
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_NO;
    pNode->OnTreeCmd(CMD_DISCONNECT, CPerspectivePtr());
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"Are you sure you want to disconnect from server '127.0.0.1'?"});
    EXPECT_EQ(TEST::CProbe::Record().aMessageStyles, std::vector<long>{0x48a});
    EXPECT_TRUE(pNode->GetConnection()->IsConnected());

    // Yes, in the box itself, remembered.
    TEST::CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    std::string strTitle;
    // The steps must be in place before the command, which blocks while the box is open. Their
    // order matters too: the title is read and the check box ticked first, because pressing the
    // button closes the dialog.
    tDriver.Script({[&](wxDialog& tDialog) { strTitle = tDialog.GetTitle().utf8_string(); },
                    CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnYes")});
    pNode->OnTreeCmd(CMD_DISCONNECT, CPerspectivePtr());
    EXPECT_EQ(strTitle, "Disconnect From Server");
    EXPECT_FALSE(pNode->GetConnection()->IsConnected());
    EXPECT_TRUE(pNode->OnTreeUpdateUI(CMD_CONNECT)) << "connect is offered again";
    // The server notices the closed connection in its own time, so its log is awaited while the
    // client's state was checked at once.
    EXPECT_TRUE(IdleUntil([&] { return tServer.LogHas("client closed the connection"); })) << tServer.Log();
    EXPECT_NE(SettingsText().find("[Dlgs/MsgServerDisconnect]"), std::string::npos) << SettingsText();
  });
}

// ---- Connecting in the background ---------------------------------------------------------------

bool IsConnectingChild(const CNodePtr& child)
{
  // All three must match for the child to count as the placeholder. The wrong password test uses
  // the negated result, and so it also expects the node to have no children at all.
  return child.GetType() == NODE_TYPE_CONNECTING && child->GetTreeTxt() == L"Connecting..." &&
         child->GetTreeImage(false) == IMG_PROGRESS;
}

TEST(ServerNodeGuiTest, ANeverConnectedServerConnectsInTheBackgroundWithOneWorker)
{
  TEST::CGuiHome tHome;
  // The held back login keeps the worker busy while the checks below look at the connecting state.
  // Without it the worker could be done before they run.
  CLocalServer tServer({"--login-delay", "600"}, "alice");
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"alice");
    info.SetAutoConnect(true);
    CConnectionNode* pNode = NodeOf(info);
    // A baseline, so that the checks count only the workers added by this node and don't assume
    // that the client has none of its own.
    const int nWorkersBefore = wxGetApp().GetCommandWorkerCount();

    pNode->Refresh(0, true, false);
    EXPECT_TRUE(pNode->HasTriedAutoConnect()) << "no repository and no rights known: one connect";
    EXPECT_TRUE(pNode->IsConnecting());
    EXPECT_EQ(wxGetApp().GetCommandWorkerCount(), nWorkersBefore + 1);
    // Expanding is the other way to start a connect. Asked twice while the first worker still
    // runs, it must not add a second one.
    pNode->DoTreeExpansion(CPerspectivePtr());
    pNode->DoTreeExpansion(CPerspectivePtr());
    EXPECT_EQ(wxGetApp().GetCommandWorkerCount(), nWorkersBefore + 1) << "one worker, however often it is asked";
    // The children are built anew while the worker runs, which puts the placeholder in front. The
    // ASSERT after it guards the index 0.
    pNode->Refresh(0, true, false);
    ASSERT_GE(pNode->GetChildren().GetCount(), 1);
    EXPECT_TRUE(IsConnectingChild(pNode->GetChildren()[0])) << "first while connecting";

    // The count falling back tells only that the worker has ended, not that the login worked; the
    // connection is checked separately for that.
    ASSERT_TRUE(IdleUntil([&] { return wxGetApp().GetCommandWorkerCount() == nWorkersBefore; }));
    EXPECT_TRUE(pNode->GetConnection()->IsConnected());
    EXPECT_FALSE(pNode->IsConnecting());
    EXPECT_TRUE(tServer.LogHas("login answer held back")) << tServer.Log();
    // The worker's refresh is queued for the frame's idle pass.
    wxTheApp->ProcessIdle();
    // Once the idle pass is over the node must have left the frame's list of waiting refreshes,
    // and only then are its children the server's real ones.
    EXPECT_FALSE(MainFrame().GetSingleRefreshNodes().Find(CNodePtr(pNode)));
    EXPECT_EQ(ChildTexts(*pNode), (std::vector<std::string>{"demo", "Issue Types"}));

    pNode->GetConnection()->GoOffline();
    // The node remembers that it has tried, so going offline does not arm the automatic connect
    // again. A worker would show in the count at once, as it did after the first refresh, so no
    // waiting is needed.
    pNode->Refresh(0, true, false);
    EXPECT_EQ(wxGetApp().GetCommandWorkerCount(), nWorkersBefore) << "the automatic connect came once";
    EXPECT_FALSE(pNode->GetConnection()->IsConnected());
  });
}

TEST(ServerNodeGuiTest, ServerWithRepositoriesConnectsOnlyOnExpansionWhenItShould)
{
  // Checks both triggers in turn. Known rights keep the refresh from connecting, and without
  // auto-connect the expansion doesn't either. The explorer test has the same rights plus
  // auto-connect, and there expanding does connect.
  RunWithKnownRights([&](CConnectionNode* pNode, VRM::CServerInfo&) {
    const int nWorkers = wxGetApp().GetCommandWorkerCount();
    pNode->Refresh(0, true, false);
    EXPECT_FALSE(pNode->HasTriedAutoConnect()) << "its rights are known";
    pNode->DoTreeExpansion(CPerspectivePtr());
    EXPECT_EQ(wxGetApp().GetCommandWorkerCount(), nWorkers) << "no auto-connect: expanding starts nothing";
    EXPECT_FALSE(pNode->IsConnecting());
  });
}

TEST(ServerNodeGuiTest, AWrongPasswordLeavesTheServerOfflineAndAnotherRegistrationStillConnects)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer({}, "alice");
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    const int nWorkers = wxGetApp().GetCommandWorkerCount();
    VRM::CServerInfo wrong = LocalRegistration(tServer.Port(), L"alice", L"wrong");
    wrong.SetAutoConnect(true);
    CConnectionNode* pWrong = NodeOf(wrong);
    pWrong->Refresh(0, true, false);
    ASSERT_TRUE(pWrong->IsConnecting());
    // The worker also ends when the login is refused, so this wait finishes in either case and the
    // lines after it tell the two apart.
    ASSERT_TRUE(IdleUntil([&] { return wxGetApp().GetCommandWorkerCount() == nWorkers; }));
    EXPECT_FALSE(pWrong->GetConnection()->IsConnected());
    EXPECT_FALSE(pWrong->IsConnecting());
    // Lets the refresh queued by the worker run; until then the placeholder may still be among the
    // children.
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(pWrong->GetChildren().GetCount() == 0 || !IsConnectingChild(pWrong->GetChildren()[0]))
      << "no Connecting... child";
    EXPECT_TRUE(ChildTexts(*pWrong).empty());

    // Same server and user as the failed registration, but with the default password. It gets a
    // node of its own, which has not tried to connect yet.
    VRM::CServerInfo right = LocalRegistration(tServer.Port(), L"alice");
    right.SetAutoConnect(true);
    CConnectionNode* pRight = NodeOf(right);
    pRight->Refresh(0, true, false);
    ASSERT_TRUE(IdleUntil([&] { return wxGetApp().GetCommandWorkerCount() == nWorkers; }));
    // Waits for the children themselves, since the worker's end comes before the refresh that
    // lists them.
    ASSERT_TRUE(IdleUntil([&] { return ChildTexts(*pRight).size() == 2; }));
    EXPECT_EQ(ChildTexts(*pRight), (std::vector<std::string>{"demo", "Issue Types"}));
    pRight->GetConnection()->GoOffline();
  });
}

// ---- Deleting a registration ---------------------------------------------------------------------

TEST(ServerNodeGuiTest, DeletingTheRegistrationAsksAndTheRootStopsListingIt)
{
  RunWithKnownRights([&](CConnectionNode* pNode, VRM::CServerInfo& info) {
    Root().Refresh(0, true, false);
    ASSERT_EQ(Root().GetChildren().GetCount(), 1);
    const uint32_t nID = pNode->GetConnection()->GetConnectionID();
    // NodeOf registered a copy, so this object is given the ID from the node's connection. The
    // lookup at the end of the test needs it to mean the same registration.
    info.SetConnectionID(nID);

    // The box has no check box: the toolkit's own message dialog.
    CModalDriver tDriver;
    std::string strMessage, strExtra, strCaption;
    long nStyle = 0;
    // The callback reads the box before it is answered. An ASSERT failing in it leaves only the
    // callback; the strings then stay empty and the comparisons below fail.
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) {
      wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(&tDialog);
      ASSERT_NE(pBox, nullptr);
      strCaption = pBox->GetTitle().utf8_string();
      strMessage = pBox->GetMessage().utf8_string();
      strExtra = pBox->GetExtendedMessage().utf8_string();
      nStyle = pBox->GetMessageDialogStyle();
    });
    pNode->OnTreeCmd(CMD_DELETE, CPerspectivePtr());
    EXPECT_EQ(strCaption, "Delete Connection");
    EXPECT_EQ(strMessage, "Deleting a connection will remove any associated workspaces.");
    EXPECT_EQ(strExtra, "Are you sure you want to delete the connection to server '127.0.0.1'?");
    // The stay-on-top bit is masked out, so the comparison holds whether or not the box was given
    // it.
    EXPECT_EQ(nStyle & ~static_cast<long>(wxSTAY_ON_TOP), 0x114);
    VRM::CServerInfo stored;
    EXPECT_TRUE(stored.GetByID(nID)) << "cancelled: still registered";

    tDriver.Answer(wxID_OK);
    pNode->OnTreeCmd(CMD_DELETE, CPerspectivePtr());
    EXPECT_FALSE(stored.GetByID(nID));
    wxTheApp->ProcessIdle();
    Root().Refresh(0, true, false);
    EXPECT_EQ(Root().GetChildren().GetCount(), 0) << "gone from the root";
    // The factory still returns the same pointer, so deleting a registration takes the node off
    // the root's list but does not destroy it, and pNode stays usable.
    EXPECT_EQ(static_cast<CConnectionNode*>(Servers().GetConnectionNode(info)), pNode) << "the node stays cached";
    // Both answers were used up, so the command asked each time.
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// ---- Creating a repository -----------------------------------------------------------------------

CModalDriver::TStep NameTheRepository(const wchar_t* pszName)
{
  return CModalDriver::TypeInFirstText(pszName);
}

TEST(ServerNodeGuiTest, TheFirstRepositoryIsCreatedWithoutAQuestionAndBecomesTheContext)
{
  // The server starts without the demo repository. That is what makes this the first one and keeps
  // the warning of the next test away.
  RunConnected({"--connection-access", "0x8"}, false, [&](CConnectionNode* pNode, CLocalServer&) {
    CModalDriver tDriver;
    tDriver.Script({NameTheRepository(L"fresh"), CModalDriver::Press("btnFinish")});
    EXPECT_TRUE(pNode->CreateRepository());
    ASSERT_EQ(tDriver.GetEntered().size(), 1u) << "the wizard only, no question";
    // An out parameter; only the return value is checked, which tells whether the connection knows
    // a repository of that name.
    VRO::CReposViewProxy* pView = nullptr;
    ASSERT_TRUE(pNode->GetConnection()->GetReposByName(L"fresh", pView));
    CReposNode* pContext = static_cast<CReposNode*>(MainFrame().GetReposContext());
    ASSERT_NE(pContext, nullptr);
    EXPECT_EQ(pContext->GetName(), VCM::CString(L"fresh"));
    EXPECT_EQ(MainFrame().GetTitle().utf8_string(), "Repository 'fresh' - Kolvex");
    CPerspectivePtr active = MainFrame().GetActivePerspective();
    ASSERT_TRUE(active) << "the new repository's perspective is shown";
    EXPECT_TRUE(active->GetType() == PSP_PROJECTS || active->GetType() == PSP_REPOSITORY) << active->GetType();
    // Compares the addresses: the perspective must use the very node that is the frame's context,
    // not another node for the same repository.
    EXPECT_EQ(active->GetReposNode().operator->(), pContext);
    pNode->GetConnection()->GoOffline();
  });
}

TEST(ServerNodeGuiTest, AnotherRepositoryIsCreatedOnlyAfterTheWarningIsAnsweredYes)
{
  RunConnected({"--connection-access", "0x8"}, true, [&](CConnectionNode* pNode, CLocalServer&) {
    CModalDriver tDriver;
    std::string strTitle;
    bool bWarns = false;
    // One script for each dialog, in the order they open: first the warning, then the wizard. Here
    // Yes is pressed without the tick, so the next call asks again.
    tDriver.Script({[&](wxDialog& tDialog) {
                      strTitle = tDialog.GetTitle().utf8_string();
                      bWarns = Shows(tDialog, "Do you still want to create another repository?");
                    },
                    CModalDriver::Press("btnYes")});
    tDriver.Script({NameTheRepository(L"second"), CModalDriver::Press("btnFinish")});
    EXPECT_TRUE(pNode->OnTreeCmd(CMD_CREATE_REPOSITORY, CPerspectivePtr()));
    EXPECT_EQ(strTitle, "Creating a Repository");
    EXPECT_TRUE(bWarns);
    VRO::CReposViewProxy* pView = nullptr;
    EXPECT_TRUE(pNode->GetConnection()->GetReposByName(L"second", pView));

    // A remembered No silences the command for good.
    tDriver.Script({CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnNo")});
    EXPECT_FALSE(pNode->CreateRepository());
    EXPECT_NE(SettingsText().find("[Dlgs/MsgReposCreationWarning]"), std::string::npos) << SettingsText();
    // The count so far is the baseline: an unchanged count after the next call shows that no
    // dialog was opened, and the false result shows that the remembered No was used as the answer.
    const size_t nShown = tDriver.GetEntered().size();
    EXPECT_FALSE(pNode->CreateRepository());
    EXPECT_EQ(tDriver.GetEntered().size(), nShown) << "no question, no wizard";
    pNode->GetConnection()->GoOffline();
  });
}

// ---- Custom actions ------------------------------------------------------------------------------

// Adds three actions through another client, as an administrator would.
void AddActionsElsewhere(uint16_t nPort)
{
  TProxyRef other(new VRM::CConnectionProxy(LocalRegistration(nPort, L"alice"), false));
  ASSERT_TRUE(other->Connect());
  TConnection connection = other->GetConnectionOnline();
  ASSERT_TRUE(connection.IsOk());
  VRO::CCustomActionEnum* pActions = connection->GetCustomActionEnum(0, 0, true);
  ASSERT_NE(pActions, nullptr);
  // The number gives the levels an action belongs to, as bits: 0x3 is 0x1 and 0x2 together. On the
  // server node those with 0x1 are listed, so "server" and "both" appear and "repository" does
  // not.
  const std::pair<const wchar_t*, uint32_t> aActions[] = {{L"server", 0x1}, {L"repository", 0x2}, {L"both", 0x3}};
  TEST::AddCustomActions(*pActions, {std::begin(aActions), std::end(aActions)});
  other->GoOffline();
}

TEST(ServerNodeGuiTest, TheCustomActionsDialogListsTheServerLevelActionsInServerOrder)
{
  RunConnected({"--connection-access", "0x800"}, true, [&](CConnectionNode* pNode, CLocalServer& tServer) {
    // The node is already connected when the other client adds the actions. They still show up in
    // the dialog, so the list is fetched when the command needs it and not at the connect.
    AddActionsElsewhere(tServer.Port());
    CModalDriver tDriver;
    std::vector<std::string> aListed;
    std::string strTitle;
    tDriver.Script({[&](wxDialog& tDialog) {
                      strTitle = tDialog.GetTitle().utf8_string();
                      // A cast to a reference throws if another dialog has opened, so a wrong
                      // dialog can't pass as an empty list.
                      CSelectCustomActionDlg& tSelect = dynamic_cast<CSelectCustomActionDlg&>(tDialog);
                      for (unsigned int i = 0; i < tSelect.GetList()->GetCount(); ++i)
                        aListed.push_back(tSelect.GetList()->GetString(i).utf8_string());
                    },
                    CModalDriver::EndWith(wxID_CANCEL)});
    EXPECT_TRUE(pNode->OnTreeCmd(CMD_CUSTOM_ACTIONS, CPerspectivePtr()));
    EXPECT_EQ(strTitle, "Select Action");
    EXPECT_EQ(aListed, (std::vector<std::string>{"server", "both"}));
    EXPECT_TRUE(pNode->AreCustomActionsLoaded());

    // Once loaded the list stays until the server's actions are reset.
    pNode->GetConnectionFactory()->ResetCustomActions();
    EXPECT_FALSE(pNode->AreCustomActionsLoaded());

    // OK has the server perform the chosen one.
    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    pNode->OnTreeCmd(CMD_CUSTOM_ACTIONS, CPerspectivePtr());
    EXPECT_TRUE(IdleUntil([&] { return tServer.LogHas("custom action 'server'"); })) << tServer.Log();
    pNode->GetConnection()->GoOffline();
    // The second command had loaded the list again, so this checks that asking for the actions
    // while offline leaves the node without a loaded list.
    pNode->GetCustomActions();
    EXPECT_FALSE(pNode->AreCustomActionsLoaded()) << "offline: not loaded";
  });
}

TEST(ServerNodeGuiTest, AServerBeforeCustomActionsShowsNoDialog)
{
  // The access is the same as in the test above, so the missing dialog is due to the server's
  // profile and not to the rights. The command still counts as handled.
  RunConnected({"--profile", "2006/1", "--connection-access", "0x800"}, true, [&](CConnectionNode* pNode, CLocalServer&) {
    CModalDriver tDriver;
    EXPECT_TRUE(pNode->OnTreeCmd(CMD_CUSTOM_ACTIONS, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_FALSE(pNode->AreCustomActionsLoaded());
    pNode->GetConnection()->GoOffline();
  });
}

// ---- The explorer on these nodes --------------------------------------------------------------

std::vector<std::string> ItemTexts(CExplorerView& view, wxTreeItemId parent)
{
  // Lists direct children only, in the order of the tree. The cookie carries the position of this
  // one walk from GetFirstChild to GetNextChild.
  std::vector<std::string> aTexts;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = view.GetFirstChild(parent, cookie); item.IsOk(); item = view.GetNextChild(parent, cookie))
    aTexts.push_back(view.GetItemText(item).utf8_string());
  return aTexts;
}

TEST(ExplorerServerGuiTest, TheExplorerShowsTheServerAndExpandingItConnectsAndListsItsRepositories)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer({"--connection-access", "0"}, "alice");
  ASSERT_NE(tServer.Port(), 0);
  AddRepositoryElsewhere(tServer.Port(), L"extra");
  RunInFullClient([&] {
    VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"alice");
    // Known rights keep the view's filling from connecting, and auto-connect lets the expansion do
    // it. The server's own access of 0 keeps "Issue Types" out, so the expected list is exactly
    // the two repositories.
    info.SetConnectionAccess(0x100);
    info.SetAutoConnect(true);
    ASSERT_TRUE(info.Add());
    CExplorerView* pView = new CExplorerView(MainFrame().GetHostPanel(), CPerspectivePtr());
    pView->SetSize(0, 0, 400, 600);
    pView->Populate();
    ASSERT_EQ(ItemTexts(*pView, pView->GetRootItem()), std::vector<std::string>{"127.0.0.1"})
      << "one top-level item for the registered server";
    CConnectionNode* pNode = static_cast<CConnectionNode*>(Servers().GetConnectionNode(info));
    wxTreeItemId server = pView->FindItem(pNode);
    ASSERT_TRUE(server.IsOk());
    EXPECT_FALSE(pNode->GetConnection()->IsConnected());

    pView->Expand(server);
    ASSERT_TRUE(IdleUntil([&] { return pNode->GetConnection()->IsConnected(); }));
    // A second wait, because the items are added by a refresh that follows the connect.
    ASSERT_TRUE(IdleUntil([&] { return ItemTexts(*pView, server) == std::vector<std::string>{"demo", "extra"}; }))
      << "items now: " << ::testing::PrintToString(ItemTexts(*pView, server)) << " nodes "
      << ::testing::PrintToString(ChildTexts(*pNode));

    pView->CollapseServerNode(CConnectionNodePtr(pNode));
    EXPECT_EQ(pView->GetChildrenCount(server, true), 0u);
    // The collapse removes the tree items but leaves the node's children in place, so the first
    // child can still be asked for and must no longer be mapped to an item.
    EXPECT_FALSE(pView->FindItem(static_cast<CNode*>(pNode->GetChildren()[0])).IsOk()) << "no map entries";
    EXPECT_EQ(pView->GetMappedCount(), 2) << "the root's and the server's entries alone";
    pView->Refresh(CNodePtr(pNode), false);
    EXPECT_TRUE(IdleUntil([&] { return ItemTexts(*pView, server) == std::vector<std::string>{"demo", "extra"}; }))
      << "a later refresh of the server's node: " << ::testing::PrintToString(ItemTexts(*pView, server));
    pView->SetItemHasChildren(server, true);
    // The refresh has already brought the items back, so expanding again must not add them a
    // second time: the list has to be the same two names.
    pView->Expand(server);
    EXPECT_TRUE(IdleUntil([&] { return ItemTexts(*pView, server) == std::vector<std::string>{"demo", "extra"}; }))
      << "expanded again: " << ::testing::PrintToString(ItemTexts(*pView, server));
    // The view is deleted by hand while its panel lives on. wxWidgets takes a deleted window out
    // of its parent's children, so the panel won't delete it again.
    delete pView;
    pNode->GetConnection()->GoOffline();
  });
}

} // namespace
} // namespace KOLVEX
