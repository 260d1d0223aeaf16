#pragma once
// One item of a changeset up for review: its file's new version opens
// read-only, compares with the server's version or is saved where the
// user chooses. Its factory overwrites the item when the node is asked
// for again.

#include "VWXHeldChangesetItemNode.h"

namespace KOLVEX {
namespace VWX {

class CReviewChangesetItemNode : public CHeldChangesetItemNode
{
public:
  // The columns of the review changeset's list of items.
  static const int N_FILENAME_COL = 0;
  static const int N_VERSION_COL = 1;
  static const int N_MODTIME_COL = 2;
  static const int N_RENAMEPATH_COL = 3;
  enum : unsigned int
  {
    ID_SHOW_DIFFERENCES = 20181
  };

  CReviewChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);

  VCM::CString GetListColTxt(int nColumn) override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListUpdateUI(unsigned int nCommand) override;
  void PopulateListMenu(CCommonMenu& menu) override;

  // The server's version on the left, the new one on the right, titled
  // with the new path of a moved file.
  void Diff(CPerspectivePtr perspective);

private:
  // Save As and View take the new version.
  bool SaveFile(VRO::CReposView& view, const VCM::CString& strPath) override;
  bool FetchFile(VRO::CReposView& view, VCM::CString& strFile, VCM::CString& strType) override;
  const wchar_t* SaveFailure() const override { return L"Failed to get review file data"; }
  const wchar_t* FetchFailure() const override { return L"Failed to get review file data"; }
};

} // namespace VWX
} // namespace KOLVEX
