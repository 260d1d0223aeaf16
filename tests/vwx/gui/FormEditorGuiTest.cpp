// The form editor of an issue type in the full client against the local
// server on 127.0.0.1, reached the way a user does: the Administration
// perspective, the server, "Issue Types", the type, "Form". The designer's
// toolbar follows its history, saving stores the form or says why not, the
// test dialog shows the form, and the "XRC" tab edits its text.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueTypeEnum.h"
#include "VWEDisplayPanel.h"
#include "VWEDisplayTree.h"
#include "VWEFrame.h"
#include "VWEPropertiesDlg.h"
#include "VWESelectionFrame.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXIssueAdminNode.h"
#include "VWXMsgBoxBase.h"
#include "VWXPerspective.h"
#include "VWXServerNodeFactory.h"
#include "VWXTextEditorCtrl.h"
#include "VWXXRCEditWnd.h"

#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::CModalDriver;
using TEST::LocalRegistration;
using TEST::MainFrame;
using TEST::RunInFullClient;

typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;

// The control tree's "Properties" command.
const int ID_PROPERTIES = 20164;

// Refreshes the node and compares the whole tree text of each child, returning the first match.
// Without a match it records a failure and returns an empty pointer, which the callers check
// before they go a level deeper.
CNodePtr ChildNamed(CNode& node, const char* pszName)
{
  node.Refresh(0, true, false);
  for (int i = 0; i < node.GetChildren().GetCount(); ++i)
    if (node.GetChildren()[i]->GetTreeTxt().ToUTF8String() == pszName)
      return node.GetChildren()[i];
  // ADD_FAILURE and not an ASSERT, because the fatal macros return without a value and fit only
  // functions that return void.
  ADD_FAILURE() << "no child " << pszName;
  return CNodePtr();
}

// The View menu's "Administration" (Ctrl+8), as the main window gets it.
CPerspective* AdminPerspective()
{
  const int ID_PSP_ADMIN = 20294;
  wxCommandEvent tEvent(wxEVT_MENU, ID_PSP_ADMIN);
  tEvent.SetEventObject(&MainFrame());
  MainFrame().GetEventHandler()->ProcessEvent(tEvent);
  CPerspectivePtr active = MainFrame().GetActivePerspective();
  // Null when the command did not bring up the Administration perspective, so the caller stops
  // there and does not select a node in another one.
  if (!active || active->GetType() != PSP_ADMINISTRATION)
    return nullptr;
  return active.GetPerspective();
}

// A test's body gets the open form window, the connected server node and the server, and all three
// are valid only for the length of the call.
typedef std::function<void(VWE::CSelectionFrame&, CConnectionNode&, CLocalServer&)> TFormTest;

// The type's form opened from the Administration perspective of a
// connected demo server, after fnSetup changed the server's store and the
// main window; offline again afterwards.
void RunOnForm(const char* pszType, const std::function<void(CLocalServer&)>& fnSetup, const TFormTest& fnTest,
               const std::vector<std::string>& aServerFlags = {})
{
  // HOME and the server exist before the client starts and outlive it, as they are destroyed in
  // reverse order after RunInFullClient returns.
  TEST::CGuiHome tHome;
  CLocalServer tServer(aServerFlags, "alice");
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    // Runs before the server is registered and connected, so a type added to the store is there
    // when the tree is read, and a toolbar size set here is in force when the form window is made.
    fnSetup(tServer);
    // Message boxes are shown, for the tests' drivers to answer.
    TEST::CProbe::Record().nMessageBoxAnswer = -1;
    VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"alice");
    // The registration is stored before the factory is asked for its node.
    ASSERT_TRUE(info.Add());
    CConnectionNode* pNode = static_cast<CConnectionNode*>(wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
    pNode->Connect();
    ASSERT_TRUE(pNode->GetConnection()->IsConnected());
    // Goes down the tree a level at a time, each level read when it is asked for, and stops at the
    // first name that is not there.
    CNodePtr types = ChildNamed(*pNode, "Issue Types");
    ASSERT_TRUE(types);
    CNodePtr type = ChildNamed(*types, pszType);
    ASSERT_TRUE(type);
    CNodePtr form = ChildNamed(*type, "Form");
    ASSERT_TRUE(form);
    CPerspective* pPsp = AdminPerspective();
    ASSERT_NE(pPsp, nullptr);
    // Selecting the node opens its window, which the perspective then gives as its displayed one.
    // The cast below fails the test when something other than the form editor came up.
    pPsp->SelectNode(form);
    VWE::CSelectionFrame* pWnd = dynamic_cast<VWE::CSelectionFrame*>(pPsp->GetDisplayIWnd());
    ASSERT_NE(pWnd, nullptr);
    fnTest(*pWnd, *pNode, tServer);
    // A failed ASSERT in fnTest returns only from fnTest, so the connection is still taken offline
    // here. Tests that went offline themselves also come through this line.
    pNode->GetConnection()->GoOffline();
  });
}

// The usual case: the "Bug" type with nothing changed on the server or in the main window
// beforehand.
void RunOnBugForm(const TFormTest& fnTest)
{
  RunOnForm(
    "Bug", [](CLocalServer&) {}, fnTest);
}

// Each tool's state as the toolbar's update pass leaves it.
std::string ToolStates(VWE::CFrame& frame)
{
  wxToolBar* pBar = frame.GetToolBar();
  // The update handlers are run on the spot, so the states are current without waiting for an idle
  // pass.
  pBar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  std::string strStates;
  // One digit for each tool in the order Save, Undo, Redo, Test. "1101" thus reads: Save and Undo
  // offered, Redo greyed, Test offered.
  for (int nId : {VWE::CFrame::ID_SAVE, VWE::CFrame::ID_UNDO, VWE::CFrame::ID_REDO, VWE::CFrame::ID_TEST})
    strStates += pBar->GetToolEnabled(nId) ? '1' : '0';
  return strStates;
}

// Sends the tool's command from the toolbar without looking at whether the tool is enabled; a test
// that cares about that asks ToolStates first.
void Press(VWE::CFrame& frame, int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  frame.GetToolBar()->ProcessWindowEvent(tEvent);
}

std::vector<std::string> TreeTexts(VWE::CDisplayTree& tree)
{
  std::vector<std::string> aTexts;
  // Each item comes before its children. The lambda is held in a std::function so that it can call
  // itself, and each level has a cookie of its own, as the walk below a child would otherwise
  // disturb its parent's.
  std::function<void(wxTreeItemId)> fnWalk = [&](wxTreeItemId item) {
    aTexts.push_back(tree.GetItemText(item).utf8_string());
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
      fnWalk(child);
  };
  if (tree.GetRootItem().IsOk())
    fnWalk(tree.GetRootItem());
  return aTexts;
}

// Looks for a part of a text, not a whole one, so "History" is also found inside a longer label.
bool Has(const std::vector<std::string>& aTexts, const std::string& strText)
{
  for (const std::string& str : aTexts)
    if (str.find(strText) != std::string::npos)
      return true;
  return false;
}

// Reads the form from the server and not from the editor, which shows what a save really stored.
// It needs a live connection, so the tests call it before they go offline.
VCM::CString StoredForm(CConnectionNode& node)
{
  TConnection connection = node.GetConnection()->GetRawConnection();
  VCM::CString strText;
  EXPECT_EQ(connection->GetIssueTypeEnum()->GetXRC(1, 0, 0, strText), 0);
  return strText;
}

// A static text put at the end of the form's top sizer.
void InsertStaticText(VWE::CFrame& frame)
{
  VWE::CDisplayPanel* pCanvas = frame.m_pDisplayPanel;
  int nPos = 0;
  VWE::CCtrlBase* pTop = pCanvas->m_pRootCtrl->GetFirstChild(nPos);
  // A failure here ends only this helper and the test goes on, but it is already marked as failed.
  ASSERT_NE(pTop, nullptr);
  // The added control makes the form modified and gives it one step to undo, which is the starting
  // point of the tests on saving and leaving.
  ASSERT_NE(pCanvas->AppendCtrl(pTop, VWE::CCtrlBase::ctrlStaticText), nullptr);
}

// What a message box of the toolkit or of the client says.
CModalDriver::TStep ReadMessage(std::string& strMessage, std::string& strCaption)
{
  // The step writes into the caller's strings when the box is up, so they must live until the box
  // has been answered. It handles two kinds of box: the toolkit's, which gives its message
  // directly, and the client's, whose text is in a label.
  return [&strMessage, &strCaption](wxDialog& tDialog) {
    strCaption = tDialog.GetTitle().utf8_string();
    if (wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(&tDialog))
    {
      strMessage = pBox->GetMessage().utf8_string();
      return;
    }
    wxStaticText* pText = wxDynamicCast(wxWindow::FindWindowByName("stcMessage", &tDialog), wxStaticText);
    wxString strText = pText != nullptr ? pText->GetLabel() : wxString("<none>");
    // The label may hold line breaks where the text was wrapped. Turning them into spaces lets the
    // tests compare whole sentences.
    strText.Replace("\n", " ");
    strMessage = strText.utf8_string();
  };
}

TEST(FormEditorGuiTest, TheTypesFormOpensWithItsStoredFormAndTheToolbarFollowsTheHistory)
{
  RunOnBugForm([](VWE::CSelectionFrame& wnd, CConnectionNode& node, CLocalServer&) {
    wxNotebook* pBook = wnd.GetNotebook();
    ASSERT_EQ(pBook->GetPageCount(), 2u);
    EXPECT_EQ(pBook->GetPageText(0), "Form Editor");
    EXPECT_EQ(pBook->GetPageText(1), "XRC");
    EXPECT_EQ(pBook->GetSelection(), 0);
    VWE::CFrame& frame = *wnd.GetFrame();
    const std::vector<std::string> aTree = TreeTexts(*frame.GetControlTree());
    for (const char* pszText : {"Box Sizer - Vertical", "Static Text - 'Summary:'", "History", "Files"})
      EXPECT_TRUE(Has(aTree, pszText)) << pszText;
    // The designer's text must equal the stored one before any change. Otherwise opening and
    // saving a form would already alter it.
    EXPECT_EQ(frame.GetXRCText(), StoredForm(node)) << "the stored form, read whole";
    EXPECT_FALSE(wnd.GetXRCView()->IsModified());
    EXPECT_EQ(wnd.GetXRCView()->GetXRC(), frame.GetXRCText());

    // A form just opened has nothing to save, undo or redo, but it can be tested.
    EXPECT_EQ(ToolStates(frame), "0001") << "Save, Undo, Redo greyed; Test enabled";
    wxToolBar* pBar = frame.GetToolBar();
    EXPECT_EQ(pBar->GetToolShortHelp(VWE::CFrame::ID_SAVE), "Save");
    EXPECT_EQ(pBar->GetToolShortHelp(VWE::CFrame::ID_TEST), "Test Form");
    EXPECT_EQ(pBar->GetToolBitmapSize(), wxSize(16, 16));
    EXPECT_GE(pBar->GetMinSize().GetHeight(), 24);

    // One insert carries the toolbar through its states: "1101" after the insert, "1011" once
    // undone, "1101" when redone. Save stays on after the undo, since going back does not count as
    // unmodified.
    InsertStaticText(frame);
    EXPECT_EQ(ToolStates(frame), "1101") << "after an insert";
    Press(frame, VWE::CFrame::ID_UNDO);
    EXPECT_EQ(ToolStates(frame), "1011") << "after undo the form stays modified";
    Press(frame, VWE::CFrame::ID_REDO);
    EXPECT_EQ(ToolStates(frame), "1101") << "after redo";

    // The save clears the modified mark and the history together, so Undo is greyed as well and
    // the states are those of the freshly opened form.
    Press(frame, VWE::CFrame::ID_SAVE);
    EXPECT_EQ(StoredForm(node), frame.GetXRCText()) << "stored byte for byte";
    EXPECT_EQ(ToolStates(frame), "0001");
  });
}

TEST(FormEditorGuiTest, ASaveThatCannotReachTheServerOrIsRefusedKeepsTheFormModified)
{
  RunOnBugForm([](VWE::CSelectionFrame& wnd, CConnectionNode& node, CLocalServer& server) {
    VWE::CFrame& frame = *wnd.GetFrame();
    // Kept as the measure for "nothing stored": it is read before the change and compared after
    // the refused save.
    const VCM::CString strStored = StoredForm(node);
    InsertStaticText(frame);
    // The right to edit issue types taken away; the next login has it not.
    server.Exec("UPDATE user SET rights = rights & ~16 WHERE name = 'alice'");
    node.GetConnection()->GoOffline();
    node.Connect();
    ASSERT_TRUE(node.GetConnection()->IsConnected());
    CModalDriver tDriver;
    std::string strMessage, strCaption;
    // The answer is queued before the save, because Save does not return until its message box has
    // been closed.
    tDriver.Answer(wxID_OK, ReadMessage(strMessage, strCaption));
    EXPECT_FALSE(frame.Save());
    EXPECT_EQ(strMessage, "Unable to save the issue form (access denied).");
    EXPECT_TRUE(frame.IsDirty());
    // Checked while the connection still stands, since the next part goes offline and the stored
    // form can then no longer be read.
    EXPECT_EQ(StoredForm(node), strStored) << "nothing stored";

    node.GetConnection()->GoOffline();
    tDriver.Answer(wxID_OK, ReadMessage(strMessage, strCaption));
    EXPECT_FALSE(frame.Save());
    EXPECT_EQ(strMessage, "The form was not saved: the server is not connected.");
    EXPECT_TRUE(frame.IsDirty());
    // Only the Save digit matters here, so the other three are left out of the comparison.
    EXPECT_EQ(ToolStates(frame).substr(0, 1), "1") << "Save still offered";
  });
}

TEST(FormEditorGuiTest, LeavingAModifiedFormAsksAndNoKeepsItModified)
{
  RunOnBugForm([](VWE::CSelectionFrame& wnd, CConnectionNode& node, CLocalServer&) {
    VWE::CFrame& frame = *wnd.GetFrame();
    const VCM::CString strStored = StoredForm(node);
    InsertStaticText(frame);
    CModalDriver tDriver;
    std::string strMessage, strCaption;
    tDriver.Answer(wxID_NO, ReadMessage(strMessage, strCaption));
    // The question comes up inside this call, and the queued No answers it. No leaves the stored
    // form and the modified mark as they were, which is why the next call has to ask again.
    wnd.OnNavigateAway(false);
    EXPECT_EQ(strMessage, "Do you want to save your changes?");
    EXPECT_EQ(strCaption, "");
    EXPECT_EQ(StoredForm(node), strStored);
    EXPECT_TRUE(frame.IsDirty());
    // Emptied so that the second check cannot pass on the text left over from the first question.
    strMessage.clear();
    tDriver.Answer(wxID_NO, ReadMessage(strMessage, strCaption));
    wnd.OnNavigateAway(false);
    EXPECT_EQ(strMessage, "Do you want to save your changes?") << "asked again";

    // Yes with the server gone: the not-saved message comes while the
    // window is still there, and the form keeps its changes.
    node.GetConnection()->GoOffline();
    // Collects the boxes in the order they come: first the question, then the message that the
    // save failed.
    std::vector<std::string> aMessages;
    tDriver.Answer(wxID_YES, [&](wxDialog&) { aMessages.push_back("question"); });
    tDriver.Answer(wxID_OK, [&](wxDialog& tDialog) {
      ReadMessage(strMessage, strCaption)(tDialog);
      aMessages.push_back(strMessage);
      EXPECT_TRUE(frame.IsShownOnScreen()) << "before the window goes";
    });
    wnd.OnNavigateAway(false);
    EXPECT_EQ(aMessages,
              (std::vector<std::string>{"question", "The form was not saved: the server is not connected."}));
    EXPECT_TRUE(frame.IsDirty());
    // Both boxes must have come. The check on the window's visibility sits in the second answer
    // and would not run at all without it.
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

TEST(FormEditorGuiTest, LeavingTheXrcTabWithAnEditedTextAsksUnderItsOwnNameAndRemembersATickedAnswer)
{
  RunOnBugForm([](VWE::CSelectionFrame& wnd, CConnectionNode& node, CLocalServer&) {
    const VCM::CString strStored = StoredForm(node);
    wnd.GetNotebook()->SetSelection(1);
    wxString strText = wnd.GetXRCView()->GetXRC();
    // Replace returns the number of changes. The assert makes sure that the text was really
    // edited, or leaving would have nothing to ask about.
    ASSERT_TRUE(strText.Replace(L"Summary:", L"Headline:") > 0);
    wnd.GetXRCView()->GetEditor()->SetText(strText);
    CModalDriver tDriver;
    std::string strMessage, strCaption;
    // Three steps for one box: read its text, tick the box that remembers the answer, press No.
    tDriver.Script({ReadMessage(strMessage, strCaption), CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN),
                    CModalDriver::Press("btnNo")});
    wnd.OnNavigateAway(false);
    EXPECT_EQ(strMessage, "Do you want to save changes?");
    EXPECT_EQ(strCaption, "Save Changes");
    EXPECT_EQ(StoredForm(node), strStored) << "No stores nothing";
    // The ticked No is replayed: no box the second time.
    wnd.OnNavigateAway(false);
    EXPECT_TRUE(tDriver.AllUsed());
    // Two calls to leave but only one box entered: the second was answered by the remembered No.
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
  });
}

TEST(FormEditorGuiTest, TheXrcTabCarriesTheDesignersTextBothWaysAndKeepsAnUnreadableText)
{
  RunOnBugForm([](VWE::CSelectionFrame& wnd, CConnectionNode& node, CLocalServer&) {
    VWE::CFrame& frame = *wnd.GetFrame();
    wxNotebook* pBook = wnd.GetNotebook();
    InsertStaticText(frame);
    // Changing to the tab fills it from the designer, so the text has the control that was
    // inserted but never saved.
    pBook->SetSelection(1);
    EXPECT_EQ(wnd.GetXRCView()->GetXRC(), frame.GetXRCText()) << "the designer's text with the new control";
    EXPECT_NE(wnd.GetXRCView()->GetXRC().ToUTF8String().find("wxStaticText"), std::string::npos);

    // Back without typing: rebuilt from the text, still modified, no undo.
    pBook->SetSelection(0);
    EXPECT_EQ(pBook->GetSelection(), 0);
    EXPECT_TRUE(frame.IsDirty());
    EXPECT_FALSE(frame.m_pDisplayPanel->m_tHistory.CanUndo());

    // A label typed in the text with CR LF line ends reaches the canvas.
    pBook->SetSelection(1);
    wxString strText = wnd.GetXRCView()->GetXRC();
    ASSERT_TRUE(strText.Replace(L"Summary:", L"Headline:") > 0);
    // Gives the text CR LF line ends, to show that the designer's own text is still written
    // without a CR.
    strText.Replace(L"\n", L"\r\n");
    wnd.GetXRCView()->GetEditor()->SetText(strText);
    pBook->SetSelection(0);
    EXPECT_EQ(pBook->GetSelection(), 0);
    EXPECT_TRUE(Has(TreeTexts(*frame.GetControlTree()), "Static Text - 'Headline:'"));
    EXPECT_EQ(frame.GetXRCText().ToUTF8String().find('\r'), std::string::npos);

    // A text the reader refuses stays on "XRC" and the designer keeps its form.
    pBook->SetSelection(1);
    // Kept before the broken text goes in. It serves twice: to show that the designer's form did
    // not change, and later as the good text to save.
    const VCM::CString strBefore = frame.GetXRCText();
    wnd.GetXRCView()->GetEditor()->SetText(L"<resource><object class=");
    CModalDriver tDriver;
    std::string strMessage, strCaption;
    tDriver.Answer(wxID_OK, ReadMessage(strMessage, strCaption));
    // SetSelection sends the notebook's page-changing event, which the window can veto. The
    // notebook then stays on page 1 and the reader's message has already been answered by the
    // queued OK.
    pBook->SetSelection(0);
    EXPECT_EQ(pBook->GetSelection(), 1) << "the change is vetoed";
    EXPECT_FALSE(strMessage.empty()) << "the reader's error is shown";
    EXPECT_EQ(frame.GetXRCText(), strBefore);
    // Saving it sends nothing and leaves the text modified.
    const VCM::CString strStored = StoredForm(node);
    // The reader refuses the same text again on saving, so a second box has to be answered.
    tDriver.Answer(wxID_OK, ReadMessage(strMessage, strCaption));
    EXPECT_FALSE(wnd.GetXRCView()->SaveFile());
    EXPECT_EQ(StoredForm(node), strStored);
    EXPECT_TRUE(wnd.GetXRCView()->IsModified());

    // A good text saved with Ctrl+S as the editor sends it while it has the
    // keyboard: stored, neither tab modified, and leaving asks nothing.
    wnd.GetXRCView()->GetEditor()->SetText(strBefore);
    // The editor's own save command is sent from the editor, so it has to find its way up to the
    // window that owns the form.
    wxCommandEvent tSave(wxEVT_MENU, CTextEditorCtrl::ID_HOST_SAVE);
    wnd.GetXRCView()->GetEditor()->ProcessWindowEvent(tSave);
    EXPECT_EQ(StoredForm(node), frame.GetXRCText());
    EXPECT_FALSE(frame.IsDirty());
    EXPECT_FALSE(wnd.GetXRCView()->IsModified());
    EXPECT_TRUE(tDriver.AllUsed());
    // Leaving is tried from each tab, since each looks after its own changes.
    wnd.OnNavigateAway(false);
    pBook->SetSelection(0);
    wnd.OnNavigateAway(false);
    // The two boxes are the refused tab change and the refused save. A question on leaving either
    // tab would make it 3.
    EXPECT_EQ(tDriver.GetEntered().size(), 2u) << "no question after the save";
  });
}

TEST(FormEditorGuiTest, TestShowsTheFormAndAnotherTypesPanelGivesAnEmptyDialog)
{
  RunOnBugForm([](VWE::CSelectionFrame& wnd, CConnectionNode&, CLocalServer&) {
    VWE::CFrame& frame = *wnd.GetFrame();
    CModalDriver tDriver;
    std::string strTitle;
    size_t nChildren = 0;
    // The checks run inside the answer, because the dialog and its panel exist only until OK
    // closes it.
    tDriver.Answer(wxID_OK, [&](wxDialog& tDialog) {
      strTitle = tDialog.GetTitle().utf8_string();
      nChildren = tDialog.GetChildren().GetCount();
      EXPECT_NE(tDialog.FindWindow("ID_DIALOG_BUG"), nullptr) << "the form's live panel";
    });
    Press(frame, VWE::CFrame::ID_TEST);
    EXPECT_EQ(strTitle, "Test");
    EXPECT_GE(nChildren, 1u);

    // The panel's name is changed to that of another type, and the form is loaded again with it.
    // The designer accepts the text; only the test dialog finds no panel for this type.
    wxString strOther = frame.GetXRCText();
    ASSERT_TRUE(strOther.Replace(L"ID_DIALOG_BUG", L"ID_DIALOG_TASK") > 0);
    ASSERT_TRUE(frame.LoadFromXrc(strOther, true));
    tDriver.Answer(wxID_OK, [&](wxDialog& tDialog) {
      strTitle = tDialog.GetTitle().utf8_string();
      EXPECT_EQ(tDialog.FindWindow("ID_DIALOG_BUG"), nullptr);
      EXPECT_EQ(tDialog.FindWindow("ID_DIALOG_TASK"), nullptr) << "no panel of another type's name";
      // The dialog still opens, and a window named "TestError" takes the panel's place.
      EXPECT_NE(tDialog.FindWindow("TestError"), nullptr) << "the loader's reason";
    });
    Press(frame, VWE::CFrame::ID_TEST);
    EXPECT_EQ(strTitle, "Test");

    // The name corrected in the XRC tab: the form shows again.
    wxNotebook* pBook = wnd.GetNotebook();
    pBook->SetSelection(1);
    wxString strText = wnd.GetXRCView()->GetXRC();
    ASSERT_TRUE(strText.Replace(L"ID_DIALOG_TASK", L"ID_DIALOG_BUG") > 0);
    wnd.GetXRCView()->GetEditor()->SetText(strText);
    pBook->SetSelection(0);
    bool bPanel = false;
    // Looks only for the panel, to show that the earlier failure left nothing behind once the name
    // is right again.
    tDriver.Answer(wxID_OK, [&](wxDialog& tDialog) { bPanel = tDialog.FindWindow("ID_DIALOG_BUG") != nullptr; });
    Press(frame, VWE::CFrame::ID_TEST);
    EXPECT_TRUE(bPanel);
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// A type with a string, an enumeration, a users and a date field, in
// that order on the server.
void AddTrialType(CLocalServer& server)
{
  // The type row goes in first, as the four fields refer to it by its id 201. The field ids rise
  // in the order the fields are expected back, while their value types do not, so a list sorted by
  // type would be noticed.
  server.Exec("INSERT INTO issue_type (id, name) VALUES (201, 'Trial')");
  server.Exec("INSERT INTO issue_field (id, type_id, name, value_type) VALUES (301, 201, 'Text', 0), "
              "(302, 201, 'Choice', 3), (303, 201, 'Owner', 5), (304, 201, 'Due', 4)");
}

// Asks with no field bound, so the selected index has no part in the result. The names are joined
// by commas, and a control that can show no field gives an empty string.
std::string FieldsFor(VWE::CFrame& frame, VWE::CCtrlBase::TCtrlType eKind)
{
  VCM::CArray<VCM::CString> astrNames;
  wxArrayInt anIds;
  int nSelected = -1;
  frame.GetFields(eKind, VCM::CString(), astrNames, anIds, nSelected);
  std::string strNames;
  for (int i = 0; i < astrNames.GetCount(); ++i)
    strNames += (i > 0 ? "," : "") + astrNames[i].ToUTF8String();
  return strNames;
}

TEST(FormEditorGuiTest, EachControlIsOfferedTheTypesFieldsItCanShowInTheServersOrder)
{
  RunOnForm("Trial", AddTrialType, [](VWE::CSelectionFrame& wnd, CConnectionNode&, CLocalServer&) {
    VWE::CFrame& frame = *wnd.GetFrame();
    const struct
    {
      VWE::CCtrlBase::TCtrlType eKind;
      const char* pszFields;
    } aCases[] = {
      {VWE::CCtrlBase::ctrlTextCtrl, "Text,Choice,Owner"},
      {VWE::CCtrlBase::ctrlComboBox, "Choice,Owner"},
      {VWE::CCtrlBase::ctrlDatePicker, "Due"},
      {VWE::CCtrlBase::ctrlRichTextCtrl, "Text"},
      {VWE::CCtrlBase::ctrlCheckBox, ""},
    };
    // The expected lists show which kinds fit together: the text control takes all but the date,
    // the combo box the enumeration and the users, the date picker only the date, the rich text
    // only the string, and the check box none.
    for (const auto& tCase : aCases)
      EXPECT_EQ(FieldsFor(frame, tCase.eKind), tCase.pszFields) << "kind " << tCase.eKind;

    // Behind the dialog's empty first choice, the third suitable field is
    // the fourth entry.
    VCM::CArray<VCM::CString> astrNames;
    wxArrayInt anIds;
    // Both arrays get a first entry, because GetFields adds to what is there and a name and its id
    // must stay at the same index. The entries are then empty, Text, Choice, Owner, so Owner is at
    // 3 and its id 303 is at 3 in the other array.
    astrNames.Add(VCM::CString());
    anIds.Add(0);
    int nSelected = -1;
    frame.GetFields(VWE::CCtrlBase::ctrlTextCtrl, VCM::CString(L"Owner"), astrNames, anIds, nSelected);
    EXPECT_EQ(nSelected, 3);
    EXPECT_EQ(anIds[3], 303);
  });
}

// The "Field" row of the properties dialog, run from the control tree's
// command for each kind of control: its choices behind the empty first one,
// and the bound field shown; a static text has no such row.
TEST(FormEditorGuiTest, ThePropertiesDialogsFieldRowOffersWhatTheControlCanShow)
{
  RunOnForm("Trial", AddTrialType, [](VWE::CSelectionFrame& wnd, CConnectionNode&, CLocalServer&) {
    VWE::CFrame& frame = *wnd.GetFrame();
    VWE::CDisplayPanel* pCanvas = frame.m_pDisplayPanel;
    int nPos = 0;
    VWE::CCtrlBase* pTop = pCanvas->m_pRootCtrl->GetFirstChild(nPos);
    // A form that has no top control yet gets a vertical sizer, so that there is something to put
    // the controls into.
    if (pTop == nullptr)
      pTop = pCanvas->AppendCtrl(pCanvas->m_pRootCtrl, VWE::CCtrlBase::ctrlVerticalSizer);
    ASSERT_NE(pTop, nullptr);
    const struct
    {
      VWE::CCtrlBase::TCtrlType eKind;
      const wchar_t* pszBound;
      // The first choice is empty, so a row's joined text begins with a comma: an empty entry and
      // then "Due" give ",Due".
      const char* pszRow; // "-": no "Field" row
      const char* pszShown;
    } aCases[] = {
      {VWE::CCtrlBase::ctrlTextCtrl, L"Owner", ",Text,Choice,Owner", "Owner"},
      {VWE::CCtrlBase::ctrlComboBox, L"", ",Choice,Owner", ""},
      {VWE::CCtrlBase::ctrlDatePicker, L"Due", ",Due", "Due"},
      {VWE::CCtrlBase::ctrlRichTextCtrl, L"", ",Text", ""},
      {VWE::CCtrlBase::ctrlCheckBox, L"", "-", ""},
      {VWE::CCtrlBase::ctrlStaticText, L"", "-", ""},
    };
    VWE::CDisplayTree& tree = *frame.GetControlTree();
    for (const auto& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszRow);
      VWE::CCtrlBase* pCtrl = pCanvas->AppendCtrl(pTop, tCase.eKind);
      ASSERT_NE(pCtrl, nullptr);
      pCtrl->SetField(VCM::CString(tCase.pszBound));
      pCanvas->RefitPanel(pCanvas->m_pRootCtrl);
      // The "Properties" command works on the tree's selected item, so the new control is selected
      // before the command is sent.
      tree.SelectItem(pCtrl->GetTreeItem());
      // The dash stays when the dialog has no "Field" row, which keeps that case apart from a row
      // that is there but offers nothing.
      std::string strRow = "-", strShown;
      CModalDriver tDriver;
      // Queued before the command, which returns only when the dialog is closed. Cancel closes it
      // without applying anything to the control.
      tDriver.Script({[&](wxDialog& tDialog) {
                        VWE::CPropertiesDlg* pDialog = dynamic_cast<VWE::CPropertiesDlg*>(&tDialog);
                        ASSERT_NE(pDialog, nullptr);
                        wxPGProperty* pRow = pDialog->GetGrid()->GetPropertyByName("Field");
                        if (pRow == nullptr)
                          return;
                        strRow.clear();
                        const wxPGChoices& tChoices = pRow->GetChoices();
                        for (unsigned int i = 0; i < tChoices.GetCount(); ++i)
                          strRow += (i > 0 ? "," : "") + tChoices.GetLabel(i).utf8_string();
                        strShown = pRow->GetValueAsString().utf8_string();
                      },
                      CModalDriver::PressId(wxID_CANCEL)});
      wxCommandEvent tEvent(wxEVT_MENU, ID_PROPERTIES);
      tEvent.SetEventObject(&tree);
      tree.ProcessWindowEvent(tEvent);
      // Without the dialog the row would still read "-", which is what the last two cases expect,
      // so it matters that the script was used up.
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(strRow, tCase.pszRow);
      EXPECT_EQ(strShown, tCase.pszShown);
      // One control at a time: the editor's pane stays the size it was.
      pCanvas->DeleteCtrl(pCtrl);
    }
  });
}

TEST(FormEditorGuiTest, TheToolbarFollowsTheMainWindowsLargeToolbars)
{
  RunOnForm(
    "Bug", [](CLocalServer&) { MainFrame().SetToolbarStatus(CFrameBase::TOOLBAR_LARGE); },
    [](VWE::CSelectionFrame& wnd, CConnectionNode&, CLocalServer&) {
      wxToolBar* pBar = wnd.GetFrame()->GetToolBar();
      // The large setting is made before the form opens and gives bitmaps of 24 pixels in place of
      // 16. The bar's least height grows with them, from 24 to 32.
      EXPECT_EQ(pBar->GetToolBitmapSize(), wxSize(24, 24));
      EXPECT_GE(pBar->GetMinSize().GetHeight(), 32);
      EXPECT_EQ(pBar->GetToolShortHelp(VWE::CFrame::ID_UNDO), "Undo... (Ctrl+Z)");
      EXPECT_EQ(pBar->GetToolLongHelp(VWE::CFrame::ID_REDO), "Redo the last Undone change");
      EXPECT_EQ(pBar->GetToolLongHelp(VWE::CFrame::ID_TEST), "Allows you to test the issue form");
      // The size belongs to the main window and not to the form, so the test puts it back. Only
      // EXPECT checks come before it, so this line is reached even when one fails.
      MainFrame().SetToolbarStatus(CFrameBase::TOOLBAR_SMALL);
    });
}

// The server's answer to the form as it is sent (issue types are objects
// of type 15, storing a form their method 11): a refusal, and a connection
// that closes instead of answering.
TEST(FormEditorGuiTest, ASaveTheServerRefusesOrThatThrowsIsReportedAndTheFrameLives)
{
  const struct
  {
    const char* pszAnswer;
    // Null where the wording is not fixed, as for the closed connection. The test then asks only
    // that the box says something.
    const char* pszMessage;
  } aCases[] = {{"15:11:1", "Unable to save the issue form (the form is too large)."}, {"15:11:close", nullptr}};
  for (const auto& tCase : aCases)
  {
    // The forced answer is an argument of the server's start, so each case has a client and a
    // server of its own.
    RunOnForm(
      "Bug", [](CLocalServer&) {},
      [&](VWE::CSelectionFrame& wnd, CConnectionNode&, CLocalServer&) {
        VWE::CFrame& frame = *wnd.GetFrame();
        InsertStaticText(frame);
        CModalDriver tDriver;
        std::string strMessage, strCaption;
        tDriver.Answer(wxID_OK, ReadMessage(strMessage, strCaption));
        // The save goes through the toolbar as a user's click would, so an error thrown on the way
        // has to be turned into a message before it leaves the command's handler.
        Press(frame, VWE::CFrame::ID_SAVE);
        EXPECT_TRUE(tDriver.AllUsed()) << tCase.pszAnswer << ": a message";
        if (tCase.pszMessage != nullptr)
          EXPECT_EQ(strMessage, tCase.pszMessage);
        else
          EXPECT_FALSE(strMessage.empty());
        // The changes are still in the form and Save is still offered, so the user can try again
        // after either failure.
        EXPECT_TRUE(frame.IsDirty()) << tCase.pszAnswer;
        EXPECT_EQ(ToolStates(frame).substr(0, 1), "1") << tCase.pszAnswer;
      },
      {"--force-answer", tCase.pszAnswer});
  }
}

} // namespace
} // namespace KOLVEX
