#pragma once
// The node of one stream or stream folder, made by the stream's factory. A
// folder lists the streams and folders it holds; a stream its changeset
// lists, then its root folder's folders and files, whose columns, order
// and status text it takes. It remembers whether its custom actions were
// loaded, so that a reset has them loaded again.

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXTypedNodePtr.h"

#include <set>

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CStreamNode : public CNode
{
public:
  CStreamNode(CStreamNodeFactory* pFactory, CReposNodeFactory* pReposFactory);
  ~CStreamNode() override;

  VCM::CString GetStatusText() const override;
  VCM::CString GetListColTxt(int nColumn) override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  bool GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetFirstListChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextListChildItem(CNodePtr& child, unsigned int& nCursor) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  int GetListColFormat(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  // Moves or renames the stream or folder in the Move/Rename dialog; after
  // the move the Streams node lists the repository's entries again.
  void MoveStream();

  CStreamNodeFactory* GetStreamFactory() const { return m_pStreamFactory; }
  CReposNodeFactory* GetReposFactory() const { return m_pReposFactory; }
  bool IsFolder() const { return m_bFolder; }
  CNodePtr GetRootFolderNode() const { return m_rootFolder; }

  bool IncludeChildInTree(TNodeType nType) const;
  bool IncludeChildInList(TNodeType nType) const;
  // The streams below a folder at every level (folders not counted); 0
  // for a stream.
  int GetChildStreamsCount();
  // The node of that stream below this folder, or an empty handle.
  CStreamNodePtr FindStreamNode(unsigned int nStreamID);
  // The same search below any node whose children are stream nodes. Each
  // stream node is visited once per search, so a folder listed inside
  // itself ends it; nodes populated once are not asked again.
  static CStreamNodePtr FindStreamNodeBelow(CNode* pNode, unsigned int nStreamID, std::set<const CNode*>& seen);

  bool AreCustomActionsLoaded() const { return m_bCustomActionsLoaded; }
  void SetCustomActionsLoaded(bool bLoaded) { m_bCustomActionsLoaded = bLoaded; }
  // Set once the user confirmed removing another user's lock in the stream.
  bool IsLockRemovalConfirmed() const { return m_bLockRemovalConfirmed; }
  void SetLockRemovalConfirmed(bool bConfirmed) { m_bLockRemovalConfirmed = bConfirmed; }

private:
  // The stream's property sheet; after OK the record as the server now
  // has it.
  void OnEditProperties();
  int CountStreamsBelow(std::set<const CNode*>& seen);
  void RefreshFolder(VCM::CArray<CNodePtr>& aChildren);
  void RefreshStream(VCM::CArray<CNodePtr>& aChildren);
  bool StepFiltered(CNodePtr& child, unsigned int& nCursor, bool bFirst, bool bTree);

  CNodePtr m_rootFolder;
  CStreamNodeFactory* m_pStreamFactory;
  CReposNodeFactory* m_pReposFactory;
  bool m_bFolder;
  bool m_bCustomActionsLoaded = false;
  bool m_bLockRemovalConfirmed = false;
};

} // namespace VWX
} // namespace KOLVEX
