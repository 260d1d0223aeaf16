#pragma once
// Test texts as the diff engine reads them: wide characters through memory
// streams, whole or a few bytes per read.

#include "VCMDiffFile.h"
#include "VFHMemReadStream.h"
#include "VFHTextCodec.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace KOLVEX {
namespace TEST {

// Delivers at most nChunk bytes per read, so characters split across reads.
class CChunkedReadStream : public VFH::CReadStream
{
public:
  CChunkedReadStream(const std::wstring& text, unsigned int nChunk)
    : m_pBytes(reinterpret_cast<const char*>(text.data())), m_nLength(text.size() * sizeof(wchar_t)),
      m_nPosition(0), m_nChunk(nChunk)
  {
  }

  unsigned int Read(void* pBuffer, unsigned int nSize, bool) override
  {
    size_t nCount = std::min<size_t>({nSize, m_nChunk, m_nLength - m_nPosition});
    std::memcpy(pBuffer, m_pBytes + m_nPosition, nCount);
    m_nPosition += nCount;
    return static_cast<unsigned int>(nCount);
  }

private:
  const char* m_pBytes;
  size_t m_nLength;
  size_t m_nPosition;
  unsigned int m_nChunk;
};

inline void ReadText(VCM::CDiffFile& file, const std::wstring& text, bool bDisplay = true)
{
  VFH::CMemReadStream stream(text.data(), text.size() * sizeof(wchar_t), false);
  file.ReadFileData(&stream, bDisplay);
}

// A text as the file holds it, in UTF-8, and the hash of a line so held.
inline std::string Utf8(const std::wstring& text)
{
  std::string strBytes;
  VFH::CTextCodec::Encode(text.data(), text.size(), VFH::encUTF8, strBytes);
  return strBytes;
}

inline uint64_t HashOf(const std::wstring& text)
{
  const std::string strBytes = Utf8(text);
  return VCM::CDiffFile::DefaultHash(strBytes.data(), strBytes.size());
}

// Lines joined with LF, each ended.
inline std::wstring JoinLines(std::initializer_list<std::wstring> lines)
{
  std::wstring text;
  for (const std::wstring& line : lines)
    text += line + L"\n";
  return text;
}

} // namespace TEST
} // namespace KOLVEX
