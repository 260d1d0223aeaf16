#pragma once
// Raised by a poll or a wait that finds the socket gone; the connection is then dropped.

#include "KVXBaseException.h"

namespace KOLVEX {
namespace VRM {

class EServerDisconnected : public EBaseException
{
public:
  ~EServerDisconnected() override {}
  VCM::CString GetErrorMessage() const override;
};

} // namespace VRM
} // namespace KOLVEX
