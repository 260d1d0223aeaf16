#pragma once
// A stream a file went on to, in the file's history.

#include "VWXFileHistoryBaseNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CFileHistoryChildStreamNode : public CFileHistoryBaseNode
{
public:
  CFileHistoryChildStreamNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                              const VRO::THistoryItem& item);

  // Light blue, set apart from the revisions.
  bool GetListItemColour(wxColour*& pColour) const override;
};

} // namespace VWX
} // namespace KOLVEX
