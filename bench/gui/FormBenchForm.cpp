/*
 * Builds a form of any number of panels for benchmarks, each panel holding a grid of 19 controls
 * of mixed kinds. The root must be loaded before anything is appended, and the layout is refitted
 * once, after the last control.
 */
#include "FormBenchForm.h"

#include "VWEDisplayPanel.h"

namespace KOLVEX {
namespace BENCH {

namespace {

using VWE::CCtrlBase;

const int PER_GRID = 19;
const CCtrlBase::TCtrlType WINDOW_KINDS[] = {
  CCtrlBase::ctrlStaticText, CCtrlBase::ctrlTextCtrl,     CCtrlBase::ctrlMultiLineTextCtrl,
  CCtrlBase::ctrlPanel,      CCtrlBase::ctrlNotebook,     CCtrlBase::ctrlCheckBox,
  CCtrlBase::ctrlForeign,    CCtrlBase::ctrlForeignFiles, CCtrlBase::ctrlForeignHistory,
  CCtrlBase::ctrlComboBox,   CCtrlBase::ctrlListCtrl,     CCtrlBase::ctrlDatePicker,
  CCtrlBase::ctrlButton,     CCtrlBase::ctrlRichTextCtrl, CCtrlBase::ctrlHyperLink};
const int KIND_COUNT = sizeof WINDOW_KINDS / sizeof WINDOW_KINDS[0];

} // namespace

void BuildBenchForm(VWE::CDisplayPanel& canvas, int nPanels)
{
  canvas.LoadFromXrc(VCM::CString(), false);
  canvas.m_pRootCtrl->SetName(L"ID_BENCH");
  CCtrlBase* pTop = canvas.AppendCtrl(canvas.m_pRootCtrl, CCtrlBase::ctrlVerticalSizer);
  for (int nPanel = 0; nPanel < nPanels; ++nPanel)
  {
    CCtrlBase* pPanel = canvas.AppendCtrl(pTop, CCtrlBase::ctrlPanel);
    pPanel->SetName(wxString::Format(L"P%d", nPanel));
    CCtrlBase* pGrid = canvas.AppendCtrl(pPanel, CCtrlBase::ctrlFlexGridSizer);
    for (int i = 0; i < PER_GRID; ++i)
    {
      // With 15 kinds and 19 places, each grid holds every kind and repeats four. The start shifts
      // by one per panel: panel 3 begins at kind 3 and wraps to kind 0 at i = 12.
      CCtrlBase* pCtrl = canvas.AppendCtrl(pGrid, WINDOW_KINDS[(nPanel + i) % KIND_COUNT]);
      pCtrl->SetName(wxString::Format(L"C%d_%d", nPanel, i));
    }
  }
  canvas.RefitPanel(nullptr);
}

} // namespace BENCH
} // namespace KOLVEX
