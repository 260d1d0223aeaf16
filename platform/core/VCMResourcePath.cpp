#include "VCMResourcePath.h"

#include <mutex>

namespace KOLVEX {
namespace VCM {

namespace {

std::mutex s_tZipPathLock;

CString& ZipPath()
{
  static CString s_strZipPath;
  return s_strZipPath;
}

} // namespace

CResourcePath::CResourcePath(const CString& strName) : m_strPath(GetZipPath() + strName + L".xrc") {}

void CResourcePath::SetZipPath(const CString& strZipPath)
{
  std::lock_guard<std::mutex> lock(s_tZipPathLock);
  ZipPath() = strZipPath;
}

CString CResourcePath::GetZipPath()
{
  std::lock_guard<std::mutex> lock(s_tZipPathLock);
  return ZipPath();
}

} // namespace VCM
} // namespace KOLVEX
