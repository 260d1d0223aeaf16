#pragma once
// A changeset being worked on in a workspace: a local changeset. So far it
// holds its record, its name and the changeset's full description; its
// items and commands come with the changeset lists.

#include "VCMArray.h"
#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetNode : public CChangeRecordNode
{
public:
  CCurrentChangesetNode(CNodeFactory* pFactory, const VRO::TChange& change);
  CCurrentChangesetNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CString& strDescription);

  // The factory met the changeset again: the fresher record is kept.
  void UpdateChange(const VRO::TChange& change);

  // Opens the changeset window for submitting the items of the IDs (all
  // when empty), unless a window of the perspective, asked first, holds
  // the submit back (unsaved changes it could not save); false then.
  bool SubmitChanges(CPerspectivePtr perspective, const VCM::CArray<unsigned int>& aItemIDs, bool bCheck);
  bool SubmitChanges(CPerspectivePtr perspective);
};

} // namespace VWX
} // namespace KOLVEX
