#pragma once
// Raised by a method call whose reply did not come within its time-out.

#include "KVXBaseException.h"

namespace KOLVEX {
namespace VRM {

class EMethodCallTimeout : public EBaseException
{
public:
  ~EMethodCallTimeout() override {}
  VCM::CString GetErrorMessage() const override;
};

} // namespace VRM
} // namespace KOLVEX
