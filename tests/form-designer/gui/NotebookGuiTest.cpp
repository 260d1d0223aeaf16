// Pages brought into view through nested notebooks, and the red frame
// around the selected control.

#include "WindowControls.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/notebook.h>

using KOLVEX::TEST::CFormFixture;
using KOLVEX::TEST::CStubCanvas;
using KOLVEX::TEST::CTestButton;
using KOLVEX::VWE::CBoxSizer;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::IDesignCanvas;

namespace {

// Controls are built on real notebooks, pages and panels to check which page comes into view and
// where the selection frame is painted. Nested controls are entered twice, in the model through
// AddChild and in wx through AddPage, SetSizer or Add, and both trees must agree for MakeVisable
// to reach the right pages. The frame test lets a panel paint through PaintSelectionHandles, then
// checks both the pen and brush left behind and the pixels on the screen.
class CTestNotebook : public KOLVEX::TEST::CTestWindowCtrl<wxNotebook>
{
public:
  CTestNotebook(IDesignCanvas* pCanvas, CCtrlBase* pParent, wxWindow* pWindowParent)
    : CTestWindowCtrl<wxNotebook>(pCanvas, pParent, ctrlNotebook, childrenPanels, L"Notebook", pWindowParent, wxID_ANY)
  {
  }
};

class CTestPage : public KOLVEX::TEST::CTestWindowCtrl<wxPanel>
{
public:
  CTestPage(IDesignCanvas* pCanvas, CTestNotebook* pNotebook)
    : CTestWindowCtrl<wxPanel>(pCanvas, pNotebook, ctrlPanel, childrenSizer, L"Panel", pNotebook, wxID_ANY)
  {
    // The casts pick the model's AddChild, as wxWindow has one too. Passing the present last child
    // puts the new page after it, so the model keeps the order in which AddPage appends.
    static_cast<CCtrlBase*>(pNotebook)->AddChild(this, static_cast<CCtrlBase*>(pNotebook)->GetLastChild(m_nCursor));
    pNotebook->AddPage(this, L"page");
  }

  CBoxSizer* AddSizer()
  {
    CBoxSizer* pSizer = new CBoxSizer(GetDisplayPanel(), this, true);
    static_cast<CCtrlBase*>(this)->AddChild(pSizer, nullptr);
    // Hands the sizer to the window, which deletes it together with itself.
    SetSizer(pSizer);
    return pSizer;
  }

private:
  int m_nCursor = 0;
};

} // namespace

TEST(Notebooks, MakeVisableSelectsThePageInEveryEnclosingNotebook)
{
  CFormFixture form;
  CBoxSizer* pRootSizer = form.AddBoxSizer(true);
  CTestNotebook* pOuter = new CTestNotebook(&form.m_tCanvas, pRootSizer, form.m_pPanel);
  pRootSizer->AddChild(pOuter, nullptr);
  pRootSizer->Add(pOuter, 1, wxEXPAND);
  // A braced list is evaluated from left to right, so the array index is also the page index in
  // the notebook.
  CTestPage* aOuterPages[3] = {new CTestPage(&form.m_tCanvas, pOuter), new CTestPage(&form.m_tCanvas, pOuter),
                               new CTestPage(&form.m_tCanvas, pOuter)};
  CBoxSizer* pPageSizer = aOuterPages[2]->AddSizer();
  CTestNotebook* pInner = new CTestNotebook(&form.m_tCanvas, pPageSizer, aOuterPages[2]);
  pPageSizer->AddChild(pInner, nullptr);
  pPageSizer->Add(pInner, 1, wxEXPAND);
  CTestPage* aInnerPages[2] = {new CTestPage(&form.m_tCanvas, pInner), new CTestPage(&form.m_tCanvas, pInner)};
  CBoxSizer* pInnerSizer = aInnerPages[1]->AddSizer();
  CTestButton* pButton = new CTestButton(&form.m_tCanvas, pInnerSizer, aInnerPages[1]);
  pInnerSizer->AddChild(pButton, nullptr);
  pInnerSizer->Add(pButton);
  // Both notebooks are put on a page that doesn't hold the button, so MakeVisable has to change
  // each of them: the inner one to 1, the outer one to 2.
  pOuter->SetSelection(0);
  pInner->SetSelection(0);

  EXPECT_TRUE(pButton->IsInNotebook());
  EXPECT_FALSE(pOuter->IsInNotebook());
  EXPECT_TRUE(pButton->MakeVisable());
  EXPECT_EQ(pInner->GetSelection(), 1);
  EXPECT_EQ(pOuter->GetSelection(), 2);
  // The outer notebook lies on no page itself, so there is nothing to select and the result is
  // false.
  EXPECT_FALSE(static_cast<CCtrlBase*>(pOuter)->MakeVisable());
  pOuter->SetSelection(1);
  // A page can be the starting point too: it is selected in its own notebook, here from 1 back to
  // 0.
  EXPECT_TRUE(static_cast<CCtrlBase*>(aOuterPages[0])->MakeVisable());
  EXPECT_EQ(pOuter->GetSelection(), 0);
}

namespace {

// A panel that paints the selection frame of its child controls.
class CPaintingPanel : public wxPanel
{
public:
  CPaintingPanel(wxWindow* pParent, KOLVEX::VWE::CWindowCtrlBase* pPainter) : wxPanel(pParent), m_pPainter(pPainter)
  {
    // With this style the toolkit doesn't erase the background, so OnPaint clears it to white
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPaintingPanel::OnPaint, this);
  }

  int m_nPaints = 0;
  wxColour m_tPen;
  int m_nPenWidth = 0;
  bool m_bTransparentBrush = false;

private:
  void OnPaint(wxPaintEvent&)
  {
    wxPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    m_pPainter->PaintSelectionHandles(dc);
    ++m_nPaints;
    // Read after the painting call, so the test sees the pen and brush that PaintSelectionHandles
    // leaves in the dc.
    m_tPen = dc.GetPen().GetColour();
    m_nPenWidth = dc.GetPen().GetWidth();
    m_bTransparentBrush = dc.GetBrush().GetStyle() == wxBRUSHSTYLE_TRANSPARENT;
  }

  KOLVEX::VWE::CWindowCtrlBase* m_pPainter;
};

} // namespace

TEST(SelectionFrame, ARedFrameTwoPixelsOutsideTheSelectedControl)
{
  CStubCanvas canvas;
  wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, L"selection", wxPoint(0, 0), wxSize(300, 200));
  // The painter is a control whose canvas knows the selection.
  wxPanel* pSpare = new wxPanel(pFrame);
  pSpare->Hide();
  CTestButton* pPainter = new CTestButton(&canvas, nullptr, pSpare);
  CPaintingPanel* pPanel = new CPaintingPanel(pFrame, pPainter);
  CTestButton* pButton = new CTestButton(&canvas, nullptr, pPanel);
  pButton->SetSize(40, 30, 80, 24);
  // Set before the frame is shown, so that the first paint already has a selected control to mark.
  canvas.m_pSelected = pButton;
  pFrame->Show();
  // wxFrame fits its client area only to a sole child, and there are two panels here, so this one
  // is sized by hand.
  pPanel->SetSize(pFrame->GetClientSize());
  // Painting arrives through the event loop, so it is pumped up to 50 times with 10 ms between,
  // and left as soon as one paint has happened.
  for (int i = 0; i < 50 && pPanel->m_nPaints == 0; ++i)
  {
    pPanel->Refresh();
    pPanel->Update();
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  ASSERT_GT(pPanel->m_nPaints, 0) << "the panel was never painted";
  EXPECT_EQ(pPanel->m_tPen, *wxRED);
  EXPECT_EQ(pPanel->m_nPenWidth, 1);
  EXPECT_TRUE(pPanel->m_bTransparentBrush);

  const wxRect tRect = pButton->GetRect();
  wxBitmap tShot(pPanel->GetClientSize());
  {
    // The inner block ends the memory dc, which releases the bitmap before it is converted.
    wxMemoryDC memory(tShot);
    wxClientDC client(pPanel);
    memory.Blit(0, 0, tShot.GetWidth(), tShot.GetHeight(), &client, 0, 0);
  }
  wxImage tImage = tShot.ConvertToImage();
  auto IsRed = [&](int x, int y) {
    return tImage.GetRed(x, y) > 200 && tImage.GetGreen(x, y) < 60 && tImage.GetBlue(x, y) < 60;
  };
  // For a control at (40, 30) of 80 x 24, the frame runs from (38, 28) to (121, 55). The point
  // (36, 26) lies outside, and x = 39 is the one-pixel gap between the line and the control, so
  // neither may be red.
  EXPECT_TRUE(IsRed(tRect.x - 2, tRect.y - 2)) << "top left corner";
  EXPECT_TRUE(IsRed(tRect.x + tRect.width + 1, tRect.y + tRect.height + 1)) << "bottom right corner";
  EXPECT_TRUE(IsRed(tRect.x + tRect.width / 2, tRect.y - 2)) << "top edge";
  EXPECT_FALSE(IsRed(tRect.x - 4, tRect.y - 4)) << "outside the frame";
  EXPECT_FALSE(IsRed(tRect.x - 1, tRect.y + tRect.height / 2)) << "inside the frame";

  // The canvas holds a plain pointer to the button, so it is cleared before the button goes.
  canvas.m_pSelected = nullptr;
  pFrame->Destroy();
  // Destroy only queues a top-level window for deletion. The idle step carries it out while the
  // canvas the controls point to is still alive.
  wxTheApp->ProcessIdle();
}
