/*
 * Gives each temporary copy its own subdirectory, making the per-process temporary directory first
 * if need be.
 */
#include "VWXApplicationBase.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {

VCM::CString CApplicationBase::MakeTempCopyDir() const
{
  const VCM::CString strRoot = GetTempDirPath();
  if (strRoot.empty() || strRoot == TEMP_DIR_ERROR)
    return VCM::CString();
  std::string strTemplate = strRoot.ToUTF8String() + "/copy-XXXXXX";
  // mkdtemp writes the chosen name over the six X's, so it needs a writable, null-terminated
  // buffer.
  std::vector<char> aName(strTemplate.begin(), strTemplate.end());
  aName.push_back('\0');
  if (::mkdtemp(aName.data()) == nullptr)
    return VCM::CString();
  return VCM::CString::FromUTF8Strict(std::string(aName.data()));
}

} // namespace VWX
} // namespace KOLVEX
