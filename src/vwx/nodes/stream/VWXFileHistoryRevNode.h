#pragma once
// A revision in a file's history: its changeset, number, user, date, path
// and file type, pictured by what the changeset did to the file.

#include "VWXFileHistoryBaseNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CFileHistoryRevNode : public CFileHistoryBaseNode
{
public:
  CFileHistoryRevNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                      const VRO::THistoryItem& item);

  // The date in local time; the path the record's, or for revision 1,
  // which may carry none, the file's.
  VCM::CString GetListColTxt(int nColumn) override;
  // The changeset's description.
  VCM::CString GetToolTip() override;

  // 0 add, 1 edit, 2 add folder, 3 delete, 4 delete folder; any other
  // change the plain picture.
  static EImageId ImageOfChange(unsigned int nChangeType);
};

} // namespace VWX
} // namespace KOLVEX
