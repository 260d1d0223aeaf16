/*
 * Records requests to open an editor or a diff window instead of showing anything. A diff request
 * is kept by content: both streams are read to their end during the call, so the record does not
 * depend on how long they live.
 */
#include "VWXPerspective.h"

#include "VFHFileReadStream.h"

namespace KOLVEX {
namespace VWX {

namespace {

CPerspective::TDiffSide ReadSide(VFH::CReadStream* pStream, const VCM::CString& strName)
{
  CPerspective::TDiffSide side;
  side.strName = strName;
  // The cast gives null for a null stream as well as for another stream type, and the side then
  // keeps its default mode and encodings.
  if (const VFH::CFileReadStream* pFile = dynamic_cast<const VFH::CFileReadStream*>(pStream))
  {
    side.bFileStream = true;
    side.nMode = pFile->GetMode();
    side.nFrom = pFile->GetFromEncoding();
    side.nTo = pFile->GetToEncoding();
  }
  char aBlock[256];
  unsigned int nRead = 0;
  // Reads of 256, 256, 88 and 0 bytes give 600 bytes in all; a null stream gives none.
  while (pStream != nullptr && (nRead = pStream->Read(aBlock, sizeof(aBlock), false)) > 0)
    side.strBytes.append(aBlock, nRead);
  return side;
}

} // namespace

void CPerspective::OpenEditor(VRM::IConnectionProxyBase* pProxy, const VCM::CString& strTitle,
                              const VCM::CString& strPath, const VDB::TMIMERecord&, bool bEditable, EImageId,
                              VRW::TObjectRef<VRW::CWorkspace>, const VCM::CFilePath&, CMappingNodeFactory*)
{
  m_aEditorCalls.push_back(TEditorCall{pProxy, strTitle, strPath, bEditable});
}

void CPerspective::DisplayDiffWindow(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1,
                                     const VCM::CString& strName1, VFH::CReadStream* pStream2,
                                     const VCM::CString& strName2, const VDB::TMIMERecord&,
                                     const VDB::TMIMERecord&, const CDiffHeaders& headers)
{
  // Braces fix the order of evaluation, so the first stream is drained before the second.
  m_aDiffCalls.push_back(
    TDiffCall{pProxy, ReadSide(pStream1, strName1), ReadSide(pStream2, strName2), headers.GetTitle()});
}

} // namespace VWX
} // namespace KOLVEX
