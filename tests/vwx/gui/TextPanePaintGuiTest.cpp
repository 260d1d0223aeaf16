// What a line pane paints, read back from the screen: where text and line
// numbers start, where long lines are cut, the selection's fill and
// outline, the owner's colours below the last line, and nothing before the
// owner is populated.

#include "TextViewFixture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>

namespace KOLVEX {
namespace {

using TEST::CTextViewOwner;
using TEST::TTextRow;

const wxColour SEL_FILL(60, 90, 230);
const wxColour SEL_BORDER(230, 120, 20);

class TextPanePaintTest : public TEST::CTextViewFixture
{
protected:
  // The middle pixel row of a row of the pane.
  int Middle(int nRow) const { return nRow * m_pOwner->GetLineHeight() + m_pOwner->GetLineHeight() / 2; }
  int Extent(const wxString& strText) const
  {
    wxBitmap tBitmap(8, 8);
    wxMemoryDC dc(tBitmap);
    dc.SetFont(m_pOwner->GetTextFont());
    return dc.GetTextExtent(strText).GetWidth();
  }
  void SetTexts(const std::vector<wxString>& aTexts)
  {
    std::vector<TTextRow> aRows = CTextViewOwner::MakeRows(static_cast<unsigned int>(aTexts.size()));
    for (size_t i = 0; i < aTexts.size(); ++i)
      aRows[i].strText = aTexts[i];
    m_pOwner->SetRows(aRows);
  }
};

TEST_F(TextPanePaintTest, TextAndLineNumbersStartWhereTheMarginSays)
{
  SetRows(20);
  const struct
  {
    bool bNumbers;
    int nNumberWidth;
    int nTextX;
  } aCases[] = {{false, 30, 16}, {true, 30, 38}, {true, 50, 58}};
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.nTextX);
    m_pOwner->ShowLineNumbers(tCase.bNumbers, tCase.nNumberWidth);
    const wxImage tImage = Grab(m_pOwner->GetLeft());
    const int nMargin = m_pOwner->GetMargin();
    EXPECT_EQ(nMargin, tCase.nTextX);
    // The row's own colour fills the gutter and the body around the text.
    EXPECT_TRUE(Is(tImage, 2, Middle(3), CTextViewOwner::MakeRows(4)[3].colFill));
    EXPECT_EQ(FirstX(tImage, Middle(3), CTextViewOwner::TEXT_BACKGROUND, nMargin), tCase.nTextX);
    // Row 6 shows the number 7, right-aligned 5 pixels before the number
    // column's end; hidden numbers leave the gutter plain.
    const int nNumberX = FirstX(tImage, Middle(6), CTextViewOwner::TEXT_BACKGROUND);
    const int nExpected = tCase.bNumbers ? tCase.nNumberWidth - Extent(L"7") - 5 : tCase.nTextX;
    EXPECT_EQ(nNumberX, nExpected);
  }
  // With this font the 7 is 6 pixels wide, so at x = 19 in a 30-pixel column.
  if (Extent(L"7") == 6)
  {
    m_pOwner->ShowLineNumbers(true, 30);
    EXPECT_EQ(FirstX(Grab(m_pOwner->GetLeft()), Middle(6), CTextViewOwner::TEXT_BACKGROUND), 19);
  }
}

// The pane is scrolled so each row's end shows: where its text ends tells
// what was drawn of it.
TEST_F(TextPanePaintTest, LongRowsAreCutAtFiveHundredAndFilledSelectedOnesAtTwoThousand)
{
  const wxString strCut = L"...<truncated>";
  const struct
  {
    const char* pszName;
    size_t nLength;
    bool bSelected;
    size_t nDrawn;
    bool bCut;
  } aCases[] = {
    {"500 unselected", 500, false, 500, false},
    {"501 unselected", 501, false, 500, true},
    {"1500 selected", 1500, true, 1500, false},
    {"2000 selected", 2000, true, 2000, false},
    {"2001 selected", 2001, true, 2000, true},
    {"1500 unselected", 1500, false, 500, true},
  };
  m_pOwner->SetSelectionLook(true, false, SEL_FILL, SEL_BORDER);
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    // Row 0 is plain, so the text background the owner set stays on the
    // paint's device for the selected row 1.
    SetTexts({L"plain", wxString(L'a', tCase.nLength), L"after"});
    Select(tCase.bSelected ? std::vector<unsigned int>{1} : std::vector<unsigned int>{});
    const wxString strDrawn = wxString(L'a', tCase.nDrawn) + (tCase.bCut ? strCut : wxString());
    const int nEnd = m_pOwner->GetMargin() + Extent(strDrawn);
    const int nShift = nEnd - 200;
    m_pOwner->GetLeft()->ScrollToPosition(0, static_cast<unsigned int>(nShift));
    const wxImage tImage = Grab(m_pOwner->GetLeft());
    // Above the letters the text's background shows pure.
    EXPECT_NEAR(LastX(tImage, m_pOwner->GetLineHeight() + 1, CTextViewOwner::TEXT_BACKGROUND), 199, 1);
    if (tCase.bSelected)
    {
      EXPECT_TRUE(Is(tImage, 300, Middle(1), SEL_FILL));
    }
  }
}

TEST_F(TextPanePaintTest, TwoSelectedRowsWithTheOutlineGetOneRectangle)
{
  SetRows(20);
  m_pOwner->SetSelectionLook(false, true, SEL_FILL, SEL_BORDER);
  Select({3, 4});
  const wxImage tImage = Grab(m_pOwner->GetLeft());
  const int nHeight = m_pOwner->GetLineHeight();
  const int nTop = 3 * nHeight;
  const int nJoint = 4 * nHeight;
  const int nBottom = 5 * nHeight - 1;
  const int x = 300;
  EXPECT_TRUE(Is(tImage, x, nTop, SEL_BORDER)) << "top edge on the first row";
  EXPECT_TRUE(Is(tImage, x, nBottom, SEL_BORDER)) << "bottom edge on the second row";
  EXPECT_FALSE(Is(tImage, x, nJoint - 1, SEL_BORDER)) << "no bottom edge on the first row";
  EXPECT_FALSE(Is(tImage, x, nJoint, SEL_BORDER)) << "no top edge on the second row";
  EXPECT_TRUE(Is(tImage, 1, nJoint, SEL_BORDER)) << "the left edge runs through";
  EXPECT_TRUE(Is(tImage, tImage.GetWidth() - 1, nJoint, SEL_BORDER)) << "the right edge runs through";
  EXPECT_FALSE(Is(tImage, x, Middle(3), SEL_FILL)) << "not filled";
  // A row apart gets its own rectangle.
  Select({3, 5});
  const wxImage tApart = Grab(m_pOwner->GetLeft());
  EXPECT_TRUE(Is(tApart, x, nJoint - 1, SEL_BORDER));
  EXPECT_TRUE(Is(tApart, x, 5 * nHeight, SEL_BORDER));
}

TEST_F(TextPanePaintTest, BelowTheLastRowAndInAnEmptyViewTheOwnersColoursForNoLine)
{
  const unsigned int aCounts[] = {5, 0};
  for (unsigned int nCount : aCounts)
  {
    SCOPED_TRACE(nCount);
    SetRows(nCount);
    const wxImage tImage = Grab(m_pOwner->GetLeft());
    const int nBelow = static_cast<int>(nCount) * m_pOwner->GetLineHeight();
    // The owner's overlay scroll bar tints the pane's last pixel rows.
    for (int y : {nBelow, nBelow + 7, tImage.GetHeight() - 12})
      for (int x : {0, 10, 200, tImage.GetWidth() - 1})
        EXPECT_TRUE(Is(tImage, x, y, CTextViewOwner::BELOW_COLOUR))
          << x << "," << y << " " << int(tImage.GetRed(x, y)) << "/" << int(tImage.GetGreen(x, y)) << "/"
          << int(tImage.GetBlue(x, y));
    if (nCount > 0)
    {
      EXPECT_FALSE(Is(tImage, 200, nBelow - 1, CTextViewOwner::BELOW_COLOUR));
    }
  }
}

TEST_F(TextPanePaintTest, BeforeTheOwnerIsPopulatedThePanePaintsNothing)
{
  SetRows(30);
  m_pOwner->SetPopulated(false);
  m_pOwner->ResetCounts();
  const wxImage tImage = Grab(m_pOwner->GetLeft());
  EXPECT_EQ(m_pOwner->Counts().nLineInfos, 0);
  EXPECT_EQ(m_pOwner->Counts().nPaneColours, 0);
  for (int y = 0; y < tImage.GetHeight(); y += 3)
    for (int x = 0; x < tImage.GetWidth(); x += 5)
    {
      ASSERT_FALSE(Is(tImage, x, y, CTextViewOwner::BELOW_COLOUR)) << x << "," << y;
      ASSERT_FALSE(Is(tImage, x, y, CTextViewOwner::TEXT_BACKGROUND)) << x << "," << y;
      ASSERT_FALSE(Is(tImage, x, y, CTextViewOwner::MakeRows(2)[1].colFill)) << x << "," << y;
    }
  m_pOwner->SetPopulated(true);
  EXPECT_TRUE(Is(Grab(m_pOwner->GetLeft()), 200, Middle(1), CTextViewOwner::MakeRows(2)[1].colFill));
}

TEST_F(TextPanePaintTest, OnlyTheRowsThatFitAreAskedFor)
{
  SetRows(100000);
  m_pOwner->SetScrollPos(wxVERTICAL, 50000, true);
  m_pOwner->UpdateTextCtrls();
  Grab(m_pOwner->GetLeft());
  m_pOwner->ResetCounts();
  Grab(m_pOwner->GetLeft());
  const int nFit = (m_pOwner->GetLeft()->GetClientSize().GetHeight() + m_pOwner->GetLineHeight() - 1) /
                   m_pOwner->GetLineHeight();
  EXPECT_GT(m_pOwner->Counts().nLineInfos, 0);
  EXPECT_LE(m_pOwner->Counts().nLineInfos, 2 * nFit);
  EXPECT_EQ(m_pOwner->GetLeft()->GetTopLine(), 50000u);
}

} // namespace
} // namespace KOLVEX
