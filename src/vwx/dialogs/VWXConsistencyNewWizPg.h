#pragma once
// The consistency wizard's page of new files and folders, with the file type each is to be added with.

#include "VWXConsistencyWizPgBase.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyNewWizPage : public CConsistencyWizPageBase
{
public:
  explicit CConsistencyNewWizPage(CConsistencyWizard* pWizard);
};

} // namespace VWX
} // namespace KOLVEX
