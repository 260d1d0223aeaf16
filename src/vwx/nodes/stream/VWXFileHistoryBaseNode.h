#pragma once
// One entry of a file's history in a stream: a revision, or the stream the
// file came from or went on to. It keeps the ID of the file whose history
// it belongs to, the file's path and the entry, which its factory
// overwrites when the entry is asked for again; it is named after the
// entry's changeset, which is all its list row shows.

#include "VCMFilePath.h"
#include "VROHistoryItem.h"
#include "VWXImageFactory.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CFileHistoryBaseNode : public TRecordNode<VRO::THistoryItem>
{
public:
  // The changeset's name in the first column (the history node numbers
  // the columns), nothing in the others.
  VCM::CString GetListColTxt(int nColumn) override;
  unsigned int GetFileID() const { return m_nFileID; }
  const VCM::CFilePath& GetPath() const { return m_tPath; }

protected:
  CFileHistoryBaseNode(TNodeType nType, CNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                       const VRO::THistoryItem& item, EImageId nImage);

  // The rows of parent and child streams: a stream's picture on light blue.
  static const EImageId STREAM_ROW_IMAGE = static_cast<EImageId>(31);
  static bool GetStreamRowColour(wxColour*& pColour);

private:
  unsigned int m_nFileID;
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
