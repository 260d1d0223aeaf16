/*
 * Finds out from a file's header how large its picture is, so that an oversized one can be refused
 * before wxImage decodes it. LoadImageForView asks ReadImageHeaderSize first, puts the size to
 * CImageEditorCtrl::FitsCap and then either stops or decodes. PNG, GIF and BMP sizes come from one
 * fixed block at the start of the file, while a JPEG is walked segment by segment through
 * CHeaderReader.
 */
#include "VWXImageLoad.h"

#include "VWXImageEditorCtrl.h"
#include "VWXKitHost.h"

#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstdlib>
#include <cstring>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t TOO_LARGE_WARNING[] = L"The image '%s' is too large to show (%lld x %lld pixels).";

// A JPEG's frame header may follow any number of other segments; a file
// that has none within this many is not trusted as small.
const int MAX_JPEG_SEGMENTS = 1000;

class CHeaderReader
{
public:
  explicit CHeaderReader(const VCM::CString& strPath) : m_file(strPath, L"rb") {}

  bool IsOpened() const { return m_file.IsOpened(); }
  bool ReadAt(wxFileOffset nOffset, unsigned char* pBytes, size_t nCount)
  {
    // A short read counts as failure, so after true the whole buffer is filled.
    return m_file.Seek(nOffset) && m_file.Read(pBytes, nCount) == nCount;
  }

private:
  wxFFile m_file;
};

// Up to 4 bytes fit the result. The bytes 01 02 give 258 here and 513 in LittleEndian.
unsigned int BigEndian(const unsigned char* p, int nBytes)
{
  unsigned int nValue = 0;
  for (int i = 0; i < nBytes; ++i)
    nValue = (nValue << 8) | p[i];
  return nValue;
}

unsigned int LittleEndian(const unsigned char* p, int nBytes)
{
  unsigned int nValue = 0;
  for (int i = nBytes - 1; i >= 0; --i)
    nValue = (nValue << 8) | p[i];
  return nValue;
}

bool PNGSize(const unsigned char* pHead, long long& nWidth, long long& nHeight)
{
  static const unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(pHead, SIGNATURE, sizeof SIGNATURE) != 0 || std::memcmp(pHead + 12, "IHDR", 4) != 0)
    return false;
  nWidth = BigEndian(pHead + 16, 4);
  nHeight = BigEndian(pHead + 20, 4);
  return true;
}

bool GIFSize(const unsigned char* pHead, long long& nWidth, long long& nHeight)
{
  if (std::memcmp(pHead, "GIF87a", 6) != 0 && std::memcmp(pHead, "GIF89a", 6) != 0)
    return false;
  nWidth = LittleEndian(pHead + 6, 2);
  nHeight = LittleEndian(pHead + 8, 2);
  return true;
}

bool BMPSize(const unsigned char* pHead, long long& nWidth, long long& nHeight)
{
  if (pHead[0] != 'B' || pHead[1] != 'M')
    return false;
  // The header size after the 14-byte file header tells the layouts apart: 12 means the old form
  // with 16-bit sizes.
  if (LittleEndian(pHead + 14, 4) == 12)
  {
    nWidth = LittleEndian(pHead + 18, 2);
    nHeight = LittleEndian(pHead + 20, 2);
    return true;
  }
  nWidth = std::llabs(static_cast<int>(LittleEndian(pHead + 18, 4)));
  // The height is signed, negative for rows stored top down. Widening to long long before taking
  // the absolute value keeps even the smallest int in range.
  nHeight = std::llabs(static_cast<int>(LittleEndian(pHead + 22, 4)));
  return true;
}

bool IsJPEGFrameMarker(unsigned char nMarker)
{
  // C4, C8 and CC lie in the range of frame markers but do not start a frame, so their bytes hold
  // no size.
  return nMarker >= 0xC0 && nMarker <= 0xCF && nMarker != 0xC4 && nMarker != 0xC8 && nMarker != 0xCC;
}

bool JPEGSize(CHeaderReader& reader, long long& nWidth, long long& nHeight)
{
  // Starts behind the two-byte start marker, which the caller has checked. Fill bytes and bare
  // markers use up passes of the loop as well.
  wxFileOffset nAt = 2;
  for (int i = 0; i < MAX_JPEG_SEGMENTS; ++i)
  {
    unsigned char aMarker[2];
    if (!reader.ReadAt(nAt, aMarker, 2) || aMarker[0] != 0xFF)
      return false;
    if (aMarker[1] == 0xFF)
    {
      ++nAt; // a fill byte
      continue;
    }
    if (aMarker[1] == 0x01 || (aMarker[1] >= 0xD0 && aMarker[1] <= 0xD8))
    {
      nAt += 2; // a marker without a segment
      continue;
    }
    // Two bytes of length, one of sample precision, then height before width, two bytes each.
    unsigned char aSegment[7];
    if (!reader.ReadAt(nAt + 2, aSegment, sizeof aSegment))
      return false;
    if (IsJPEGFrameMarker(aMarker[1]))
    {
      nHeight = BigEndian(aSegment + 3, 2);
      nWidth = BigEndian(aSegment + 5, 2);
      return true;
    }
    const unsigned int nLength = BigEndian(aSegment, 2);
    if (nLength < 2)
      return false;
    // The length counts its own two bytes but not the marker's: 16 moves 18 bytes on.
    nAt += 2 + nLength;
  }
  return false;
}

} // namespace

bool ReadImageHeaderSize(const VCM::CString& strPath, long long& nWidth, long long& nHeight)
{
  CHeaderReader reader(strPath);
  // 26 bytes reach the end of the furthest field read, the BMP height at 22 to 25. The outputs are
  // written only when a size is found.
  unsigned char aHead[26];
  if (!reader.IsOpened() || !reader.ReadAt(0, aHead, sizeof aHead))
    return false;
  if (PNGSize(aHead, nWidth, nHeight) || GIFSize(aHead, nWidth, nHeight) || BMPSize(aHead, nWidth, nHeight))
    return true;
  return aHead[0] == 0xFF && aHead[1] == 0xD8 && JPEGSize(reader, nWidth, nHeight);
}

TImageLoadResult LoadImageForView(const VCM::CString& strPath, wxImage& image)
{
  image = wxNullImage;
  TImageLoadResult result{IMAGE_NONE, 0, 0};
  if (strPath.IsEmpty())
    return result;
  // A file that is not a picture is no error: nothing may be logged.
  wxLogNull tQuiet;
  if (ReadImageHeaderSize(strPath, result.nWidth, result.nHeight) &&
      !CImageEditorCtrl::FitsCap(result.nWidth, result.nHeight))
  {
    result.nResult = IMAGE_TOO_LARGE;
    return result;
  }
  // A failed load may have changed the image, so it is reset to keep it invalid.
  if (image.LoadFile(strPath, wxBITMAP_TYPE_ANY, -1) && image.IsOk())
    result.nResult = IMAGE_LOADED;
  else
    image = wxNullImage;
  return result;
}

void WarnImageTooLarge(const VCM::CString& strName, const TImageLoadResult& result)
{
  const wxString strText = wxString::Format(TOO_LARGE_WARNING, strName.wc_str(), result.nWidth, result.nHeight);
  // Without a main frame the warning goes to the toolkit's log. The text is passed as an argument,
  // since a percent sign in the file name would otherwise be read as a format.
  if (!CKitHost::DisplayWarningMsg(strText))
    wxLogWarning(L"%s", strText);
}

} // namespace VWX
} // namespace KOLVEX
