#pragma once
// An own revision of a workspace file that a submitted changeset made:
// the changeset's ID text, user and description, the server revision, and
// what the changeset did to the file.

#include "VDBChangeRecord.h"
#include "VRWTakenInChanges.h"
#include "VWXWSFileHistoryBaseRevNode.h"

namespace KOLVEX {
namespace VWX {

class CWSFileHistorySubmittedRevNode : public CWSFileHistoryBaseRevNode
{
public:
  CWSFileHistorySubmittedRevNode(CMappingNodeFactory* pFactory, const VDB::TFileRevRecord& revision,
                                 const VCM::CFilePath& path, unsigned int nNumber, const VDB::TChangeRecord& change,
                                 const VRW::CTakenInChanges::TItem& item);

  VCM::CString GetListColTxt(int nColumn) override;
  // By what the changeset did to the file.
  EImageId GetTreeImage(bool bState) const override;
  // The changeset's description.
  VCM::CString GetToolTip() override;
  bool CanShowChangeset() const override { return true; }
  // The changeset's window, in a new floating frame over a window of its
  // own, else in a new tab.
  void ShowChangeset(CPerspectivePtr perspective) override;

  // The server revision the row stands for (0: none known).
  unsigned int GetNumber() const { return m_nNumber; }
  const VDB::TChangeRecord& GetChange() const { return m_tChange; }
  const VRW::CTakenInChanges::TItem& GetItem() const { return m_tItem; }

private:
  unsigned int m_nNumber;
  VDB::TChangeRecord m_tChange;
  VRW::CTakenInChanges::TItem m_tItem;
};

} // namespace VWX
} // namespace KOLVEX
