/*
 * Lets placement and naming code run on a tree of controls that has no real windows or sizers
 * behind it: GetWindow and GetSizer give null, and a window's title and tree text are the text
 * passed at construction. The canvas stub is two plain pointers, so a test can set or read the
 * selection and the field source directly. One template makes the window kinds, so each kind gets
 * its own static name counter, which carries over from one test to the next within a run.
 */
#pragma once
// Controls of the model without windows, and a canvas stub, for the tests
// of placement and names.

#include "VWEDesignCanvas.h"
#include "VWESizerCtrlBase.h"
#include "VWEWindowCtrlBase.h"

namespace KOLVEX {
namespace TEST {

class CStubCanvas : public VWE::IDesignCanvas
{
public:
  VWE::CCtrlBase* GetSelectedCtrl() const override { return m_pSelected; }
  VWE::IFieldSource* GetFieldSource() const override { return m_pSource; }
  void SetSelection(VWE::CCtrlBase* pCtrl, bool) override { m_pSelected = pCtrl; }

  VWE::CCtrlBase* m_pSelected = nullptr;
  VWE::IFieldSource* m_pSource = nullptr;
};

// A window kind with a counter of its own, as every concrete kind has.
template <int KIND, VWE::CCtrlBase::TChildrenType CHILDREN>
class CModelWindow : public VWE::CWindowCtrlBase
{
public:
  // Keeps the pointer and not a copy of the text, so pszTitle must outlive the control; a literal
  // does.
  CModelWindow(VWE::IDesignCanvas* pCanvas, VWE::CCtrlBase* pParent, const wchar_t* pszTitle)
    : VWE::CWindowCtrlBase(pCanvas, pParent, static_cast<TCtrlType>(KIND), CHILDREN), m_pszTitle(pszTitle)
  {
  }
  VCM::CString GetTreeText() override { return m_pszTitle; }
  VWX::EImageId GetTreeImage() override { return static_cast<VWX::EImageId>(87); }
  wxWindow* GetWindow() override { return nullptr; }
  VCM::CString GetTitle() override { return m_pszTitle; }
  int GetCount() override { return s_nCount; }
  // Counts up before answering, so after SetIdCount(0) the first id is 1 and GetCount then gives
  // 1.
  int GetNextId() override { return ++s_nCount; }
  void SetIdCount(int nCount) override { s_nCount = nCount; }

  static int s_nCount;

private:
  const wchar_t* m_pszTitle;
};

template <int KIND, VWE::CCtrlBase::TChildrenType CHILDREN>
int CModelWindow<KIND, CHILDREN>::s_nCount = 0;

typedef CModelWindow<VWE::CCtrlBase::ctrlButton, VWE::CCtrlBase::childrenNone> CModelButton;
typedef CModelWindow<VWE::CCtrlBase::ctrlComboBox, VWE::CCtrlBase::childrenNone> CModelComboBox;
typedef CModelWindow<VWE::CCtrlBase::ctrlPanel, VWE::CCtrlBase::childrenSizer> CModelPanel;
typedef CModelWindow<VWE::CCtrlBase::ctrlNotebook, VWE::CCtrlBase::childrenPanels> CModelNotebook;

class CModelSizer : public VWE::CSizerCtrlBase
{
public:
  CModelSizer(VWE::IDesignCanvas* pCanvas, VWE::CCtrlBase* pParent, TCtrlType eKind)
    : VWE::CSizerCtrlBase(pCanvas, pParent, eKind)
  {
  }
  VCM::CString GetTreeText() override { return L"sizer"; }
  VWX::EImageId GetTreeImage() override { return VWE::IMG_FORM_SIZER; }
  wxSizer* GetSizer() override { return nullptr; }
};

} // namespace TEST
} // namespace KOLVEX
