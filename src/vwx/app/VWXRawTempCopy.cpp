#include "VWXRawTempCopy.h"

#include "VCMTempFilePath.h"
#include "VFHFileError.h"
#include "VFHFileWriteStream.h"
#include "VFHReadStream.h"
#include "VWXApplication.h"

namespace KOLVEX {
namespace VWX {

namespace {

const unsigned int COPY_BLOCK = 1024;

// Restores a stream's option bits when a copy ends, however it ends, and
// hands the stream back at its first byte for the next reader.
class CRawReading
{
public:
  explicit CRawReading(VFH::CReadStream* pStream) : m_pStream(pStream), m_nBits(pStream->GetOptionBits())
  {
    m_pStream->SetOptionBits(VFH::CReadStream::OPT_RAW, 0);
  }
  ~CRawReading()
  {
    m_pStream->SetOptionBits(m_nBits, ~m_nBits);
    m_pStream->Finish();
  }
  CRawReading(const CRawReading&) = delete;
  CRawReading& operator=(const CRawReading&) = delete;

private:
  VFH::CReadStream* m_pStream;
  unsigned int m_nBits;
};

} // namespace

void CopyStreamToTempFile(VFH::CReadStream* pStream, VCM::CString& strPath)
{
  CApplication* pApp = CApplication::GetInstance();
  strPath = pApp != nullptr ? pApp->GetTempFilePath(VCM::CString()) : VCM::CString(VCM::CTempFilePath().GetPath());
  if (pStream == nullptr)
    return;
  VFH::CFileWriteStream file;
  if (!file.Open(strPath, VFH::CFileWriteStream::OPEN_COPY | VFH::CFileWriteStream::OPEN_NEW, 0600))
  {
    strPath.clear();
    return;
  }
  file.SetEncoding(VFH::encBinary, VFH::encBinary);
  CRawReading tRaw(pStream);
  try
  {
    char aBuffer[COPY_BLOCK];
    unsigned int nRead = 0;
    while ((nRead = pStream->Read(aBuffer, COPY_BLOCK, false)) != 0)
      file.Write(aBuffer, nRead);
    file.Close();
  }
  catch (const VFH::EFileError&)
  {
    // A partial copy would decode as a damaged picture, or not at all.
    file.Discard();
    strPath.clear();
  }
}

} // namespace VWX
} // namespace KOLVEX
