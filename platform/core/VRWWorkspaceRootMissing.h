#pragma once
// Raised when a workspace whose database lies in its local root is used
// while that root is gone (removed or moved away while the client runs, or
// before it started): "The workspace folder '%s' does not exist". The
// database is not made again there, which would bring back an empty root
// holding only a new, empty database.

#include "KVXBaseException.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VRW {

class EWorkspaceRootMissing : public EBaseException
{
public:
  explicit EWorkspaceRootMissing(const VCM::CString& strRoot) : m_strRoot(strRoot) {}
  EWorkspaceRootMissing(const EWorkspaceRootMissing& other) : EBaseException(other), m_strRoot(other.m_strRoot) {}
  ~EWorkspaceRootMissing() override;
  VCM::CString GetErrorMessage() const override;
  const VCM::CString& GetRoot() const { return m_strRoot; }

private:
  VCM::CString m_strRoot;
};

} // namespace VRW
} // namespace KOLVEX
