#pragma once
// One merge rule of a repository: named by its source and destination
// paths and the number of changesets waiting on it, bold while any wait.
// Its children are the rule's changesets by where they stand on it.

#include "VROMergePath.h"
#include "VWXRecordNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathNode : public TRecordNode<VRO::TMergePath>
{
public:
  enum
  {
    ID_PROPERTIES = 20164,
    ID_DELETE = 20166,
    ID_VIEW_PENDING = 20168,
    ID_MERGE_PENDING = 20177
  };
  // The name the answer to the delete question is remembered under.
  static const wchar_t PSZ_MSG_DELETE[];

  CMergePathNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);

  // Takes the rule's newer record; the windows showing the node redraw it
  // when the number of waiting changesets changed.
  void UpdateMergePath(const VRO::TMergePath& path);
  // "source -> destination", then the waiting count in brackets when
  // there is one; empty offline.
  VCM::CString GetMergePathName() const;

  // A stream's path for the rule's row; empty offline.
  VCM::CString GetStreamName(unsigned int nStreamID) const;
  // The node of the rule's first pending changeset with an id; empty when
  // there is none or the repository is offline.
  CMergePathChangesetNodePtr GetFirstPendingChange();

  VCM::CString GetListColTxt(int nColumn) override;
  VCM::CString GetTreeTxt() const override;
  bool IsBold() override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

private:
  CReposNodeFactory* GetReposFactory() const;
  // The server keeps the partly merged changesets from 2012.2 on.
  bool HasPartialList() const;
  void EditRule();
  void DeleteRule();
};

} // namespace VWX
} // namespace KOLVEX
