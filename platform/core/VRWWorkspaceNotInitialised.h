#pragma once
// Raised by a workspace whose local database is not ready yet: the caller
// tries again later and tells nobody.

#include "KVXBaseException.h"

namespace KOLVEX {
namespace VRW {

class EWorkspaceNotInitialised : public EBaseException
{
public:
  ~EWorkspaceNotInitialised() override;
  VCM::CString GetErrorMessage() const override;
};

} // namespace VRW
} // namespace KOLVEX
