// The selection frame as the panels draw it, read back from the screen, and
// clicks that select controls instead of operating them.

#include "CanvasHarness.h"
#include "VWEPanel.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>

#include <string>

using KOLVEX::TEST::CCanvasFixture;
using KOLVEX::TEST::ClickOn;
using KOLVEX::TEST::Grab;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CPanel;

namespace {

// A pixel counts with red above 180 and both green and blue below 90: (220, 60, 60) passes, white
// (255, 255, 255) fails on green.
bool IsRed(const wxImage& image, int x, int y)
{
  // A control at its panel's edge puts sample points outside the image; they count as not red
  // instead of being read out of range.
  if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
    return false;
  return image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90;
}

int RedPixels(const wxImage& image)
{
  int nCount = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      nCount += IsRed(image, x, y) ? 1 : 0;
  return nCount;
}

// The four sides' middles, 2 px outside the control, on its panel.
std::string FrameAround(const wxImage& image, wxWindow* pCtrl)
{
  // GetRect() is relative to the parent, so the image must be a grab of the control's direct
  // parent. A control at x 10 and 80 wide covers columns 10 to 89 and is sampled at 8 and 91, both
  // 2 px out.
  const wxRect r = pCtrl->GetRect();
  std::string strSides;
  strSides += IsRed(image, r.x - 2, r.y + r.height / 2) ? "L" : "-";
  strSides += IsRed(image, r.x + r.width + 1, r.y + r.height / 2) ? "R" : "-";
  strSides += IsRed(image, r.x + r.width / 2, r.y - 2) ? "T" : "-";
  strSides += IsRed(image, r.x + r.width / 2, r.y + r.height + 1) ? "B" : "-";
  return strSides;
}

// A text control on the root and one in a panel's sizer.
struct TPaintForm
{
  explicit TPaintForm(CCanvasFixture& form)
  {
    pTop = form.AddTopSizer();
    pOuterText = form.Add(pTop, CCtrlBase::ctrlTextCtrl);
    pPanel = form.Add(pTop, CCtrlBase::ctrlPanel);
    pInnerSizer = form.Add(pPanel, CCtrlBase::ctrlVerticalSizer);
    pInnerText = form.Add(pInnerSizer, CCtrlBase::ctrlTextCtrl);
    // The refit comes after the last control is added, so that the tests grab final positions.
    form.Canvas().RefitPanel(nullptr);
    form.Settle();
  }
  void Select(CCanvasFixture& form, CCtrlBase* pCtrl)
  {
    form.Canvas().SetSelection(pCtrl, true);
    form.Settle();
  }
  CCtrlBase* pTop;
  CCtrlBase* pOuterText;
  CCtrlBase* pPanel;
  CCtrlBase* pInnerSizer;
  CCtrlBase* pInnerText;
};

} // namespace

TEST(CanvasPainting, TheFrameIsDrawnByThePanelHoldingTheSelection)
{
  CCanvasFixture form(true);
  TPaintForm f(form);
  wxWindow* pRoot = form.Root()->GetWindow();
  wxWindow* pPanel = f.pPanel->GetWindow();
  // Grab reads the screen, so the innermost control has to be visible there first.
  ASSERT_TRUE(KOLVEX::TEST::WaitFor([&] { return f.pInnerText->GetWindow()->IsShownOnScreen(); }));

  f.Select(form, f.pInnerText);
  EXPECT_EQ(FrameAround(Grab(pPanel), f.pInnerText->GetWindow()), "LRTB");
  // The root's grab includes the panel's area, so the panel's red pixels are in both counts; a
  // difference of 0 means that none lie outside the panel.
  EXPECT_EQ(RedPixels(Grab(pRoot)) - RedPixels(Grab(pPanel)), 0) << "the root draws no frame";

  // A sizer has no window of its own, and selecting it leaves no red anywhere, the previous frame
  // included.
  f.Select(form, f.pInnerSizer);
  EXPECT_EQ(RedPixels(Grab(pRoot)), 0);

  f.Select(form, f.pOuterText);
  EXPECT_EQ(FrameAround(Grab(pRoot), f.pOuterText->GetWindow()), "LRTB");
  EXPECT_EQ(RedPixels(Grab(pPanel)), 0);
}

// A paint event that arrives while the panel paints is only passed on.
TEST(CanvasPainting, AReenteredPaintDrawsNoFrame)
{
  CCanvasFixture form(true);
  TPaintForm f(form);
  CPanel* pPanel = dynamic_cast<CPanel*>(f.pPanel);
  ASSERT_NE(pPanel, nullptr);
  ASSERT_TRUE(KOLVEX::TEST::WaitFor([&] { return f.pInnerText->GetWindow()->IsShownOnScreen(); }));
  // Set by hand, the flag makes the following paint events look as if they arrived during a paint.
  pPanel->m_bInPaint = true;
  f.Select(form, f.pInnerText);
  pPanel->Refresh();
  form.Settle();
  EXPECT_EQ(RedPixels(Grab(pPanel)), 0);
  // The passed-on event must leave the flag alone, since it belongs to the outer paint.
  EXPECT_TRUE(pPanel->m_bInPaint);
  pPanel->m_bInPaint = false;
  // Clearing the flag repaints nothing by itself; the refresh brings the paint that draws the
  // frame and leaves the flag false.
  pPanel->Refresh();
  form.Settle();
  EXPECT_EQ(FrameAround(Grab(pPanel), f.pInnerText->GetWindow()), "LRTB");
  EXPECT_FALSE(pPanel->m_bInPaint);
}

TEST(CanvasClicks, AClickSelectsAndDoesNotOperate)
{
  CCanvasFixture form(true);
  CCtrlBase* pTop = form.AddTopSizer();
  CCtrlBase* pCombo = form.Add(pTop, CCtrlBase::ctrlComboBox);
  CCtrlBase* pCheck = form.Add(pTop, CCtrlBase::ctrlCheckBox);
  wxComboBox* pComboBox = wxDynamicCast(pCombo->GetWindow(), wxComboBox);
  pComboBox->Append(L"one");
  pComboBox->Append(L"two");
  form.Canvas().RefitPanel(nullptr);
  form.Settle();
  int nDropDowns = 0;
  pComboBox->Bind(wxEVT_COMBOBOX_DROPDOWN, [&](wxCommandEvent&) { ++nDropDowns; });
  // Building the form may have recorded calls too; emptied here, the list compared below holds
  // just what the click caused.
  form.m_tTree.m_astrCalls.clear();

  ASSERT_TRUE(ClickOn(pComboBox));
  EXPECT_EQ(form.Canvas().m_pSelectedCtrl, pCombo);
  EXPECT_EQ(form.m_tTree.m_astrCalls, (std::vector<std::string>{"select Combo Box"}));
  EXPECT_EQ(nDropDowns, 0);

  ASSERT_TRUE(ClickOn(pCheck->GetWindow()));
  EXPECT_EQ(form.Canvas().m_pSelectedCtrl, pCheck);
  // The box starts unchecked, so a click that reached it as usual would leave it checked.
  EXPECT_FALSE(wxDynamicCast(pCheck->GetWindow(), wxCheckBox)->IsChecked());
}
