// The stream paths a repository view keeps out of the stream's workspaces.
#include "VROReposView.h"

#include "VRORemoteCall.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX {
namespace VRO {

unsigned char CReposView::AddExcludePath(uint32_t nStreamID, const VCM::CFilePath& pattern)
{
  const std::string strPattern = pattern.GeneratePath(L'/', false).ToUTF8String();
  return CRemoteCall::WireStatus(
    *this, METHOD_ADD_EXCLUDE_PATH,
    [&](WIRE::CWriter& out) {
      out.PutU32(nStreamID);
      out.PutString(strPattern);
    },
    nullptr);
}

} // namespace VRO
} // namespace KOLVEX
