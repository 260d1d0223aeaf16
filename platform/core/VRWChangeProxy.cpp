#include "VRWChangeProxy.h"

namespace KOLVEX {
namespace VRW {

CChangeProxy::~CChangeProxy() {}

TFileResult CChangeProxy::EditFile(VCM::CFilePath& /*path*/, unsigned int /*nOptions*/,
                                   const VCM::TIntegrations* /*pIntegrations*/, const VCM::CString& /*strChangeset*/,
                                   bool /*bFlag*/)
{
  return frFailed;
}

bool CChangeProxy::Commit(bool /*bProgress*/)
{
  return true;
}

} // namespace VRW
} // namespace KOLVEX
