/*
 * Keeps an errno value together with its strerror text.
 */
#include "VFHFileError.h"

#include <cstring>

namespace KOLVEX {
namespace VFH {

EFileError::EFileError(int nErrno) : m_strText(wxString::FromUTF8(std::strerror(nErrno))), m_nErrno(nErrno) {}

} // namespace VFH
} // namespace KOLVEX
