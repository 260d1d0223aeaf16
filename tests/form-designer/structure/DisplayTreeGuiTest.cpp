// The control tree against the model, its Add menu as built, its commands
// and their update-UI answers, real right clicks and nested notebook pages.

#include "StructureFixture.h"
#include "StderrCapture.h"
#include "XrcForms.h"
#include "VWEClientServices.h"
#include "VWEDisplayTree.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "WaitFor.h"

#include <wx/menu.h>
#include <wx/bookctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using VWE::CCtrlBase;
using VWE::CDisplayTree;

// Plain ints, so that they can share a list with the cast CMD_ values. The first four must be in
// the menu but disabled; ID_PROPERTIES must be enabled even for the root.
const int ID_NEW = 20118, ID_OPEN = 20126, ID_OPEN_NEW_TAB = 20127, ID_OPEN_NEW_WINDOW = 20128, ID_PROPERTIES = 20164;

// The Add entries in menu order with their plain labels.
const std::vector<std::pair<int, std::string>> ADD_ENTRIES = {
  {CDisplayTree::ID_ADD_STATIC_TEXT, "Static Text"},     {CDisplayTree::ID_ADD_TEXT_CTRL, "Edit Control"},
  {CDisplayTree::ID_ADD_RICH_TEXT_CTRL, "Rich Text Control"}, {CDisplayTree::ID_ADD_HYPERLINK, "Hyperlink Control"},
  {CDisplayTree::ID_ADD_PANEL, "Panel"},                 {CDisplayTree::ID_ADD_NOTEBOOK, "Notebook"},
  {CDisplayTree::ID_ADD_CHECKBOX, "CheckBox"},           {CDisplayTree::ID_ADD_LIST_CTRL, "ListCtrl"},
  {CDisplayTree::ID_ADD_BUTTON, "Button"},               {CDisplayTree::ID_ADD_COMBOBOX, "ComboBox"},
  {CDisplayTree::ID_ADD_DATE, "Date"},                   {CDisplayTree::ID_ADD_HISTORY, "History"},
  {CDisplayTree::ID_ADD_FILES, "Files"},                 {CDisplayTree::ID_ADD_VERTICAL_SIZER, "Vertical Sizer"},
  {CDisplayTree::ID_ADD_HORIZONTAL_SIZER, "Horizontal Sizer"}, {CDisplayTree::ID_ADD_FLEXGRID_SIZER, "FlexGrid Sizer"},
};

class CDisplayTreeTest : public CStructureFixture
{
protected:
  void SetUp() override
  {
    CStructureFixture::SetUp();
    MakeDesigner(true);
  }

  // root > sizer > static text "Name:", edit control, button.
  void MakeSmallForm()
  {
    m_pSizer = Add(nullptr, CCtrlBase::ctrlVerticalSizer);
    m_pText = Add(m_pSizer, CCtrlBase::ctrlStaticText);
    SetLabel(m_pText, L"Name:");
    m_pEdit = Add(m_pSizer, CCtrlBase::ctrlTextCtrl);
    m_pButton = Add(m_pSizer, CCtrlBase::ctrlButton);
    // Runs after the controls are added and the label is set, so that the items are filled from
    // the finished form.
    Tree().Populate();
    m_pDesigner->Settle();
  }

  // Null until MakeSmallForm has run; a test that builds its own form must not use these four.
  CCtrlBase* m_pSizer = nullptr;
  CCtrlBase* m_pText = nullptr;
  CCtrlBase* m_pEdit = nullptr;
  CCtrlBase* m_pButton = nullptr;
};

// Walks the model, not the tree, and checks that each control's item points back to that very
// control, which equal texts alone would not prove. A failed ASSERT leaves only the current call:
// that control's children are skipped, while its siblings are still visited.
void CheckOwnItems(CCtrlBase* pCtrl, wxTreeCtrl& tree)
{
  ASSERT_TRUE(pCtrl->GetTreeItem().IsOk());
  auto* pData = static_cast<VWE::CDisplayTreeData*>(tree.GetItemData(pCtrl->GetTreeItem()));
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->m_pCtrl, pCtrl) << pCtrl->GetTreeText();
  // The position belongs to this level of the recursion, so walking a child's children does not
  // disturb it.
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    CheckOwnItems(pChild, tree);
}

// The golden task form as the XRC reader loads it.
TEST_F(CDisplayTreeTest, ItemsMirrorTheLoadedForm)
{
  Load(*m_pDesigner, Golden("task.xrc"));
  m_pDesigner->Settle();
  const std::string strTree = DumpTree(Tree());
  // Compares the whole tree with the text expected from the model. The fragment below also fixes
  // the sizer's part literally, so an error shared by both dumps would still show.
  EXPECT_EQ(strTree, ExpectedTree(Root()));
  EXPECT_NE(strTree.find("\n  Box Sizer - Vertical [86]\n"
                         "    Static Text - 'Name:' [89]\n"
                         "    Edit Control [88]\n"
                         "    Button [87]\n"),
            std::string::npos)
    << strTree;
  EXPECT_EQ(CheckTreeItems(), "");
  CheckOwnItems(Root(), Tree());
  // An id that no control has must give null, not some default item.
  EXPECT_EQ(Tree().GetCtrlBaseFromId(-1), nullptr);
  int nPos = 0;
  CCtrlBase* pSizer = Root()->GetFirstChild(nPos);
  ASSERT_NE(pSizer, nullptr);
  CCtrlBase* pButton = pSizer->GetLastChild(nPos);
  EXPECT_EQ(Tree().GetCtrlBaseFromId(pButton->GetCtrlId()), pButton);
  EXPECT_EQ(Tree().GetCtrlBaseFromId(Root()->GetCtrlId()), Root());

  CCtrlBase* pText = pSizer->GetFirstChild(nPos);
  Select(pText);
  // The static text is followed by the edit control, so the new item has to go into the middle of
  // the list. Appending it at the end would fail both comparisons below.
  Command(CDisplayTree::ID_ADD_STATIC_TEXT);
  CCtrlBase* pNew = pText->GetNextSibling();
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(Tree().GetNextSibling(pText->GetTreeItem()), pNew->GetTreeItem());
  EXPECT_EQ(DumpTree(Tree()), ExpectedTree(Root()));
}

// One selection and the labels expected for it. bAllEnabled only adds a check when true; false
// does not claim that an entry is disabled.
struct TMenuCase
{
  const char* pszName;
  // Which kinds answer "(child)"; the others plain.
  std::set<int> anChildIds;
  bool bAllEnabled;
};

TEST_F(CDisplayTreeTest, AddLabelsFollowTheSelection)
{
  // The form is sizer > notebook > panel > sizer, and the first three are selected in turn. Each
  // decides differently whether a new control goes inside it or beside it.
  CCtrlBase* pSizer = Add(nullptr, CCtrlBase::ctrlVerticalSizer);
  CCtrlBase* pBook = Add(pSizer, CCtrlBase::ctrlNotebook);
  CCtrlBase* pPage = Add(pBook, CCtrlBase::ctrlPanel);
  Add(pPage, CCtrlBase::ctrlHorizontalSizer);
  std::set<int> anAll;
  for (const auto& tEntry : ADD_ENTRIES)
    anAll.insert(tEntry.first);
  const struct
  {
    CCtrlBase* pSelected;
    TMenuCase tCase;
  } atCases[] = {
    {pSizer, {"vertical sizer", anAll, true}},
    {pBook, {"notebook", {CDisplayTree::ID_ADD_PANEL}, true}},
    {pPage, {"panel holding a sizer", {}, false}},
  };
  for (const auto& tRow : atCases)
  {
    SCOPED_TRACE(tRow.tCase.pszName);
    Select(tRow.pSelected);
    std::unique_ptr<wxMenu> pMenu = BuildMenu();
    // Sends the update events to the tree, as opening the menu would. Without this the items would
    // keep the enabled state they were built with, and the comparison with Enabled would mean
    // nothing.
    pMenu->UpdateUI(&Tree());
    for (const auto& tEntry : ADD_ENTRIES)
    {
      EXPECT_EQ(pMenu->FindItem(tEntry.first)->IsEnabled(), Enabled(tEntry.first)) << tEntry.second;
      // The suffix says that the new control will become a child of the selection. With the
      // notebook selected, Panel reads "Panel(child)" while Button stays "Button" and would go
      // beside the notebook.
      const bool bChild = tRow.tCase.anChildIds.count(tEntry.first) != 0;
      EXPECT_EQ(Label(*pMenu, tEntry.first), tEntry.second + (bChild ? "(child)" : "")) << tEntry.second;
      // A notebook's parent here is a sizer, which takes every kind.
      bool bDefaultName = true;
      // Asks the model directly, so the menu's answer is checked against the rule itself and not
      // only against the table.
      const bool bTakes =
        tRow.pSelected->CanBeUsedToAdd(CDisplayTree::ConvertToTCtrlType(tEntry.first, bDefaultName));
      EXPECT_EQ(Enabled(tEntry.first), bTakes) << tEntry.second;
      if (tRow.tCase.bAllEnabled)
      {
        EXPECT_TRUE(bTakes) << tEntry.second;
      }
    }
  }
  // A panel that holds a sizer takes nothing, and its parent, a notebook,
  // only panels: so only "Panel" is offered, as a sibling page.
  Select(pPage);
  EXPECT_TRUE(Enabled(CDisplayTree::ID_ADD_PANEL));
  EXPECT_FALSE(Enabled(CDisplayTree::ID_ADD_STATIC_TEXT));
  EXPECT_FALSE(Enabled(CDisplayTree::ID_ADD_VERTICAL_SIZER));
}

// The placeholders' labels are asked with the unnamed placeholder's kind.
TEST_F(CDisplayTreeTest, PlaceholderLabelsUseTheUnnamedKind)
{
  CCtrlBase* pSizer = Add(nullptr, CCtrlBase::ctrlVerticalSizer);
  Select(pSizer);
  std::unique_ptr<wxMenu> pMenu = BuildMenu();
  // The expected label is asked of the sizer with ctrlForeign and the word "History", although the
  // command itself converts to ctrlForeignHistory, as checked below.
  EXPECT_EQ(Label(*pMenu, CDisplayTree::ID_ADD_HISTORY), std::string(pSizer->GetMenuLabel(CCtrlBase::ctrlForeign, L"History").utf8_str()));
  EXPECT_EQ(Label(*pMenu, CDisplayTree::ID_ADD_FILES), "Files(child)");
  // The unnamed placeholder has no menu entry, yet its id still converts to a kind.
  EXPECT_EQ(pMenu->FindItem(CDisplayTree::ID_ADD_FOREIGN), nullptr);
  // Starts as the opposite of the answer expected next, so the call must have written it. The
  // result is true for the unnamed placeholder and false for History and Files, whose names are
  // fixed.
  bool bDefaultName = false;
  EXPECT_EQ(CDisplayTree::ConvertToTCtrlType(CDisplayTree::ID_ADD_FOREIGN, bDefaultName), CCtrlBase::ctrlForeign);
  EXPECT_TRUE(bDefaultName);
  EXPECT_EQ(CDisplayTree::ConvertToTCtrlType(CDisplayTree::ID_ADD_HISTORY, bDefaultName), CCtrlBase::ctrlForeignHistory);
  EXPECT_FALSE(bDefaultName);
  EXPECT_EQ(CDisplayTree::ConvertToTCtrlType(CDisplayTree::ID_ADD_FILES, bDefaultName), CCtrlBase::ctrlForeignFiles);
  EXPECT_FALSE(bDefaultName);
  // The two ids that bound the range are no entries themselves. They fall back to a panel with a
  // default name.
  for (int nOutside : {CDisplayTree::ID_ADD_FIRST, CDisplayTree::ID_ADD_LAST})
  {
    // Reset for each id, so that true can only come from the call.
    bDefaultName = false;
    EXPECT_EQ(CDisplayTree::ConvertToTCtrlType(nOutside, bDefaultName), CCtrlBase::ctrlPanel);
    EXPECT_TRUE(bDefaultName);
  }
}

TEST_F(CDisplayTreeTest, AddPutsTheNewControlBehindTheSelectedOne)
{
  MakeSmallForm();
  Select(m_pText);
  Command(CDisplayTree::ID_ADD_STATIC_TEXT);
  // A static text takes no children, so the new control becomes its sibling: text, new one, edit
  // control, button.
  CCtrlBase* pNew = m_pText->GetNextSibling();
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(pNew->GetCtrlType(), CCtrlBase::ctrlStaticText);
  EXPECT_EQ(pNew->GetParent(), m_pSizer);
  EXPECT_EQ(pNew->GetNextSibling(), m_pEdit);
  EXPECT_TRUE(pNew->GetName().StartsWith(L"Static Text ")) << pNew->GetName();
  EXPECT_NE(pNew->GetName(), m_pText->GetName());
  // An empty string means that no difference was found; comparing it with "" prints the difference
  // on failure.
  EXPECT_EQ(CheckInStep(Canvas()), "");
}

TEST_F(CDisplayTreeTest, PlaceholdersKeepTheirFixedNames)
{
  MakeSmallForm();
  const struct
  {
    int nId;
    const char* pszName;
    const char* pszTreeText;
  } atCases[] = {{CDisplayTree::ID_ADD_HISTORY, "ID_FOREIGN_HISTORY", "History"},
                 {CDisplayTree::ID_ADD_FILES, "ID_FOREIGN_FILES", "Files"}};
  for (const auto& tCase : atCases)
  {
    SCOPED_TRACE(tCase.pszName);
    // The sizer is selected anew for each case, so the placeholder goes in as its last child. That
    // is why GetLastChild finds Files although History is already there.
    Select(m_pSizer);
    Command(tCase.nId);
    int nPos = 0;
    CCtrlBase* pNew = m_pSizer->GetLastChild(nPos);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(std::string(pNew->GetName().utf8_str()), tCase.pszName);
    // The tree shows the short word, while the control's name is the fixed identifier.
    EXPECT_EQ(std::string(Tree().GetItemText(pNew->GetTreeItem()).utf8_str()), tCase.pszTreeText);
  }
}

TEST_F(CDisplayTreeTest, PastesGoWhereTheirEntriesSay)
{
  MakeSmallForm();
  const std::string strEmpty = DumpModel(Root());
  Select(m_pEdit);
  for (int nId : {CDisplayTree::ID_PASTE_CHILD, CDisplayTree::ID_PASTE_PREVIOUS, CDisplayTree::ID_PASTE_NEXT})
    EXPECT_FALSE(Enabled(nId)) << "nothing cut: " << nId;
  // Sent directly, past the disabled menu entry: the command itself must also do nothing when
  // nothing has been cut.
  Command(CDisplayTree::ID_PASTE_PREVIOUS);
  EXPECT_EQ(DumpModel(Root()), strEmpty);

  Select(m_pButton);
  Command(VWX::CMD_CUT);
  // The cut control is kept by the canvas, and the same object comes back on pasting; the checks
  // below compare pointers, not copies.
  ASSERT_EQ(Canvas().m_pClipboardCtrl, m_pButton);
  Select(m_pText);
  EXPECT_FALSE(Enabled(CDisplayTree::ID_PASTE_CHILD));
  EXPECT_TRUE(Enabled(CDisplayTree::ID_PASTE_PREVIOUS));
  EXPECT_TRUE(Enabled(CDisplayTree::ID_PASTE_NEXT));
  // Puts the button first: button, text, edit control. Both the model and the tree are asked,
  // since either could be out of order alone.
  Command(CDisplayTree::ID_PASTE_PREVIOUS);
  int nPos = 0;
  EXPECT_EQ(m_pSizer->GetFirstChild(nPos), m_pButton);
  wxTreeItemIdValue tCookie;
  EXPECT_EQ(Tree().GetFirstChild(m_pSizer->GetTreeItem(), tCookie), m_pButton->GetTreeItem());

  Select(m_pButton);
  Command(VWX::CMD_CUT);
  Select(m_pText);
  // Moves it directly behind the text: text, button, edit control.
  Command(CDisplayTree::ID_PASTE_NEXT);
  EXPECT_EQ(m_pText->GetNextSibling(), m_pButton);

  Select(m_pButton);
  Command(VWX::CMD_CUT);
  Select(m_pSizer);
  EXPECT_TRUE(Enabled(CDisplayTree::ID_PASTE_CHILD));
  // As a child of the sizer it goes to the end: text, edit control, button. The tree and the model
  // are then compared as a whole after the three moves.
  Command(CDisplayTree::ID_PASTE_CHILD);
  EXPECT_EQ(m_pSizer->GetLastChild(nPos), m_pButton);
  EXPECT_EQ(DumpTree(Tree()), ExpectedTree(Root()));
  EXPECT_EQ(CheckInStep(Canvas()), "");
}

TEST_F(CDisplayTreeTest, TheRootCanBeNeitherCutNorHaveSiblings)
{
  MakeSmallForm();
  Select(m_pButton);
  // Something has to be cut first. With nothing to paste, the paste entries would be off for that
  // reason and prove nothing about the root.
  Command(VWX::CMD_CUT);
  Select(Root());
  std::unique_ptr<wxMenu> pMenu = BuildMenu();
  EXPECT_EQ(CountItems(*pMenu, VWX::CMD_CUT), 2) << "the tree's Cut and the common one";
  EXPECT_FALSE(Enabled(VWX::CMD_CUT));
  EXPECT_FALSE(Enabled(CDisplayTree::ID_PASTE_PREVIOUS));
  EXPECT_FALSE(Enabled(CDisplayTree::ID_PASTE_NEXT));
  // Delete is offered for the root, unlike Cut, yet the command below must leave the form as it
  // was.
  EXPECT_TRUE(Enabled(VWX::CMD_DELETE));
  EXPECT_TRUE(Enabled(ID_PROPERTIES));
  const std::string strBefore = Snapshot();
  Command(VWX::CMD_DELETE);
  Command(VWX::CMD_CUT);
  EXPECT_EQ(Snapshot(), strBefore);
}

TEST_F(CDisplayTreeTest, CommonEntriesTheDesignerDoesNotAnswerAreOff)
{
  MakeSmallForm();
  Select(m_pEdit);
  std::unique_ptr<wxMenu> pMenu = BuildMenu();
  const std::string strBefore = Snapshot();
  // The commands are sent although their entries are disabled, so the unchanged snapshot shows
  // that no handler acts on them. The casts give the list a single type.
  for (int nId : {ID_NEW, ID_OPEN, ID_OPEN_NEW_TAB, ID_OPEN_NEW_WINDOW, int(VWX::CMD_COPY), int(VWX::CMD_PASTE)})
  {
    EXPECT_NE(pMenu->FindItem(nId), nullptr) << nId;
    EXPECT_FALSE(Enabled(nId)) << nId;
    Command(nId);
  }
  EXPECT_EQ(Snapshot(), strBefore);
}

// The canvas always keeps a selection; without one nothing that needs it
// is offered or done.
TEST_F(CDisplayTreeTest, WithoutASelectionNothingIsOffered)
{
  MakeSmallForm();
  Canvas().SetSelection(nullptr, false);
  const std::string strBefore = Snapshot();
  // Holds the entries that need a selection; the Add entries are appended below. Each must be both
  // disabled and without effect when sent anyway.
  std::vector<int> anIds = {VWX::CMD_CUT, VWX::CMD_DELETE, ID_PROPERTIES, CDisplayTree::ID_PASTE_CHILD,
                            CDisplayTree::ID_PASTE_PREVIOUS, CDisplayTree::ID_PASTE_NEXT};
  for (const auto& tEntry : ADD_ENTRIES)
    anIds.push_back(tEntry.first);
  for (int nId : anIds)
  {
    EXPECT_FALSE(Enabled(nId)) << nId;
    Command(nId);
  }
  EXPECT_EQ(Snapshot(), strBefore);
  std::unique_ptr<wxMenu> pMenu = BuildMenu();
  // With no selection there is nothing to be a child of, so the label carries no suffix.
  EXPECT_EQ(Label(*pMenu, CDisplayTree::ID_ADD_STATIC_TEXT), "Static Text");
}

// Right presses at real screen points: the presenter takes the menu in
// place of the pop-up and notes its first Add label.
class CRightClickTest : public CDisplayTreeTest
{
protected:
  // Takes a point in the tree's client coordinates. m_astrShown must be empty beforehand, because
  // the wait ends as soon as it holds something.
  void RightClickAt(const wxPoint& tAt)
  {
    wxUIActionSimulator tSimulator;
    tSimulator.MouseMove(Tree().ClientToScreen(tAt));
    // Five rounds of 10 ms let the toolkit take in the pointer's move before the press arrives.
    for (int i = 0; i < 5; ++i)
    {
      wxYield();
      wxMilliSleep(10);
    }
    tSimulator.MouseClick(wxMOUSE_BTN_RIGHT);
    // The result is not checked here. If no menu comes, the list stays empty and the caller's size
    // check reports it.
    WaitFor([&] { return !m_astrShown.empty(); });
  }

  std::vector<std::string> m_astrShown;
};

TEST_F(CRightClickTest, SelectsTheItemUnderThePointerFirst)
{
  MakeSmallForm();
  VWE::CClientServices::Get().SetMenuPresenter([this](VWX::CCommonMenu& tMenu) {
    m_astrShown.push_back(Label(tMenu, CDisplayTree::ID_ADD_STATIC_TEXT));
  });
  // The text is selected first, where the label would be plain. "Static Text(child)" can then only
  // appear if the click selected the sizer before the menu was built.
  Select(m_pText);
  wxRect tRect;
  ASSERT_TRUE(Tree().GetBoundingRect(m_pSizer->GetTreeItem(), tRect, true));
  RightClickAt(wxPoint(tRect.x + tRect.width / 2, tRect.y + tRect.height / 2));
  ASSERT_EQ(m_astrShown.size(), 1u);
  EXPECT_EQ(m_astrShown[0], "Static Text(child)");
  EXPECT_EQ(Canvas().GetSelectedCtrl(), m_pSizer);
  EXPECT_EQ(Tree().GetSelection(), m_pSizer->GetTreeItem());

  // Emptied so that the second click is waited for and counted by itself.
  m_astrShown.clear();
  Select(m_pEdit);
  wxRect tLast;
  ASSERT_TRUE(Tree().GetBoundingRect(m_pButton->GetTreeItem(), tLast, false));
  // The button is the last item, so 60 pixels below its row there is no item. The menu still
  // comes, but the edit control stays selected and the label is plain.
  RightClickAt(wxPoint(tLast.x + 10, tLast.GetBottom() + 60));
  ASSERT_EQ(m_astrShown.size(), 1u);
  EXPECT_EQ(m_astrShown[0], "Static Text");
  EXPECT_EQ(Canvas().GetSelectedCtrl(), m_pEdit);
}

// The menu as the main window's pop-up shows it: read when it opens, then
// closed the way a click elsewhere closes it.
TEST_F(CRightClickTest, TheClientsPopupShowsTheMenu)
{
  MakeSmallForm();
  Select(m_pText);
  Tree().Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
    wxMenu* pMenu = event.GetMenu();
    // Menus that lack the paste entry are ignored, so only the tree's own menu adds to the list.
    if (pMenu == nullptr || pMenu->FindItem(CDisplayTree::ID_PASTE_NEXT) == nullptr)
      return;
    m_astrShown.push_back(Label(*pMenu, CDisplayTree::ID_ADD_STATIC_TEXT));
    m_astrShown.push_back(pMenu->IsEnabled(CDisplayTree::ID_CUT) ? "cut on" : "cut off");
    // Deferred because this handler runs while the menu is still opening. The pop-up holds up its
    // caller until it is closed, so without this call the test would hang.
    Tree().CallAfter([pMenu] { gtk_menu_popdown(GTK_MENU(pMenu->m_menu)); });
  });
  wxRect tRect;
  ASSERT_TRUE(Tree().GetBoundingRect(m_pSizer->GetTreeItem(), tRect, true));
  RightClickAt(wxPoint(tRect.x + tRect.width / 2, tRect.y + tRect.height / 2));
  // One opening adds two strings, the label and the state of Cut; four would mean that the menu
  // opened twice.
  ASSERT_EQ(m_astrShown.size(), 2u);
  EXPECT_EQ(m_astrShown[0], "Static Text(child)");
  EXPECT_EQ(m_astrShown[1], "cut on");
  EXPECT_EQ(Canvas().GetSelectedCtrl(), m_pSizer);
}

// Two pages of an outer notebook, the second holding an inner notebook of
// two pages with a static text on its first. The outer shows its first page
// and the inner its second, chosen while the inner was out of sight.
class CNestedNotebookTest : public CDisplayTreeTest
{
protected:
  void SetUp() override
  {
    CDisplayTreeTest::SetUp();
    // Started once the designer exists and before the first control is added, so messages from
    // making the designer are not counted.
    m_pCapture = std::make_unique<CStderrCapture>();
    CCtrlBase* pSizer = Add(nullptr, CCtrlBase::ctrlVerticalSizer);
    CCtrlBase* pOuter = Add(pSizer, CCtrlBase::ctrlNotebook);
    Add(pOuter, CCtrlBase::ctrlPanel);
    CCtrlBase* pOuterPage2 = Add(pOuter, CCtrlBase::ctrlPanel);
    CCtrlBase* pInner = Add(Add(pOuterPage2, CCtrlBase::ctrlVerticalSizer), CCtrlBase::ctrlNotebook);
    CCtrlBase* pInnerPage1 = Add(pInner, CCtrlBase::ctrlPanel);
    Add(pInner, CCtrlBase::ctrlPanel);
    m_pText = Add(Add(pInnerPage1, CCtrlBase::ctrlVerticalSizer), CCtrlBase::ctrlStaticText);
    Canvas().RefitPanel(nullptr);
    m_pDesigner->Settle();
    m_pOuterBook = wxDynamicCast(pOuter->GetWindow(), wxBookCtrlBase);
    m_pInnerBook = wxDynamicCast(pInner->GetWindow(), wxBookCtrlBase);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both
    // pointers unchecked.
    ASSERT_NE(m_pOuterBook, nullptr);
    ASSERT_NE(m_pInnerBook, nullptr);
    // The outer book goes to its first page before the inner one changes, so the inner selection
    // is made while hidden. The other order would not set up the case these tests are about.
    m_pOuterBook->SetSelection(0);
    m_pInnerBook->SetSelection(1);
    m_pDesigner->Settle();
  }

  // What GTK said since the form was made; a notebook sized narrower than
  // its tabs has the toolkit draw a tab with no size on the page's first
  // showing.
  std::vector<std::string> GtkMessages() { return m_pCapture->GtkMessages(); }

  // Held by pointer so that it can start partway through SetUp instead of with the fixture itself.
  std::unique_ptr<CStderrCapture> m_pCapture;
  // Hides the base class's member of the same name, which stays null in these tests.
  CCtrlBase* m_pText = nullptr;
  wxBookCtrlBase* m_pOuterBook = nullptr;
  wxBookCtrlBase* m_pInnerBook = nullptr;
};

TEST_F(CNestedNotebookTest, SelectingOnAHiddenPageBringsItForward)
{
  // The tree gets the focus first, so the test can tell whether turning the pages takes it away.
  Tree().SetFocus();
  m_pDesigner->Settle();

  Select(m_pText);
  m_pDesigner->Settle();
  // The text is on the outer book's page 1 and the inner book's page 0. SetUp left them at 0 and
  // 1, so both books have to turn for one selection.
  EXPECT_EQ(m_pOuterBook->GetSelection(), 1);
  EXPECT_EQ(m_pInnerBook->GetSelection(), 0);
  // Waited for because focus changes arrive through the event loop and may not have settled yet.
  EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &Tree(); }));
  EXPECT_EQ(GtkMessages(), std::vector<std::string>());
}

TEST_F(CNestedNotebookTest, ThePageWithTheInnerNotebookShowsWithoutAGtkMessage)
{
  m_pOuterBook->SetSelection(1);
  m_pDesigner->Settle();
  // True only if all its parents are shown too, so this also proves that the outer page was
  // turned.
  EXPECT_TRUE(m_pInnerBook->IsShownOnScreen());
  // Every tab of a notebook here is in sight, so none waits for a size.
  for (wxBookCtrlBase* pBook : {m_pOuterBook, m_pInnerBook})
  {
    for (size_t i = 0; i < pBook->GetPageCount(); ++i)
    {
      GtkWidget* pTab = gtk_notebook_get_tab_label(GTK_NOTEBOOK(pBook->m_widget), pBook->GetPage(i)->m_widget);
      ASSERT_NE(pTab, nullptr);
      // GTK clears this flag on tabs that do not fit in the notebook's width and can only be
      // reached by scrolling.
      EXPECT_TRUE(gtk_widget_get_child_visible(pTab)) << "tab " << i << " scrolled out of sight";
    }
  }
  EXPECT_EQ(GtkMessages(), std::vector<std::string>());
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
