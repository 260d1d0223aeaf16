#pragma once
// The toolkit started once for the program, an assertion counter, and
// window controls of the model on real wx windows.

#include "ModelControls.h"
#include "VWEBoxSizer.h"
#include "VWEFlexGridSizer.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace KOLVEX {
namespace TEST {

// While one lives, toolkit assertions are counted; otherwise each fails the test.
class CAssertCounter
{
public:
  CAssertCounter();
  ~CAssertCounter();
  int GetCount() const;
};

class CTestButton : public wxButton, public VWE::CWindowCtrlBase
{
public:
  CTestButton(VWE::IDesignCanvas* pCanvas, VWE::CCtrlBase* pParent, wxWindow* pWindowParent)
    : wxButton(pWindowParent, wxID_ANY, L"OK"), VWE::CWindowCtrlBase(pCanvas, pParent, ctrlButton, childrenNone)
  {
  }
  VCM::CString GetTreeText() override { return L"Button"; }
  VWX::EImageId GetTreeImage() override { return static_cast<VWX::EImageId>(87); }
  wxWindow* GetWindow() override { return this; }
  VCM::CString GetTitle() override { return L"Button"; }
  int GetCount() override { return 0; }
  int GetNextId() override { return 0; }
  void SetIdCount(int) override {}
};

class CTestPanel : public wxPanel, public VWE::CWindowCtrlBase
{
public:
  CTestPanel(VWE::IDesignCanvas* pCanvas, wxWindow* pWindowParent)
    : wxPanel(pWindowParent, wxID_ANY), VWE::CWindowCtrlBase(pCanvas, nullptr, ctrlPanel, childrenSizer)
  {
  }
  VCM::CString GetTreeText() override { return L"Panel"; }
  VWX::EImageId GetTreeImage() override { return static_cast<VWX::EImageId>(88); }
  wxWindow* GetWindow() override { return this; }
  VCM::CString GetTitle() override { return L"Panel"; }
  int GetCount() override { return 0; }
  int GetNextId() override { return 0; }
  void SetIdCount(int) override {}
};

// A hidden frame holding a panel control; sizers and buttons go into it.
class CFormFixture
{
public:
  CFormFixture();
  ~CFormFixture();

  VWE::CBoxSizer* AddBoxSizer(bool bVertical);
  VWE::CFlexGridSizer* AddGridSizer();
  CTestButton* AddButton(VWE::CSizerCtrlBase* pSizer, int nFlag = 0, int nBorder = 0);

  CStubCanvas m_tCanvas;
  wxFrame* m_pFrame;
  CTestPanel* m_pPanel;
};

} // namespace TEST
} // namespace KOLVEX
