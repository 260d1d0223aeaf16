#pragma once
// The options sheet's page "Submit": what a submit does around itself: the
// consistency check and the updates before and after it, reverting
// unchanged files, and whether the changeset window's items start ticked.

#include "VWXOptionsFlagsPage.h"

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetSubmitPg : public COptionsFlagsPage
{
public:
  explicit COptionsPropSheetSubmitPg(CPropertySheetBase* pSheet);
};

} // namespace VWX
} // namespace KOLVEX
