#pragma once
// What a live file of a stream and a deleted one share: a read-only editor
// of one revision as the node's window, and the commands that save that
// revision, open it in the built-in editor, the type's editor or the
// desktop's application, and show the file's history. Each kind says which
// revision its commands use and what time a saved copy takes.

#include "VDBMIMERecord.h"
#include "VWXFolderItemNode.h"

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace VWA {
class CFileData;
} // namespace VWA
namespace VRM {
class CConnectionProxy;
class CConnectionProxyBase;
} // namespace VRM
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CStreamFileItemNode : public CFolderItemNode
{
public:
  enum : unsigned int
  {
    ID_SAVE_AS = 20105,
    ID_SHOW_HISTORY = 20110,
    ID_SHOW_ANNOTATED_HISTORY = 20111,
    ID_OPEN = 20126,
    ID_OPEN_WITH = 20129,
    ID_OPEN_DEFAULT_EDITOR = 20130,
    ID_OPEN_OWN_EDITOR = 20159,
    ID_PROPERTIES = 20164,
    ID_UNLOCK = 20190,
    ID_ADVANCED = 20210
  };

  CStreamFileItemNode(TNodeType nType, CStreamNodeFactory* pFactory, const VCM::CFilePath& path, EImageId nImage,
                      unsigned int nStyle);

  int32_t GetDisplayWndType() override;
  // The editor of the command revision's copy; none when it cannot be
  // fetched.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;

  // The server's ID of the file and the revision the commands take; 0 when
  // it is not known, and then the commands stop.
  virtual uint32_t GetFileID() const = 0;
  virtual uint32_t GetCommandRevision() = 0;

  void OnFileOpen(CPerspectivePtr perspective, int nEditorType);
  // The desktop's application for a read-only copy; a copy it would run
  // opens in the built-in editor instead.
  void OnFileOpenWithAssociated(CPerspectivePtr perspective);
  void OnFileSave();
  // The command revision written to the path, as Save As does once its
  // dialog is answered; false, after the log's row when the server could
  // not hand it out whole, when it was not written.
  bool SaveRevisionTo(const VCM::CString& strPath);
  void OnFileShowHistory(CPerspectivePtr perspective);
  // The annotation of the command revision in the node's perspective, or
  // the failure in the log pane and nothing opened.
  void OnFileShowAnnotatedHistory(CPerspectivePtr perspective);

  CStreamNodeFactory* GetStreamFactory() const;
  CReposNodeFactory* GetReposFactory() const;
  // The server connection of the repository: its registration, version and
  // rights.
  VRM::CConnectionProxy* GetServerConnection() const;

protected:
  // The time (UTC seconds) a saved copy takes; 0 the time of writing.
  virtual int64_t GetSaveTime() const = 0;
  // The menu of both kinds, Unlock only where asked for.
  void PopulateFileMenu(CCommonMenu& menu, bool bWithUnlock);
  // The commands both kinds answer alike; false for any other.
  bool HandleFileCommand(unsigned int nCommand, CPerspectivePtr perspective);
  static bool IsFileCommand(unsigned int nCommand);
  // Whether a file command answers enabled now: the annotated history not
  // while the file's own annotate task runs.
  bool AnswersFileCommand(unsigned int nCommand) const
  {
    return IsFileCommand(nCommand) && !(nCommand == ID_SHOW_ANNOTATED_HISTORY && m_bAnnotating);
  }

private:
  // The command revision as a read-only copy in the temporary directory;
  // false, after the row a revision of 0 earns, when there is none.
  // bFlag is the core's, true for a window.
  bool FetchCopy(bool bFlag, VCM::CString& strLocal, VDB::TMIMERecord& type);
  VRM::CConnectionProxyBase* GetLaunchProxy() const;
  void ReportNoRevision(uint32_t nRevision) const;

  // Set from the start of the annotate task until its completion ran or
  // was dropped.
  bool m_bAnnotating = false;
};

} // namespace VWX
} // namespace KOLVEX
