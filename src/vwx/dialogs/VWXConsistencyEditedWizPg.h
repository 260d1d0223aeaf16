#pragma once
// The consistency wizard's page of controlled files changed on disk without a check-out.

#include "VWXConsistencyWizPgBase.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyEditedWizPage : public CConsistencyWizPageBase
{
public:
  explicit CConsistencyEditedWizPage(CConsistencyWizard* pWizard);
};

} // namespace VWX
} // namespace KOLVEX
