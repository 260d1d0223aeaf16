/*
 * Turns a failed toolkit assertion into a message on stderr and an abort, once
 * AbortOnToolkitAssert has installed the handler.
 */
#include "FuzzFault.h"

#include <wx/debug.h>
#include <wx/string.h>

namespace KOLVEX {
namespace FUZZ {

namespace {

void OnAssert(const wxString& strFile, int nLine, const wxString& strFunction, const wxString& strCondition,
              const wxString& strMessage)
{
  // The UTF-8 buffers are temporaries that last until the call ends.
  std::fprintf(stderr, "toolkit assertion in %s (%s:%d): %s %s\n", strFunction.utf8_str().data(),
               strFile.utf8_str().data(), nLine, strCondition.utf8_str().data(), strMessage.utf8_str().data());
  std::abort();
}

} // namespace

void AbortOnToolkitAssert()
{
  wxSetAssertHandler(&OnAssert);
}

} // namespace FUZZ
} // namespace KOLVEX
