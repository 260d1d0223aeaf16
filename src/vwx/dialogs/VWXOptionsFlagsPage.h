#pragma once
// An options page of check boxes, each bound to one flag of the client
// options store: read when the page is built, all stored in the page's
// order on OK. The pages of the options sheet that hold only such boxes
// (and the adding-files page, which adds a number) derive from it.

#include "VROOptionsConfig.h"
#include "VWXPropertySheetPageBase.h"

#include <vector>

namespace KOLVEX {
namespace VWX {

class COptionsFlagsPage : public CPropertySheetPageBase
{
public:
  typedef bool (VRO::COptionsConfig::*TGetter)() const;
  typedef void (VRO::COptionsConfig::*TSetter)(bool);

  struct TFlag
  {
    const wchar_t* pszCtrl;
    TGetter pfnGet;
    TSetter pfnSet;
  };

  COptionsFlagsPage(CPropertySheetBase* pSheet, const wchar_t* pszResource, const VCM::CString& strHelpLocation,
                    const std::vector<TFlag>& aFlags);

  void OnCreateControls() override;
  bool OnOk() override;
  bool GetHelpLocation(VCM::CString& strLocation) override;

private:
  struct TValue
  {
    bool bValue;
  };

  std::vector<TFlag> m_aFlags;
  std::vector<TValue> m_aValues;
  VCM::CString m_strHelpLocation;
};

} // namespace VWX
} // namespace KOLVEX
