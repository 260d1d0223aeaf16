#pragma once
// Raised when outside text cannot be decoded into a string.

#include "KVXBaseException.h"

namespace KOLVEX {
namespace VCM {

class EConversionError : public EBaseException
{
public:
  CString GetErrorMessage() const override;
};

} // namespace VCM
} // namespace KOLVEX
