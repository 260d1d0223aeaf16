#pragma once
// While it lives, the calling thread is held to file permissions as any
// other user is: a superuser's override of them is taken out of the
// thread's effective rights and put back at the end. Tests run as root
// use it to meet a read-only folder's real refusal; a thread without the
// override is held to them already.

namespace KOLVEX {
namespace TEST {

class CFileRightsHeld
{
public:
  CFileRightsHeld();
  ~CFileRightsHeld();
  CFileRightsHeld(const CFileRightsHeld&) = delete;
  CFileRightsHeld& operator=(const CFileRightsHeld&) = delete;

  // False when the thread's rights could not be read or changed.
  bool IsHeld() const { return m_bHeld; }

private:
  bool m_bHeld = false;
  bool m_bRestore = false;
};

} // namespace TEST
} // namespace KOLVEX
