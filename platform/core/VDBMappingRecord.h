#pragma once
// One workspace of this client, as the local connection database keeps it:
// which registration and repository it belongs to, its stream, its names and
// its path maps (a path in the stream and the local folder it is kept in;
// map 0 is the workspace's root).

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMProperties.h"
#include "VCMString.h"
#include "VCMTimestamp.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TMappingRecord : public TRecordBase
{
public:
  TMappingRecord()
    : MappingID(0), ConnectionID(0), ReposID(0), StreamID(0), StreamLocked(false), DBInHome(false), RecentSubmitTime(0)
  {}
  TMappingRecord(const TMappingRecord&) = default;
  TMappingRecord& operator=(const TMappingRecord&) = default;
  ~TMappingRecord() override = default;

  TMappingRecord* Clone() const override { return new TMappingRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TMappingRecord* pRecord = dynamic_cast<const TMappingRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  // The maps in order: the stream paths in the first array, their local
  // folders at the same index of the second.
  void GetMultiPathEntries(VCM::CArray<VCM::CFilePath>& aStreamPaths, VCM::CArray<VCM::CFilePath>& aLocalPaths) const
  {
    aStreamPaths.RemoveAll(false);
    aLocalPaths.RemoveAll(false);
    VCM::CString strStream;
    VCM::CString strLocal;
    for (uint16_t nKey = 0; PathMaps.GetString(nKey, strStream) && PathMaps.GetString(nKey + 1, strLocal); nKey += 2)
    {
      aStreamPaths.Add(VCM::CFilePath(strStream));
      aLocalPaths.Add(VCM::CFilePath(strLocal));
    }
  }
  // Both arrays are taken up to the shorter one's count.
  void SetMultiPathEntries(const VCM::CArray<VCM::CFilePath>& aStreamPaths,
                           const VCM::CArray<VCM::CFilePath>& aLocalPaths)
  {
    PathMaps.Clear();
    const int nCount = aStreamPaths.GetCount() < aLocalPaths.GetCount() ? aStreamPaths.GetCount() : aLocalPaths.GetCount();
    for (int i = 0; i < nCount && i < 0x7FFF; ++i)
    {
      PathMaps.SetString(static_cast<uint16_t>(2 * i), aStreamPaths[i].GeneratePath());
      PathMaps.SetString(static_cast<uint16_t>(2 * i + 1), aLocalPaths[i].GeneratePath());
    }
  }

  void StoreDBInHomeDir(bool bInHome) { DBInHome = bInHome; }
  // The last submit made from the workspace; unset before the first.
  VCM::CTimestamp GetRecentSubmitTime() const
  {
    return RecentSubmitTime != 0 ? VCM::CTimestamp(static_cast<int64_t>(RecentSubmitTime)) : VCM::CTimestamp();
  }
  void SetRecentSubmitTime(const VCM::CTimestamp& time)
  {
    RecentSubmitTime = time.IsSet() ? static_cast<uint32_t>(time.GetUTC()) : 0;
  }

  // The workspace's identifier, the workspace ID of its core object.
  uint32_t MappingID;
  uint32_t ConnectionID;
  uint32_t ReposID;
  uint32_t StreamID;
  VCM::CString StreamPath;
  VCM::CString Name;
  VCM::CString FriendlyName;
  // Keys 2n and 2n + 1: the stream path and the local folder of map n.
  VCM::CProperties PathMaps;
  bool StreamLocked;
  bool DBInHome;
  // UTC seconds of the last submit from the workspace, 0 before the first
  // (and in the rows of a table older than the column).
  uint32_t RecentSubmitTime;
  // The folder a home-kept workspace's database was made in, so that a
  // later change of the options' folder leaves it where it is; empty in the
  // rows of a table older than the column, which read the built-in folder.
  VCM::CString DBFolder;
};

} // namespace VDB
} // namespace KOLVEX
