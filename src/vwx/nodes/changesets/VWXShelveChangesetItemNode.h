#pragma once
// One item of a shelved changeset, with its lock type and rename path; its
// file opens read-only or is saved where the user chooses. Its factory
// overwrites the item when the node is asked for again.

#include "VWXHeldChangesetItemNode.h"

namespace KOLVEX {
namespace VWX {

class CShelveChangesetItemNode : public CHeldChangesetItemNode
{
public:
  // The columns of the shelved changeset's list of items.
  static const int N_FILENAME_COL = 0;
  static const int N_LOCKS_COL = 1;
  static const int N_RENAME_COL = 2;

  CShelveChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);

  VCM::CString GetListColTxt(int nColumn) override;
  void PopulateListMenu(CCommonMenu& menu) override;

private:
  bool SaveFile(VRO::CReposView& view, const VCM::CString& strPath) override;
  bool FetchFile(VRO::CReposView& view, VCM::CString& strFile, VCM::CString& strType) override;
  const wchar_t* SaveFailure() const override { return L"Failed to get shelve file date"; }
  const wchar_t* FetchFailure() const override { return L"Failed to get shelve file data"; }
};

} // namespace VWX
} // namespace KOLVEX
