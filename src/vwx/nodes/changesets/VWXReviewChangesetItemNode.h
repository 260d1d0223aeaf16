#pragma once
// One item of a changeset up for review: its file's new version opens
// read-only, compares with the server's version or is saved where the
// user chooses. Its factory overwrites the item when the node is asked
// for again.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CReviewChangesetItemNode : public CChangeItemNode
{
public:
  // The columns of the review changeset's list of items.
  static const int N_FILENAME_COL = 0;
  static const int N_VERSION_COL = 1;
  static const int N_MODTIME_COL = 2;
  static const int N_RENAMEPATH_COL = 3;
  enum : unsigned int
  {
    ID_SAVE_AS = 20105,
    ID_OPEN_WITH = 20129,
    ID_OPEN_DEFAULT_EDITOR = 20130,
    ID_SHOW_DIFFERENCES = 20181
  };

  CReviewChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);

  VCM::CString GetListColTxt(int nColumn) override;
  EImageId GetTreeImage(bool bState) const override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  bool OnListUpdateUI(unsigned int nCommand) override;
  void PopulateListMenu(CCommonMenu& menu) override;

  using CChangeItemNode::GetChangeItem;
  // The item; false when it names no changeset.
  bool GetChangeItem(VRO::TChangeItem& item) const;
  // Asks for a path and has the new version written there; nothing for
  // Cancel.
  void SaveAs();
  // The new version, fetched into the temporary folder, opened read-only
  // with the file type's default editor or one the user picks.
  void View(CPerspectivePtr perspective, bool bDefaultEditor);
  // The server's version on the left, the new one on the right, titled
  // with the new path of a moved file.
  void Diff(CPerspectivePtr perspective);

private:
  CStreamNodeFactory* GetStreamFactory() const;
};

} // namespace VWX
} // namespace KOLVEX
