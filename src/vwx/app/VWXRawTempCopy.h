#pragma once
// A stream's stored bytes copied to a new temporary file, for the windows
// that decide from a file whether a version is a picture: never a
// conversion of them, so a picture handed over with a text encoding in its
// record reaches the decoder intact, and the stream is handed back at its
// first byte for the reader after the copy.

#include "VCMString.h"

namespace KOLVEX {
namespace VFH {
class CReadStream;
}
namespace VWX {

// path: the new file's (owner-only), the application's new temporary path
// alone for a null stream, empty when the copy failed.
void CopyStreamToTempFile(VFH::CReadStream* pStream, VCM::CString& strPath);

} // namespace VWX
} // namespace KOLVEX
