#pragma once
// The rules a stream file's row and menu follow, apart from the node so
// that they can be checked on their own: the colour class of the row, when
// a lock may be removed, the filter of the save dialog and the name under
// which this client holds locks.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRM {
class CServerInfo;
}
namespace VWX {

class CStreamFileRules
{
public:
  // The state bit of a file somebody holds exclusively.
  static constexpr uint16_t STATE_LOCKED = 2;
  // The connection's right to remove locks.
  static constexpr unsigned int ACCESS_UNLOCK = 0x2000;

  // 0 nobody holds the file; 1 this client does (the lock name compared
  // without case); 3 another holds it locked; 2 another is changing it
  // without a lock.
  static int ColourClass(const VCM::CString& strLockedBy, uint16_t nState, const VCM::CString& strOwnLockName);
  // Whether Unlock is offered: a server of 2008.1 or later, a holder,
  // a live connection and the right, even for one's own lock.
  static bool CanUnlock(bool bServerAtLeast2008_1, const VCM::CString& strLockedBy, bool bConnected,
                        unsigned int nAccess);
  // "*.ext" after the name's extension, "*.*" for a name without one.
  static VCM::CString SaveFilter(const VCM::CString& strName);
  // "user@client": the registration's user and the client's host name.
  static VCM::CString OwnLockName(VRM::CServerInfo& info);
};

} // namespace VWX
} // namespace KOLVEX
