/*
 * Builds the titles and side headers for the windows of a merge between two streams. MakeHeaders
 * does the work from an item and both stream records; GetDiffHeaders feeds it the stored pair, and
 * the two merge titles are taken from its result, so diff and merge windows label a side alike.
 */
#include "VWXChangesetDlgSlowMergeData.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t TITLE_FORMAT[] = L"%s: Differences";
const wchar_t STREAM_FORMAT[] = L"%s : '%s'";
const wchar_t ORIGINAL_FORMAT[] = L"Original Version of '%s'";
const wchar_t NEW_FORMAT[] = L"New Version of '%s'";

VCM::CString Format(const wchar_t* pszFormat, const VCM::CString& strFirst)
{
  VCM::CString strText;
  strText.DoFormatUnicode(pszFormat, strFirst.wc_str());
  return strText;
}

// A side names its stream only when the two streams differ and it has a
// name; otherwise the plain form of that side.
VCM::CString SideHeader(const VRO::TStream& stream, bool bStreamsDiffer, const VCM::CString& strFile,
                        const wchar_t* pszPlainFormat, const VCM::CString& strPlainName)
{
  if (!bStreamsDiffer || stream.strName.IsEmpty())
    return Format(pszPlainFormat, strPlainName);
  VCM::CString strText;
  strText.DoFormatUnicode(STREAM_FORMAT, stream.strName.wc_str(), strFile.wc_str());
  return strText;
}

} // namespace

// Both stream records are copied, so the caller's need not outlive the window; the state goes
// straight to the base class.
CChangesetDlgSlowMergeData::CChangesetDlgSlowMergeData(const VRO::TChange& change, CMappingNodeFactory* pFactory,
                                                       VRO::CIntegState* pState, const VRO::TStream& source,
                                                       const VRO::TStream& destination)
  : CChangesetDlgResolveData(change, pFactory, pState), m_tSource(source), m_tDestination(destination)
{
}

CChangesetDlgSlowMergeData::~CChangesetDlgSlowMergeData() = default;

void CChangesetDlgSlowMergeData::GetMenuAcceptTexts(VCM::CString& strLeft, VCM::CString& strRight)
{
  strLeft = L"Accept Left File";
  strRight = L"Accept Right File";
}

CDiffHeaders CChangesetDlgSlowMergeData::MakeHeaders(const VRO::TChangeItem& item, const VRO::TStream& source,
                                                     const VRO::TStream& destination)
{
  const VCM::CString strFile = item.pszPath.GetLastItem();
  const VCM::CString strRenamed = item.pszRenamePath.GetLastItem();
  // With a path ending in a.txt and a rename path ending in b.txt, the title is "b.txt:
  // Differences". Within one stream the sides read "Original Version of 'a.txt'" and "New Version
  // of 'b.txt'"; between streams Dev and Main both sides show a.txt after their stream's name.
  const VCM::CString strName = strRenamed.IsEmpty() ? strFile : strRenamed;
  const bool bDiffer = destination.nID != source.nID;
  return CDiffHeaders(Format(TITLE_FORMAT, strName),
                      SideHeader(destination, bDiffer, strFile, ORIGINAL_FORMAT, strFile),
                      SideHeader(source, bDiffer, strFile, NEW_FORMAT, strName));
}

CDiffHeaders CChangesetDlgSlowMergeData::GetDiffHeaders(const VRO::TChangeItem& item) const
{
  return MakeHeaders(item, m_tSource, m_tDestination);
}

// Left takes the second header because MakeHeaders puts the destination first and the source
// second; changing that order would swap the merge titles.
VCM::CString CChangesetDlgSlowMergeData::GetMergeLeftTitle(const VRO::TChangeItem& item) const
{
  return GetDiffHeaders(item).GetFile2Header();
}

VCM::CString CChangesetDlgSlowMergeData::GetMergeRightTitle(const VRO::TChangeItem& item) const
{
  return GetDiffHeaders(item).GetFile1Header();
}

} // namespace VWX
} // namespace KOLVEX
