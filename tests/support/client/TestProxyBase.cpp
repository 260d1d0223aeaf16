#include "TestProxyBase.h"

#include <stdexcept>

namespace KOLVEX {
namespace TEST {

VRM::CServerInfo& CTestProxyBase::GetServerInfo()
{
  throw std::logic_error("the test proxy has no server information");
}

} // namespace TEST
} // namespace KOLVEX
