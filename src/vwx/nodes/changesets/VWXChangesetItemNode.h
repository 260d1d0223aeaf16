#pragma once
// One item of a submitted changeset of a stream. Its factory overwrites the
// item when the node is asked for again. It has no commands of its own:
// its menu, rules, commands and activation are those of the node that
// stands for it in the stream's browser, the stream folder of a folder
// item or the file's history entry of the revision it made, found when its
// menu is first built and kept once found.

#include "VROFolder.h"
#include "VROHistoryItem.h"
#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CChangesetItemNode : public CChangeItemNode
{
public:
  // The columns of a changeset's own list.
  static const int N_FILENAME_COL = 0;
  static const int N_VERSION_COL = 1;
  static const int N_MODTIME_COL = 2;
  static const int N_RENAME_COL = 3;

  CChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);

  // A changeset's own list, for every node that shows one: its columns, and
  // its rows, the factory's item nodes of the changeset. False, no rows,
  // while the repository is offline.
  static int GetColumnCount() { return N_RENAME_COL + 1; }
  static VCM::CString GetColumnHeader(int nColumn);
  static int GetColumnFormat(int nColumn);
  static bool AddItemsOf(CStreamNodeFactory* pFactory, const VCM::CString& strChangeID,
                         VCM::CArray<CNodePtr>& aChildren);

  // False for a record that names no changeset.
  bool GetChangeItem(VRO::TChangeItem& item) const;
  using CChangeItemNode::GetChangeItem;

  VCM::CString GetListColTxt(int nColumn) override;
  EImageId GetTreeImage(bool bState) const override;

  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  // Looks the delegate up, then lists its menu.
  void PopulateTreeMenu(CCommonMenu& menu) override;

  // Finds the delegate when none is kept yet; a failed lookup is tried
  // again next time. Empty without one.
  CNodePtr GetFileNode();

private:
  CStreamNodeFactory* GetStreamFactory() const;
  void FindFolder(const VCM::CFilePath& path);
  void FindHistoryEntry(const VCM::CFilePath& path);
  // The factory's node of the record found, asked again on each use: the
  // factory may have let the node go meanwhile, and asking it costs no
  // request.
  CNodePtr KeptDelegate();

  enum TFound
  {
    FOUND_NONE,
    FOUND_FOLDER,
    FOUND_HISTORY
  };
  TFound m_nFound = FOUND_NONE;
  VRO::TFolder m_tFolder;
  VRO::THistoryItem m_tEntry;
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
