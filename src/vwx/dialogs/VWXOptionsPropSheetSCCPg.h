#pragma once
// The options sheet's page "SCC": the two submit settings of the
// source-code-control integration, which nothing in this client reads yet.

#include "VWXOptionsFlagsPage.h"

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetSCCPg : public COptionsFlagsPage
{
public:
  explicit COptionsPropSheetSCCPg(CPropertySheetBase* pSheet);
};

} // namespace VWX
} // namespace KOLVEX
