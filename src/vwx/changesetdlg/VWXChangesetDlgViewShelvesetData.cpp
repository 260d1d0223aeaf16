/*
 * Shows the items of a shelved changeset by fetching their contents and handing them to the editor
 * or the diff. GetNode and MakeItemsEnumerate supply the list of items. The three window methods
 * then fetch one or two files, each with its type record, and run inside Reported, which takes the
 * message for a failure. A fetch that answers false ends in a null window.
 */
#include "VWXChangesetDlgViewShelvesetData.h"

#include "VROChangeItemEnum.h"
#include "VROMIMEEnum.h"
#include "VROReposView.h"
#include "VRORevisionFiles.h"
#include "VWXDiffHeaders.h"
#include "VWXShelveChangesetNode.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CChangesetDlgViewShelvesetData::CChangesetDlgViewShelvesetData(const VRO::TChange& change,
                                                               CStreamNodeFactory* pStreamFactory)
  : CChangesetDlgStreamData(CHANGESET_DLG_VIEW_SHELVED, change, pStreamFactory)
{
}

VCM::CString CChangesetDlgViewShelvesetData::GetDisplayChange() const
{
  // Change 57 gives "shelveset/57". The cast makes the argument the int that %d reads.
  VCM::CString strChange;
  strChange.DoFormatUnicode(L"shelveset/%d", static_cast<int>(m_tChange.nID));
  return strChange;
}

CNodePtr CChangesetDlgViewShelvesetData::GetNode(bool&)
{
  // Without a factory the list gets an empty node. The caller's check box flag is not touched on
  // either path.
  if (GetStreamFactory() == nullptr)
    return CNodePtr();
  return ListNode(CNodePtr(GetStreamFactory()->GetShelveChangesetNode(m_tChange)));
}

CChangesetItemsFetch::TEnumerate CChangesetDlgViewShelvesetData::MakeItemsEnumerate() const
{
  // The number is captured by value, so the returned function holds no pointer to this object and
  // does not depend on its lifetime.
  const uint32_t nID = m_tChange.nID;
  return [nID](VRO::CReposView& view) { return view.GetShelveChangeItemEnum(nID); };
}

bool CChangesetDlgViewShelvesetData::FetchShelvedFile(const VRO::TChangeItem& item, VCM::CString& strFile,
                                                      VDB::TMIMERecord& type)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetOnlineView();
  // The shelved bytes are written to a file, so an empty temporary path stops the fetch before the
  // server is asked.
  if (!view.IsOk() || m_oTempDir.GetPath().IsEmpty())
    return false;
  VFH::TEncoding nEncoding = VFH::encBinary;
  VCM::CString strType;
  if (!view->GetShelveFile(GetStreamID(), item, strFile, m_oTempDir.GetPath(), nEncoding, strType, false))
    return false;
  // The server's record of the type picks the editor and the diff; a
  // type it does not list is judged by its name. The encoding is the one
  // the file was shelved in, whatever the type's record says.
  VRO::CMIMEEnum* pTypes = view->GetMIMEEnum(true);
  if (pTypes == nullptr || !pTypes->GetByType(strType, type))
    type = VRO::CRevisionFiles::TypeRecord(strType);
  // This has to follow the lookup, because the fallback assigns the whole record and would
  // overwrite an encoding set earlier.
  type.SetEncodingType(nEncoding);
  return true;
}

wxWindow* CChangesetDlgViewShelvesetData::CreateWindowFromAddChangeItem(const VRO::TChangeItem& item,
                                                                        const unsigned short&)
{
  // The return type is spelled out because the lambda returns both nullptr and a window pointer,
  // from which no single type can be deduced.
  return Reported(L"Failed to display add change item - %s", [&]() -> wxWindow* {
    VCM::CString strFile;
    VDB::TMIMERecord type;
    if (!FetchShelvedFile(item, strFile, type))
      return nullptr;
    return ShowFile(item, strFile, type);
  });
}

wxWindow* CChangesetDlgViewShelvesetData::CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item,
                                                                           const unsigned short&)
{
  return Reported(L"Failed to display delete change item - %s", [&]() -> wxWindow* {
    VCM::CString strFile;
    VDB::TMIMERecord type;
    if (!FetchRevision(item, item.nServerBaseRevision, true, strFile, type))
      return nullptr;
    return ShowFile(item, strFile, type);
  });
}

wxWindow* CChangesetDlgViewShelvesetData::CreateWindowFromEditChangeItem(const VRO::TChangeItem& item,
                                                                         const unsigned short&)
{
  return Reported(L"Failed to display edit change item - %s", [&]() -> wxWindow* {
    VCM::CString strBase;
    VDB::TMIMERecord baseType;
    // The base is fetched first, so a failure here saves asking for the shelved file. Each side
    // keeps its own type record, since the type may differ between them.
    if (!FetchRevision(item, item.nServerBaseRevision, false, strBase, baseType))
      return nullptr;
    VCM::CString strShelved;
    VDB::TMIMERecord shelvedType;
    if (!FetchShelvedFile(item, strShelved, shelvedType))
      return nullptr;
    const CDiffHeaders headers(item.pszPath.GeneratePath(L'/', false), CDiffHeaders::HEADER_ORIGINAL, 0,
                               CDiffHeaders::HEADER_NEW, 0);
    return ShowDiff(strBase, baseType, strShelved, shelvedType, headers);
  });
}

} // namespace VWX
} // namespace KOLVEX
