#pragma once
// What an item of a stream's review or shelved changeset does whatever
// its list: its image by lock and kind, its record asked for by the
// changeset window, and the file commands "Open With Default Editor",
// "Open With" and "Save As" on the file the server keeps for it, which
// the two kinds fetch by calls of their own.

#include "VRWObjectInvokeRef.h"
#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VRO {
class CReposView;
}
namespace VRM {
class IConnectionProxyBase;
}
namespace VWX {

class CStreamNodeFactory;

class CHeldChangesetItemNode : public CChangeItemNode
{
public:
  enum : unsigned int
  {
    ID_SAVE_AS = 20105,
    ID_OPEN_WITH = 20129,
    ID_OPEN_DEFAULT_EDITOR = 20130
  };

  CHeldChangesetItemNode(TNodeType nType, CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);

  EImageId GetTreeImage(bool bState) const override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  bool OnListUpdateUI(unsigned int nCommand) override;

  using CChangeItemNode::GetChangeItem;
  // The item; false when it names no changeset.
  bool GetChangeItem(VRO::TChangeItem& item) const;
  // Asks for a path and has the server's copy written there; nothing for
  // Cancel.
  void SaveAs();
  // The server's copy, fetched into the temporary folder, opened
  // read-only with the file type's default editor or one the user picks.
  void View(CPerspectivePtr perspective, bool bDefaultEditor);

protected:
  CStreamNodeFactory* GetStreamFactory() const;
  // The stream's view online; the error row "Failed to connect to server"
  // and an empty reference when the server cannot be reached.
  VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(VRM::IConnectionProxyBase* pConnection) const;

private:
  // The kind's own fetches: false when the server gave no file.
  virtual bool SaveFile(VRO::CReposView& view, const VCM::CString& strPath) = 0;
  virtual bool FetchFile(VRO::CReposView& view, VCM::CString& strFile, VCM::CString& strType) = 0;
  // The error row of a failed fetch.
  virtual const wchar_t* SaveFailure() const = 0;
  virtual const wchar_t* FetchFailure() const = 0;
};

} // namespace VWX
} // namespace KOLVEX
