#pragma once
// Loading a file as a picture to show, for the image diff and the editor:
// quietly (a file that is not a picture is no error), and never a picture
// whose stated size would exhaust the memory when decoded.

#include "VCMString.h"

class wxImage;

namespace KOLVEX {
namespace VWX {

enum TImageLoad
{
  IMAGE_LOADED,
  // Not a picture, or one that did not decode.
  IMAGE_NONE,
  // A PNG, GIF, BMP or JPEG whose header states a size beyond the image
  // view's cap; nothing was decoded.
  IMAGE_TOO_LARGE
};

struct TImageLoadResult
{
  TImageLoad nResult;
  // The size the header states, for IMAGE_TOO_LARGE.
  long long nWidth;
  long long nHeight;
};

// The image stays invalid unless the result is IMAGE_LOADED.
TImageLoadResult LoadImageForView(const VCM::CString& strPath, wxImage& image);

// The header's picture size of a PNG, GIF, BMP or JPEG file; false for any
// other file, and for one whose header ends too soon.
bool ReadImageHeaderSize(const VCM::CString& strPath, long long& nWidth, long long& nHeight);

// Logs, as a warning, that the picture was too large to show.
void WarnImageTooLarge(const VCM::CString& strName, const TImageLoadResult& result);

} // namespace VWX
} // namespace KOLVEX
