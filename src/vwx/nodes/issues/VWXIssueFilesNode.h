#pragma once
// The list "Files" of one owner's attachments (an issue, or a stream-type
// item): one row per attachment as the owner's pending edit on the server
// leaves it, and the command New. The node holds the pending edit: it
// opens at the first GetFilePendingEnum, and whoever shows the list
// commits it and then lets it go with ReleaseFilePendingEnum; the
// destructor lets it go too, which drops what was not committed. The
// node keeps a counted reference to the enumerator and to the connection
// it came from: when that connection is gone the edit is lost, which the
// node says once before it opens a new one.

#include "VROIssueFilePendingEnum.h"
#include "VRWObjectInvokeRef.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VRM {
class CConnection;
} // namespace VRM
namespace VWX {

class CReposNodeFactory;

class CIssueFilesNode : public CNode
{
public:
  enum
  {
    N_COL_NAME = 0,
    N_COL_TYPE = 1
  };
  static const unsigned int CMD_NEW = 20118;

  CIssueFilesNode(CReposNodeFactory* pFactory, unsigned int nIssueID, bool bStreamTypeItem, bool bReadOnly);
  ~CIssueFilesNode() override;

  unsigned int GetIssueID() const { return m_nIssueID; }
  bool IsStreamTypeItem() const { return m_bStreamTypeItem; }
  bool IsReadOnly() const { return m_bReadOnly; }
  // The factory keeps the node in the list of its stream-type flag.
  bool GetFirstFlag() const { return m_bStreamTypeItem; }
  bool GetSecondFlag() const { return m_bReadOnly; }

  // The owner as the user knows it (an issue's reference), for the line
  // that tells of a lost edit; the ID when none was given.
  void SetOwnerTitle(const VCM::CString& strTitle) { m_strOwnerTitle = strTitle; }

  // The owner's pending enumerator (not the caller's), opened on first
  // use; null without the server.
  VRO::CIssueFilePendingEnum* GetFilePendingEnum();
  void ReleaseFilePendingEnum();

  int GetListColCount() const override { return 2; }
  VCM::CString GetListColHeader(int nColumn) const override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListUpdateUI(unsigned int nCommand) override;
  // New also while a row is selected: it adds to the list, not to the row.
  bool OnChildListUpdateUI(unsigned int nCommand, CNodePtr child) override;
  bool OnChildListCmd(unsigned int nCommand, CPerspectivePtr perspective, CNodePtr child) override;

  // The names of the owner's attachments as the edit leaves them, but the
  // one of that ID, holds one equal to the name without regard to case.
  bool HasAttachmentNamed(const VCM::CString& strName, uint32_t nExceptID);

private:
  typedef VRW::TObjectInvokeRef<VRO::CIssueFilePendingEnum> TPendingEnum;
  typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;

  // The held edit is of a connection that is gone: said once, then dropped.
  void DropLostEdit();
  void OnNew();

  unsigned int m_nIssueID;
  bool m_bStreamTypeItem;
  bool m_bReadOnly;
  TPendingEnum m_tPendingEnum;
  TConnection m_tPendingConnection;
  VCM::CString m_strOwnerTitle;
};

// A line of the main window's log pane; nothing without a main window.
void LogIssueFileWarning(const wxString& strText);
void LogIssueFileInfo(const wxString& strText);

} // namespace VWX
} // namespace KOLVEX
