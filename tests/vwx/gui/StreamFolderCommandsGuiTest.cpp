// The commands of a folder of a stream in the full client against the
// local server on 127.0.0.1: of its menu only Synchronise and Compare With
// stay with the common Properties (the other commands' windows come later), Synchronise
// asks for its source stream, and Properties opens the folder's sheet,
// whose OK renews what shows the folder.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "StreamSelectorPick.h"
#include "VWCStreamSelector.h"
#include "VWCStreamSelectorMainPg.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXPerspectivePtr.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNode.h"

#include <wx/dialog.h>
#include <wx/listbox.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::MainFrame;
using TEST::TDemoRepos;

// The log texts checked further down spell this stream's number by hand, as in "clobber of stream
// 2", so a change here has to be made there too.
const unsigned int DEMO_DEV = 2;

// The folder "dir" of demo_dev, listed by a refresh of the stream.
CStreamFolderNode* DirOf(CStreamNode* pDev)
{
  pDev->Refresh(0, true, false);
  // The type is tested before the text, so a child of another kind that is also called "dir" is
  // passed over and the static_cast is only reached for a folder node.
  for (int n = 0; n < pDev->GetChildren().GetCount(); ++n)
    if (pDev->GetChildren()[n].GetType() == NODE_TYPE_STREAM_FOLDER &&
        pDev->GetChildren()[n]->GetTreeTxt() == VCM::CString(L"dir"))
      return static_cast<CStreamFolderNode*>(static_cast<CNode*>(pDev->GetChildren()[n]));
  // Callers assert on this null before they use the folder.
  return nullptr;
}

// Compares node addresses, not names or ids: a second node object for the same stream would count
// as absent.
bool Contains(const VCM::CArray<CNodePtr>& aNodes, CNode* pNode)
{
  for (int n = 0; n < aNodes.GetCount(); ++n)
    if (static_cast<CNode*>(aNodes[n]) == pNode)
      return true;
  return false;
}

TEST(StreamFolderCommandsGuiTest, OnlySynchronisePropertiesAndCompareStayOnTheMenu)
{
  // A failed ASSERT returns from this lambda only, so control still goes back to RunOnDemoRepos.
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamNode* pDev = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(DEMO_DEV));
    ASSERT_NE(pDev, nullptr);
    CStreamFolderNode* pDir = DirOf(pDev);
    ASSERT_NE(pDir, nullptr);
    CCommonMenu tMenu(&MainFrame(), false, false, false);
    pDir->PopulateTreeMenu(tMenu);
    tMenu.Finalise(CNodePtr(pDir), CNodePtr(pDev), nullptr);
    // FindItem gives null for an id the menu lacks; the id is streamed into the message to tell
    // which pass of the loop failed.
    for (int nId : {20123, 20303, 20260, 20259, 20258, 20257})
      EXPECT_EQ(tMenu.FindItem(nId), nullptr) << nId << ": its window comes later";
    wxMenuItem* pCompare = tMenu.FindItem(20141);
    ASSERT_NE(pCompare, nullptr);
    EXPECT_EQ(pCompare->GetItemLabel().utf8_string(), "Compare With");
    wxMenuItem* pSync = tMenu.FindItem(20101);
    ASSERT_NE(pSync, nullptr);
    // GetItemLabel keeps the mnemonic ampersand, so the expected text has to match the menu's
    // letter for letter, "&" included.
    EXPECT_EQ(pSync->GetItemLabel().utf8_string(), "S&ynchonise With Stream");
    EXPECT_NE(tMenu.FindItem(20164), nullptr) << "the common Properties";
  });
}

TEST(StreamFolderCommandsGuiTest, SynchroniseAsksForTheSourceAndCancelWritesNothing)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamFolderNode* pDir = DirOf(static_cast<CStreamNode*>(t.pFactory->GetStreamNode(DEMO_DEV)));
    ASSERT_NE(pDir, nullptr);
    CModalDriver tDriver;
    std::string strTitle;
    // The answer is queued before the command runs, because a modal dialog holds up OnTreeCmd
    // until it closes. The title is copied while the dialog exists; it stays empty if none opens.
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { strTitle = tDialog.GetTitle().utf8_string(); });
    EXPECT_TRUE(pDir->OnTreeCmd(20101, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strTitle, "Select a Project Item") << "the source picker of the synchronise";
    // The text stops after the target's number, so a logged clobber of stream 2 counts whatever
    // its source or status.
    EXPECT_FALSE(t.tServer.LogHas("clobber of stream 2")) << "nothing written";
  });
}

// Yes on the landed confirmation with demo_test as the source: one
// changeset in demo_dev, its folder "dir" the target.
TEST(StreamFolderCommandsGuiTest, SynchroniseYesWithDemoTestWritesOneChangesetInDemoDev)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamFolderNode* pDir = DirOf(static_cast<CStreamNode*>(t.pFactory->GetStreamNode(DEMO_DEV)));
    ASSERT_NE(pDir, nullptr);
    TEST::CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    // One script per dialog: this one picks the source before it presses OK, the next one answers
    // the confirmation.
    tDriver.Script({TEST::PickStream(L"/demo/demo_test"), CModalDriver::PressId(wxID_OK)});
    std::string strCaption;
    // The title is read before the button is pressed, while the dialog is still open.
    tDriver.Script({[&](wxDialog& tDialog) { strCaption = tDialog.GetTitle().utf8_string(); },
                    CModalDriver::Press("btnYes")});
    EXPECT_TRUE(pDir->OnTreeCmd(20101, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strCaption, "Synchronise Stream");
    // Ends just before the changeset's number, so the check doesn't depend on which number the
    // server gives.
    const std::string strNote = "clobber of stream 2 with stream 3: status 0, changeset ";
    // Has to be an ASSERT: with the note absent, find and rfind below would both return npos,
    // compare equal and pass.
    ASSERT_TRUE(TEST::WaitFor([&] { return t.tServer.LogHas(strNote); })) << t.tServer.Log();
    const std::string strLog = t.tServer.Log();
    // The first and last match share a position only when there is a single one; matches at 100
    // and 900 would differ.
    EXPECT_EQ(strLog.find(strNote), strLog.rfind(strNote)) << "one changeset, written once";
    // The expected note doesn't trip this check, since in it "stream 3" follows "with", not
    // "clobber of".
    EXPECT_EQ(strLog.find("clobber of stream 3"), std::string::npos) << "the source is left as it was";
  });
}

TEST(StreamFolderCommandsGuiTest, PropertiesOpensTheFoldersSheetAndOkRenewsItsParents)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamNode* pDev = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(DEMO_DEV));
    CStreamFolderNode* pDir = DirOf(pDev);
    ASSERT_NE(pDir, nullptr);
    // Starts from an empty list: a stream still queued from earlier refreshes would make the
    // Cancel check fail and the OK check pass without cause.
    ASSERT_TRUE(TEST::IdleUntil([] { return MainFrame().GetRecursiveRefreshNodes().GetCount() == 0; }));
    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { strTitle = tDialog.GetTitle().utf8_string(); });
    EXPECT_TRUE(pDir->OnTreeCmd(20164, CPerspectivePtr()));
    EXPECT_EQ(strTitle, "Properties of 'dir'");
    EXPECT_FALSE(Contains(MainFrame().GetRecursiveRefreshNodes(), pDev)) << "Cancel renews nothing";

    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    // Calls the handler directly, where the Cancel pass went through the menu command.
    pDir->OnEditProperties();
    EXPECT_TRUE(tDriver.AllUsed());
    // Checked straight after the call, with no idling in between, as the list can empty while the
    // program idles.
    EXPECT_TRUE(Contains(MainFrame().GetRecursiveRefreshNodes(), pDev)) << "OK renews the stream that lists it";
  });
}

} // namespace
} // namespace KOLVEX
