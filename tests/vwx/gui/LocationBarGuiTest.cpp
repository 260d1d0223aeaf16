// The location bar over a chain of test nodes, with a fixed text measure:
// ten pixels a character and a height chosen per test. What it draws is
// read back from a bitmap, where the separators are the only columns dark
// over the whole text height.

#include "BarePerspective.h"
#include "KitFixture.h"
#include "TitledNode.h"
#include "VWXLocationBar.h"
#include "VWXNode.h"
#include "VWXPerspective.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/tooltip.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTitledNode;

const int GLYPH_WIDTH = 10;
// Global because the measure is a plain function pointer and can carry no state; SetUp puts it
// back to 20 for each test.
int s_nTextHeight = 20;

wxSize FixedMeasure(const wxWindow&, const wxString& strText)
{
  return wxSize(GLYPH_WIDTH * static_cast<int>(strText.length()), s_nTextHeight);
}

// Records each node the bar asks to select, in order, so a test can compare the whole sequence of
// clicks.
class CSelectingPerspective : public KOLVEX::TEST::CBarePerspective
{
public:
  void SelectNode(CNodePtr node) override
  {
    // Shows nothing: the node becomes the one shown, as a window would make it.
    aSelected.push_back(node);
    SetDisplayNode(node);
  }
  std::vector<CNode*> aSelected;
};

// Gives each test the chain Root, Alpha, Beta, Gamma, a recording perspective and a frame that
// parents the bars. The text measure is static to the bar class, so it is replaced before any bar
// exists and the former one is put back afterwards.
class LocationBarTest : public TEST::CKitFixture
{
protected:
  void SetUp() override
  {
    TEST::CKitFixture::SetUp();
    s_nTextHeight = 20;
    m_pfnOldMeasure = CLocationBar::SetTextMeasure(&FixedMeasure);
    // Step widths: text + 28, so 68, 78, 68 and 78, 292 in all.
    for (const wchar_t* pszTitle : {L"Root", L"Alpha", L"Beta", L"Gamma"})
      m_aNodes.push_back(std::make_unique<CTitledNode>(pszTitle));
    // Links each node below the one before it, while the vector keeps ownership through its unique
    // pointers.
    for (size_t i = 1; i < m_aNodes.size(); ++i)
      m_aNodes[i - 1]->AddChild(m_aNodes[i].get());
    m_pFrame = new wxFrame(nullptr, wxID_ANY, "Location");
  }
  void TearDown() override
  {
    // Destroying the frame also destroys the bars made as its children, so tests need not delete
    // them.
    m_pFrame->Destroy();
    CLocationBar::SetTextMeasure(m_pfnOldMeasure);
    TEST::CKitFixture::TearDown();
  }

  // The width is set before the refresh because it decides which steps fit. The last node of the
  // chain is the one located, so the steps run from Root to Gamma.
  CLocationBar* MakeBar(int nWidth)
  {
    CLocationBar* pBar = new CLocationBar(CPerspectivePtr(&m_tPerspective), m_pFrame);
    pBar->SetClientSize(nWidth, pBar->GetClientSize().GetHeight());
    pBar->RefreshItems(CNodePtr(m_aNodes.back().get()), false);
    return pBar;
  }

  std::vector<std::string> Steps(const CLocationBar& tBar) const
  {
    std::vector<std::string> aTitles;
    for (int i = 0; i < tBar.GetStepNodes().GetCount(); ++i)
      aTitles.push_back(tBar.GetStepNodes()[i]->GetTreeTxt().utf8_string());
    return aTitles;
  }

  // Hands the event straight to the bar's handler, so its effects can be checked as soon as this
  // returns, with no event loop or real pointer.
  static void Mouse(CLocationBar& tBar, wxEventType nType, int nX)
  {
    wxMouseEvent tEvent(nType);
    tEvent.m_x = nX;
    tEvent.m_y = 8;
    tEvent.SetEventObject(&tBar);
    tBar.GetEventHandler()->ProcessEvent(tEvent);
  }

  static std::string ToolTip(const CLocationBar& tBar)
  {
    return tBar.GetToolTip() != nullptr ? tBar.GetToolTip()->GetTip().utf8_string() : "<none>";
  }

  CLocationBar::TTextMeasure m_pfnOldMeasure = nullptr;
  std::vector<std::unique_ptr<CTitledNode>> m_aNodes;
  CSelectingPerspective m_tPerspective;
  wxFrame* m_pFrame = nullptr;
};

TEST_F(LocationBarTest, ClientSizeFollowsTheTextHeightWithSixteenAtLeast)
{
  // The client height is the text height, raised to 16 if smaller, plus 8: 20 gives 28, while both
  // 16 and 10 give 24.
  const struct
  {
    int nMeasured;
    int nClientHeight;
  } aCases[] = {{20, 28}, {16, 24}, {10, 24}};
  for (const auto& tCase : aCases)
  {
    s_nTextHeight = tCase.nMeasured;
    CLocationBar* pBar = new CLocationBar(CPerspectivePtr(&m_tPerspective), m_pFrame);
    EXPECT_EQ(pBar->GetClientSize(), wxSize(200, tCase.nClientHeight)) << "measured " << tCase.nMeasured;
    EXPECT_TRUE(pBar->HasFlag(wxBORDER_NONE));
    pBar->Destroy();
  }
}

TEST_F(LocationBarTest, TheOutermostStepsGoFirstWhenTheBarIsNarrow)
{
  // Widths sit on both sides of the limits. All four steps need 292, so 291 drops Root and leaves
  // 224; at 160 Alpha goes too, leaving 68 + 78 = 146. Gamma alone needs 78, so 77 shows nothing.
  const struct
  {
    int nWidth;
    std::vector<std::string> aSteps;
  } aCases[] = {
    {400, {"Root", "Alpha", "Beta", "Gamma"}},
    {292, {"Root", "Alpha", "Beta", "Gamma"}},
    {291, {"Alpha", "Beta", "Gamma"}},
    {160, {"Beta", "Gamma"}},
    {78, {"Gamma"}},
    {77, {}},
  };
  CLocationBar* pBar = MakeBar(400);
  for (const auto& tCase : aCases)
  {
    pBar->SetClientSize(tCase.nWidth, pBar->GetClientSize().GetHeight());
    pBar->RefreshItems(CNodePtr(m_aNodes.back().get()), true);
    EXPECT_EQ(Steps(*pBar), tCase.aSteps) << "width " << tCase.nWidth;
    // The total covers the shown steps only, not the bar's width: for Beta and Gamma it is 40 + 28
    // + 50 + 28 = 146.
    int nExpected = 0;
    for (const std::string& strStep : tCase.aSteps)
      nExpected += GLYPH_WIDTH * static_cast<int>(strStep.size()) + 28;
    EXPECT_EQ(pBar->GetTotalWidth(), nExpected) << "width " << tCase.nWidth;
  }
}

// Separators lie a margin after each text: texts start 4 + 4 + 4 + 16 into
// a step, so at 72, 150 and 218 here, and none after the last step.
TEST_F(LocationBarTest, FourStepsDrawThreeSeparators)
{
  CLocationBar* pBar = MakeBar(400);
  const int nHeight = pBar->GetClientSize().GetHeight();
  wxBitmap tBitmap(400, nHeight, 24);
  {
    // The inner block ends the device context's life, which releases the bitmap before it is
    // converted to an image.
    wxMemoryDC dc(tBitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetTextForeground(*wxBLACK);
    pBar->Draw(dc);
  }
  const wxImage tImage = tBitmap.ConvertToImage();
  std::vector<int> aLines;
  for (int x = 0; x < tImage.GetWidth(); ++x)
  {
    bool bDark = true;
    // Rows 4 to 23 are the text height below a margin of 4. One light pixel rules a column out, so
    // glyph strokes that cover only part of the height are not counted.
    for (int y = 4; y < 4 + s_nTextHeight && bDark; ++y)
      bDark = tImage.GetRed(x, y) < 128 && tImage.GetGreen(x, y) < 128 && tImage.GetBlue(x, y) < 128;
    if (bDark)
      aLines.push_back(x);
  }
  // The steps after the first begin at 68, 146 and 214, and each separator lies 4 pixels into
  // them.
  EXPECT_EQ(aLines, (std::vector<int>{72, 150, 218}));
}

TEST_F(LocationBarTest, HitTestAtStepBoundaries)
{
  CLocationBar* pBar = MakeBar(400);
  // A step owns its left edge but not its right: Root covers 0 to 67 and Alpha starts at 68.
  // Positions before the first step or from the total width of 292 on give -1.
  const struct
  {
    int nX;
    int nStep;
  } aCases[] = {{-1, -1}, {0, 0}, {67, 0}, {68, 1}, {145, 1}, {146, 2}, {213, 2}, {214, 3}, {291, 3}, {292, -1}};
  for (const auto& tCase : aCases)
    EXPECT_EQ(pBar->GetStepAt(tCase.nX), tCase.nStep) << "x " << tCase.nX;
}

TEST_F(LocationBarTest, TheToolTipIsSetOnEnteringAnotherStepOnly)
{
  CLocationBar* pBar = MakeBar(400);
  Mouse(*pBar, wxEVT_MOTION, 10);
  EXPECT_EQ(ToolTip(*pBar), "Root");
  // A marker text: were the bar to set its tip again within Root, the marker would be overwritten
  // and the next check would fail.
  pBar->SetToolTip("set elsewhere");
  Mouse(*pBar, wxEVT_MOTION, 60);
  EXPECT_EQ(ToolTip(*pBar), "set elsewhere") << "moving within a step sets nothing";
  // 300 lies past the last step's end at 292 but still inside the bar, which is 400 wide.
  Mouse(*pBar, wxEVT_MOTION, 300);
  EXPECT_EQ(ToolTip(*pBar), "set elsewhere") << "outside every step nothing changes";
  Mouse(*pBar, wxEVT_MOTION, 70);
  EXPECT_EQ(ToolTip(*pBar), "Alpha");
  Mouse(*pBar, wxEVT_MOTION, 10);
  EXPECT_EQ(ToolTip(*pBar), "Root");
}

TEST_F(LocationBarTest, AClickSelectsTheStepsNodeInThePerspective)
{
  CLocationBar* pBar = MakeBar(400);
  // 70 falls in Alpha and 291 is Gamma's last pixel; 292 and 399 are beyond the steps, so just two
  // selections are recorded.
  Mouse(*pBar, wxEVT_LEFT_UP, 70);
  Mouse(*pBar, wxEVT_LEFT_UP, 291);
  Mouse(*pBar, wxEVT_LEFT_UP, 292);
  Mouse(*pBar, wxEVT_LEFT_UP, 399);
  EXPECT_EQ(m_tPerspective.aSelected, (std::vector<CNode*>{m_aNodes[1].get(), m_aNodes[3].get()}));
  // The clicks outside the steps leave the selection on Gamma, the last step hit.
  EXPECT_EQ(static_cast<CNode*>(pBar->GetSelectedNode()), m_aNodes[3].get());
}

} // namespace
} // namespace KOLVEX
