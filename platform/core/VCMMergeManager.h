#pragma once
// The three-way merge of a base and two files: owns the list of merge chunks,
// in file order, which the merge model reads and edits in place.

#include "VCMArray.h"
#include "VCMMergeChunk.h"

namespace KOLVEX {
namespace VCM {

class CMergeManager
{
public:
  CMergeManager();
  virtual ~CMergeManager();

  CArray<TMergeChunk> m_arrMergeChunks;
};

} // namespace VCM
} // namespace KOLVEX
