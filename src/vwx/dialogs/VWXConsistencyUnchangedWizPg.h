#pragma once
// The consistency wizard's page of checked-out files that hold no change.

#include "VWXConsistencyWizPgBase.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyUnchangedWizPage : public CConsistencyWizPageBase
{
public:
  explicit CConsistencyUnchangedWizPage(CConsistencyWizard* pWizard);
};

} // namespace VWX
} // namespace KOLVEX
