/*
 * Turns an errno value into the system's message and keeps both.
 */
#include "VFHReadException.h"

#include <cstring>

namespace KOLVEX {
namespace VFH {

EReadException::EReadException(int nErrno) : m_strText(wxString::FromUTF8(std::strerror(nErrno))), m_nErrno(nErrno) {}

} // namespace VFH
} // namespace KOLVEX
