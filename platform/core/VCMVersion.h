#pragma once
// Server version gates: features of newer servers are used only when the
// server is of that version or later.

namespace KOLVEX {
namespace VCM {

// True when the server's version (major, minor, revision) is the required
// one or later.
inline bool IsVersionAtLeast(int nReqMajor, int nReqMinor, int nReqRevision, int nSrvMajor, int nSrvMinor,
                             int nSrvRevision)
{
  if (nSrvMajor != nReqMajor)
    return nSrvMajor > nReqMajor;
  if (nSrvMinor != nReqMinor)
    return nSrvMinor > nReqMinor;
  return nSrvRevision >= nReqRevision;
}

} // namespace VCM
} // namespace KOLVEX
