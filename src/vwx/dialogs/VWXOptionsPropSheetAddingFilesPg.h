#pragma once
// The options sheet's page "Adding Files": how a file not under source
// control is judged text or binary, from all its bytes or its first ones,
// and the tolerance of control bytes, 1 to 100 per cent.

#include "VWXOptionsFlagsPage.h"

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetAddingFilesPg : public COptionsFlagsPage
{
public:
  explicit COptionsPropSheetAddingFilesPg(CPropertySheetBase* pSheet);

  void OnCreateControls() override;
  // Refuses a tolerance outside 1 to 100, storing nothing.
  bool OnOk() override;

  // The tolerance a text gives, parsed as a decimal integer from its
  // start; false when it is outside 1 to 100 or holds no number.
  static bool ParseTolerance(const wxString& strText, unsigned int& nTolerance);

private:
  wxString m_strTolerance;
};

} // namespace VWX
} // namespace KOLVEX
