#pragma once
// The comparer options sheet: "General" (auto-load and the items listed)
// and "Fonts" (the scheme or the custom styles). Every value lives in the
// client options store; OK writes them back and stays open, telling the
// user, when the store does not take one.

#include "VWXTreeBookPropertySheet.h"

namespace KOLVEX {
namespace VWC {

class COptionsFontPg;
class COptionsGenPg;

class COptions : public VWX::CTreeBookPropertySheet
{
public:
  explicit COptions(wxWindow* pParent);

  bool OnOk() override;

  COptionsGenPg* GetGeneralPage() const { return m_pGenPg; }
  COptionsFontPg* GetFontPage() const { return m_pFontPg; }

private:
  COptionsFontPg* m_pFontPg;
  COptionsGenPg* m_pGenPg;
};

} // namespace VWC
} // namespace KOLVEX
