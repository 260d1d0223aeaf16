#pragma once
// Base of every exception the core library and the client raise.

namespace KOLVEX {

namespace VCM {
class CString;
}

class EBaseException
{
public:
  EBaseException() {}
  EBaseException(const EBaseException&) {}
  virtual ~EBaseException();
  virtual VCM::CString GetErrorMessage() const;
};

} // namespace KOLVEX
