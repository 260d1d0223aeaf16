#pragma once
// The consistency wizard's page of checked-out files without their write bit.

#include "VWXConsistencyWizPgBase.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyReadonlyWizPage : public CConsistencyWizPageBase
{
public:
  explicit CConsistencyReadonlyWizPage(CConsistencyWizard* pWizard);
};

} // namespace VWX
} // namespace KOLVEX
