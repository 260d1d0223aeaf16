#pragma once
// A revision in a file's history.

#include "VWXFileHistoryBaseNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CFileHistoryRevNode : public CFileHistoryBaseNode
{
public:
  CFileHistoryRevNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                      const VRO::THistoryItem& item);
};

} // namespace VWX
} // namespace KOLVEX
