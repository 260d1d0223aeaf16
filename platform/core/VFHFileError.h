#pragma once
// A file stream that could not write or close its file; the text is the
// system's own account of why, so that callers can put it beside the path.

#include "KVXBaseException.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VFH {

class EFileError : public EBaseException
{
public:
  explicit EFileError(int nErrno);
  VCM::CString GetErrorMessage() const override { return m_strText; }
  int GetErrno() const { return m_nErrno; }

private:
  VCM::CString m_strText;
  int m_nErrno;
};

} // namespace VFH
} // namespace KOLVEX
