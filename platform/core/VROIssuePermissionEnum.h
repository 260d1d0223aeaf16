#pragma once
// Remote object of type 23: the issue requirements of a repository (ID 0)
// and of its streams. The repository view makes it; the lists are read
// whole on the first call and walked here.

#include "VCMArray.h"
#include "VRMMsgTarget.h"
#include "VROIssuePermission.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssuePermissionEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CIssuePermissionEnum);

public:
  CIssuePermissionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The own requirements of the stream (0: the repository), in order;
  // false past the last one or when the server cannot say.
  bool GetFirst(uint32_t nID, TIssuePermission& rec);
  bool GetNext(TIssuePermission& rec);
  // What the stream inherits: the requirements of its nearest ancestor
  // stream that has own ones, else the repository's.
  bool GetFirstParent(uint32_t nStreamID, TIssuePermission& rec);
  bool GetNextParent(TIssuePermission& rec);
  // Replaces the own requirements of the stream (0: the repository); an
  // empty list makes a stream inherit again. 0 done, 4 refused (no
  // permissions right, or the requirements may not be edited there).
  unsigned char SetPermissions(uint32_t nID, const VCM::CArray<TIssuePermission>& list);
  // The issue types the stream's effective requirements ask of the current
  // user; false when the server cannot say.
  bool GetRequiredTypes(uint32_t nStreamID, VCM::CArray<uint32_t>& aTypeIDs);
  // Tells the server that the client is done with the object.
  void Release();

  enum : uint16_t
  {
    METHOD_LIST = 10,
    METHOD_SET = 11,
    METHOD_REQUIRED_TYPES = 12
  };

private:
  bool Fetch(uint32_t nID, bool bParent, VCM::CArray<TIssuePermission>& list);
  static bool Next(const VCM::CArray<TIssuePermission>& list, int& nAt, TIssuePermission& rec);

  VCM::CArray<TIssuePermission> m_aOwn;
  VCM::CArray<TIssuePermission> m_aParent;
  int m_nOwnAt = 0;
  int m_nParentAt = 0;
};

} // namespace VRO
} // namespace KOLVEX
