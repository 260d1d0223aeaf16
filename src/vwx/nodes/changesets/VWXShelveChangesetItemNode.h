#pragma once
// One item of a shelved changeset, with its lock type and rename path; its
// file opens read-only or is saved where the user chooses. Its factory
// overwrites the item when the node is asked for again.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CShelveChangesetItemNode : public CChangeItemNode
{
public:
  // The columns of the shelved changeset's list of items.
  static const int N_FILENAME_COL = 0;
  static const int N_LOCKS_COL = 1;
  static const int N_RENAME_COL = 2;
  enum : unsigned int
  {
    ID_SAVE_AS = 20105,
    ID_OPEN_WITH = 20129,
    ID_OPEN_DEFAULT_EDITOR = 20130
  };

  CShelveChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);

  VCM::CString GetListColTxt(int nColumn) override;
  EImageId GetTreeImage(bool bState) const override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  bool OnListUpdateUI(unsigned int nCommand) override;
  void PopulateListMenu(CCommonMenu& menu) override;

  using CChangeItemNode::GetChangeItem;
  // The item; false when it names no changeset.
  bool GetChangeItem(VRO::TChangeItem& item) const;
  // Asks for a path and has the server's copy of the shelved file written
  // there; nothing for Cancel.
  void SaveAs();
  // The shelved file, fetched into the temporary folder, opened
  // read-only with the file type's default editor or one the user picks.
  void View(CPerspectivePtr perspective, bool bDefaultEditor);

private:
  CStreamNodeFactory* GetStreamFactory() const;
};

} // namespace VWX
} // namespace KOLVEX
