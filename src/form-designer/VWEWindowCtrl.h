#pragma once
// What every window kind of a form has alike: it is its own wx window, it
// counts its generated names on its own, and a left click on it selects it.
// A kind's class derives from its wx class first and CWindowCtrlBase second,
// and writes its own event table.

#include "VWEWindowCtrlBase.h"

#include <wx/event.h>

#include <cstdint>

namespace KOLVEX {
namespace VWE {

// The window kinds' images in the node image list.
const VWX::EImageId IMG_FORM_WINDOW = static_cast<VWX::EImageId>(87);
const VWX::EImageId IMG_FORM_TEXT = static_cast<VWX::EImageId>(88);
const VWX::EImageId IMG_FORM_STATIC = static_cast<VWX::EImageId>(89);
const VWX::EImageId IMG_FORM_NOTEBOOK = static_cast<VWX::EImageId>(90);
const VWX::EImageId IMG_FORM_CHECKBOX = static_cast<VWX::EImageId>(91);
const VWX::EImageId IMG_FORM_COMBO = static_cast<VWX::EImageId>(92);
const VWX::EImageId IMG_FORM_LIST = static_cast<VWX::EImageId>(94);
const VWX::EImageId IMG_FORM_DATE = static_cast<VWX::EImageId>(95);

} // namespace VWE
} // namespace KOLVEX

// The toolkit makes a new native control of the class each time it is asked
// for a kind's default colours and font; each kind asks once.
#define KOLVEX_VWE_WINDOW_CTRL_MEMBERS(CWxBase)                                                                 \
public:                                                                                                          \
  static int32_t s_nCount;                                                                                       \
  wxWindow* GetWindow() override { return this; }                                                                \
  wxVisualAttributes GetDefaultAttributes() const override                                                       \
  {                                                                                                              \
    static const wxVisualAttributes s_tDefaults = CWxBase::GetDefaultAttributes();                               \
    return s_tDefaults;                                                                                          \
  }                                                                                                              \
  int GetCount() override { return s_nCount; }                                                                   \
  int GetNextId() override { return ++s_nCount; }                                                                \
  void SetIdCount(int nCount) override { s_nCount = nCount; }                                                    \
  void OnLeftDown(wxMouseEvent& event);                                                                          \
                                                                                                                 \
private:                                                                                                         \
  wxDECLARE_EVENT_TABLE()

// The click is not skipped: the control's own handling never sees it.
#define KOLVEX_VWE_WINDOW_CTRL_DEFINE(CClass)                                                                   \
  int32_t CClass::s_nCount = 0;                                                                                  \
  void CClass::OnLeftDown(wxMouseEvent&) { SelectOnClick(); }
