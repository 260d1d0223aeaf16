// The canvas's refit against laying out and fitting each control by hand.

#include "CanvasHarness.h"
#include "StderrCapture.h"
#include "XrcForms.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <string>
#include <vector>

using KOLVEX::TEST::BuildEveryKind;
using KOLVEX::TEST::CCanvasFixture;
using KOLVEX::VWE::CCtrlBase;

namespace {

// Every window below the form's root with its place and size, depth first.
std::string Geometry(wxWindow* pWindow)
{
  std::string strText;
  for (wxWindow* pChild : pWindow->GetChildren())
  {
    const wxRect tRect = pChild->GetRect();
    strText += wxString::Format(L"%s %d,%d %dx%d\n", pChild->GetClassInfo()->GetClassName(), tRect.x, tRect.y,
                                tRect.width, tRect.height)
                 .ToStdString() +
               Geometry(pChild);
  }
  return strText;
}

// Each control laid out and fitted, the deepest first, then the canvas.
void FitEveryControl(KOLVEX::VWE::CDisplayPanel& canvas, CCtrlBase* pCtrl)
{
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    FitEveryControl(canvas, pChild);
  pCtrl->GetWindow()->Layout();
  pCtrl->GetWindow()->Fit();
  if (pCtrl == canvas.m_pRootCtrl)
    canvas.Layout();
}

// Panels in a vertical sizer, each with a grid of controls of several kinds.
void BuildPanelsOfGrids(CCanvasFixture& form)
{
  const CCtrlBase::TCtrlType aeKinds[] = {CCtrlBase::ctrlStaticText, CCtrlBase::ctrlTextCtrl, CCtrlBase::ctrlCheckBox,
                                          CCtrlBase::ctrlComboBox, CCtrlBase::ctrlButton, CCtrlBase::ctrlDatePicker};
  CCtrlBase* pTop = form.AddTopSizer();
  for (int nPanel = 0; nPanel < 3; ++nPanel)
  {
    CCtrlBase* pGrid = form.Add(form.Add(pTop, CCtrlBase::ctrlPanel), CCtrlBase::ctrlFlexGridSizer);
    for (int i = 0; i < 5; ++i)
      form.Add(pGrid, aeKinds[(nPanel + i) % 6]);
  }
}

} // namespace

// The refit fits only what its hosts' layout does not size anyway: every
// window ends where laying out and fitting each control puts it, and the
// toolkit finds room for everything shown, scroll bars included.
TEST(CanvasRefit, EachWindowEndsWhereFittingEveryControlPutsIt)
{
  for (auto fnBuild : {&BuildEveryKind, &BuildPanelsOfGrids})
    for (bool bShown : {false, true})
    {
      KOLVEX::TEST::CStderrCapture capture;
      CCanvasFixture refitted(bShown);
      fnBuild(refitted);
      refitted.Canvas().RefitPanel(nullptr);
      refitted.Settle();
      CCanvasFixture fitted(bShown);
      fnBuild(fitted);
      FitEveryControl(fitted.Canvas(), fitted.Root());
      fitted.Settle();
      const std::string strFitted = Geometry(fitted.Root()->GetWindow());
      EXPECT_EQ(Geometry(refitted.Root()->GetWindow()), strFitted) << bShown;
      EXPECT_NE(strFitted.find("wxPanel"), std::string::npos);
      EXPECT_EQ(capture.GtkMessages(), std::vector<std::string>()) << bShown;
    }
}
