#pragma once
// One attachment of an issue or of a stream-type item, a row of its Files
// node: Open, Save As, Properties and Delete. Its changes go into the
// pending edit of its first parent, the Files node; Open and Save As read
// the contents (the pending ones first) through the same edit. An
// attachment is another user's file: it is written only inside the
// client's temporary directory or where the user chose, opened read-only
// in the client's own viewer and never run.

#include "VROIssueFile.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VRO {
class CIssueFilePendingEnum;
} // namespace VRO
namespace VWX {

class CReposNodeFactory;
class CIssueFilesNode;

class CIssueFileNode : public TRecordNode<VRO::TIssueFile>
{
public:
  enum : unsigned int
  {
    CMD_SAVE_AS = 20105,
    CMD_OPEN = 20126,
    CMD_PROPERTIES = 20164,
    CMD_DELETE = 20166
  };

  CIssueFileNode(CReposNodeFactory* pFactory, const VRO::TIssueFile& record, bool bStreamTypeItem, bool bReadOnly);

  // The factory keeps the node in the cache of its stream-type flag and
  // gives it the read-only flag of each request.
  bool GetFirstFlag() const { return m_bStreamTypeItem; }
  bool GetSecondFlag() const { return m_bReadOnly; }
  void SetSecondFlag(bool bFlag) { m_bReadOnly = bFlag; }

  VCM::CString GetListColTxt(int nColumn) override;
  void PopulateListMenu(CCommonMenu& menu) override;
  bool OnListUpdateUI(unsigned int nCommand) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;

  // A new path inside the client's temporary directory for a copy of the
  // attachment: nothing of the name but a short extension goes into it.
  static VCM::CString MakeTempPath(const VCM::CString& strName);

private:
  CIssueFilesNode* GetFilesNode();
  VRO::CIssueFilePendingEnum* GetFilePendingEnum();
  CReposNodeFactory* GetReposFactory();

  void OnOpen();
  void OnSaveAs();
  void OnProperties();
  void OnDelete();

  bool m_bStreamTypeItem;
  bool m_bReadOnly;
};

} // namespace VWX
} // namespace KOLVEX
