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

  // The help location is the user guide's chapter on client options, that
  // section and anchor ("#submit", or empty).
  COptionsFlagsPage(CPropertySheetBase* pSheet, const wchar_t* pszResource, int nHelpSection,
                    const wchar_t* pszAnchor, const std::vector<TFlag>& aFlags);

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
  int m_nHelpSection;
  const wchar_t* m_pszAnchor;
};

} // namespace VWX
} // namespace KOLVEX
