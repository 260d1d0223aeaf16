// The compare trees on a real window against a compare window that records
// what they hand it: row heights, painting, hit tests, selection, keys,
// type-to-find, events, compare rows, flat mode, pruning and the header.

#include "ControlsFixture.h"
#include "GuiHarness.h"
#include "VWCCompareTree.h"
#include "VWCCompareTreeHeader.h"
#include "VWCCompareTreeWnd.h"
#include "VWXCommonMenu.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VWC::CCompareTree;
using VWC::CCompareTreeBase;
using VWC::CCompareTreeData;

// Painting tests tell row kinds and states apart by these colours alone, so they must stay
// distinct from each other and from the red outline of a focused row. CHANGED_HILIGHT is 200, 0, 0
// for that reason, against 255, 0, 0 for the outline. A missing row has no highlight colour of its
// own.
const wxColour MATCHING_BACK(255, 255, 255), MATCHING_HILIGHT(0, 0, 200);
const wxColour CHANGED_BACK(255, 210, 210), CHANGED_HILIGHT(200, 0, 0);
const wxColour ADDED_BACK(210, 255, 210), ADDED_HILIGHT(0, 150, 0);
const wxColour MISSING_BACK(225, 225, 225);

// Records what a tree hands the window and keeps the scroll bookkeeping of
// the tree that asked, as the window that holds both trees does.
class CRecordingWnd : public VWC::ICompareTreeWnd
{
public:
  // Gives each kind of row its own colours but the same font, so rows of the two trees come out
  // equally high. Kinds without a case of their own, matching rows among them, fall to the
  // default.
  VWC::TCompareRowStyle GetRowStyle(CCompareTreeData::TType eType) const override
  {
    VWC::TCompareRowStyle tStyle;
    tStyle.m_text = *wxBLACK;
    tStyle.m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    switch (eType)
    {
    case CCompareTreeData::typeChanged:
      tStyle.m_background = CHANGED_BACK;
      tStyle.m_hilight = CHANGED_HILIGHT;
      break;
    case CCompareTreeData::typeAdded:
      tStyle.m_background = ADDED_BACK;
      tStyle.m_hilight = ADDED_HILIGHT;
      break;
    case CCompareTreeData::typeMissing:
      // A placeholder's selection keeps its background.
      tStyle.m_background = tStyle.m_hilight = MISSING_BACK;
      break;
    default:
      tStyle.m_background = MATCHING_BACK;
      tStyle.m_hilight = MATCHING_HILIGHT;
      break;
    }
    return tStyle;
  }
  void OnItemSelected(CCompareTree* pTree, CCompareTreeData* pData) override
  {
    // A null record is logged as -2 because -1 is already the id that the tests give to
    // placeholder rows.
    m_astrCalls.push_back("selected " + Side(pTree) + " " + std::to_string(pData ? pData->m_id : -2));
    // What the window does: the row selected while in step.
    pTree->SetInSync(true);
    pTree->SetSelection(pData ? pData->GetId() : wxTreeItemId());
    pTree->SetInSync(false);
  }
  void OnItemExpanded(CCompareTree* pTree, CCompareTreeData* pData) override
  {
    m_astrCalls.push_back("expanded " + Side(pTree) + " " + std::to_string(pData->m_id));
  }
  void OnItemCollapsed(CCompareTree* pTree, CCompareTreeData* pData) override
  {
    m_astrCalls.push_back("collapsed " + Side(pTree) + " " + std::to_string(pData->m_id));
  }
  void SetScrollbars(CCompareTree* pTree, int nPpuX, int nPpuY, int nUnitsX, int nUnitsY, int nPosX, int nPosY,
                     bool bNoRefresh) override
  {
    // The count lets a test prove that a tree asked the window for its scrollbars. The values then
    // go back to the same tree with the in-step flag raised, which marks the call as the window's
    // answer and not a new request.
    ++m_nScrollbars;
    pTree->SetInSync(true);
    pTree->SetScrollbars(nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY, bNoRefresh);
    pTree->SetInSync(false);
  }
  // Only logs the request and moves nothing, so a test sees the raw amount and kind: three lines
  // up reads "scroll -3 0", one page down "scroll 1 1".
  void ScrollBy(int nAmount, TScrollType eType) override
  {
    m_astrCalls.push_back("scroll " + std::to_string(nAmount) + " " + std::to_string(int(eType)));
  }
  int GetScrollPos(int) const override { return 0; }

  static std::string Side(CCompareTree* pTree) { return pTree->IsLeft() ? "left" : "right"; }

  std::vector<std::string> m_astrCalls;
  int m_nScrollbars = 0;
};

// Waits while still handling events. A plain sleep would hold back the timers, paints and focus
// changes that the tests wait for. The short sleep in the loop keeps it from spinning. The time is
// a minimum, since a slow handler inside wxYield can make it longer.
void Pause(int nMilliseconds)
{
  const wxLongLong nEnd = wxGetLocalTimeMillis() + nMilliseconds;
  while (wxGetLocalTimeMillis() < nEnd)
  {
    wxYield();
    wxMilliSleep(10);
  }
}

// A plain control to test the base's own rules on.
class CPlainTree : public CCompareTreeBase
{
public:
  CPlainTree(wxWindow* pParent, long nFlags) : CCompareTreeBase(pParent, 0, nFlags) {}
};

// Owns the windows a test makes and offers synthetic input, so that most tests need neither real
// focus nor a real pointer. Keep registers a window, Show paints it, Press and Mouse feed it
// events, and Selected reads the outcome.
class CompareTreeTest : public TEST::CControlsFixture
{
public:
  void TearDown() override
  {
    // The windows go before the base fixture is torn down and while m_tWnd, whose address the
    // compare trees were given, still exists. A window passed to Keep must therefore not be
    // destroyed by the test itself.
    for (wxWindow* pWindow : m_apWindows)
      pWindow->Destroy();
    wxYield();
    CControlsFixture::TearDown();
  }

  template <class T>
  T* Keep(T* pWindow)
  {
    m_apWindows.push_back(pWindow);
    // Every kept window lands on the same 400 by 300 area of the host. A test that reads pixels
    // while two windows exist has to move or hide one of them, as the focus and placeholder tests
    // do.
    pWindow->SetSize(0, 0, 400, 300);
    return pWindow;
  }

  // A plain control with a root and the rows a, b (with b1, b2), c.
  CPlainTree* MakePlain(long nFlags)
  {
    CPlainTree* pTree = Keep(new CPlainTree(m_pHost, nFlags | CCompareTreeBase::FLAG_HIDE_ROOT));
    // The item ids are members and each call overwrites them, so they belong to the tree made
    // last. beta starts collapsed, which leaves three rows shown: alpha, beta and gamma. The
    // labels beta, bar and baz share their first letter for the type-to-find test.
    m_root = pTree->AddRoot(L"Root");
    m_a = pTree->AppendItem(m_root, L"alpha");
    m_b = pTree->AppendItem(m_root, L"beta");
    m_b1 = pTree->AppendItem(m_b, L"bar");
    m_b2 = pTree->AppendItem(m_b, L"baz");
    m_c = pTree->AppendItem(m_root, L"gamma");
    return pTree;
  }

  // Laid out and painted.
  static void Show(wxWindow* pTree)
  {
    pTree->Show();
    // Refresh only marks the window as needing a paint and Update carries it out at once.
    // Positions and pixels read afterwards then come from a finished paint, which also settles the
    // indent and the first row's y.
    pTree->Refresh();
    pTree->Update();
    Pause(50);
  }

  static wxKeyEvent Key(int nCode, bool bShift = false)
  {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = nCode;
    // Special keys such as Home or F5 lie above WXK_START and get no character. Tab, Return and
    // Delete lie below it and do carry their code as a character, so the tree itself has to tell
    // them from text typed for a search.
    event.m_uniChar = nCode < WXK_START ? static_cast<wxChar>(nCode) : static_cast<wxChar>(WXK_NONE);
    event.m_shiftDown = bShift;
    return event;
  }

  // ProcessEvent runs the handlers before it returns, so the result can be checked on the next
  // line. The event goes straight to the tree and needs no keyboard focus.
  static void Press(wxWindow* pTree, int nCode, bool bShift = false)
  {
    wxKeyEvent event = Key(nCode, bShift);
    event.SetEventObject(pTree);
    pTree->GetEventHandler()->ProcessEvent(event);
  }

  static void Mouse(wxWindow* pTree, wxEventType nType, const wxPoint& tPoint, bool bLeftHeld = false)
  {
    wxMouseEvent event(nType);
    event.SetPosition(tPoint);
    // A press implies that the button is down. A motion counts as one with the button held only
    // when bLeftHeld is passed, which is what the drag test relies on.
    event.m_leftDown = bLeftHeld || nType == wxEVT_LEFT_DOWN;
    event.SetEventObject(pTree);
    pTree->GetEventHandler()->ProcessEvent(event);
  }

  // The middle of an item's label, in client coordinates.
  static wxPoint LabelPoint(CCompareTreeBase* pTree, const wxTreeItemId& item)
  {
    // Half the row height keeps the point off the row's top edge, where a hit goes to the row
    // above. The three pixels lead from the label's left edge into its text.
    return wxPoint(pTree->GetItemTextX(item) + 3, pTree->GetItemY(item) + pTree->GetLineHeight(item) / 2);
  }

  // Returns labels in the order the tree reports them. The tests compare whole vectors, so they
  // also check that a selection is reported from top to bottom.
  static std::vector<std::wstring> Selected(CCompareTreeBase* pTree)
  {
    wxArrayTreeItemIds aItems;
    pTree->GetSelections(aItems);
    std::vector<std::wstring> astr;
    for (size_t n = 0; n < aItems.size(); ++n)
      astr.push_back(pTree->GetItemText(wxTreeItemId(aItems[n])).ToStdWstring());
    return astr;
  }

  std::vector<wxWindow*> m_apWindows;
  wxTreeItemId m_root, m_a, m_b, m_b1, m_b2, m_c;
  // Shared by all compare trees of a test, so calls from the left and the right tree end up in one
  // log in the order they happened.
  CRecordingWnd m_tWnd;
};

// Copies one pixel of the window's client area into a bitmap of its own and reads it there. It
// shows what is on the window at that moment, so the window must be painted, visible and not
// covered by a sibling.
wxColour PixelAt(wxWindow* pWindow, int x, int y)
{
  wxClientDC dc(pWindow);
  wxBitmap tBitmap(1, 1);
  wxMemoryDC tMemory(tBitmap);
  tMemory.Blit(0, 0, 1, 1, &dc, x, y);
  // The bitmap has to be released from the memory context before it is converted, because a bitmap
  // still selected into a context should not be read.
  tMemory.SelectObject(wxNullBitmap);
  wxImage tImage = tBitmap.ConvertToImage();
  return wxColour(tImage.GetRed(0, 0), tImage.GetGreen(0, 0), tImage.GetBlue(0, 0));
}

// Where the toolkit smooths a line's ends, the stroke is still dark.
bool IsDark(const wxColour& colour)
{
  return colour.Red() <= 64 && colour.Green() <= 64 && colour.Blue() <= 64;
}

// Comparing colours as text makes a failed check readable: CHANGED_HILIGHT prints as rgb(200, 0,
// 0).
std::string Text(const wxColour& colour)
{
  return colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

// ---- numbers

TEST_F(CompareTreeTest, RowHeightsFollowTheFontAndTheTallestImage)
{
  CPlainTree* pTree = MakePlain(0);
  wxFont tFont = pTree->GetFont();
  // A fixed pixel height keeps the expected number independent of the desktop's font setting. The
  // real character height can still differ between font engines, hence the measurement through dc
  // below.
  tFont.SetPixelSize(wxSize(0, 13));
  pTree->SetFont(tFont);
  wxClientDC dc(pTree);
  dc.SetFont(tFont);
  const int nChar = dc.GetCharHeight();
  // Text height + spacing 4, then + 2 up to 29.
  ASSERT_LE(nChar + 4, 29);
  EXPECT_EQ(pTree->GetLineHeightValue(), nChar + 6);
  // With 13 pixels the sum is 13 + 4 = 17, then + 2 = 19. The literal guards against a mistake
  // shared by the formula above and the tree, but holds only where the font really measures 13.
  if (nChar == 13)
  {
    EXPECT_EQ(pTree->GetLineHeightValue(), 19);
  }

  // A 40-pixel image: 40 + 4, then + 44 / 10.
  wxImageList tImages(40, 40);
  tImages.Add(wxBitmap(40, 40));
  pTree->SetImageList(&tImages);
  // 40 + 4 = 44 is beyond the limit of 29, so a tenth is added instead of 2: 44 / 10 = 4 in whole
  // numbers, which gives 48.
  EXPECT_EQ(pTree->GetLineHeightValue(), 48);
  // The image list is a local and the tree lives until TearDown, so the tree must let go of it
  // here.
  pTree->SetImageList(nullptr);
}

TEST_F(CompareTreeTest, AControlMadeByItsClassNameIsCreatedInASecondStep)
{
  // The lookup goes through the toolkit's run-time class table, so it succeeds only while the
  // control is registered there under this exact name and can be created without arguments.
  const wxClassInfo* pInfo = wxClassInfo::FindClass(L"CCompareTreeBase");
  ASSERT_NE(pInfo, nullptr);
  EXPECT_EQ(wxString(pInfo->GetBaseClassName1()), L"wxScrolledWindow");
  CCompareTreeBase* pTree = dynamic_cast<CCompareTreeBase*>(pInfo->CreateObject());
  ASSERT_NE(pTree, nullptr);
  EXPECT_FALSE(pTree->GetRootItem().IsOk());
  ASSERT_TRUE(pTree->Create(m_pHost, 4242, wxDefaultPosition, wxSize(400, 300), wxBORDER_SIMPLE));
  // Registered only after Create, because Keep sets a size and there is no real window before
  // that.
  Keep(pTree);
  EXPECT_EQ(pTree->GetParent(), m_pHost);
  EXPECT_EQ(pTree->GetId(), 4242);
  EXPECT_EQ(pTree->GetName(), L"CCompareTreeBase");
  EXPECT_TRUE(pTree->HasPlainScrollbars());
  EXPECT_FALSE(pTree->HasItemHilightColours());
  EXPECT_EQ(pTree->GetFlag(), 0);
  // The same rules as a control made in one step: its height, its owner.
  CPlainTree* pPlain = MakePlain(0);
  EXPECT_EQ(pTree->GetLineHeightValue(), pPlain->GetLineHeightValue());
  // From here on the local root is used, as MakePlain has just pointed m_root at the other tree.
  pTree->SetFlag(CCompareTreeBase::FLAG_HIDE_ROOT);
  const wxTreeItemId root = pTree->AddRoot(L"Root");
  pTree->AppendItem(root, L"alpha");
  std::vector<wxObject*> apObjects;
  pTree->Bind(wxEVT_TREE_DELETE_ITEM, [&](wxTreeEvent& event) { apObjects.push_back(event.GetEventObject()); });
  pTree->DeleteChildren(root);
  // One entry and not two: DeleteChildren reports the child it removes and leaves the root alone.
  // The event names the parent window as its source, not the tree.
  EXPECT_EQ(apObjects, std::vector<wxObject*>{m_pHost});
  // No root left for the handler to hear of once the test is over.
  pTree->DeleteRoot();
}

TEST_F(CompareTreeTest, VariableRowHeightsGiveEachRowItsOwnSpan)
{
  CPlainTree* pTree = MakePlain(0);
  // Without this style all rows share one height. With it the 40-pixel font on beta must stretch
  // that row alone.
  pTree->SetWindowStyleFlag(pTree->GetWindowStyleFlag() | wxTR_HAS_VARIABLE_ROW_HEIGHT);
  wxFont tBig = pTree->GetFont();
  tBig.SetPixelSize(wxSize(0, 40));
  pTree->SetItemFont(m_b, tBig);
  pTree->SetItemBackgroundColour(m_b, CHANGED_BACK);
  Show(pTree);
  // From here the test works with differences between row positions instead of fixed numbers, so
  // it holds for any default font.
  const int nSmall = pTree->GetLineHeight(m_a), nTall = pTree->GetLineHeight(m_b);
  ASSERT_LT(nSmall, nTall);
  EXPECT_EQ(pTree->GetLineHeight(m_c), nSmall);
  EXPECT_EQ(pTree->GetLineHeightValue(), nTall) << "the common height only grows";
  const int ya = pTree->GetItemY(m_a), yb = pTree->GetItemY(m_b), yc = pTree->GetItemY(m_c);
  EXPECT_EQ(yb - ya, nSmall);
  EXPECT_EQ(yc - yb, nTall);

  // Hits in each row's own span, the upper row on a boundary.
  struct TCase
  {
    int y;
    wxTreeItemId item;
  } aCases[] = {{ya + 1, m_a}, {yb, m_a}, {yb + 1, m_b}, {yc - 1, m_b}, {yc, m_b}, {yc + 1, m_c}};
  for (const TCase& tCase : aCases)
  {
    int nFlags = 0;
    // x 300 lies far right of the short labels, which shows that a row is hit over its width and
    // not only on its text. With y equal to yb the answer is still alpha, and one pixel lower it
    // is beta.
    EXPECT_EQ(pTree->HitTestLogical(wxPoint(300, tCase.y), nFlags), tCase.item) << tCase.y;
  }
  int nFlags = 0;
  EXPECT_FALSE(pTree->HitTestLogical(wxPoint(300, yc + nSmall + 1), nFlags).IsOk()) << "below the last row";

  // The tall row is painted over its whole span and no further.
  EXPECT_EQ(Text(PixelAt(pTree, 300, yb + 2)), Text(CHANGED_BACK));
  // Two pixels inside either edge must carry beta's background and two pixels past the lower edge
  // must not. At x 300 no text can disturb the reading.
  EXPECT_EQ(Text(PixelAt(pTree, 300, yc - 2)), Text(CHANGED_BACK));
  EXPECT_NE(Text(PixelAt(pTree, 300, yc + 2)), Text(CHANGED_BACK));

  // A height set by hand lasts until the rows are measured again.
  pTree->SetItemHeight(m_a, 300);
  // The height is kept in eight bits, so 300 comes back as 300 - 256 = 44.
  EXPECT_EQ(pTree->GetItemHeight(m_a), 300 & 0xff);
  pTree->Expand(m_b);
  EXPECT_EQ(pTree->GetRowCount(), 5u);
  // Expanding beta changes the list of rows and makes the tree measure them again, which replaces
  // the 44 with alpha's natural height.
  EXPECT_EQ(pTree->GetItemHeight(m_a), nSmall);
  EXPECT_EQ(pTree->GetItemY(m_b1) - pTree->GetItemY(m_b), nTall);
}

TEST_F(CompareTreeTest, AShownRootIsTheFirstRowCollapsedUntilExpanded)
{
  // Built by hand because MakePlain hides the root.
  CPlainTree* pTree = Keep(new CPlainTree(m_pHost, CCompareTreeBase::FLAG_BUTTONS));
  m_root = pTree->AddRoot(L"Root");
  m_a = pTree->AppendItem(m_root, L"alpha");
  m_b = pTree->AppendItem(m_root, L"beta");
  m_b1 = pTree->AppendItem(m_b, L"bar");
  m_c = pTree->AppendItem(m_root, L"gamma");
  Show(pTree);
  EXPECT_FALSE(pTree->IsExpanded(m_root));
  ASSERT_EQ(pTree->GetRowCount(), 1u);
  EXPECT_EQ(pTree->GetRowItem(0), m_root);
  EXPECT_EQ(pTree->GetFirstShownItem(), m_root);
  // alpha, beta, bar and gamma. Items in a collapsed branch count too, so this is not the number
  // of rows, which is 1 here.
  EXPECT_EQ(pTree->GetCount(), 4u) << "the root is not counted";

  pTree->Expand(m_root);
  Show(pTree);
  // The root, alpha, beta and gamma. Expanding the root opens one level only, so bar stays hidden
  // below beta.
  ASSERT_EQ(pTree->GetRowCount(), 4u);
  EXPECT_EQ(pTree->GetRowItem(1), m_a);
  // A child sits one indent further right than its parent. Both values are read after the paint,
  // since painting a tree with buttons may change the indent.
  EXPECT_EQ(pTree->GetItemX(m_a) - pTree->GetItemX(m_root), static_cast<int>(pTree->GetIndent()));
  EXPECT_EQ(pTree->GetItemY(m_a) - pTree->GetItemY(m_root), pTree->GetLineHeight(m_a));
  int nFlags = 0;
  EXPECT_EQ(pTree->HitTest(LabelPoint(pTree, m_root), nFlags), m_root);
  EXPECT_TRUE(nFlags & wxTREE_HITTEST_ONITEMLABEL);

  // The keys treat the root as a parent like any other.
  struct TKey
  {
    const char* pszName;
    wxTreeItemId from;
    int nKey;
    wxTreeItemId to;
  } aKeys[] = {{"Up from the first child", m_a, WXK_UP, m_root}, {"Left from a child", m_c, WXK_LEFT, m_root},
               {"Backspace from a child", m_b, WXK_BACK, m_root}, {"Home", m_c, WXK_HOME, m_root},
               {"End", m_a, WXK_END, m_c},                        {"Down from the root", m_root, WXK_DOWN, m_a}};
  for (const TKey& tKey : aKeys)
  {
    // Each case sets its own start, so one that fails does not lead the next one astray.
    pTree->SetCurrentItem(tKey.from);
    Press(pTree, tKey.nKey);
    EXPECT_EQ(pTree->GetCurrentItem(), tKey.to) << tKey.pszName;
  }
  // Type-to-find wraps to the root, the first shown row.
  EXPECT_EQ(pTree->FindItem(m_c, L"ro", 0x31), m_root);

  // The root collapses through its events like any row.
  std::vector<wxEventType> aEvents;
  pTree->Bind(wxEVT_TREE_ITEM_COLLAPSED, [&](wxTreeEvent& event) { aEvents.push_back(event.GetEventType()); });
  // bar lies two levels below the root. The check on the current item thus shows that it moves up
  // to the row that was collapsed, not merely to its own parent beta.
  pTree->SetCurrentItem(m_b1);
  pTree->Collapse(m_root);
  EXPECT_EQ(aEvents.size(), 1u);
  EXPECT_EQ(pTree->GetRowCount(), 1u);
  EXPECT_EQ(pTree->GetCurrentItem(), m_root) << "the collapsed ancestor becomes current";
}

TEST_F(CompareTreeTest, IndentIsSixteenAtLeastAndPaintingSetsItWithButtons)
{
  CPlainTree* pPlain = MakePlain(0);
  // Values below 16 are raised to 16, while 40 is kept as given.
  pPlain->SetIndent(5);
  EXPECT_EQ(pPlain->GetIndent(), 16u);
  pPlain->SetIndent(40);
  Show(pPlain);
  EXPECT_EQ(pPlain->GetIndent(), 40u) << "no buttons: painting leaves the indent alone";

  CPlainTree* pButtons = MakePlain(CCompareTreeBase::FLAG_BUTTONS);
  pButtons->SetIndent(40);
  Show(pButtons);
  EXPECT_EQ(pButtons->GetButtonWidth(), 9);
  // The 40 set before the paint is gone: with buttons shown, painting puts the indent back to 16.
  // A caller cannot widen the indent of such a tree for longer than until the next paint.
  EXPECT_EQ(pButtons->GetIndent(), 16u);
}

// ---- short labels

TEST_F(CompareTreeTest, ShortLabelsKeepTheLongestPrefixThatFits)
{
  // Every character 10 pixels wide, "..." too.
  int nMeasured = 0;
  // A made-up measure in place of a font gives exact sums and counts how often the search asks for
  // a width.
  const auto fnWidth = [&nMeasured](const wxString& str) {
    ++nMeasured;
    return static_cast<int>(str.length()) * 10;
  };
  struct TCase
  {
    const wchar_t* pszText;
    int nWidth;
    int nMargin;
    const wchar_t* pszExpected;
  } aCases[] = {
    {L"", 100, 90, L""},
    {L"abcde", 100, 50, L"abcde"},      // fits exactly
    {L"abcdefgh", 100, 30, L"abcd..."}, // 30 + 40 + 30 = 100
    {L"abcdefgh", 100, 31, L"abc..."},
    {L"abcdefgh", 100, 95, L"a..."}, // nothing fits: the first character
    {L"x", 100, 95, L"x..."},
  };
  // With margin 31, four characters would need 31 + 40 + 30 = 101, so three remain and the total
  // is 91. One character survives even where it does not fit. That is why "x" with margin 95 grows
  // to "x...": 95 + 10 exceeds 100, and the first character is kept in front of the dots.
  for (const TCase& tCase : aCases)
    EXPECT_EQ(VWC::MakeShortString(fnWidth, tCase.pszText, tCase.nWidth, tCase.nMargin).ToStdWstring(),
              tCase.pszExpected)
      << tCase.pszText << " margin " << tCase.nMargin;

  // A 100,000-character label measures O(log n) prefixes.
  nMeasured = 0;
  const wxString strLong(L'w', 100000);
  const wxString strShort = VWC::MakeShortString(fnWidth, strLong, 2000, 100);
  EXPECT_EQ(strShort.length(), 187u + 3u); // 100 + 1870 + 30 <= 2000
  // log2(100000) is about 16.6, so at most 35 measurements are allowed. Trying one prefix after
  // another would need well over a hundred for this label and would slow down painting.
  EXPECT_LE(nMeasured, static_cast<int>(2 * std::log2(100000.0) + 2));
}

// ---- painting

TEST_F(CompareTreeTest, ACollapsedButtonIsAGreySquareWithAPlus)
{
  // The connecting lines are switched off because they could run through the pixels checked here.
  CPlainTree* pTree = MakePlain(CCompareTreeBase::FLAG_BUTTONS | CCompareTreeBase::FLAG_NO_LINES);
  Show(pTree);
  // The item's x is the centre of its button. The button is 9 pixels wide, so its border lies 4
  // pixels to either side.
  const int x = pTree->GetItemX(m_b);
  const int ym = pTree->GetItemY(m_b) + pTree->GetLineHeight(m_b) / 2;
  EXPECT_EQ(pTree->GetItemY(m_a), 0) << "a paint starts the rows at y 0";
  // The border may come out in either of two greys. Light grey is expected if it is found at the
  // corner, otherwise 128, 128, 128, so that any third colour still fails.
  const wxColour grey = *wxLIGHT_GREY == PixelAt(pTree, x - 4, ym - 4) ? *wxLIGHT_GREY : wxColour(128, 128, 128);
  EXPECT_EQ(Text(PixelAt(pTree, x - 4, ym - 4)), Text(grey)) << "the square's corner";
  EXPECT_EQ(Text(PixelAt(pTree, x + 4, ym + 4)), Text(grey));
  // Three right and three up is just within the border and off both strokes, so only the white
  // filling can show there.
  EXPECT_EQ(Text(PixelAt(pTree, x + 3, ym - 3)), Text(*wxWHITE)) << "inside the square";
  for (int dx = -2; dx <= 2; ++dx)
    EXPECT_TRUE(IsDark(PixelAt(pTree, x + dx, ym))) << "the bar at " << dx;
  for (int dy = -2; dy <= 2; ++dy)
    EXPECT_TRUE(IsDark(PixelAt(pTree, x, ym + dy))) << "the plus's upright at " << dy;

  pTree->Expand(m_b);
  Show(pTree);
  // The same position can be read again because expanding beta adds rows below it and does not
  // move beta itself. The upright is gone and only the centre, which lies on the bar, stays dark.
  EXPECT_EQ(Text(PixelAt(pTree, x, ym - 2)), Text(*wxWHITE)) << "expanded: a minus";
  EXPECT_TRUE(IsDark(PixelAt(pTree, x, ym)));
}

TEST_F(CompareTreeTest, ASelectedRowIsFilledInItsHighlightColourAndOutlinedOnlyWithFocus)
{
  CCompareTree* pTree = Keep(new CCompareTree(m_pHost, &m_tWnd, true));
  wxTextCtrl* pElsewhere = Keep(new wxTextCtrl(m_pHost, wxID_ANY));
  // Moved below the tree, which ends at y 300, so that it can take the focus without covering the
  // pixels to be read.
  pElsewhere->Move(0, 320);
  const wxTreeItemId changed = pTree->AddFile(1, L"changed.c", CCompareTreeData::typeChanged);
  const wxTreeItemId missing = pTree->AddFile(-1, L"gone.c", CCompareTreeData::typeMissing);
  Show(pTree);
  pTree->SetFocus();
  // The focus arrives through the event loop, so asking right after SetFocus could still give the
  // old state.
  ASSERT_TRUE(TEST::WaitFor([&] { return pTree->HasFocusFlag(); }));

  struct TCase
  {
    wxTreeItemId item;
    bool bFocused;
    wxColour fill;
    wxColour outline;
  } aCases[] = {
    {changed, true, CHANGED_HILIGHT, *wxRED},
    {missing, true, MISSING_BACK, *wxRED},
    {changed, false, CHANGED_HILIGHT, CHANGED_HILIGHT},
    {missing, false, MISSING_BACK, MISSING_BACK},
  };
  // The focused cases have to come first. Once the text control has taken the focus nothing gives
  // it back to the tree.
  for (const TCase& tCase : aCases)
  {
    if (!tCase.bFocused)
    {
      pElsewhere->SetFocus();
      ASSERT_TRUE(TEST::WaitFor([&] { return !pTree->HasFocusFlag(); }));
    }
    pTree->SetSelection(tCase.item);
    Show(pTree);
    const int y = pTree->GetItemY(tCase.item);
    const int h = pTree->GetLineHeight(tCase.item);
    // x 200 is right of the labels. The middle of the row shows its fill and the topmost line its
    // outline. Without focus the outline has the colour of the fill, so no frame is visible. For a
    // placeholder the fill is its usual background, and the red frame is all that marks it as
    // selected.
    EXPECT_EQ(Text(PixelAt(pTree, 200, y + h / 2)), Text(tCase.fill)) << "focused " << tCase.bFocused;
    EXPECT_EQ(Text(PixelAt(pTree, 200, y)), Text(tCase.outline)) << "focused " << tCase.bFocused;
  }
}

// ---- hit tests

TEST_F(CompareTreeTest, HitTestsGiveTheToolkitsFlags)
{
  wxImageList tImages(16, 16);
  tImages.Add(wxBitmap(16, 16));
  CPlainTree* pTree = Keep(new CPlainTree(m_pHost, CCompareTreeBase::FLAG_HIDE_ROOT | CCompareTreeBase::FLAG_BUTTONS));
  int nFlags = 0;
  EXPECT_FALSE(pTree->HitTest(wxPoint(10, 10), nFlags).IsOk());
  // This check must run before AddRoot: an empty tree answers every point with nowhere and an
  // invalid item instead of touching a missing root.
  EXPECT_EQ(nFlags, wxTREE_HITTEST_NOWHERE) << "without a root";

  m_root = pTree->AddRoot(L"Root");
  m_a = pTree->AppendItem(m_root, L"alpha", 0, 0);
  m_b = pTree->AppendItem(m_root, L"beta", 0, 0);
  m_b1 = pTree->AppendItem(m_b, L"bar", 0, 0);
  pTree->SetImageList(&tImages);
  Show(pTree);
  const int h = pTree->GetLineHeight(m_b);
  const int yb = pTree->GetItemY(m_b);
  const int xb = pTree->GetItemX(m_b);
  const int tx = pTree->GetItemTextX(m_b);
  // Which half of the row was hit depends on how the height divides by two, so these two bits are
  // masked out of the comparison.
  const int nPart = wxTREE_HITTEST_ONITEMUPPERPART | wxTREE_HITTEST_ONITEMLOWERPART;
  struct TCase
  {
    wxPoint tPoint;
    wxTreeItemId item;
    int nFlag;
  } aCases[] = {
    {wxPoint(xb, yb + h / 2), m_b, wxTREE_HITTEST_ONITEMBUTTON},
    {wxPoint(tx - 8, yb + h / 2), m_b, wxTREE_HITTEST_ONITEMICON},
    {wxPoint(tx + 2, yb + h / 2), m_b, wxTREE_HITTEST_ONITEMLABEL},
    {wxPoint(tx + 300, yb + h / 2), m_b, wxTREE_HITTEST_ONITEMRIGHT},
    {wxPoint(1, yb + h / 2), m_b, wxTREE_HITTEST_ONITEMINDENT},
    {wxPoint(tx + 2, yb), m_a, wxTREE_HITTEST_ONITEMLABEL}, // the boundary belongs to the upper row
    {wxPoint(tx + 2, 200), wxTreeItemId(), wxTREE_HITTEST_NOWHERE},
    {wxPoint(-1, 5), wxTreeItemId(), wxTREE_HITTEST_TOLEFT},
    {wxPoint(5000, 5), wxTreeItemId(), wxTREE_HITTEST_TORIGHT},
    {wxPoint(5, -1), wxTreeItemId(), wxTREE_HITTEST_ABOVE},
    {wxPoint(5, 5000), wxTreeItemId(), wxTREE_HITTEST_BELOW},
  };
  // The icon is 16 pixels wide and stands left of the text, so tx - 8 falls inside it. Points
  // outside the 400 by 300 window yield a direction and no item, even where a row runs at that
  // height.
  for (const TCase& tCase : aCases)
  {
    const wxTreeItemId item = pTree->HitTest(tCase.tPoint, nFlags);
    EXPECT_EQ(item, tCase.item) << tCase.tPoint.x << "," << tCase.tPoint.y;
    EXPECT_EQ(nFlags & ~nPart, tCase.nFlag) << tCase.tPoint.x << "," << tCase.tPoint.y;
  }
  // Right of x 2000 nothing is hit, whatever the row.
  EXPECT_FALSE(pTree->HitTestLogical(wxPoint(2001, yb + h / 2), nFlags).IsOk());
  // The logical test ignores the window's size, so a point far beyond its 400 pixels still hits
  // the row. 2000 is the last x that counts and 2001 is already a miss.
  EXPECT_EQ(pTree->HitTestLogical(wxPoint(2000, yb + h / 2), nFlags), m_b);
  EXPECT_EQ(nFlags & ~nPart, wxTREE_HITTEST_ONITEMRIGHT);
  // tImages is about to go out of scope while the tree lives on until TearDown.
  pTree->SetImageList(nullptr);
}

// ---- selection and keys

TEST_F(CompareTreeTest, MouseAndKeysSelectAsTheTableSays)
{
  CPlainTree* pTree = MakePlain(CCompareTreeBase::FLAG_MULTIPLE);
  pTree->Expand(m_b);
  Show(pTree);
  std::vector<wxEventType> aEvents;
  // The count separates the press from its release: if both selected, the number would go to 2
  // although the selection looks the same.
  pTree->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent& event) {
    aEvents.push_back(event.GetEventType());
    event.Skip();
  });

  // A press on an unselected row selects it at once; its release does no more.
  Mouse(pTree, wxEVT_LEFT_DOWN, LabelPoint(pTree, m_a));
  EXPECT_EQ(Selected(pTree), std::vector<std::wstring>{L"alpha"});
  EXPECT_EQ(aEvents.size(), 1u);
  Mouse(pTree, wxEVT_LEFT_UP, LabelPoint(pTree, m_a));
  EXPECT_EQ(aEvents.size(), 1u);

  // Shift+Down from the anchor selects the range and nothing else.
  Press(pTree, WXK_DOWN, true);
  Press(pTree, WXK_DOWN, true);
  EXPECT_EQ(Selected(pTree), (std::vector<std::wstring>{L"alpha", L"beta", L"bar"}));
  // The anchor stays at alpha and the current row moves with each Shift+Down, so the range always
  // runs from alpha to the current row.
  EXPECT_EQ(pTree->GetCurrentItem(), m_b1);

  // A press on a selected row selects it alone only at the release.
  Mouse(pTree, wxEVT_LEFT_DOWN, LabelPoint(pTree, m_b));
  // The range has to survive the press, since the user may be starting to drag all three rows.
  // Only a release without a drag reduces it to beta.
  EXPECT_EQ(Selected(pTree).size(), 3u);
  Mouse(pTree, wxEVT_LEFT_UP, LabelPoint(pTree, m_b));
  EXPECT_EQ(Selected(pTree), std::vector<std::wstring>{L"beta"});

  // Space toggles in multiple selection.
  Press(pTree, ' ');
  EXPECT_TRUE(Selected(pTree).empty());
  Press(pTree, ' ');
  EXPECT_EQ(Selected(pTree), std::vector<std::wstring>{L"beta"});

  // Home and End with a hidden root: the root's first and last children.
  Press(pTree, WXK_END);
  EXPECT_EQ(pTree->GetCurrentItem(), m_c);
  Press(pTree, WXK_HOME);
  EXPECT_EQ(pTree->GetCurrentItem(), m_a);
}

// The same rules through the toolkit's real input, a step at a time.
TEST_F(CompareTreeTest, RealClicksAndKeysSelectAsTheTableSays)
{
  CPlainTree* pTree = MakePlain(CCompareTreeBase::FLAG_MULTIPLE);
  pTree->Expand(m_b);
  Show(pTree);
  m_pHost->Raise();
  pTree->SetFocus();
  // Simulated keys go to whichever window has the focus, so the steps must not begin before the
  // tree has it.
  ASSERT_TRUE(TEST::WaitFor([&] { return pTree->HasFocusFlag(); }));
  wxUIActionSimulator tInput;
  const auto move = [&](const wxTreeItemId& item) {
    // The simulator moves the real pointer and needs screen coordinates, while LabelPoint gives
    // client coordinates.
    tInput.MouseMove(pTree->ClientToScreen(LabelPoint(pTree, item)));
    Pause(50);
  };
  // The steps build on each other and cannot be reordered. Press and release are separate steps so
  // that the selection can be read while the button is still down.
  struct TStep
  {
    const char* pszName;
    std::function<void()> fnInput;
    std::vector<std::wstring> astrSelected;
  } aSteps[] = {
    {"a press on an unselected row selects it at once",
     [&] {
       move(m_a);
       tInput.MouseDown();
     },
     {L"alpha"}},
    {"its release does no more", [&] { tInput.MouseUp(); }, {L"alpha"}},
    {"Shift+Down from the anchor", [&] { tInput.Char(WXK_DOWN, wxMOD_SHIFT); }, {L"alpha", L"beta"}},
    {"Shift+Down again: the range only", [&] { tInput.Char(WXK_DOWN, wxMOD_SHIFT); }, {L"alpha", L"beta", L"bar"}},
    {"a press on a selected row keeps the range",
     [&] {
       move(m_b);
       tInput.MouseDown();
     },
     {L"alpha", L"beta", L"bar"}},
    {"the release selects it alone", [&] { tInput.MouseUp(); }, {L"beta"}},
    {"Space toggles in multiple selection", [&] { tInput.Char(' '); }, {}},
    {"End: the root's last child", [&] { tInput.Char(WXK_END); }, {L"gamma"}},
    {"Home: the root's first child", [&] { tInput.Char(WXK_HOME); }, {L"alpha"}},
  };
  for (const TStep& tStep : aSteps)
  {
    tStep.fnInput();
    // Real input reaches the tree through the system's queue and not within the call, so it needs
    // time and a running event loop before the selection is read.
    Pause(150);
    EXPECT_EQ(Selected(pTree), tStep.astrSelected) << tStep.pszName;
  }
}

TEST_F(CompareTreeTest, SpaceReselectsAndDownStartsAtTheFirstRowInSingleSelection)
{
  CPlainTree* pTree = MakePlain(0);
  Show(pTree);
  // Nothing current: Down selects the first row instead of moving past it.
  Press(pTree, WXK_DOWN);
  EXPECT_EQ(pTree->GetCurrentItem(), m_a);
  EXPECT_EQ(Selected(pTree), std::vector<std::wstring>{L"alpha"});
  // Space never clears a single selection, unlike in a tree with multiple selection, where it
  // toggles the current row.
  Press(pTree, ' ');
  EXPECT_EQ(Selected(pTree), std::vector<std::wstring>{L"alpha"});
  Press(pTree, WXK_DOWN);
  EXPECT_EQ(Selected(pTree), std::vector<std::wstring>{L"beta"});
}

TEST_F(CompareTreeTest, SelectAllTagsTheShownRowsInMultipleSelectionOnly)
{
  std::vector<std::string> astrEvents;
  bool bVeto = false;
  // Both events are caught at the host, the tree's parent, with one handler. It reads m_root at
  // the time of the event and so follows the second tree once MakePlain has been called again.
  for (wxEventType nType : {wxEVT_TREE_SEL_CHANGING, wxEVT_TREE_SEL_CHANGED})
    m_pHost->Bind(wxEventTypeTag<wxTreeEvent>(nType), [&](wxTreeEvent& event) {
      const bool bChanging = event.GetEventType() == wxEVT_TREE_SEL_CHANGING;
      astrEvents.push_back(std::string(bChanging ? "changing" : "changed") +
                           (event.GetItem() == m_root ? " root" : " row"));
      if (bChanging && bVeto)
        event.Veto();
    });

  CPlainTree* pSingle = MakePlain(0);
  pSingle->SelectAll();
  EXPECT_TRUE(Selected(pSingle).empty()) << "single selection";
  EXPECT_TRUE(astrEvents.empty());

  CPlainTree* pTree = MakePlain(CCompareTreeBase::FLAG_MULTIPLE);
  pTree->SelectAll();
  EXPECT_EQ(Selected(pTree), (std::vector<std::wstring>{L"alpha", L"beta", L"gamma"})) << "b collapsed";
  // Selecting everything sends one pair of events for the whole action and names the hidden root
  // in it. A handler therefore cannot expect one event per selected row.
  EXPECT_EQ(astrEvents, (std::vector<std::string>{"changing root", "changed root"}));

  pTree->Expand(m_b);
  pTree->UnselectAll();
  pTree->SelectAll();
  EXPECT_EQ(Selected(pTree), (std::vector<std::wstring>{L"alpha", L"beta", L"bar", L"baz", L"gamma"}));

  pTree->UnselectAll();
  astrEvents.clear();
  bVeto = true;
  pTree->SelectAll();
  EXPECT_TRUE(Selected(pTree).empty()) << "vetoed";
  // A veto stops the action before any row is touched, so the second event of the pair must not
  // appear.
  EXPECT_EQ(astrEvents, std::vector<std::string>{"changing root"});
}

// ---- type-to-find

TEST_F(CompareTreeTest, TypeToFindGrowsThePrefixDropsWhatMatchesNothingAndWraps)
{
  CPlainTree* pTree = MakePlain(0);
  pTree->Expand(m_b);
  // This row stands below gamma and gives "bar" a second match further down. The order is now
  // alpha, beta, bar, baz, gamma, bark, on which the expected jumps depend.
  const wxTreeItemId bark = pTree->AppendItem(m_root, L"bark");
  Show(pTree);
  pTree->SetCurrentItem(m_a);
  struct TStep
  {
    int nKey;
    bool bPause;
    const wchar_t* pszFind;
    wxTreeItemId current;
  } aSteps[] = {
    {'b', false, L"b", m_b},    // the next row starting with b
    {'a', false, L"ba", m_b1},  // the prefix grows within 500 ms; never the start row itself
    {'r', false, L"bar", bark}, // "bar" itself is the start: the next match
    {'q', false, L"bar", m_b1}, // nothing starts with "barq": the q is dropped, the search wraps
    {'g', true, L"g", m_c},     // after a pause a new text
    {'g', true, L"g", m_c},     // only the start row starts with g: nothing found, it stays
  };
  for (const TStep& tStep : aSteps)
  {
    // Stopping the timer has the effect of a pause in typing without the wait: the next character
    // starts a new text instead of extending the old one.
    if (tStep.bPause)
      pTree->GetFindTimer().Stop();
    Press(pTree, tStep.nKey);
    EXPECT_EQ(pTree->GetFindText().ToStdWstring(), tStep.pszFind);
    // All labels in this tree differ, so equal labels mean the same row, and a failure prints
    // names and not ids.
    EXPECT_EQ(pTree->GetItemText(pTree->GetCurrentItem()), pTree->GetItemText(tStep.current)) << tStep.pszFind;
  }

  // Keys outside the table that are no characters go on to the window's
  // accelerators and find nothing; the table's keys stay with the tree.
  struct TKey
  {
    int nKey;
    bool bSkipped;
  } aKeys[] = {{WXK_F5, true}, {WXK_DELETE, true}, {WXK_TAB, true}, {WXK_HOME, false}, {WXK_RETURN, false}};
  for (const TKey& tKey : aKeys)
  {
    pTree->GetFindTimer().Stop();
    // Built here instead of through Press because the event is inspected afterwards. A skipped
    // event travels on to the window, and one that is not skipped ends at the tree.
    wxKeyEvent event = Key(tKey.nKey);
    event.SetEventObject(pTree);
    pTree->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(event.GetSkipped(), tKey.bSkipped) << tKey.nKey;
    EXPECT_EQ(pTree->GetFindText().ToStdWstring(), L"g") << tKey.nKey;
  }
}

TEST_F(CompareTreeTest, ASearchEndsAfterOnePassEvenFromAHiddenRow)
{
  CPlainTree* pTree = MakePlain(CCompareTreeBase::FLAG_BUTTONS);
  pTree->Expand(m_b);
  Show(pTree);
  const size_t nShown = pTree->GetRowCount();
  // From a shown row, over the rows shown (mode 0x31: expanded rows,
  // prefixes, no case).
  EXPECT_FALSE(pTree->FindItem(m_a, L"zz", 0x31).IsOk());
  // Five rows are shown, so between 4 and 6 looked-at rows make up one pass. The lower limit
  // catches a search that gives up early, the upper one a search that goes round twice.
  EXPECT_LE(pTree->GetLastFindCandidates(), nShown + 1);
  EXPECT_GE(pTree->GetLastFindCandidates(), nShown - 1);

  // Collapsing the folder of the current row makes the folder current, so
  // the search never starts from a row the steps cannot reach again.
  pTree->SetCurrentItem(m_b2);
  pTree->Collapse(m_b);
  EXPECT_EQ(pTree->GetCurrentItem(), m_b);
  Press(pTree, 'z');
  // Three rows are left after the collapse, so at most four may be looked at.
  EXPECT_LE(pTree->GetLastFindCandidates(), pTree->GetRowCount() + 1);

  // Even a start no step reaches ends after one pass.
  EXPECT_FALSE(pTree->FindItem(m_b1, L"zz", 0x31).IsOk());
  // bar is hidden inside the collapsed beta here. A search that stopped only on coming back to its
  // start would never end from such a row.
  EXPECT_LE(pTree->GetLastFindCandidates(), pTree->GetRowCount() + 1);
}

// ---- events

TEST_F(CompareTreeTest, AVetoedExpansionLeavesTheItemCollapsedAndNothingMarked)
{
  CPlainTree* pTree = MakePlain(CCompareTreeBase::FLAG_BUTTONS);
  Show(pTree);
  // Refusing the first event must stop everything that follows: no expanded event, no expanded
  // state and no new rows, so the count stays at the three rows shown before.
  pTree->Bind(wxEVT_TREE_ITEM_EXPANDING, [](wxTreeEvent& event) { event.Veto(); });
  int nExpanded = 0;
  pTree->Bind(wxEVT_TREE_ITEM_EXPANDED, [&](wxTreeEvent&) { ++nExpanded; });
  pTree->Expand(m_b);
  EXPECT_FALSE(pTree->IsExpanded(m_b));
  EXPECT_EQ(nExpanded, 0);
  EXPECT_EQ(pTree->GetRowCount(), 3u);
}

TEST_F(CompareTreeTest, DeletingTheRootSendsOneEventPerItemParentsFirst)
{
  CPlainTree* pTree = MakePlain(0);
  std::vector<std::wstring> astrDeleted;
  pTree->Bind(wxEVT_TREE_DELETE_ITEM, [&](wxTreeEvent& event) {
    EXPECT_EQ(event.GetEventObject(), m_pHost) << "the owner's name";
    // The label can still be read inside the handler, so an item exists until its event has been
    // handled. A handler may look at the item but must not keep its id.
    astrDeleted.push_back(pTree->GetItemText(event.GetItem()).ToStdWstring());
  });
  pTree->Delete(m_root);
  EXPECT_TRUE(astrDeleted.empty()) << "the root is not deleted that way";
  // baz is made current so that the last check means something: the current item must be cleared
  // with the tree and not left pointing at a deleted row.
  pTree->SetCurrentItem(m_b2);
  pTree->DeleteRoot();
  // Each item comes before its children and siblings keep their order, so bar and baz stand
  // between beta and gamma.
  EXPECT_EQ(astrDeleted, (std::vector<std::wstring>{L"Root", L"alpha", L"beta", L"bar", L"baz", L"gamma"}));
  EXPECT_FALSE(pTree->GetRootItem().IsOk());
  EXPECT_FALSE(pTree->GetCurrentItem().IsOk());
}

TEST_F(CompareTreeTest, LabelEditingGoesThroughItsEventsOnly)
{
  CPlainTree* pTree = MakePlain(CCompareTreeBase::FLAG_NO_EDIT_PARENTS);
  Show(pTree);
  std::vector<std::wstring> astrEvents;
  bool bVetoEnd = false;
  m_pHost->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [&](wxTreeEvent& event) {
    astrEvents.push_back(L"begin " + pTree->GetItemText(event.GetItem()).ToStdWstring());
  });
  m_pHost->Bind(wxEVT_TREE_END_LABEL_EDIT, [&](wxTreeEvent& event) {
    astrEvents.push_back(L"end " + event.GetLabel().ToStdWstring());
    if (bVetoEnd)
      event.Veto();
  });
  // A text control opened for editing would become a child window of the tree, so an unchanged
  // count shows that none was made.
  const size_t nChildren = pTree->GetChildren().size();

  pTree->EditLabel(m_a);
  EXPECT_EQ(astrEvents, std::vector<std::wstring>{L"begin alpha"});
  EXPECT_EQ(pTree->GetChildren().size(), nChildren) << "no editor of its own";
  // These two calls play the part of an editor that has finished: the first stores the new text,
  // the second sends the end event and changes the label only if no handler objects.
  pTree->SetRenameResult(L"aleph");
  pTree->OnRenameAccept();
  EXPECT_EQ(astrEvents.back(), L"end aleph");
  EXPECT_EQ(pTree->GetItemText(m_a), L"aleph");

  // A vetoed end keeps the label.
  bVetoEnd = true;
  // No new EditLabel is needed before this. The tree still knows alpha as the row being edited,
  // although the first accept is already done.
  pTree->SetRenameResult(L"alpha2");
  pTree->OnRenameAccept();
  EXPECT_EQ(astrEvents.back(), L"end alpha2");
  EXPECT_EQ(pTree->GetItemText(m_a), L"aleph");

  // A parent is never edited under the flag; the rename timer edits the
  // current row.
  astrEvents.clear();
  pTree->EditLabel(m_b);
  EXPECT_TRUE(astrEvents.empty());
  pTree->SetCurrentItem(m_c);
  // Called directly, so the test does not have to wait for the timer to run out.
  pTree->OnRenameTimer();
  EXPECT_EQ(astrEvents, std::vector<std::wstring>{L"begin gamma"});
}

TEST_F(CompareTreeTest, LabelsStayWholeAcrossBlocksAndANewFillGivesNewOnes)
{
  CPlainTree* pTree = MakePlain(0);
  // Enough characters for several of the store's blocks, and one label
  // longer than a block.
  const auto label = [](const wchar_t* pszStem, int n) {
    // The tail varies in letter and length, so a label read from a wrong place or cut at a block's
    // edge cannot look right by chance. Row 5 gives "row 5 fffff" and row 61 has no tail at all.
    return wxString::Format(L"%s %d ", pszStem, n) + wxString(wxChar('a' + n % 26), static_cast<size_t>(n % 61));
  };
  const auto fill = [&](const wchar_t* pszStem) {
    std::vector<wxTreeItemId> aItems;
    for (int n = 0; n < 4000; ++n)
      aItems.push_back(pTree->AppendItem(m_c, label(pszStem, n)));
    return aItems;
  };
  std::vector<wxTreeItemId> aItems = fill(L"row");
  const wxString strLong(wxChar('q'), 70000);
  const wxTreeItemId longItem = pTree->AppendItem(m_root, strLong);
  // Every seventh row is enough: 7 shares no factor with 26 or 61, so the samples run through all
  // letters and tail lengths.
  for (int n = 0; n < 4000; n += 7)
    ASSERT_EQ(pTree->GetItemText(aItems[n]), label(L"row", n)) << n;
  EXPECT_EQ(pTree->GetItemText(longItem), strLong);
  EXPECT_EQ(pTree->GetItemText(aItems[3999]), label(L"row", 3999));
  pTree->SetItemText(aItems[5], L"five");
  EXPECT_EQ(pTree->GetItemText(aItems[5]), L"five");
  // The neighbour is checked because a new text written over the old one in place could spill into
  // the next label.
  EXPECT_EQ(pTree->GetItemText(aItems[6]), label(L"row", 6));

  // A new comparison: the root keeps its label, the new rows have theirs.
  pTree->DeleteChildren(m_root);
  EXPECT_EQ(pTree->GetItemText(m_root), L"Root");
  // The old gamma was deleted along with the root's other children, so m_c has to be renewed
  // before fill appends to it.
  m_c = pTree->AppendItem(m_root, L"gamma");
  aItems = fill(L"next");
  for (int n = 0; n < 4000; n += 7)
    ASSERT_EQ(pTree->GetItemText(aItems[n]), label(L"next", n)) << n;
  EXPECT_EQ(pTree->GetItemText(m_c), L"gamma");
  // The row is found although gamma was never expanded and the label goes on behind the search
  // text, so in this mode hidden rows are searched and a matching beginning suffices.
  EXPECT_EQ(pTree->FindItem(m_c, L"next 3998", 0x10), aItems[3998]);
}

TEST_F(CompareTreeTest, AnAssignedRecordIsTheRowsOwnUntilAnotherReplacesIt)
{
  CPlainTree* pTree = MakePlain(0);
  wxItemAttr tShared(*wxBLACK, MATCHING_BACK, wxNullFont);
  // The tree takes over this record and deletes it, unlike tShared below, which is a local and
  // must never be deleted by the tree.
  pTree->AssignItemAttributes(m_a, new wxItemAttr(*wxRED, CHANGED_BACK, wxNullFont));
  EXPECT_EQ(pTree->GetItemTextColour(m_a), *wxRED);
  EXPECT_EQ(pTree->GetItemBackgroundColour(m_a), CHANGED_BACK);
  // A setter changes the row's own record only.
  pTree->SetItemBackgroundColour(m_a, ADDED_BACK);
  EXPECT_EQ(pTree->GetItemBackgroundColour(m_a), ADDED_BACK);
  // Changing the background must leave the text colour that came with the same record alone.
  EXPECT_EQ(pTree->GetItemTextColour(m_a), *wxRED);
  // A shared record replaces (and deletes) the owned one; a null id takes
  // nothing and leaks nothing.
  pTree->SetItemAttributes(m_a, &tShared);
  EXPECT_EQ(pTree->GetItemBackgroundColour(m_a), MATCHING_BACK);
  EXPECT_EQ(tShared.GetBackgroundColour(), MATCHING_BACK) << "the shared record is copied before a change";
  pTree->AssignItemAttributes(wxTreeItemId(), new wxItemAttr(*wxRED, CHANGED_BACK, wxNullFont));
}

TEST_F(CompareTreeTest, ADragStartsAfterTheDelayAndTheThirdMotionAndEndsAtTheNextPress)
{
  CPlainTree* pTree = MakePlain(0);
  Show(pTree);
  std::vector<wxEventType> aEvents;
  for (wxEventType nType : {wxEVT_TREE_BEGIN_DRAG, wxEVT_TREE_END_DRAG})
    m_pHost->Bind(wxEventTypeTag<wxTreeEvent>(nType),
                  [&](wxTreeEvent& event) { aEvents.push_back(event.GetEventType()); });
  const wxPoint tPoint = LabelPoint(pTree, m_a);
  // A press ends the counting of a drag not started.
  Mouse(pTree, wxEVT_MOTION, tPoint, true);
  Mouse(pTree, wxEVT_MOTION, tPoint, true);
  // By now two motions are counted and the delay is over, so a single further motion would start a
  // drag if the press below did not reset both.
  Pause(300);
  Mouse(pTree, wxEVT_LEFT_DOWN, tPoint);
  Mouse(pTree, wxEVT_MOTION, tPoint, true);
  EXPECT_TRUE(aEvents.empty()) << "counting again from the press";
  // Together with the one above this makes five motions since the press, more than enough by
  // count, so only the running timer holds the drag back.
  for (int n = 0; n < 4; ++n)
    Mouse(pTree, wxEVT_MOTION, tPoint, true);
  EXPECT_TRUE(aEvents.empty()) << "the timer still runs";
  Pause(300);
  // The count and the delay are both met now, and it takes one more motion to start the drag, as
  // the timer running out does not start it by itself.
  Mouse(pTree, wxEVT_MOTION, tPoint, true);
  ASSERT_EQ(aEvents.size(), 1u);
  EXPECT_EQ(aEvents[0], wxEVT_TREE_BEGIN_DRAG);
  EXPECT_TRUE(pTree->IsDragging());
  // Here the release of the button ends the drag and sends the closing event.
  Mouse(pTree, wxEVT_LEFT_UP, tPoint);
  ASSERT_EQ(aEvents.size(), 2u);
  EXPECT_EQ(aEvents[1], wxEVT_TREE_END_DRAG);
  EXPECT_FALSE(pTree->IsDragging());
}

// ---- compare rows

class CompareRowsTest : public CompareTreeTest
{
public:
  void SetUp() override
  {
    CompareTreeTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function and does not stop this one.
    // Without the check the trees might be built on a host that was never made.
    if (HasFatalFailure())
      return;
    m_pLeft = Keep(new CCompareTree(m_pHost, &m_tWnd, true));
    m_pRight = Keep(new CCompareTree(m_pHost, &m_tWnd, false));
    // Takes the place of the real popup, which would hold the test up until somebody closed it.
    for (CCompareTree* pTree : {m_pLeft, m_pRight})
      pTree->SetMenuShower([this, pTree](VWX::CCommonMenu& tMenu) {
        std::string strMenu;
        for (int nId : {20247, 20248, 20249})
        {
          wxMenuItem* pItem = tMenu.FindItem(nId);
          ASSERT_NE(pItem, nullptr);
          // The tree decides whether an item is available when it is asked by this event, so the
          // event is sent here for each item and its answer is noted as "(off)" if it is disabled.
          wxUpdateUIEvent event(nId);
          event.SetEventObject(pTree);
          pTree->GetEventHandler()->ProcessEvent(event);
          strMenu += (strMenu.empty() ? "" : ", ") + pItem->GetItemLabelText().ToStdString() +
                     (event.GetEnabled() ? "" : " (off)");
        }
        m_astrMenus.push_back(strMenu);
      });
  }

  CCompareTree* m_pLeft = nullptr;
  CCompareTree* m_pRight = nullptr;
  std::vector<std::string> m_astrMenus;
};

TEST_F(CompareRowsTest, ALeftOnlyFileIsAddedOnTheLeftAndABlankRowOnTheRight)
{
  const wxTreeItemId added = m_pLeft->AddFile(3, L"new.c", CCompareTreeData::typeAdded);
  const wxTreeItemId blank = m_pRight->AddFile(-1, L"new.c", CCompareTreeData::typeMissing);
  const wxTreeItemId same = m_pLeft->AddFile(4, L"same.c", CCompareTreeData::typeMatching);
  m_pRight->AddFile(4, L"same.c", CCompareTreeData::typeMatching);
  Show(m_pLeft);
  Show(m_pRight);
  EXPECT_EQ(m_pLeft->GetItemText(added), L"new.c");
  EXPECT_EQ(m_pLeft->GetItemImage(added), CCompareTree::IMAGE_FILE);
  EXPECT_EQ(Text(m_pLeft->GetItemBackgroundColour(added)), Text(ADDED_BACK));
  // The file's name is passed for the placeholder too, but the row shows neither name nor image.
  // It only fills the space opposite the file.
  EXPECT_EQ(m_pRight->GetItemText(blank), L"");
  EXPECT_EQ(m_pRight->GetItemImage(blank), -1);
  EXPECT_EQ(Text(m_pRight->GetItemBackgroundColour(blank)), Text(MISSING_BACK));
  // Equal position and height on both sides is what keeps a pair of rows level across the two
  // trees.
  EXPECT_EQ(m_pLeft->GetItemY(added), m_pRight->GetItemY(blank));
  EXPECT_EQ(m_pLeft->GetLineHeight(added), m_pRight->GetLineHeight(blank));
  // Both trees cover the same area of the host, so the left one has to be out of the way before a
  // pixel of the right one is read.
  m_pLeft->Hide();
  Show(m_pRight);
  EXPECT_EQ(Text(PixelAt(m_pRight, 200, m_pRight->GetItemY(blank) + 3)), Text(MISSING_BACK));
  m_pLeft->Show();
  m_pRight->Hide();
  Show(m_pLeft);

  // The menus: by kind and side; none on the placeholder.
  Mouse(m_pLeft, wxEVT_RIGHT_DOWN, LabelPoint(m_pLeft, added));
  Mouse(m_pLeft, wxEVT_RIGHT_DOWN, LabelPoint(m_pLeft, same));
  // The placeholder has no label to aim at, so the point is taken from the row itself. That the
  // right tree is hidden does not matter, as the event is handed to it directly. The click selects
  // the row but adds no third menu.
  Mouse(m_pRight, wxEVT_RIGHT_DOWN, wxPoint(100, m_pRight->GetItemY(blank) + 3));
  EXPECT_EQ(m_astrMenus, (std::vector<std::string>{
                           "Show Differences, Show Left File, Show Right File (off)",
                           "Show Differences, Show Left File, Show Right File",
                         }));
  // The selection went to the window, which selected the row in step.
  // A right click selects first, the placeholder too.
  EXPECT_EQ(m_tWnd.m_astrCalls, (std::vector<std::string>{"selected left 3", "selected left 4", "selected right -1"}));
  EXPECT_TRUE(m_pLeft->IsSelected(same));
  // The window's call to SetSelection in step replaces the earlier selection, so new.c is no
  // longer selected.
  EXPECT_FALSE(m_pLeft->IsSelected(added));
}

TEST_F(CompareRowsTest, ADoubleClickOnAFileAsksForTheDifferencesAndNotOnAPlaceholder)
{
  // Folder rows exist only in tree mode, and the file is reached through its parent row further
  // down.
  m_pLeft->SetFlatMode(false);
  m_pLeft->AddFolder(5, L"src", CCompareTreeData::typeChanged);
  const wxTreeItemId file = m_pLeft->AddFile(6, L"main.c", CCompareTreeData::typeChanged);
  const wxTreeItemId blank = m_pLeft->AddFile(-1, L"gone.c", CCompareTreeData::typeMissing);
  m_pLeft->CloseFolder(CCompareTreeData::typeChanged);
  // The folder starts collapsed. Its children need to be shown rows before a click can hit them.
  m_pLeft->Expand(m_pLeft->GetItemParent(file));
  Show(m_pLeft);
  int nDiffs = 0;
  // The request travels up to the host as a menu command, the same one that the context menu's
  // first item would send.
  m_pHost->Bind(
    wxEVT_MENU, [&](wxCommandEvent&) { ++nDiffs; }, CCompareTree::ID_SHOW_DIFFERENCES);
  Mouse(m_pLeft, wxEVT_LEFT_DCLICK, LabelPoint(m_pLeft, blank));
  Mouse(m_pLeft, wxEVT_RIGHT_DOWN, LabelPoint(m_pLeft, blank));
  EXPECT_EQ(nDiffs, 0);
  EXPECT_TRUE(m_astrMenus.empty());
  Mouse(m_pLeft, wxEVT_LEFT_DCLICK, LabelPoint(m_pLeft, file));
  EXPECT_EQ(nDiffs, 1);
}

TEST_F(CompareRowsTest, FlatModeLabelsFilesWithTheirPathsAndGivesThePathBack)
{
  m_pLeft->AddFolder(1, L"a", CCompareTreeData::typeMatching);
  m_pLeft->AddFolder(2, L"b", CCompareTreeData::typeMatching);
  const wxTreeItemId file = m_pLeft->AddFile(3, L"x.c", CCompareTreeData::typeChanged);
  // Closing b takes it off the current path, so the next file is labelled from a alone. Each
  // AddFolder needs its CloseFolder, or later files would get too long a path.
  m_pLeft->CloseFolder(CCompareTreeData::typeMatching);
  const wxTreeItemId other = m_pLeft->AddFile(4, L"y.c", CCompareTreeData::typeMatching);
  m_pLeft->CloseFolder(CCompareTreeData::typeMatching);
  EXPECT_EQ(m_pLeft->GetItemText(file), L"a/b/x.c");
  EXPECT_EQ(m_pLeft->GetItemText(other), L"a/y.c");
  EXPECT_EQ(m_pLeft->GetItemParent(file), m_pLeft->GetRootItem()) << "no folder rows";
  EXPECT_FALSE(m_pLeft->HasChildren(file) || m_pLeft->HasChildren(other)) << "no buttons";
  m_pLeft->SetFlatMode(true);
  // A flat list has nothing to expand, so switching to it takes away both kinds of button.
  EXPECT_FALSE(m_pLeft->IsFlagSet(CCompareTreeBase::FLAG_BUTTONS | CCompareTreeBase::FLAG_TWIST_BUTTONS));
  m_pLeft->SetSelection(file);
  int nId = 0;
  VCM::CFilePath path;
  ASSERT_TRUE(m_pLeft->GetSelectedFileData(nId, path));
  EXPECT_EQ(nId, 3);
  EXPECT_EQ(path.GeneratePath(L'/'), L"a/b/x.c");

  // Tree mode gives the same path from the rows.
  m_pRight->SetFlatMode(false);
  EXPECT_TRUE(m_pRight->IsFlagSet(CCompareTreeBase::FLAG_BUTTONS));
  m_pRight->AddFolder(1, L"a", CCompareTreeData::typeMatching);
  m_pRight->AddFolder(2, L"b", CCompareTreeData::typeMatching);
  const wxTreeItemId treeFile = m_pRight->AddFile(3, L"x.c", CCompareTreeData::typeChanged);
  // The folders are still open at this point, so the path comes from the file's parent rows and
  // does not depend on the fill being finished.
  m_pRight->SetSelection(treeFile);
  ASSERT_TRUE(m_pRight->GetSelectedFileData(nId, path));
  EXPECT_EQ(path.GeneratePath(L'/'), L"a/b/x.c");
  m_pRight->SetSelection(m_pRight->GetItemParent(treeFile));
  EXPECT_FALSE(m_pRight->GetSelectedFileData(nId, path)) << "a folder";
  // The id is filled in even though the call fails for a folder. Callers must go by the return
  // value and not by whether the id has changed.
  EXPECT_EQ(nId, 2);
}

TEST_F(CompareRowsTest, PruningRemovesHiddenEmptyFoldersFromBothTreesAlike)
{
  // Left and right of the same pairing: a changed folder whose files were
  // all filtered out, a matching folder that ended up empty, a left-only
  // folder with a file.
  struct TFolder
  {
    const wchar_t* pszName;
    CCompareTreeData::TType eLeft, eRight;
    bool bWithFile;
  } aFolders[] = {
    {L"changed", CCompareTreeData::typeChanged, CCompareTreeData::typeChanged, false},
    {L"same", CCompareTreeData::typeMatching, CCompareTreeData::typeMatching, false},
    {L"newleft", CCompareTreeData::typeAdded, CCompareTreeData::typeMissing, false},
    {L"full", CCompareTreeData::typeChanged, CCompareTreeData::typeChanged, true},
  };
  for (CCompareTree* pTree : {m_pLeft, m_pRight})
  {
    pTree->SetFlatMode(false);
    for (const TFolder& tFolder : aFolders)
    {
      const CCompareTreeData::TType eType = pTree->IsLeft() ? tFolder.eLeft : tFolder.eRight;
      // A folder's kind is not final when it is opened. The one passed to CloseFolder counts,
      // since only then are its contents known.
      pTree->AddFolder(1, tFolder.pszName, CCompareTreeData::typeMatching);
      if (tFolder.bWithFile)
        pTree->AddFile(2, L"kept.c", CCompareTreeData::typeMatching);
      pTree->CloseFolder(eType);
    }
    // Runs once per tree after all folders are closed, and each tree decides from its own rows
    // alone.
    pTree->ClearBadFolders(1);
  }
  for (CCompareTree* pTree : {m_pLeft, m_pRight})
  {
    std::vector<std::wstring> astrFolders;
    for (wxTreeItemId child = pTree->GetFirstChild(pTree->GetRootItem()); child.IsOk();
         child = pTree->GetNextSibling(child))
      astrFolders.push_back(pTree->GetItemText(child).ToStdWstring());
    // "changed" and "newleft" are empty and go, "full" holds a file and stays, and "same" stays
    // although empty because it matches. "newleft" is added on the left but missing on the right
    // and must go from both, or all rows below it would stand one line apart.
    EXPECT_EQ(astrFolders, (std::vector<std::wstring>{L"same", L"full"})) << (pTree->IsLeft() ? "left" : "right");
  }
}

TEST_F(CompareRowsTest, WheelAndPageKeysScrollThroughTheWindow)
{
  m_pLeft->AddFile(1, L"a.c", CCompareTreeData::typeMatching);
  Show(m_pLeft);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = 120;
  // Rotation divided by delta gives one notch, which becomes three lines. A positive rotation
  // scrolls towards the top, so its amount is negative.
  wheel.m_wheelDelta = 120;
  m_pLeft->GetEventHandler()->ProcessEvent(wheel);
  wheel.m_wheelRotation = -120;
  m_pLeft->GetEventHandler()->ProcessEvent(wheel);
  Press(m_pLeft, WXK_PAGEDOWN);
  Press(m_pLeft, WXK_PAGEUP);
  EXPECT_EQ(m_tWnd.m_astrCalls, (std::vector<std::string>{"scroll -3 0", "scroll 3 0", "scroll 1 1", "scroll -1 1"}));
  // Showing the tree alone must have led it to ask the window for scrollbars. The count is not
  // fixed, since it depends on how often the tree is laid out.
  EXPECT_GT(m_tWnd.m_nScrollbars, 0) << "the scrollbar is the window's";
}

// ---- the header

TEST_F(CompareTreeTest, TheHeaderCarriesItsIdAndFiresTheTextEvent)
{
  VWC::CCompareTreeHeader* pHeader = Keep(new VWC::CCompareTreeHeader(m_pHost, true, L"//depot/main", 20254));
  EXPECT_EQ(pHeader->m_headerText->GetId(), 20254);
  // The text and the button share one id, so the window that owns the header can tell which side
  // an event belongs to without knowing the controls.
  EXPECT_EQ(pHeader->m_pickButton->GetId(), 20254);
  EXPECT_EQ(pHeader->m_headerText->GetValue(), L"//depot/main");
  EXPECT_EQ(pHeader->m_pickButton->GetLabel(), L"...");
  int nTexts = 0;
  pHeader->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
    EXPECT_EQ(event.GetId(), 20254);
    ++nTexts;
  });
  pHeader->SetHeader(L"//depot/dev");
  // Setting the header from code fires the event once, just as typing would. Code that reacts to
  // it by calling SetHeader again has to guard against going in circles.
  EXPECT_EQ(nTexts, 1);
  EXPECT_EQ(pHeader->m_headerText->GetValue(), L"//depot/dev");
  pHeader->AllowPick(false);
  EXPECT_FALSE(pHeader->m_headerText->IsEnabled());
  EXPECT_FALSE(pHeader->m_pickButton->IsEnabled());
}

} // namespace
} // namespace KOLVEX
