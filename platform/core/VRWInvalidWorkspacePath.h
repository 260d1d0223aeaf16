#pragma once
// Raised for a workspace-relative path that would leave the workspace or
// reach its own database folder: "Invalid workspace path '%s'".

#include "KVXBaseException.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VRW {

class EInvalidWorkspacePath : public EBaseException
{
public:
  explicit EInvalidWorkspacePath(const VCM::CString& strPath) : m_strPath(strPath) {}
  EInvalidWorkspacePath(const EInvalidWorkspacePath& other) : EBaseException(other), m_strPath(other.m_strPath) {}
  ~EInvalidWorkspacePath() override;
  VCM::CString GetErrorMessage() const override;
  const VCM::CString& GetPath() const { return m_strPath; }

private:
  VCM::CString m_strPath;
};

} // namespace VRW
} // namespace KOLVEX
