#pragma once
// The options sheet's page "Update": how an update or merge into a
// workspace takes in changes: merged by itself, and into a new changeset.

#include "VWXOptionsFlagsPage.h"

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetIntegrationPg : public COptionsFlagsPage
{
public:
  explicit COptionsPropSheetIntegrationPg(CPropertySheetBase* pSheet);
};

} // namespace VWX
} // namespace KOLVEX
