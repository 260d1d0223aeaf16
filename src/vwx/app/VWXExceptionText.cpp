/*
 * Rethrows the exception and lets the first matching handler choose the text.
 */
#include "VWXExceptionText.h"

#include "KVXBaseException.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VWX {

wxString ExceptionText(std::exception_ptr pException)
{
  try
  {
    // A null pException must not come here: rethrowing it is undefined.
    std::rethrow_exception(pException);
  }
  catch (const EBaseException& e)
  {
    return e.GetErrorMessage();
  }
  catch (const std::exception& e)
  {
    return wxString::FromUTF8(e.what());
  }
  catch (...)
  {
    return "unknown exception";
  }
}

} // namespace VWX
} // namespace KOLVEX
