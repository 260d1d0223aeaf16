// The layout properties of children of real sizers, and the sizers' own.

#include "VWEProperties.h"
#include "VWESizerCtrlBase.h"
#include "WindowControls.h"

#include <gtest/gtest.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

using KOLVEX::TEST::CAssertCounter;
using KOLVEX::TEST::CFormFixture;
using KOLVEX::TEST::CTestButton;
using KOLVEX::VCM::CString;
using KOLVEX::VWE::CBoxSizer;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CFlexGridSizer;
using KOLVEX::VWE::CProperties;
using KOLVEX::VWE::CPropertyNode;

namespace {

// Property lists are read from controls on real wx sizers, edited node by node and written back
// with UpdateFromProperties; the outcome is compared with the flags, gaps, counts and item sizes
// the toolkit then reports. The first tests go through the CCtrlBase part of a control, which
// covers its layout inside the parent sizer; the later ones use a sizer's own list and its item
// lookup. A CFormFixture supplies the frame, panel and canvas of a test. A list that goes into a
// second update is passed through ResetProcessing first, or listed anew.
std::vector<std::wstring> Names(const CProperties& properties)
{
  std::vector<std::wstring> names;
  int nCursor = 0;
  for (CPropertyNode* pNode = properties.GetFirstProperty(nCursor); pNode != nullptr;
       pNode = properties.GetNextProperty(nCursor))
    names.push_back(pNode->m_strName.ToStdWstring());
  return names;
}

// The node belongs to the list: tests write its value members, and UpdateFromProperties on the
// same list picks the edit up. Callers dereference the result at once, so the name has to be one
// the control really lists.
CPropertyNode* Node(CProperties& properties, const wchar_t* pszName)
{
  CPropertyNode* pNode = nullptr;
  properties.GetPropertyByName(pszName, pNode, false);
  return pNode;
}

// The qualified call runs the CCtrlBase version even where a class has its own GetProperties, so a
// grid's own entries such as Columns stay out of the result.
CProperties LayoutOf(CCtrlBase& ctrl)
{
  CProperties properties;
  ctrl.CCtrlBase::GetProperties(properties);
  return properties;
}

// Applies the child's layout with the two alignment choices given by label.
int FlagsAfter(CCtrlBase& ctrl, const wchar_t* pszH, const wchar_t* pszV)
{
  // The item's present layout is listed first, so bits left by an earlier call on the same control
  // are the starting point and have to be cleared where the new choices don't ask for them.
  CProperties properties = LayoutOf(ctrl);
  EXPECT_TRUE(Node(properties, L"Align H")->SetChoice(pszH));
  EXPECT_TRUE(Node(properties, L"Align V")->SetChoice(pszV));
  ctrl.CCtrlBase::UpdateFromProperties(properties);
  return ctrl.GetFlag();
}

const std::vector<std::wstring> SIDES_AND_MORE = {L"Border Top", L"Border Bottom", L"Border Left",
                                                  L"Border Right", L"Shaped", L"Fixed Min Size"};

// The head is taken by value, so the caller's vector stays as it was while the copy grows.
std::vector<std::wstring> Join(std::vector<std::wstring> head, const std::vector<std::wstring>& tail)
{
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

} // namespace

TEST(LayoutProperties, TheParentDecidesTheAlignmentChoices)
{
  for (int nKind = 0; nKind < 3; ++nKind)
  {
    CFormFixture form;
    CCtrlBase* pSizer = nullptr;
    if (nKind < 2)
      pSizer = form.AddBoxSizer(nKind == 0);
    else
      pSizer = form.AddGridSizer();
    // The downcast is valid because both sizer classes derive from CSizerCtrlBase.
    CTestButton* pButton = form.AddButton(static_cast<KOLVEX::VWE::CSizerCtrlBase*>(pSizer));
    CProperties properties = LayoutOf(*pButton);
    std::vector<std::wstring> expected = {L"Border Width", L"Stretch Factor"};
    // Kind 0 is a vertical box, 1 a horizontal box, 2 a grid. A vertical box stacks its children
    // and leaves them free only sideways, hence Align H alone and 9 names in all; a horizontal box
    // gives Align V alone; a grid cell has room both ways, which makes 10 names.
    if (nKind != 1)
      expected.push_back(L"Align H");
    if (nKind != 0)
      expected.push_back(L"Align V");
    EXPECT_EQ(Names(properties), Join(expected, SIDES_AND_MORE)) << nKind;
    int nCursor = 0;
    for (CPropertyNode* p = properties.GetFirstProperty(nCursor); p != nullptr; p = properties.GetNextProperty(nCursor))
    {
      EXPECT_TRUE(p->m_bSizerItem) << p->m_strName.ToUTF8String();
      EXPECT_EQ(p->m_strCategory, L"Layout");
    }
    EXPECT_TRUE(LayoutOf(*pSizer).GetFirstProperty(nCursor) == nullptr) << "a panel's sizer has no layout";
  }
}

TEST(LayoutProperties, ListedFromTheItem)
{
  CFormFixture form;
  CBoxSizer* pSizer = form.AddBoxSizer(true);
  // The two hex bits compete for the Align H choice. The alignment wins over Expand, so choice 1
  // is listed and the flag text at the end has no wxEXPAND in it.
  CTestButton* pButton = form.AddButton(pSizer, 0x2000 | 0x200 | wxTOP | wxSHAPED, 7);
  CProperties properties = LayoutOf(*pButton);
  EXPECT_EQ(Node(properties, L"Align H")->m_nValue, 1) << "Align Right, not Expand";
  EXPECT_EQ(Node(properties, L"Align H")->m_strValue, L"Align Right");
  EXPECT_EQ(Node(properties, L"Border Width")->m_nValue, 7);
  EXPECT_TRUE(Node(properties, L"Border Top")->m_bValue);
  EXPECT_FALSE(Node(properties, L"Border Left")->m_bValue);
  EXPECT_TRUE(Node(properties, L"Shaped")->m_bValue);
  // The grid test passes this same label to SetChoice, so a change of its text has to reach both
  // places.
  EXPECT_EQ(Node(properties, L"Align H")->m_astrChoices.GetAt(2), L"Alight Centre");
  EXPECT_EQ(properties.GetSizerItemFlags(), L"wxALIGN_RIGHT|wxTOP|wxSHAPED");
}

TEST(LayoutProperties, GridChildAlignmentAndTheExpandKeepRule)
{
  CFormFixture form;
  CFlexGridSizer* pSizer = form.AddGridSizer();
  CTestButton* pButton = form.AddButton(pSizer);
  // wx has a single wxEXPAND bit for both directions, so Expand in either choice sets it and the
  // other direction keeps its own alignment bit.
  EXPECT_EQ(FlagsAfter(*pButton, L"Expand", L"Align Bottom"), wxEXPAND | wxALIGN_BOTTOM);
  EXPECT_EQ(FlagsAfter(*pButton, L"Align Right", L"Expand"), wxALIGN_RIGHT | wxEXPAND);
  // Neither choice asks for Expand now, so the bit left by the call before must go. Align Top adds
  // nothing, as wxALIGN_TOP is 0.
  EXPECT_EQ(FlagsAfter(*pButton, L"Align Right", L"Align Top"), wxALIGN_RIGHT);
  EXPECT_EQ(FlagsAfter(*pButton, L"Alight Centre", L"Alight Centre"), wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
}

TEST(LayoutProperties, NegativeBorderAndStretchAreStoredAsZero)
{
  CFormFixture form;
  CBoxSizer* pSizer = form.AddBoxSizer(false);
  CTestButton* pButton = form.AddButton(pSizer, wxALL, 5);
  CProperties properties = LayoutOf(*pButton);
  Node(properties, L"Border Width")->m_nValue = -1;
  Node(properties, L"Stretch Factor")->m_nValue = -3;
  // Switching off one side takes just its bit out of wxALL, which leaves the top, bottom and right
  // bits checked below.
  Node(properties, L"Border Left")->m_bValue = false;
  pButton->CCtrlBase::UpdateFromProperties(properties);
  // wxWindow has a GetBorder of its own, so on a control that is also a window the call must name
  // CCtrlBase to be unambiguous.
  EXPECT_EQ(pButton->CCtrlBase::GetBorder(), 0);
  EXPECT_EQ(pButton->GetStretchFactor(), 0);
  EXPECT_EQ(pButton->GetFlag(), wxTOP | wxBOTTOM | wxRIGHT);
  properties = LayoutOf(*pButton);
  Node(properties, L"Border Width")->m_nValue = 12;
  Node(properties, L"Stretch Factor")->m_nValue = 2;
  pButton->CCtrlBase::UpdateFromProperties(properties);
  EXPECT_EQ(pButton->CCtrlBase::GetBorder(), 12);
  EXPECT_EQ(pButton->GetStretchFactor(), 2);
}

// An open in-order walk finds items by stepping from the last one found;
// whatever order the children are asked in, each must get the item the
// lookup from the head of the sizer's list gives.
TEST(Sizers, AnOrderedWalkFindsTheItemsTheLookupFinds)
{
  struct TCase
  {
    const char* pszCase;
    std::vector<int> anOrder;
  };
  // The orders cover a step forward, a repeat of the last item, a step back, a jump over items and
  // a return to the start after the end was reached.
  const TCase aCases[] = {
    {"in order", {0, 1, 2, 3, 4, 5}},
    {"each asked twice", {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}},
    {"backwards", {5, 4, 3, 2, 1, 0}},
    {"skipping", {0, 2, 4, 1, 3, 5}},
    {"starting late", {3, 4, 5, 0, 1, 2}},
    {"last first, then in order", {5, 0, 1, 2, 3, 4, 5}},
  };
  for (const TCase& c : aCases)
  {
    for (int nKind = 0; nKind < 2; ++nKind)
    {
      CFormFixture form;
      KOLVEX::VWE::CSizerCtrlBase* pSizer = nullptr;
      if (nKind == 0)
        pSizer = form.AddBoxSizer(true);
      else
        pSizer = form.AddGridSizer();
      std::vector<CTestButton*> apButtons;
      // The border doubles as a mark of identity: child 0 gets 1 and child 5 gets 6, so a wrong
      // item shows up by its border too.
      for (int i = 0; i < 6; ++i)
        apButtons.push_back(form.AddButton(pSizer, wxALL, i + 1));
      wxSizer* pWx = pSizer->GetSizer();
      {
        // Two walks are open on the same sizer at once, and lookups have to stay right with the
        // second nested in the first. Both close at the end of this block.
        const KOLVEX::VWE::CSizerCtrlBase::COrderedWalk walk(pSizer);
        const KOLVEX::VWE::CSizerCtrlBase::COrderedWalk nested(pSizer);
        for (const int i : c.anOrder)
        {
          wxSizerItem* pItem = pSizer->GetSizerItem(apButtons[static_cast<size_t>(i)]);
          EXPECT_EQ(pItem, pWx->GetItem(static_cast<size_t>(i))) << c.pszCase << ", child " << i;
          // The fatal check ends the test before the null pointer would be dereferenced on the
          // next line.
          ASSERT_NE(pItem, nullptr) << c.pszCase;
          EXPECT_EQ(pItem->GetBorder(), i + 1) << c.pszCase << ", child " << i;
          EXPECT_EQ(apButtons[static_cast<size_t>(i)]->CCtrlBase::GetBorder(), i + 1) << c.pszCase;
        }
        // Asked while the walks are still open and have already moved: a control that isn't in the
        // sizer must give null, not the item found last.
        EXPECT_EQ(pSizer->GetSizerItem(nullptr), nullptr) << c.pszCase;
        EXPECT_EQ(pSizer->GetSizerItem(form.m_pPanel), nullptr) << c.pszCase << ": not a child of the sizer";
      }
      // Closed, and opened again: the walk starts from the first child.
      EXPECT_EQ(pSizer->GetSizerItem(apButtons[2]), pWx->GetItem(size_t{2})) << c.pszCase;
      // Declared after the form, so it is destroyed first, while the sizer it refers to still
      // exists.
      const KOLVEX::VWE::CSizerCtrlBase::COrderedWalk again(pSizer);
      EXPECT_EQ(pSizer->GetSizerItem(apButtons[0]), pWx->GetItem(size_t{0})) << c.pszCase;
      EXPECT_EQ(pSizer->GetSizerItem(apButtons[1]), pWx->GetItem(size_t{1})) << c.pszCase;
    }
  }
}

TEST(Sizers, TreeTextsImagesAndKinds)
{
  CFormFixture form;
  // These sizers live on the stack and are never handed to SetSizer or AddChild. A window deletes
  // the sizer it is given, which would end in a double delete here.
  CBoxSizer vertical(&form.m_tCanvas, form.m_pPanel, true);
  CBoxSizer horizontal(&form.m_tCanvas, form.m_pPanel, false);
  CFlexGridSizer grid(&form.m_tCanvas, form.m_pPanel);
  EXPECT_EQ(vertical.GetTreeText(), L"Box Sizer - Vertical");
  EXPECT_EQ(horizontal.GetTreeText(), L"Box Sizer - Horizontal");
  EXPECT_EQ(grid.GetTreeText(), L"FlexGrid Sizer");
  for (CCtrlBase* p : std::vector<CCtrlBase*>{&vertical, &horizontal, &grid})
  {
    EXPECT_EQ(static_cast<int>(p->GetTreeImage()), 86);
    EXPECT_TRUE(p->IsSizer());
    EXPECT_EQ(p->GetWindow(), form.m_pPanel) << "a sizer lives in its parent's window";
  }
  EXPECT_EQ(vertical.GetCtrlType(), CCtrlBase::ctrlVerticalSizer);
  EXPECT_EQ(vertical.GetOrientation(), wxVERTICAL);
  EXPECT_EQ(horizontal.GetCtrlType(), CCtrlBase::ctrlHorizontalSizer);
  EXPECT_EQ(horizontal.GetOrientation(), wxHORIZONTAL);
  EXPECT_EQ(grid.GetCtrlType(), CCtrlBase::ctrlFlexGridSizer);
  // The alignment runs across the sizer's direction; it is what decides between Align H and Align
  // V in the layout list.
  EXPECT_EQ(vertical.GetChildAlignment(), CCtrlBase::childAlignH);
  EXPECT_EQ(horizontal.GetChildAlignment(), CCtrlBase::childAlignV);
  EXPECT_EQ(grid.GetChildAlignment(), CCtrlBase::childAlignBoth);
  // The grid is itself the wx sizer, so GetSizer must give the address of its own wxSizer base.
  EXPECT_EQ(static_cast<wxSizer*>(&grid), grid.GetSizer());
}

TEST(Sizers, ANewGridOffersItsSixProperties)
{
  CFormFixture form;
  CFlexGridSizer* pGrid = form.AddGridSizer();
  CProperties properties;
  pGrid->GetProperties(properties);
  EXPECT_EQ(Names(properties), (std::vector<std::wstring>{L"Columns", L"Rows", L"Column Spacing", L"Row Spacing",
                                                          L"Growable Cols", L"Growable Rows"}));
  EXPECT_EQ(Node(properties, L"Columns")->m_nValue, 2);
  // Zero rows leaves wx to work out the number of rows from the items and the columns.
  EXPECT_EQ(Node(properties, L"Rows")->m_nValue, 0);
  EXPECT_EQ(Node(properties, L"Column Spacing")->m_nValue, 0);
  EXPECT_EQ(Node(properties, L"Row Spacing")->m_nValue, 0);
  EXPECT_EQ(Node(properties, L"Growable Cols")->m_strValue, L"");
  EXPECT_EQ(Node(properties, L"Growable Rows")->m_strValue, L"");
  EXPECT_EQ(Node(properties, L"Columns")->m_strCategory, L"Sizer");

  // Blanks around the numbers are accepted and dropped: the list comes back as "1,3". Index 3
  // exists only with the 4 columns set in this same update, so the new count has to be in force
  // when the growable columns are applied.
  Node(properties, L"Growable Cols")->m_strValue = L" 1 , 3 ";
  Node(properties, L"Column Spacing")->m_nValue = 4;
  Node(properties, L"Row Spacing")->m_nValue = -6;
  Node(properties, L"Columns")->m_nValue = 4;
  pGrid->UpdateFromProperties(properties);
  EXPECT_EQ(pGrid->GetVGap(), 4) << "Column Spacing is the vertical gap";
  EXPECT_EQ(pGrid->GetHGap(), 0) << "never below 0";
  EXPECT_TRUE(pGrid->IsColGrowable(1));
  EXPECT_TRUE(pGrid->IsColGrowable(3));
  CProperties again;
  pGrid->GetProperties(again);
  EXPECT_EQ(Node(again, L"Growable Cols")->m_strValue, L"1,3");
}

namespace {

// Item heights of a 2 x 2 grid of fixed-height texts in a 400-pixel window.
std::vector<int> RowHeights(CFormFixture& form, CFlexGridSizer& grid)
{
  // The frame isn't shown, so the layout is run by hand instead of waiting for a size event.
  form.m_pPanel->SetSize(400, 400);
  form.m_pPanel->Layout();
  std::vector<int> heights;
  // A step of 2 takes the first item of each row, so items 0 and 2 give heights[0] and heights[1].
  // This holds only for a two-column grid, and the items need wxEXPAND for their height to follow
  // the row.
  for (size_t i = 0; i < grid.GetItemCount(); i += 2)
    heights.push_back(grid.GetItem(i)->GetSize().y);
  return heights;
}

} // namespace

TEST(Sizers, GrowableRowsMoveWhenTheListChanges)
{
  CFormFixture form;
  CFlexGridSizer* pGrid = form.AddGridSizer();
  for (int i = 0; i < 4; ++i)
  {
    CTestButton* pButton = form.AddButton(pGrid, wxEXPAND);
    pButton->SetMinSize(wxSize(40, 30));
  }
  CProperties properties;
  pGrid->GetProperties(properties);
  // Indexes count from 0, so this is the second row. With 400 pixels and 30 taken by row 0, it
  // gets about 370, well over the 300 asked for.
  Node(properties, L"Growable Rows")->m_strValue = L"1";
  pGrid->UpdateFromProperties(properties);
  std::vector<int> heights = RowHeights(form, *pGrid);
  EXPECT_GT(heights[1], 300);
  EXPECT_LT(heights[0], 100);

  properties.ResetProcessing();
  // wx adds growable rows to those it already has, so the old one must be taken back. Were row 1
  // still growable, the two would share the spare 340 pixels and end near 200 each, failing both
  // limits.
  Node(properties, L"Growable Rows")->m_strValue = L"0";
  pGrid->UpdateFromProperties(properties);
  heights = RowHeights(form, *pGrid);
  EXPECT_GT(heights[0], 300) << "row 0 grows now";
  EXPECT_LT(heights[1], 100) << "row 1 no longer";
  EXPECT_FALSE(pGrid->IsRowGrowable(1));
}

TEST(Sizers, ColumnSpacingWidensTheGapBetweenRows)
{
  CFormFixture form;
  CFlexGridSizer* pGrid = form.AddGridSizer();
  // The fixed minimum size and the lack of growable rows or columns leave the gap as the one thing
  // that can change the distances.
  for (int i = 0; i < 4; ++i)
    form.AddButton(pGrid)->SetMinSize(wxSize(40, 30));
  form.m_pPanel->Layout();
  // In two columns item 2 starts the second row and item 1 the second column. Distances are
  // compared rather than positions, so the origin of the grid doesn't matter.
  const int nRowStep = pGrid->GetItem(size_t(2))->GetPosition().y - pGrid->GetItem(size_t(0))->GetPosition().y;
  const int nColStep = pGrid->GetItem(size_t(1))->GetPosition().x - pGrid->GetItem(size_t(0))->GetPosition().x;
  CProperties properties;
  pGrid->GetProperties(properties);
  Node(properties, L"Column Spacing")->m_nValue = 10;
  pGrid->UpdateFromProperties(properties);
  form.m_pPanel->Layout();
  EXPECT_EQ(pGrid->GetItem(size_t(2))->GetPosition().y - pGrid->GetItem(size_t(0))->GetPosition().y, nRowStep + 10);
  EXPECT_EQ(pGrid->GetItem(size_t(1))->GetPosition().x - pGrid->GetItem(size_t(0))->GetPosition().x, nColStep);
}

// Counts that cannot place the items are fitted, not left to the toolkit,
// which divides by zero without either count and asserts on every layout
// with too few cells.
TEST(Sizers, CountsThatCannotHoldTheItemsAreFitted)
{
  CFormFixture form;
  CFlexGridSizer* pGrid = form.AddGridSizer();
  for (int i = 0; i < 5; ++i)
    form.AddButton(pGrid)->SetMinSize(wxSize(40, 30));
  // Counts assertions from here on instead of letting each fail the test by itself; the total must
  // be 0 after all the cases.
  CAssertCounter counter;
  // Five items are to be placed. 2 x 2 has 4 cells, so the columns stay and the rows rise to 3; 1
  // x 1 becomes 1 x 5. A single zero is kept, as wx derives that count, and 5 x 1 fits exactly.
  // Only when both are zero is a column count put in.
  const struct
  {
    int nCols, nRows;
    int nWantCols, nWantRows;
  } rows[] = {
    {0, 0, 1, 0}, {2, 2, 2, 3}, {1, 1, 1, 5}, {3, 0, 3, 0}, {0, 2, 0, 2}, {5, 1, 5, 1},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.nCols << " x " << row.nRows);
    CProperties properties;
    pGrid->GetProperties(properties);
    Node(properties, L"Columns")->m_nValue = row.nCols;
    Node(properties, L"Rows")->m_nValue = row.nRows;
    pGrid->UpdateFromProperties(properties);
    form.m_pPanel->Layout();
    EXPECT_EQ(pGrid->GetCols(), row.nWantCols);
    EXPECT_EQ(pGrid->GetRows(), row.nWantRows);
  }
  // An item added to a full grid takes a new row.
  form.AddButton(pGrid);
  form.m_pPanel->Layout();
  // The last case left 5 columns and 1 row, all full. The sixth item needs a second row.
  EXPECT_EQ(pGrid->GetRows(), 2);
  EXPECT_EQ(counter.GetCount(), 0);
}

TEST(Sizers, RefusedAndStrayIndexesRaiseNoAssertion)
{
  CFormFixture form;
  CFlexGridSizer* pGrid = form.AddGridSizer();
  for (int i = 0; i < 4; ++i)
    form.AddButton(pGrid);
  CAssertCounter counter;
  CProperties properties;
  pGrid->GetProperties(properties);
  Node(properties, L"Growable Cols")->m_strValue = L"5";
  pGrid->UpdateFromProperties(properties);
  EXPECT_EQ(counter.GetCount(), 0) << "5 on a 2-column grid";
  // An index too large for the grid is withheld from the toolkit but stays in the list, unlike a
  // negative one, which is dropped further down.
  EXPECT_EQ(pGrid->GetGrowableColsArray().GetCount(), 1) << "the list keeps the index";
  EXPECT_FALSE(pGrid->IsColGrowable(5));
  form.m_pPanel->Layout();

  properties.ResetProcessing();
  Node(properties, L"Growable Cols")->m_strValue = L"1";
  pGrid->UpdateFromProperties(properties);
  EXPECT_TRUE(pGrid->IsColGrowable(1));
  properties.ResetProcessing();
  // Growable Cols still says "1", so this one update both shrinks the grid and leaves that index
  // out of range.
  Node(properties, L"Columns")->m_nValue = 1;
  pGrid->UpdateFromProperties(properties);
  EXPECT_EQ(counter.GetCount(), 0) << "taking back after the columns shrank";
  EXPECT_FALSE(pGrid->IsColGrowable(1)) << "refused by the one-column grid";
  EXPECT_EQ(CFlexGridSizer::CreateStringFromArray(pGrid->GetGrowableColsArray()), L"1");
  form.m_pPanel->Layout();

  properties.ResetProcessing();
  Node(properties, L"Growable Cols")->m_strValue = L"-1";
  Node(properties, L"Growable Rows")->m_strValue = L"-1,1";
  pGrid->UpdateFromProperties(properties);
  form.m_pPanel->Layout();
  EXPECT_EQ(counter.GetCount(), 0) << "-1";
  EXPECT_EQ(pGrid->GetGrowableColsArray().GetCount(), 0);
  // Only the negative entry is dropped; the valid one beside it stays. Row 1 exists, since four
  // items in one column make four rows.
  EXPECT_EQ(CFlexGridSizer::CreateStringFromArray(pGrid->GetGrowableRowsArray()), L"1");
  EXPECT_TRUE(pGrid->IsRowGrowable(1));
}
