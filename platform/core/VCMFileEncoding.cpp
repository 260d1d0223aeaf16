/*
 * Judges a file's encoding from its bytes. ReadBytes loads the head or the whole file, and the
 * checks asked for then run in a fixed order, the first that matches giving the answer. bCut
 * travels from ReadBytes to the UTF-8 check, so only a head that was really cut short loses a
 * broken last character.
 */
#include "VCMFileEncoding.h"

#include "VFHTextCodec.h"

#include <cstdio>
#include <string>

namespace KOLVEX {
namespace VCM {

namespace {

const size_t HEAD_BYTES = 64 * 1024;

bool ReadBytes(const CString& strPath, bool bWholeFile, std::string& strBytes, bool& bCut)
{
  FILE* pFile = ::fopen(strPath.ToUTF8String().c_str(), "rbe");
  if (pFile == nullptr)
    return false;
  char aBlock[16384];
  size_t nRead = 0;
  bCut = false;
  while ((nRead = ::fread(aBlock, 1, sizeof(aBlock), pFile)) > 0)
  {
    strBytes.append(aBlock, nRead);
    if (!bWholeFile && strBytes.size() >= HEAD_BYTES)
    {
      // Four blocks of 16384 bytes make exactly 65536, so the size alone cannot tell whether more
      // follows; one more byte is tried.
      bCut = strBytes.size() > HEAD_BYTES || ::fgetc(pFile) != EOF;
      strBytes.resize(HEAD_BYTES);
      break;
    }
  }
  // Read before fclose, after which pFile may not be used.
  const bool bFailed = ::ferror(pFile) != 0;
  ::fclose(pFile);
  return !bFailed;
}

// A sequence the 64 KB limit cut in two is dropped, so that the cut is no
// broken character.
void DropCutCharacter(std::string& strBytes)
{
  for (size_t nBack = 1; nBack <= 4 && nBack <= strBytes.size(); ++nBack)
  {
    const unsigned char c = static_cast<unsigned char>(strBytes[strBytes.size() - nBack]);
    if ((c & 0xC0) == 0x80)
      continue;
    const size_t nNeeded = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // For a tail of E2 82 the second byte back is a lead that needs 3 bytes and has 2, so both go.
    if (nNeeded > nBack)
      strBytes.resize(strBytes.size() - nBack);
    return;
  }
}

bool HasBinaryByte(const std::string& strBytes)
{
  for (char c : strBytes)
  {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1B)
      return true;
  }
  return false;
}

bool StartsWith(const std::string& strBytes, const char* pszMark, size_t nLength)
{
  return strBytes.size() >= nLength && strBytes.compare(0, nLength, pszMark, nLength) == 0;
}

} // namespace

VFH::TEncoding GetFileEncodingType(const CString& strPath, bool bWholeFile, VFH::TEncoding nFallback, int nChecks,
                                   bool* pHasMark)
{
  if (pHasMark != nullptr)
    *pHasMark = false;
  std::string strBytes;
  bool bCut = false;
  if (!ReadBytes(strPath, bWholeFile, strBytes, bCut))
    return nFallback;
  if ((nChecks & CHECK_MARK) != 0)
  {
    const bool bUTF16 = StartsWith(strBytes, "\xFF\xFE", 2) || StartsWith(strBytes, "\xFE\xFF", 2);
    const bool bUTF8 = StartsWith(strBytes, "\xEF\xBB\xBF", 3);
    if (pHasMark != nullptr)
      *pHasMark = bUTF16 || bUTF8;
    if (bUTF16)
      return VFH::encUTF16;
    if (bUTF8)
      return VFH::encUTF8;
  }
  // This has to follow the mark check: Latin text in UTF-16 is full of NUL bytes and would count
  // as binary.
  if ((nChecks & CHECK_BINARY) != 0 && HasBinaryByte(strBytes))
    return VFH::encBinary;
  if ((nChecks & CHECK_UTF8) != 0)
  {
    if (bCut)
      DropCutCharacter(strBytes);
    if (VFH::CTextCodec::IsUTF8(strBytes, VFH::encAutoDetect))
      return VFH::encUTF8;
  }
  return nFallback;
}

} // namespace VCM
} // namespace KOLVEX
