#pragma once
// The base of every sizer of a form: it takes any child, lives in its
// parent's window and shares no name counter.

#include "VWECtrlBase.h"

#include <wx/sizer.h>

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

  // Visiting a sizer's children in order while this is open finds each
  // child's item as the one after the last found, instead of counting
  // from the head of the sizer's list: a walk over a sizer of n children
  // costs n steps, not n squared. Nothing may add, move or remove a child
  // of the sizer while it is open.
  class COrderedWalk
  {
  public:
    explicit COrderedWalk(CCtrlBase* pCtrl);
    ~COrderedWalk();
    COrderedWalk(const COrderedWalk&) = delete;
    COrderedWalk& operator=(const COrderedWalk&) = delete;

  private:
    CSizerCtrlBase* m_pSizer;
    bool m_bWasOpen;
  };

private:
  wxSizerItem* NextInWalk(const CCtrlBase* pChild, const wxSizer& sizer);
  static void PrefetchAhead(wxSizerItemList::compatibility_iterator tNode);

  // The last child found during an open walk: its place and its item.
  bool m_bWalkOpen = false;
  int m_nWalkPos = -1;
  wxSizerItemList::compatibility_iterator m_tWalkNode;
};

} // namespace VWE
} // namespace KOLVEX
