#pragma once
// The text of an exception caught as anything: the client's own message,
// the standard library's, or a plain word for the rest. Where the client
// goes on after a fault it did not expect, the text is what the user and
// a test get to see.

#include <wx/string.h>

#include <exception>

namespace KOLVEX {
namespace VWX {

wxString ExceptionText(std::exception_ptr pException);

} // namespace VWX
} // namespace KOLVEX
