#pragma once
// Raised in a running operation when the user cancels its progress dialog.

#include "KVXBaseException.h"

namespace KOLVEX {
namespace VRM {

class EProgressCancel : public EBaseException
{
public:
  ~EProgressCancel() override {}
  VCM::CString GetErrorMessage() const override;
};

} // namespace VRM
} // namespace KOLVEX
