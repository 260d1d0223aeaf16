#pragma once
// The consistency wizard's page of checked-in files that are not read only, in a workspace that keeps them so.

#include "VWXConsistencyWizPgBase.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyWriteableWizPage : public CConsistencyWizPageBase
{
public:
  explicit CConsistencyWriteableWizPage(CConsistencyWizard* pWizard);
};

} // namespace VWX
} // namespace KOLVEX
