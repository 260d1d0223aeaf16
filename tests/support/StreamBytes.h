#pragma once
// Bytes in and out of files and streams for the stream tests.

#include "VFHReadStream.h"

#include <wx/string.h>

#include <fstream>
#include <iterator>
#include <string>

namespace KOLVEX {
namespace TEST {

inline void WriteBytes(const wxString& strPath, const std::string& strBytes)
{
  std::ofstream(strPath.utf8_str().data(), std::ios::binary) << strBytes;
}

inline std::string ReadBytes(const wxString& strPath)
{
  std::ifstream file(strPath.utf8_str().data(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Everything the stream delivers, in small reads so blocks end anywhere.
inline std::string Drain(VFH::CReadStream& stream)
{
  std::string strAll;
  char aBlock[7];
  unsigned int nRead = 0;
  while ((nRead = stream.Read(aBlock, sizeof(aBlock), false)) > 0)
    strAll.append(aBlock, nRead);
  return strAll;
}

inline std::wstring AsWide(const std::string& strBytes)
{
  return std::wstring(reinterpret_cast<const wchar_t*>(strBytes.data()), strBytes.size() / sizeof(wchar_t));
}

} // namespace TEST
} // namespace KOLVEX
