#pragma once
// The database stayed locked by another connection for longer than the
// waiter's time-out.

#include "VDBDatabaseError.h"

namespace KOLVEX {
namespace VDB {

class ETimoutError : public EDatabaseError
{
public:
  ETimoutError(CTable* pTable, const VCM::CString& strError) : EDatabaseError(pTable, strError) {}
  ETimoutError(const ETimoutError& other) : EDatabaseError(other) {}
  ~ETimoutError() override {}
};

} // namespace VDB
} // namespace KOLVEX
