// The sample texts, paths and string pool every record family's samples
// draw on.

#include "RecordKinds.h"

#include <wx/string.h>

namespace KOLVEX {
namespace TEST {

VCM::CString SampleText(int k)
{
  return VCM::CString(wxString::Format(L"sample text %d, long enough to be kept outside the string object", k));
}

VCM::CFilePath SamplePath(int k)
{
  return VCM::CFilePath(wxString::Format(L"/depot/folder %d/with a long enough name/file.txt", k));
}

VCM::CStringPool& Pool()
{
  static VCM::CStringPool pool;
  return pool;
}

} // namespace TEST
} // namespace KOLVEX
