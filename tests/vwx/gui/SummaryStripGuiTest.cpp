// The overview strip read back from the screen: one band per block end in
// that row's colours, rows below the last block end in the frame's fill,
// bands that take the last of several block ends, a strip over a million
// rows taller than 4,096 pixels; clicks that go to a row; and a derived
// strip's paint override.

#include "TextViewFixture.h"

namespace KOLVEX {
namespace {

using TEST::CTextViewOwner;
using TEST::TTextRow;
typedef std::vector<unsigned int> TRows;

const wxColour BLOCK_A(200, 30, 30);
const wxColour BLOCK_B(30, 30, 200);
const wxColour BLOCK_C(30, 180, 180);
const wxColour PLAIN(250, 250, 120);

class CCountingStrip : public VWX::CSummaryCtrl
{
public:
  CCountingStrip(wxWindow* pParent, VWX::CTextCtrlParent* pOwner) : CSummaryCtrl(pParent, pOwner) {}
  void OnPaint(wxPaintEvent& event) override
  {
    ++m_nPaints;
    CSummaryCtrl::OnPaint(event);
  }
  int m_nPaints = 0;
};

class SummaryStripTest : public TEST::CTextViewFixture
{
protected:
  // n plain rows with blocks ending at the given rows in the given colours.
  void SetBlocks(unsigned int nCount, const std::vector<std::pair<unsigned int, wxColour>>& aEnds)
  {
    std::vector<TTextRow> aRows(nCount);
    for (TTextRow& tRow : aRows)
      tRow.colFill = PLAIN;
    for (const auto& tEnd : aEnds)
    {
      aRows[tEnd.first].bBlockEnd = true;
      aRows[tEnd.first].colFill = tEnd.second;
    }
    m_pOwner->SetRows(aRows);
  }
  // A strip of its own on the owner, placed and sized outside the
  // owner's layout.
  VWX::CSummaryCtrl* MakeStrip(int nHeight, int nY = 0)
  {
    VWX::CSummaryCtrl* pStrip = new VWX::CSummaryCtrl(m_pOwner, m_pOwner);
    pStrip->SetSize(600, nY, 10, nHeight);
    Settle();
    return pStrip;
  }
  // The colour of each pixel row down the strip's middle, as a letter.
  std::string Column(const wxImage& tImage, int nFrom, int nTo) const
  {
    std::string strColumn;
    for (int y = nFrom; y <= nTo; ++y)
    {
      char c = '?';
      if (Is(tImage, 5, y, BLOCK_A))
        c = 'A';
      else if (Is(tImage, 5, y, BLOCK_B))
        c = 'B';
      else if (Is(tImage, 5, y, BLOCK_C))
        c = 'C';
      else if (tImage.GetRed(5, y) < 80 && tImage.GetGreen(5, y) < 80 && tImage.GetBlue(5, y) < 80)
        c = '#';
      else if (Is(tImage, 5, y, m_colFrame))
        c = '.';
      strColumn += c;
    }
    return strColumn;
  }
  void LearnFrameFill(const wxImage& tImage) { m_colFrame = wxColour(tImage.GetRed(5, 50), tImage.GetGreen(5, 50), tImage.GetBlue(5, 50)); }

  // Learnt from the screen; none of the strip's colours until then.
  wxColour m_colFrame = wxColour(1, 2, 3);
};

TEST_F(SummaryStripTest, EachBlockEndGetsABandDownToTheRowBelowIt)
{
  VWX::CSummaryCtrl* pStrip = MakeStrip(102);
  ASSERT_EQ(pStrip->GetSize(), wxSize(10, 102));
  // The frame's own fill, learnt from a strip over rows without blocks.
  SetBlocks(50, {});
  LearnFrameFill(Grab(pStrip));
  ASSERT_FALSE(m_colFrame == PLAIN);
  const struct
  {
    const char* pszName;
    unsigned int nCount;
    std::vector<std::pair<unsigned int, wxColour>> aEnds;
    std::string strTop;
  } aCases[] = {
    {"a block ending at row 0", 50, {{0, BLOCK_A}}, "#AA......."},
    {"blocks ending at rows 4 and 9", 50, {{4, BLOCK_A}, {9, BLOCK_B}},
     "#AAAAAAAAAABBBBBBBBBB......"},
    {"the last of block ends in one band", 1000, {{3, BLOCK_A}, {7, BLOCK_B}, {15, BLOCK_C}}, "#BC....."},
    {"no rows", 0, {}, "#........."},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    SetBlocks(tCase.nCount, tCase.aEnds);
    const wxImage tImage = Grab(pStrip);
    EXPECT_EQ(Column(tImage, 0, static_cast<int>(tCase.strTop.size()) - 1), tCase.strTop);
    EXPECT_EQ(Column(tImage, 90, 101), "...........#") << "the frame's fill down to its bottom edge";
    EXPECT_TRUE(Is(tImage, 0, 50, *wxBLACK)) << "the frame's left edge";
    EXPECT_TRUE(Is(tImage, 9, 50, *wxBLACK)) << "the frame's right edge";
  }
}

// A million rows on a strip over 4,096 pixels high: the row arithmetic
// passes 2^32, and a block end at the last row still reaches the bottom.
// The strip hangs from above the owner's top so that its bottom shows.
TEST_F(SummaryStripTest, AMillionRowsOnAStripTallerThanFourThousandPixels)
{
  SizeHost(900, 1000);
  const int nHeight = 4200;
  const int nShown = 900;
  VWX::CSummaryCtrl* pStrip = MakeStrip(nHeight, nShown - nHeight);
  SetBlocks(1048576, {});
  wxImage tImage = Grab(m_pOwner);
  // The owner's pixels from x 600: the strip's bottom nShown rows.
  wxImage tStrip = tImage.GetSubImage(wxRect(600, 0, 10, nShown));
  LearnFrameFill(tStrip);
  SetBlocks(1048576, {{1048575, BLOCK_A}});
  tImage = Grab(m_pOwner);
  tStrip = tImage.GetSubImage(wxRect(600, 0, 10, nShown));
  EXPECT_EQ(Column(tStrip, nShown - 4, nShown - 1), "AAA#");
  EXPECT_EQ(Column(tStrip, 2, 2), "A") << "one band from the top down to the last row";
  EXPECT_EQ(pStrip->GetSize().GetHeight(), nHeight);
}

TEST_F(SummaryStripTest, AStripUnderThreePixelsHighDrawsOnlyItsFrame)
{
  SetBlocks(50, {{0, BLOCK_A}, {40, BLOCK_B}});
  for (int nHeight : {1, 2})
  {
    VWX::CSummaryCtrl* pStrip = MakeStrip(nHeight, 20 * nHeight);
    m_pOwner->ResetCounts();
    const wxImage tImage = Grab(pStrip);
    EXPECT_EQ(m_pOwner->Counts().nStripColours, 0) << nHeight;
    EXPECT_EQ(Column(tImage, 0, nHeight - 1), std::string(static_cast<size_t>(nHeight), '#'));
    pStrip->Destroy();
  }
}

TEST_F(SummaryStripTest, AClickGoesToTheRowAtItsHeight)
{
  // 101 pixels: y × 100 / 100 is the percentage itself.
  VWX::CSummaryCtrl* pStrip = MakeStrip(101);
  const struct
  {
    unsigned int nCount;
    int nY;
    TRows aSelected;
  } aCases[] = {
    {50, 0, {0}}, {50, 50, {25}}, {50, 100, {49}}, {1000, 50, {500}}, {1000, 99, {990}}, {0, 100, {}}, {0, 0, {}},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(std::to_string(tCase.nCount) + " rows, y " + std::to_string(tCase.nY));
    SetRows(tCase.nCount);
    Select({});
    m_pOwner->ResetCounts();
    MouseAtY(pStrip, wxEVT_LEFT_DOWN, tCase.nY);
    EXPECT_EQ(m_pOwner->Selected(), tCase.aSelected);
    if (!tCase.aSelected.empty())
    {
      EXPECT_EQ(m_pOwner->Counts().aEnsured, (std::vector<std::pair<unsigned int, unsigned int>>{{tCase.aSelected[0], 1}}));
    }
  }
}

TEST_F(SummaryStripTest, ADerivedStripsPaintOverrideGetsThePaint)
{
  SetBlocks(50, {{0, BLOCK_A}});
  CCountingStrip* pStrip = new CCountingStrip(m_pOwner, m_pOwner);
  pStrip->SetSize(600, 0, 10, 102);
  Settle();
  pStrip->m_nPaints = 0;
  const wxImage tImage = Grab(pStrip);
  EXPECT_GE(pStrip->m_nPaints, 1);
  EXPECT_TRUE(Is(tImage, 5, 1, BLOCK_A)) << "the base's painting still runs";
  EXPECT_EQ(pStrip->GetBackgroundColour(), CTextViewOwner::VIEW_BACKGROUND);
}

} // namespace
} // namespace KOLVEX
