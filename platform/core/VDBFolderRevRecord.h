#pragma once
// One revision of a workspace folder: what it held deleted at that
// changeset, its deleted sub-folders and its deleted files, each by name
// and ID. A deleted folder's revision lists the files deleted with it, so
// that they can still be shown below it.

#include "VCMArray.h"
#include "VCMDirectoryData.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TFolderRevRecord : public TRecordBase
{
public:
  TFolderRevRecord() = default;
  TFolderRevRecord(const TFolderRevRecord&) = default;
  TFolderRevRecord& operator=(const TFolderRevRecord&) = default;
  ~TFolderRevRecord() override = default;

  TFolderRevRecord* Clone() const override { return new TFolderRevRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TFolderRevRecord* pRecord = dynamic_cast<const TFolderRevRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  // The lists as the table keeps them (VCM::CDirectoryData::ToValues); a
  // stored list that does not decode reads as empty.
  VCM::CDirectoryData GetDeletedFolders() const { return Decode(DeletedFolders); }
  VCM::CDirectoryData GetDeletedFiles() const { return Decode(DeletedFiles); }
  void SetDeletedFolders(const VCM::CDirectoryData& folders) { folders.ToValues(DeletedFolders); }
  void SetDeletedFiles(const VCM::CDirectoryData& files) { files.ToValues(DeletedFiles); }

  uint32_t FolderID = 0;
  // The stream of the workspace database's stream table, and the folder's
  // revision there: the changeset of its last change.
  uint32_t StreamKey = 0;
  uint32_t Revision = 0;
  VCM::CArray<unsigned int> DeletedFolders;
  VCM::CArray<unsigned int> DeletedFiles;

private:
  static VCM::CDirectoryData Decode(const VCM::CArray<unsigned int>& aValues)
  {
    VCM::CDirectoryData data;
    data.FromValues(aValues);
    return data;
  }
};

} // namespace VDB
} // namespace KOLVEX
