#pragma once
// A revision in a file's history: its changeset, number, user, date, path
// and file type, pictured by what the changeset did to the file.

#include "VDBMIMERecord.h"
#include "VRWObjectInvokeRef.h"
#include "VWXFileHistoryBaseNode.h"
#include "VWXTypedNodePtr.h"

class wxMenu;

namespace KOLVEX {
namespace VRM {
class CConnectionProxyBase;
} // namespace VRM
namespace VRO {
struct TChange;
struct TStream;
class CReposView;
class CReposViewProxy;
} // namespace VRO
namespace VWX {

class CStreamNodeFactory;

class CFileHistoryRevNode : public CFileHistoryBaseNode
{
public:
  CFileHistoryRevNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                      const VRO::THistoryItem& item);

  // The date in local time; the path the record's, or for revision 1,
  // which may carry none, the file's.
  VCM::CString GetListColTxt(int nColumn) override;
  // The changeset's description.
  VCM::CString GetToolTip() override;
  // Save File As, and under Advanced the two ways of opening a copy.
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  // Opens a copy in the file type's default editor.
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;

  // A read-only copy of the revision, titled "Revision N of 'name'", in
  // the type's default editor or one the user picks.
  void View(CPerspectivePtr perspective, bool bDefaultEditor);
  // Asks where, then writes the revision there with its own time.
  void Save();
  // Opens the window of the changeset that made the revision.
  void ShowChangeset(CPerspectivePtr perspective);
  // The changeset that made the revision and its stream, as Show Changeset
  // asks the server for them; false, with the failure said, when offline or
  // when either is not found.
  bool FindChangesetToShow(VRO::TStream& stream, VRO::TChange& change) const;
  // Shows another revision (left) beside this one (right), in the type's
  // default diff application or one the user picks.
  void Compare(CPerspectivePtr perspective, unsigned int nOtherStream, unsigned int nOtherRevision, bool bDefaultApp);
  void Compare(CPerspectivePtr perspective, CFileHistoryRevNodePtr other, bool bDefaultApp);
  // Any two revisions of the file, the first on the left.
  void CompareRevisions(CPerspectivePtr perspective, unsigned int nLeftStream, unsigned int nLeftRevision,
                        unsigned int nRightStream, unsigned int nRightRevision, bool bDefaultApp);

  // 0 add, 1 edit, 2 add folder, 3 delete, 4 delete folder; any other
  // change the plain picture.
  static EImageId ImageOfChange(unsigned int nChangeType);
  // The Advanced submenu's two ways of opening a copy and its separator,
  // shared with the workspace's revision rows.
  static wxMenu* MakeAdvancedMenu();

private:
  VRO::CReposViewProxy* GetReposViewProxy() const;
  VRM::CConnectionProxyBase* GetProxy() const;
  // The online repository view; says "Failed to connect to server" when
  // there is none.
  VRW::TObjectInvokeRef<VRO::CReposView> GetOnlineView() const;
  void ReportNoRevision(unsigned int nRevision) const;
  // The changeset the record names, of its stream; null when the server
  // lists none of that name.
  VRO::TChange* FindChange(VRO::CReposView& view, VRO::TChange& change) const;
  // A read-only copy of a revision of the file in the temporary folder.
  bool FetchCopy(VRO::CReposView& view, unsigned int nStream, unsigned int nRevision, VCM::CString& strLocal,
                 VDB::TMIMERecord& type) const;
};

} // namespace VWX
} // namespace KOLVEX
