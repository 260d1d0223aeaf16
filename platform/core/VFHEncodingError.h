#pragma once
// A text that a strict write stream could not write: one of its characters
// has no form in the target encoding.

#include "KVXBaseException.h"
#include "VCMString.h"
#include "VFHEncoding.h"

namespace KOLVEX {
namespace VFH {

class EEncodingError : public EBaseException
{
public:
  EEncodingError(wchar_t cChar, TEncoding nEncoding);
  VCM::CString GetErrorMessage() const override { return m_strText; }

private:
  VCM::CString m_strText;
};

} // namespace VFH
} // namespace KOLVEX
