#pragma once
// A stream that could not read on: the system's account of why. What was
// delivered before stays good; a reader keeps it and stops.

#include "KVXBaseException.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VFH {

class EReadException : public EBaseException
{
public:
  explicit EReadException(int nErrno);
  explicit EReadException(const VCM::CString& strText) : m_strText(strText), m_nErrno(0) {}
  VCM::CString GetErrorMessage() const override { return m_strText; }
  int GetErrno() const { return m_nErrno; }

private:
  VCM::CString m_strText;
  int m_nErrno;
};

} // namespace VFH
} // namespace KOLVEX
