#pragma once
// The base of every sizer of a form: it takes any child, lives in its
// parent's window and shares no name counter.

#include "VWECtrlBase.h"

class wxSizer;

namespace KOLVEX {
namespace VWE {

// Every sizer's image in the node image list.
const VWX::EImageId IMG_FORM_SIZER = static_cast<VWX::EImageId>(86);

class CSizerCtrlBase : public CCtrlBase
{
public:
  CSizerCtrlBase(IDesignCanvas* pDisplayPanel, CCtrlBase* pParent, TCtrlType eCtrlType)
    : CCtrlBase(pDisplayPanel, pParent, eCtrlType, childrenAny)
  {
  }

  // A sizer always has a parent.
  wxWindow* GetWindow() override { return GetParent()->GetWindow(); }
  bool IsSizer() override { return true; }
  void GetProperties(CProperties& properties) override { CCtrlBase::GetProperties(properties); }
  void UpdateFromProperties(CProperties& properties) override { CCtrlBase::UpdateFromProperties(properties); }
  VCM::CString GetTitle() override { return L"Sizer"; }
  int GetCount() override { return 0; }
  int GetNextId() override { return 0; }
  void SetIdCount(int) override {}

  virtual wxSizer* GetSizer() = 0;

  // The item at the child's place; child i is item i.
  wxSizerItem* GetSizerItem(const CCtrlBase* pChild);
};

} // namespace VWE
} // namespace KOLVEX
