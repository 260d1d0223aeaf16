#pragma once
// Which shelved changesets the user may offer to take over. The server
// has the last word (it refuses another user's); these rules only decide
// what the dialog offers.

#include "VCMString.h"
#include "VROChange.h"

namespace KOLVEX {
namespace VWX {

class CUnshelveRules
{
public:
  // "user@host" names: the user part compared exactly, the host part
  // without regard to case, as host names are.
  static bool SameClient(const VCM::CString& strA, const VCM::CString& strB);
  // The box "Take ownership" is offered for a changeset without an owner,
  // for one of the workspace's own client, and for every row of the user's
  // own shelved changesets.
  static bool MayTakeOwnership(const VRO::TChange& change, const VCM::CString& strClient, bool bMyList);
  // "shelveset/17" for number 17.
  static VCM::CString RefText(const VRO::TChange& change);
};

} // namespace VWX
} // namespace KOLVEX
