#pragma once
// One entry of a file's history in a stream: a revision, or the stream the
// file came from or went on to. It keeps the ID of the file whose history
// it belongs to, the file's path and the entry, which its factory
// overwrites when the entry is asked for again; it is named after the
// entry's changeset.

#include "VCMFilePath.h"
#include "VROHistoryItem.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CFileHistoryBaseNode : public TRecordNode<VRO::THistoryItem>
{
public:
  // Changeset, revision, user, date, path and file type, as the history
  // node heads them.
  VCM::CString GetListColTxt(int nColumn) override;
  // The changeset's description.
  VCM::CString GetToolTip() override;
  unsigned int GetFileID() const { return m_nFileID; }
  const VCM::CFilePath& GetPath() const { return m_tPath; }

protected:
  CFileHistoryBaseNode(TNodeType nType, CNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                       const VRO::THistoryItem& item);

private:
  unsigned int m_nFileID;
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
