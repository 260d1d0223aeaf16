// The list view against the local server on 127.0.0.1: it shows the
// repositories of a connected proxy, and a repository another client adds
// or deletes comes and goes in the rows at the idle passes after the
// server's notification, the selected row staying selected; the list saved
// to a file holds one line per repository row.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ReposListTestNode.h"
#include "TempDir.h"
#include "VRMConnectionImpl.h"
#include "VRMConnectionProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VWXListView.h"
#include "VWXMainFrame.h"

#include <wx/ffile.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::CReposListTestNode;
using TEST::IdleUntil;
using TEST::LocalRegistration;
using TEST::MainFrameBase;
using TEST::RunInFullClient;

typedef VRW::TObjectInvokeRef<VRM::CConnectionProxy> TProxyRef;
typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;
typedef std::vector<std::string> TNames;

// Reads the names through the nodes behind the rows, top to bottom, so comparing the result with a
// list checks order as well as content.
TNames Rows(const CListView& view)
{
  TNames aRows;
  for (long i = 0; i < view.GetItemCount(); ++i)
    aRows.push_back(view.GetItemNode(i)->GetName().utf8_string());
  return aRows;
}

TNames Selected(const CListView& view)
{
  VCM::CArray<CNodePtr> aNodes;
  view.GetSelectedNodes(aNodes);
  return TEST::NodeNames(aNodes);
}

// The lines of a file the list wrote (in the system's encoding, UTF-8
// here).
TNames FileLines(const std::string& strPath)
{
  // Binary mode leaves the line ends as they were written.
  wxFFile tFile(strPath, "rb");
  wxString strText;
  tFile.ReadAll(&strText, wxConvUTF8);
  TNames aLines;
  // The '\0' turns off wxSplit's default backslash escape, so a backslash before a newline can't
  // join two lines. The empty piece after a final newline is dropped below, and so are blank
  // lines.
  for (const wxString& strLine : wxSplit(strText, '\n', '\0'))
    if (!strLine.empty())
      aLines.push_back(strLine.utf8_string());
  return aLines;
}

TEST(ListViewServerGuiTest, RepositoriesAnotherClientAddsAndDeletesComeAndGoInTheRows)
{
  // Locals are destroyed in reverse order: the server goes first, then the temporary directory,
  // then the home.
  TEST::CGuiHome tHome;
  TEST::CTempDir tDir;
  CLocalServer tServer;
  ASSERT_NE(tServer.Port(), 0);
  // ASSERT_ macros return from the lambda alone, which is why it must return void.
  RunInFullClient([&] {
    TProxyRef proxy(new VRM::CConnectionProxy(LocalRegistration(tServer.Port(), L"ann"), false));
    ASSERT_TRUE(proxy->Connect());
    CReposListTestNode node(proxy.GetObject());
    // The frame owns the view as its child window, so neither is deleted by hand; Destroy() at the
    // end covers both.
    wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, "repositories", wxDefaultPosition, wxSize(500, 400));
    CListView* pView = new CListView(pHost, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY, wxLC_REPORT,
                                     0);
    pView->SetSize(0, 0, 480, 300);
    pView->Initialise();
    pHost->Show();
    MainFrameBase().RegisterNodeWindow(pView);
    pView->SetNode(CNodePtr(&node));
    pView->PopulateIfNecessary(false);
    // The predicate calls InsertItems() itself on each try. The later waits only look at the rows,
    // so there the change has to arrive through the idle passes.
    ASSERT_TRUE(IdleUntil([&] {
      pView->InsertItems();
      return Rows(*pView) == TNames{"demo"};
    }));
    // Registered once the first row stands and before the other client changes anything, so that
    // the addition below is notified.
    node.RegisterNotificationSink(proxy.GetObject(), 1, 0x1 | 0x4, 0);
    // The third argument is the mask: only the selected and focused bits of row 0 change.
    pView->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);

    TProxyRef other(new VRM::CConnectionProxy(LocalRegistration(tServer.Port(), L"ann"), false));
    ASSERT_TRUE(other->Connect());
    TConnection connection = other->GetConnectionOnline();
    ASSERT_TRUE(connection.IsOk());
    // The cast is unchecked and relies on an online connection being a CConnectionImpl.
    VRM::CConnectionImpl& tOther = *static_cast<VRM::CConnectionImpl*>(connection.GetObject());
    ASSERT_EQ(tOther.AddRepository(L"extra", L""), 0);
    EXPECT_TRUE(IdleUntil([&] { return Rows(*pView).size() == 2; })) << "the added repository's row comes";
    EXPECT_EQ((TNames{"demo", "extra"}), Rows(*pView));
    EXPECT_EQ(TNames{"demo"}, Selected(*pView)) << "the selected row stays selected";

    const std::string strPath = tDir.GetPath() + "/repositories.txt";
    ASSERT_TRUE(pView->SaveToFile(VCM::CString(wxString::FromUTF8(strPath))));
    const TNames aLines = FileLines(strPath);
    // Stops here on a wrong count, as the lines are indexed next.
    ASSERT_EQ(2u, aLines.size()) << "one line per repository row";
    EXPECT_EQ("\"demo\",\"1\"", aLines[0]);
    // The second column of the new row is read from the node, because its value is only known at
    // run time.
    EXPECT_EQ("\"extra\",\"" + node.GetChildListColTxt(pView->GetItemNode(1), 1).utf8_string() + "\"", aLines[1]);

    // Column 1 holds the id that the deletion needs, read while the row still exists. An empty
    // text would make std::stoul throw.
    const std::string strExtraId = node.GetChildListColTxt(pView->GetItemNode(1), 1).utf8_string();
    ASSERT_FALSE(strExtraId.empty());
    ASSERT_EQ(tOther.DeleteRepository(static_cast<unsigned int>(std::stoul(strExtraId)), L"extra"), 0);
    EXPECT_TRUE(IdleUntil([&] { return Rows(*pView).size() == 1; })) << "the deleted repository's row goes";
    EXPECT_EQ(TNames{"demo"}, Rows(*pView));
    EXPECT_EQ(TNames{"demo"}, Selected(*pView));

    // The view is detached from notifications, main frame and node first: wxWidgets may defer
    // deleting a destroyed frame to idle time, while node ends with this lambda.
    node.DeregisterNotificationSink();
    MainFrameBase().UnregisterNodeWindow(pView);
    pView->OnNavigateAway(true);
    pHost->Destroy();
    other->GoOffline();
    proxy->GoOffline();
  });
}

} // namespace
} // namespace KOLVEX
