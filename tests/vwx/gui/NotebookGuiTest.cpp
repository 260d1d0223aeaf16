// The notebook of a perspective on real windows: where SetCurrentPage shows
// a node (a table), new pages and windows, the tab menu, closing with and
// without vetoes by every road the user has, a page that destroys itself,
// floating a tab, and a tab whose node is deleted.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "PerspectiveFixture.h"
#include "VWXFloatingFrame.h"
#include "VWXListView.h"
#include "VWXMainFrame.h"
#include "VWXNotebook.h"

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CPanelPerspective;
using TEST::CShowNode;
using TEST::CShowNodes;
using TEST::MainFrameBase;
using TEST::RunInFullClient;
using namespace VWX;

// The notebook with its tab rows reachable and its menu watched.
class CTestNotebook : public CNotebook
{
public:
  using CNotebook::CNotebook;
  using CNotebook::GetActiveTabCtrl;

  int nMenuShown = 0;
  // The selection at the moment the menu would open; -1 until then, which no selected tab can
  // give.
  int nSelectedAtMenu = -1;

protected:
  // Shows no menu, since a real popup would wait for a user. It notes the selection, which tells
  // whether the clicked tab was selected before the menu was asked for.
  void PopupTabMenu() override
  {
    ++nMenuShown;
    nSelectedAtMenu = GetSelection();
  }
};

// A window that is no node's: an editor, which may refuse to close.
class CEditor : public wxPanel
{
public:
  // pAsked may be null. Otherwise it belongs to the test and can be shared by several editors,
  // which makes it a record of the order in which they were asked.
  CEditor(wxWindow* pParent, const std::string& strName, std::vector<std::string>* pAsked = nullptr,
          bool bVeto = false)
    : wxPanel(pParent), m_strName(strName), m_pAsked(pAsked), bVeto(bVeto)
  {
    Bind(wxEVT_CLOSE_WINDOW, &CEditor::OnClose, this);
  }
  // Neither destroys the window nor skips the event, so a close that is not vetoed leaves the
  // removal of the tab to the notebook.
  void OnClose(wxCloseEvent& event)
  {
    ++nAsked;
    bLastCouldVeto = event.CanVeto();
    if (m_pAsked != nullptr)
      m_pAsked->push_back(m_strName);
    // A veto is allowed only if the event permits one; wxWidgets asserts otherwise. A forced close
    // is therefore counted but not refused.
    if (bVeto && event.CanVeto())
      event.Veto();
  }

  std::string m_strName;
  std::vector<std::string>* m_pAsked;
  bool bVeto;
  int nAsked = 0;
  // Starts as true, so false can only come from a forced close that reached this editor.
  bool bLastCouldVeto = true;
};

// One that goes of its own accord when asked.
class CSelfDestroying : public wxPanel
{
public:
  explicit CSelfDestroying(wxWindow* pParent) : wxPanel(pParent)
  {
    // Destroying a child window deletes it at once, so the pointer is already dead when the close
    // call returns to the notebook.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
  }
};

// A perspective whose pool has no list view to lend.
class CNoPoolPerspective : public CPanelPerspective
{
public:
  // With nullptr here, a node that gives no window of its own leaves the notebook with nothing to
  // show.
  IWndDetail* GetListView(IWndDetail*) override { return nullptr; }
};

// Puts a notebook into a perspective's container panel and gives the tests short ways to read and
// drive it by caption. Declare the nodes before the book: locals go in reverse order, so the pages
// are then destroyed while their nodes still exist.
struct CBook
{
  // Declared before the reference to the same object. The destructor's body destroys the notebook
  // first, and only then does this member release the perspective that the notebook points to.
  std::unique_ptr<CPanelPerspective> pPerspective;
  CPanelPerspective& tPerspective;
  CTestNotebook* pBook;

  // Takes ownership of the perspective passed in, so it must come from new and must not be deleted
  // by the caller.
  explicit CBook(CPanelPerspective* pOwned = new CPanelPerspective)
    : pPerspective(pOwned), tPerspective(*pOwned)
  {
    pBook = new CTestNotebook(tPerspective.GetContainerPanel(), CPerspectivePtr(&tPerspective));
    wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pBook, 1, wxEXPAND);
    tPerspective.GetContainerPanel()->SetSizer(pSizer, true);
    tPerspective.GetContainerPanel()->Layout();
  }
  // The pages go with the notebook before the test's nodes do.
  ~CBook() { pBook->Destroy(); }
  // A copy would hold the same notebook and destroy it a second time.
  CBook(const CBook&) = delete;
  CBook& operator=(const CBook&) = delete;

  // Joins the captions in page index order with single blanks, so the captions used in these tests
  // should contain none. A split does not show here.
  std::string Captions() const
  {
    std::string strCaptions;
    for (size_t i = 0; i < pBook->GetPageCount(); ++i)
      strCaptions += (i == 0 ? "" : " ") + std::string(pBook->GetPageText(i).utf8_str());
    return strCaptions;
  }
  std::string Selected() const
  {
    const int n = pBook->GetSelection();
    return n == wxNOT_FOUND ? "" : std::string(pBook->GetPageText(n).utf8_str());
  }
  // Gives the first tab with the caption, so captions have to be unique within a test.
  int IndexOf(const std::string& strCaption) const
  {
    for (size_t i = 0; i < pBook->GetPageCount(); ++i)
    {
      if (pBook->GetPageText(i) == wxString::FromUTF8(strCaption))
        return static_cast<int>(i);
    }
    return wxNOT_FOUND;
  }
  // Node pages, the first one selected.
  void AddPages(CShowNodes& nodes, std::initializer_list<const char*> aNames)
  {
    // Only the first page carries the select flag; after it the value drops to 0 and the later
    // pages come in behind.
    unsigned int nSelect = 1;
    for (const char* pszName : aNames)
    {
      pBook->AddNewPage(CNodePtr(nodes[pszName]), nSelect, 0);
      nSelect = 0;
    }
  }
  // The caption must exist, for IndexOf would otherwise pass wxNOT_FOUND on as the page to select.
  void Select(const std::string& strCaption) { pBook->SetSelection(IndexOf(strCaption)); }
  wxWindow* Page(const std::string& strCaption) const
  {
    const int n = IndexOf(strCaption);
    return n == wxNOT_FOUND ? nullptr : pBook->GetPage(n);
  }
  std::string DisplayName() const
  {
    CNode* pNode = tPerspective.GetDisplayNode();
    // The cast is unchecked, so the perspective may only ever display test nodes here.
    return pNode != nullptr ? static_cast<TEST::CTestNode*>(pNode)->Name() : "";
  }
  CEditor* AddEditor(const std::string& strName, unsigned int nFlags = CNotebook::ADD_SELECT,
                     std::vector<std::string>* pAsked = nullptr, bool bVeto = false)
  {
    CEditor* pEditor = new CEditor(pBook, strName, pAsked, bVeto);
    pBook->AddNewWindow(pEditor, wxString::FromUTF8(strName), L"", IMG_APPLICATION, nFlags, nullptr);
    return pEditor;
  }
  bool Command(int nId)
  {
    // Sends what choosing the menu entry would send, without opening the menu. The result tells
    // whether a handler took it.
    wxCommandEvent tCommand(wxEVT_MENU, nId);
    tCommand.SetEventObject(pBook);
    return pBook->GetEventHandler()->ProcessEvent(tCommand);
  }
  bool Enabled(int nId)
  {
    // An update event starts out as not enabled, so an id that no handler answers reads as
    // disabled too.
    wxUpdateUIEvent tUpdate(nId);
    tUpdate.SetEventObject(pBook);
    pBook->GetEventHandler()->ProcessEvent(tUpdate);
    return tUpdate.GetEnabled();
  }
  // What the tab row sends for its close button, or a middle click.
  void TabRowEvent(wxEventType nType, const std::string& strCaption)
  {
    wxAuiTabCtrl* pTabs = pBook->GetActiveTabCtrl();
    wxAuiNotebookEvent tEvent(nType, pTabs->GetId());
    // A tab row counts its own tabs, and in a split notebook that index differs from the page
    // index. The caption therefore has to be in the active row.
    tEvent.SetSelection(pTabs->GetIdxFromWindow(Page(strCaption)));
    tEvent.SetInt(wxAUI_BUTTON_CLOSE);
    tEvent.SetEventObject(pTabs);
    pTabs->GetEventHandler()->ProcessEvent(tEvent);
  }
};

// ---- SetCurrentPage ---------------------------------------------------------------------

struct TCurrentCase
{
  const char* pszName;
  // Builds the tabs; the nodes are A to H, F and G with the own-tab flag,
  // L and M shown in the pooled list view.
  std::function<void(CBook&, CShowNodes&)> fnSetUp;
  // The name of the node to open; it is not read for the case with the empty node.
  const char* pszOpened;
  // All captions in page order after the call, joined by blanks as Captions gives them.
  const char* pszTabs;
  const char* pszSelected;
  // The display node after; "" for none.
  const char* pszDisplayed;
  // A tab's window that must be gone, and one that must stay.
  const char* pszDestroyed;
  // The group the selected page ends up in: 0 for the centre, wxRIGHT for the group on the right.
  int nDirection;
};

// Each row of the table builds its tabs, opens one node and compares tabs, selection, display node
// and group. Rows that name a window to be destroyed also check that it really goes.
TEST(NotebookGuiTest, SetCurrentPageChoosesThePageToReplaceOrTheGroupOfANewTab)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    auto fnOpen = [](const char* pszName) {
      return [pszName](CBook& book, CShowNodes& nodes) { book.pBook->SetCurrentPage(CNodePtr(nodes[pszName]), 0); };
    };
    // Two own-tab pages, G split off to the right, one of them selected.
    auto fnSplitFrom = [](const char* pszSelected) {
      // F is page 0 and G page 1, so Split(1, wxRIGHT) moves G. Neither may be replaced, which
      // forces a new tab, and the selected one decides its group: from F it goes to the right,
      // from G to the centre.
      return [pszSelected](CBook& book, CShowNodes& nodes) {
        book.pBook->AddNewPage(CNodePtr(nodes["F"]), 1, 0);
        book.pBook->AddNewPage(CNodePtr(nodes["G"]), 0, 0);
        book.pBook->Split(1, wxRIGHT);
        book.Select(pszSelected);
      };
    };
    const TCurrentCase aCases[] = {
      {"an empty node changes nothing", fnOpen("A"), "", "A", "A", "A", "", 0},
      {"no pages: one selected tab", [](CBook&, CShowNodes&) {}, "B", "B", "B", "B", "", 0},
      {"the same pooled list view is updated in place", fnOpen("L"), "M", "M", "M", "M", "", 0},
      {"a different window goes in right after the selected tab",
       [](CBook& book, CShowNodes& nodes) {
         // This gives "A C" with A selected. B goes in at index 1 and A then leaves, so the result
         // is "B C"; appending B would give "C B".
         book.pBook->SetCurrentPage(CNodePtr(nodes["A"]), 0);
         book.pBook->AddNewPage(CNodePtr(nodes["C"]), 0, 0);
       },
       "B", "B C", "B", "B", "A", 0},
      {"an own-tab page selected: the lowest ordinary tab is replaced",
       [](CBook& book, CShowNodes& nodes) {
         // F is selected but keeps its tab. Of the ordinary tabs A at 1 and C at 2 the lower index
         // gives way, which turns "F A C" into "F B C".
         book.pBook->AddNewPage(CNodePtr(nodes["F"]), 1, 0);
         book.pBook->AddNewPage(CNodePtr(nodes["A"]), 0, 0);
         book.pBook->AddNewPage(CNodePtr(nodes["C"]), 0, 0);
       },
       "B", "F B C", "B", "B", "A", 0},
      {"an editor selected: the lowest ordinary tab is replaced",
       [](CBook& book, CShowNodes& nodes) {
         book.pBook->AddNewPage(CNodePtr(nodes["A"]), 1, 0);
         book.AddEditor("editor");
       },
       "B", "B editor", "B", "B", "A", 0},
      {"nothing to replace: a new tab",
       [](CBook& book, CShowNodes& nodes) {
         // F has the own-tab flag and the editor has no node, so neither counts as an ordinary tab
         // and B is added at the end.
         book.pBook->AddNewPage(CNodePtr(nodes["F"]), 1, 0);
         book.AddEditor("editor");
       },
       "B", "F editor B", "B", "B", "", 0},
      {"split, from a centre tab: the right group", fnSplitFrom("F"), "B", "F G B", "B", "B", "", wxRIGHT},
      {"split, from the right group: the centre", fnSplitFrom("G"), "B", "F G B", "B", "B", "", 0},
    };
    for (const TCurrentCase& c : aCases)
    {
      SCOPED_TRACE(c.pszName);
      CShowNodes nodes("A B C D F G L M");
      // The flags are set before any page exists, as the set-up functions already open these
      // nodes.
      nodes["F"]->SetOwnTab(true);
      nodes["G"]->SetOwnTab(true);
      // A node that gives no window is shown in the perspective's pooled list view, so L and M
      // share one window.
      nodes["L"]->bGivesWindow = false;
      nodes["M"]->bGivesWindow = false;
      CBook book;
      c.fnSetUp(book, nodes);
      TEST::Idle();
      // Null except in the case that starts with L; the checks on the shared list view further
      // down depend on that.
      wxWindow* pListBefore = book.Page("L");
      // The weak reference turns null when the window is destroyed, which a plain pointer could
      // not tell.
      wxWeakRef<wxWindow> destroyed(c.pszDestroyed[0] != 0 ? book.Page(c.pszDestroyed) : nullptr);
      const size_t nPagesBefore = book.pBook->GetPageCount();
      // Without this a wrong name in the table would leave the reference null from the start, and
      // the later check would pass without testing anything.
      ASSERT_TRUE(c.pszDestroyed[0] == 0 || destroyed) << "no tab " << c.pszDestroyed;

      // The empty node is picked by the case's name, so this text has to stay the same as the one
      // in the table.
      book.pBook->SetCurrentPage(std::string(c.pszName) == "an empty node changes nothing"
                                   ? CNodePtr()
                                   : CNodePtr(nodes[c.pszOpened]),
                                 0);
      EXPECT_EQ(book.Captions(), c.pszTabs);
      EXPECT_EQ(book.Selected(), c.pszSelected);
      EXPECT_EQ(book.DisplayName(), c.pszDisplayed);
      IWndDetail* pShown = book.tPerspective.GetDisplayIWnd();
      ASSERT_NE(pShown, nullptr);
      EXPECT_EQ(pShown->GetWxWnd(), book.Page(c.pszSelected));
      if (c.pszDestroyed[0] != 0)
      {
        // Replaced, it goes once the events of the turn are over.
        wxTheApp->ProcessIdle();
        EXPECT_FALSE(destroyed) << "the replaced page's window is destroyed";
      }
      if (pListBefore != nullptr)
      {
        // The tab is now found under M but holds the window that L had: caption, tool tip and node
        // change while the page stays.
        EXPECT_EQ(book.Page("M"), pListBefore) << "the same list view";
        EXPECT_EQ(book.pBook->GetPageCount(), nPagesBefore);
        const int nIndex = book.IndexOf("M");
        EXPECT_EQ(book.pBook->GetPageToolTip(nIndex), wxString(nodes["M"]->GetToolTipTxt()));
      }
      EXPECT_EQ(book.pBook->GetWndDirection(book.Page(c.pszSelected)), c.nDirection);
    }
  });
}

TEST(NotebookGuiTest, WithoutAnyWindowSetCurrentPageOnlyLeavesThePage)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("A N");
    // N offers no window and the perspective has no list view to lend, so both sources fail.
    nodes["N"]->bGivesWindow = false;
    CBook book(new CNoPoolPerspective);
    book.pBook->SetCurrentPage(CNodePtr(nodes["A"]), 0);
    TEST::CRecordingWnd* pShown = dynamic_cast<TEST::CRecordingWnd*>(book.Page("A"));
    ASSERT_NE(pShown, nullptr);
    book.pBook->SetCurrentPage(CNodePtr(nodes["N"]), 0);
    // The node is asked for its window once, and the failure does not lead to a second try.
    EXPECT_EQ(nodes["N"]->nAsked, 1);
    EXPECT_EQ(book.Captions(), "A");
    EXPECT_EQ(book.Page("A"), pShown);
    EXPECT_EQ(book.DisplayName(), "A");
    EXPECT_EQ(book.tPerspective.GetDisplayIWnd(), pShown);
    // The notice goes out before it is known that nothing can replace the page, so it arrives
    // although A stays selected and displayed.
    EXPECT_EQ(pShown->aNavigatedAway, std::vector<bool>{false}) << "the page was told it is left";
  });
}

// ---- Pages, windows and the menu ---------------------------------------------------------

TEST(NotebookGuiTest, NewPagesAndWindowsSelectOnlyWhenAsked)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("A B C");
    CBook book;
    book.AddPages(nodes, {"A", "B"});
    EXPECT_EQ(book.Selected(), "A");
    book.pBook->AddNewPage(CNodePtr(nodes["C"]), 1, 0);
    EXPECT_EQ(book.Selected(), "C");

    CEditor* pEditor = book.AddEditor("editor", 0);
    EXPECT_EQ(book.Selected(), "C");
    CNotebook::TPageInfo info;
    EXPECT_TRUE(book.pBook->GetPageInfo(pEditor, info));
    // An editor gets a record like any page, but with an empty node, since AddNewWindow was given
    // none.
    EXPECT_FALSE(info.m_tNode);
    // The window is already a page, so neither the new caption nor a second tab may appear; only
    // the select flag takes effect.
    book.pBook->AddNewWindow(pEditor, L"again", L"", IMG_APPLICATION, CNotebook::ADD_SELECT, nullptr);
    EXPECT_EQ(book.Captions(), "A B C editor") << "an existing page is only selected";
    EXPECT_EQ(book.Selected(), "editor");

    // Floating frames belong to the main frame and not to this notebook, so the count is compared
    // with its value before.
    const int nFrames = MainFrameBase().GetFloatingFrames().GetCount();
    CEditor* pFloated = new CEditor(book.pBook, "floated");
    book.pBook->AddNewWindow(pFloated, L"floated", L"", IMG_APPLICATION, CNotebook::ADD_FLOATING, nullptr);
    EXPECT_EQ(book.IndexOf("floated"), wxNOT_FOUND);
    ASSERT_EQ(MainFrameBase().GetFloatingFrames().GetCount(), nFrames + 1);
    // The list holds window ids, and the newest frame is its last entry.
    EXPECT_EQ(wxGetTopLevelParent(pFloated)->GetId(),
              MainFrameBase().GetFloatingFrames()[MainFrameBase().GetFloatingFrames().GetCount() - 1]);
    EXPECT_FALSE(book.pBook->MovePage(pFloated, book.Page("A"), false)) << "not a page";
    // A goes from index 0 to just behind C, so "A B C editor" becomes "B C A editor". The
    // selection stays with the editor and not with an index.
    EXPECT_TRUE(book.pBook->MovePage(book.Page("A"), book.Page("C"), false));
    EXPECT_EQ(book.Captions(), "B C A editor");
    EXPECT_EQ(book.Selected(), "editor");
    // The frame is a top-level window that does not go with the notebook, so it is closed here, by
    // force.
    wxGetTopLevelParent(pFloated)->Close(true);
  });
}

TEST(NotebookGuiTest, TheTabMenuActsOnTheClickedTab)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    std::vector<std::string> aAsked;
    CBook book;
    EXPECT_EQ(book.pBook->GetId(), 5002);
    // The toolkit adds keyboard traversal to every notebook.
    EXPECT_EQ(book.pBook->GetWindowStyleFlag() & ~static_cast<long>(wxTAB_TRAVERSAL),
              wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_MIDDLE_CLICK_CLOSE | wxBORDER_NONE);
    book.AddEditor("one", CNotebook::ADD_SELECT, &aAsked);
    EXPECT_TRUE(book.Enabled(CNotebook::ID_CLOSE_TAB));
    EXPECT_FALSE(book.Enabled(CNotebook::ID_CLOSE_OTHER_TABS)) << "one tab";
    EXPECT_TRUE(book.Enabled(CNotebook::ID_FLOAT_TAB));
    book.AddEditor("two", CNotebook::ADD_SELECT, &aAsked);
    book.AddEditor("three", 0, &aAsked);
    EXPECT_TRUE(book.Enabled(CNotebook::ID_CLOSE_OTHER_TABS));

    wxMenu* pMenu = book.pBook->GetTabMenu();
    // Three commands and the separator, which counts as an item.
    ASSERT_EQ(pMenu->GetMenuItemCount(), 4u);
    EXPECT_EQ(pMenu->FindItemByPosition(0)->GetItemLabel(), "&Close");
    EXPECT_EQ(pMenu->FindItemByPosition(1)->GetHelp(), "Close all other tabs");
    EXPECT_TRUE(pMenu->FindItemByPosition(2)->IsSeparator());
    EXPECT_EQ(pMenu->FindItemByPosition(3)->GetItemLabel(), "&Float");

    wxAuiNotebookEvent tRightUp(wxEVT_AUINOTEBOOK_TAB_RIGHT_UP, book.pBook->GetActiveTabCtrl()->GetId());
    // "two" is selected at this point, so finding 0 when the menu is asked for shows that the
    // click itself moved the selection.
    tRightUp.SetSelection(0);
    tRightUp.SetEventObject(book.pBook->GetActiveTabCtrl());
    book.pBook->GetActiveTabCtrl()->GetEventHandler()->ProcessEvent(tRightUp);
    EXPECT_EQ(book.pBook->nMenuShown, 1);
    EXPECT_EQ(book.pBook->nSelectedAtMenu, 0) << "the clicked tab is selected first";

    book.Select("two");
    // Only the requests of the command below are to be compared.
    aAsked.clear();
    book.Command(CNotebook::ID_CLOSE_OTHER_TABS);
    // The others are asked from the last tab to the first, which keeps the lower indices valid
    // while tabs are removed. The selected tab "two" is not asked at all.
    EXPECT_EQ(aAsked, (std::vector<std::string>{"three", "one"}));
    EXPECT_EQ(book.Captions(), "two");
  });
}

// ---- Closing -----------------------------------------------------------------------------

TEST(NotebookGuiTest, AListTabClosesByEveryRoad)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("L M");
    // Both nodes are shown in a list view lent by the perspective instead of a window of their
    // own.
    nodes["L"]->bGivesWindow = false;
    nodes["M"]->bGivesWindow = false;
    const std::vector<std::function<void(CBook&)>> aRoads = {
      [](CBook& book) { book.TabRowEvent(wxEVT_AUINOTEBOOK_BUTTON, "L"); },
      [](CBook& book) { book.TabRowEvent(wxEVT_AUINOTEBOOK_TAB_MIDDLE_UP, "L"); },
      [](CBook& book) { book.Command(CNotebook::ID_CLOSE_TAB); },
    };
    for (size_t i = 0; i < aRoads.size(); ++i)
    {
      SCOPED_TRACE(i);
      CBook book;
      book.pBook->SetCurrentPage(CNodePtr(nodes["L"]), 0);
      // Nothing in this window answers a close event, so the notebook has to take an unanswered
      // request as consent.
      ASSERT_NE(dynamic_cast<CListView*>(book.Page("L")), nullptr) << "a pooled list view, without a close handler";
      book.AddEditor("editor", 0);
      aRoads[i](book);
      EXPECT_EQ(book.Captions(), "editor");
      // The notebook's own record must go together with the tab, or it would still describe a page
      // that is no longer there.
      EXPECT_EQ(book.pBook->GetPageInfos().GetCount(), 1);
    }
    CBook book;
    // Here L is closed while another tab is selected, unlike on the three roads above.
    book.pBook->SetCurrentPage(CNodePtr(nodes["L"]), 0);
    book.AddEditor("editor", CNotebook::ADD_SELECT);
    book.Command(CNotebook::ID_CLOSE_OTHER_TABS);
    EXPECT_EQ(book.Captions(), "editor");

    CBook closing;
    closing.pBook->SetCurrentPage(CNodePtr(nodes["M"]), 0);
    wxCloseEvent tClose(wxEVT_CLOSE_WINDOW);
    // A veto is permitted, so its absence below means that the page agreed and not that it had no
    // say.
    tClose.SetCanVeto(true);
    closing.pBook->HandleClose(tClose);
    EXPECT_FALSE(tClose.GetVeto());
  });
}

TEST(NotebookGuiTest, AVetoingEditorKeepsItsTabByEveryRoad)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    const std::vector<std::function<void(CBook&)>> aRoads = {
      [](CBook& book) { book.TabRowEvent(wxEVT_AUINOTEBOOK_BUTTON, "editor"); },
      [](CBook& book) { book.TabRowEvent(wxEVT_AUINOTEBOOK_TAB_MIDDLE_UP, "editor"); },
      [](CBook& book) { book.Command(CNotebook::ID_CLOSE_TAB); },
      [](CBook& book) {
        // "Close others" spares the selected tab, so "other" must be selected for the editor to be
        // asked. It is selected again afterwards because an unselected page is hidden and the
        // IsShown check would fail.
        book.Select("other");
        book.Command(CNotebook::ID_CLOSE_OTHER_TABS);
        book.Select("editor");
      },
      [](CBook& book) { EXPECT_FALSE(book.pBook->CloseAllTabs(-1)); },
    };
    for (size_t i = 0; i < aRoads.size(); ++i)
    {
      SCOPED_TRACE(i);
      CBook book;
      book.AddEditor("other", 0);
      CEditor* pEditor = book.AddEditor("editor", CNotebook::ADD_SELECT, nullptr, true);
      aRoads[i](book);
      // One action must ask once; a second request would put the same question to the user twice.
      EXPECT_EQ(pEditor->nAsked, 1);
      EXPECT_NE(book.IndexOf("editor"), wxNOT_FOUND);
      EXPECT_TRUE(pEditor->IsShown());
      CNotebook::TPageInfo info;
      // The tab and its record must both survive a refusal, since later commands look the page up
      // by its window.
      EXPECT_TRUE(book.pBook->GetPageInfo(pEditor, info)) << "the record stays";
    }
  });
}

TEST(NotebookGuiTest, HandleCloseVetoesForRefusingPagesUnlessItCannot)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CBook book;
    CEditor* pFirst = book.AddEditor("first", 0, nullptr, true);
    book.AddEditor("agrees", 0);
    CEditor* pSecond = book.AddEditor("second", 0, nullptr, true);
    book.AddEditor("last", CNotebook::ADD_SELECT);
    wxCloseEvent tClose(wxEVT_CLOSE_WINDOW);
    tClose.SetCanVeto(true);
    book.pBook->HandleClose(tClose);
    EXPECT_TRUE(tClose.GetVeto());
    // Both "first" at 0 and "second" at 2 refuse, and the higher index ends up selected, although
    // "last" was selected before.
    EXPECT_EQ(book.Selected(), "second") << "the later refusing page";
    // One refusal keeps the whole notebook, so pages that agreed may not be removed on the way.
    EXPECT_EQ(book.Captions(), "first agrees second last") << "agreeing pages stay";
    // A refused close has to reset the closing state, or the notebook would go on as if it were
    // about to vanish.
    EXPECT_FALSE(book.pBook->IsClosing());

    wxCloseEvent tForced(wxEVT_CLOSE_WINDOW);
    // Now the editors are asked with no right to refuse, and their wish to veto has no effect.
    tForced.SetCanVeto(false);
    book.pBook->HandleClose(tForced);
    EXPECT_FALSE(tForced.GetVeto());
    EXPECT_FALSE(pFirst->bLastCouldVeto);
    EXPECT_FALSE(pSecond->bLastCouldVeto);
    // Once in each round: a forced close still tells every page, so that it can react.
    EXPECT_EQ(pFirst->nAsked, 2);
  });
}

TEST(NotebookGuiTest, APageThatDestroysItselfTakesOnlyItsOwnTab)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // Its neighbours stay: plain ones beside "&Close", refusing ones beside
    // "Close All &But This", which asks them all.
    for (int nCommand : {CNotebook::ID_CLOSE_TAB, CNotebook::ID_CLOSE_OTHER_TABS})
    {
      SCOPED_TRACE(nCommand);
      // With "close others" all the neighbours are asked, so they must refuse in order to stay.
      // With "close" they are not asked and need no veto.
      const bool bAll = nCommand == CNotebook::ID_CLOSE_OTHER_TABS;
      std::vector<std::string> aAsked;
      CBook book;
      book.AddEditor("one", 0, &aAsked);
      CSelfDestroying* pGoing = new CSelfDestroying(book.pBook);
      book.pBook->AddNewWindow(pGoing, L"going", L"", IMG_APPLICATION, 0, nullptr);
      book.AddEditor("three", 0, &aAsked, bAll);
      book.AddEditor("four", 0, &aAsked, bAll);
      // For "close" the page that destroys itself is the selected one; for "close others" it is
      // among those asked, behind "three" and "four", and "one" is spared.
      book.Select(bAll ? "one" : "going");
      book.Command(nCommand);
      EXPECT_EQ(book.Captions(), "one three four");
      // Four pages less one: a loop that removed by index after the page had gone would take a
      // neighbour's record as well.
      EXPECT_EQ(book.pBook->GetPageInfos().GetCount(), 3);
      const std::vector<std::string> aExpected =
        bAll ? std::vector<std::string>{"four", "three"} : std::vector<std::string>{};
      EXPECT_EQ(aAsked, aExpected);
    }
  });
}

// ---- Floating, selection and deleted nodes ----------------------------------------------

TEST(NotebookGuiTest, FloatMovesTheWindowIntoAFrameAndDropsTheTab)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("A B");
    CBook book;
    book.AddPages(nodes, {"A", "B"});
    wxWindow* pWindow = book.Page("A");
    const int nFrames = MainFrameBase().GetFloatingFrames().GetCount();
    // The command acts on the selected tab, which is A, the first page added.
    book.Command(CNotebook::ID_FLOAT_TAB);
    EXPECT_EQ(book.Captions(), "B");
    CNotebook::TPageInfo info;
    EXPECT_FALSE(book.pBook->GetPageInfo(pWindow, info));
    EXPECT_EQ(book.pBook->GetPageInfos().GetCount(), 1);
    ASSERT_EQ(MainFrameBase().GetFloatingFrames().GetCount(), nFrames + 1);
    // The same window now sits under a new top-level parent, which shows that it was moved and not
    // created again.
    CFloatingFrame* pFrame = dynamic_cast<CFloatingFrame*>(wxGetTopLevelParent(pWindow));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetTitle(), "A");
    EXPECT_TRUE(pFrame->IsShown());
    pFrame->Close(true);
  });
}

TEST(NotebookGuiTest, TheDisplayNodeFollowsTheSelectedTabAtIdleUnlessItHasNoRecord)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("A B");
    CBook book;
    book.AddPages(nodes, {"A", "B"});
    // Adding pages leaves a selection to be handled; this pass uses it up, so that the pending
    // state seen below comes from Select alone.
    TEST::App().ProcessIdle();
    book.tPerspective.SetDisplayNode(CNodePtr(nodes["A"]));
    book.Select("B");
    // Selecting a tab only marks the change. The perspective learns of it in the idle pass, after
    // which the mark is cleared.
    EXPECT_TRUE(book.pBook->IsSelectionPending());
    TEST::App().ProcessIdle();
    EXPECT_EQ(book.DisplayName(), "B");
    EXPECT_EQ(book.tPerspective.GetDisplayIWnd()->GetWxWnd(), book.Page("B"));
    EXPECT_FALSE(book.pBook->IsSelectionPending());

    wxWindow* pPlain = new wxPanel(book.pBook);
    // This is the toolkit's own call and not AddNewPage or AddNewWindow, so the notebook keeps no
    // record for the page.
    book.pBook->AddPage(pPlain, L"plain", L"", false, wxNullBitmap);
    book.Select("plain");
    TEST::App().ProcessIdle();
    EXPECT_EQ(book.DisplayName(), "B");
    // Without a record the idle pass cannot tell what to display. It keeps B and leaves the change
    // pending.
    EXPECT_TRUE(book.pBook->IsSelectionPending());
  });
}

TEST(NotebookGuiTest, ATabWhoseNodeWasDeletedIsNoLongerReplaced)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TEST::CTestNodeFactory tFactory;
    // The factory is declared first so that it outlives the nodes it is given to.
    CShowNodes nodes("A B", &tFactory);
    CBook book;
    book.pBook->SetCurrentPage(CNodePtr(nodes["A"]), 0);
    wxWindow* pWindow = book.Page("A");
    nodes["A"]->Delete();
    // The deletion is complete after the idle pass, as the factory's count shows.
    TEST::Idle();
    nodes.Forget("A");
    ASSERT_EQ(tFactory.nRemoved, 1);
    CNotebook::TPageInfo info;
    ASSERT_TRUE(book.pBook->GetPageInfo(pWindow, info));
    // The record outlives its node with an empty pointer, so the tab is from now on treated like
    // an editor's.
    EXPECT_FALSE(info.m_tNode);
    book.pBook->SetCurrentPage(CNodePtr(nodes["B"]), 0);
    // Had A's node still been there, its selected tab would have been replaced and the result
    // would be "B". Now B gets a tab of its own and the old window stays.
    EXPECT_EQ(book.Captions(), "A B");
    EXPECT_EQ(book.Page("A"), pWindow);
  });
}

} // namespace
} // namespace KOLVEX
