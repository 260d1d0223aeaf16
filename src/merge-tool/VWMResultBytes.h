#pragma once
// The first merged text as UTF-8 bytes, for the result pane to insert as one
// buffer. Where the merged text is the bytes of one version as read (nothing
// changed, or a side taken whole), it is that version's text, shared rather
// than copied: a million-line file is not held twice. Otherwise the bytes
// are its own.

#include <cstddef>
#include <memory>
#include <string>

namespace KOLVEX {
namespace VWM {

class CResultBytes
{
public:
  const char* GetData() const;
  size_t GetSize() const;
  // Whether the bytes are a version's text rather than a copy of their own.
  bool IsShared() const { return static_cast<bool>(m_pShared); }
  std::string GetString() const { return std::string(GetData(), GetSize()); }

  // Lets go of a shared text and gives the own bytes to be written.
  std::string& Own();
  void Share(std::shared_ptr<const char> pBytes, size_t nBytes);

private:
  std::string m_strOwn;
  std::shared_ptr<const char> m_pShared;
  size_t m_nShared = 0;
};

} // namespace VWM
} // namespace KOLVEX
