#pragma once
// The toolkit started once for the program, an assertion counter, and
// window controls of the model on real wx windows.

#include "ModelControls.h"
#include "VWEBoxSizer.h"
#include "VWEFlexGridSizer.h"
#include "WaitFor.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>
#include <utility>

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

// A control of the model on a real wx window of the given class.
template <class TWindow>
class CTestWindowCtrl : public TWindow, public VWE::CWindowCtrlBase
{
public:
  template <class... TArgs>
  CTestWindowCtrl(VWE::IDesignCanvas* pCanvas, VWE::CCtrlBase* pParent, TCtrlType eKind, TChildrenType eChildren,
                  const wchar_t* pszTitle, TArgs&&... args)
    : TWindow(std::forward<TArgs>(args)...), VWE::CWindowCtrlBase(pCanvas, pParent, eKind, eChildren),
      m_pszTitle(pszTitle)
  {
  }
  VCM::CString GetTreeText() override { return m_pszTitle; }
  VWX::EImageId GetTreeImage() override { return static_cast<VWX::EImageId>(87); }
  wxWindow* GetWindow() override { return this; }
  VCM::CString GetTitle() override { return m_pszTitle; }
  int GetCount() override { return 0; }
  int GetNextId() override { return 0; }
  void SetIdCount(int) override {}

private:
  const wchar_t* m_pszTitle;
};

class CTestButton : public CTestWindowCtrl<wxButton>
{
public:
  CTestButton(VWE::IDesignCanvas* pCanvas, VWE::CCtrlBase* pParent, wxWindow* pWindowParent)
    : CTestWindowCtrl<wxButton>(pCanvas, pParent, ctrlButton, childrenNone, L"Button", pWindowParent, wxID_ANY,
                                L"OK")
  {
  }
};

class CTestPanel : public CTestWindowCtrl<wxPanel>
{
public:
  CTestPanel(VWE::IDesignCanvas* pCanvas, wxWindow* pWindowParent)
    : CTestWindowCtrl<wxPanel>(pCanvas, nullptr, ctrlPanel, childrenSizer, L"Panel", pWindowParent, wxID_ANY)
  {
  }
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
