#pragma once
// The three-way merge of a base and two files: owns the list of merge chunks,
// in file order, which the merge model reads and edits in place.

#include "VCMArray.h"
#include "VCMMergeChunk.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CDiffFile;
struct TMergeBlock;

class CMergeManager
{
public:
  CMergeManager();
  virtual ~CMergeManager();

  // Replaces m_arrMergeChunks with the merge of the two files against the
  // base. Lines match under each file's last GenerateHash; a last line
  // without a line break never matches the same text with one, so dropping
  // or adding the final break is a change. The chunks ascend and cover every
  // line of each text once: status 0 where all three agree, 2 or 3 where
  // only file 1 or file 2 changed the base, 4 where both made the same
  // change, 5 where they differ. Changes meeting at a line or touching one
  // another are one chunk. A side without lines has start -1 and count 0;
  // the merged-text fields are 0. The last argument is kept for its callers
  // and changes nothing.
  void DoMerge(CDiffFile& base, CDiffFile& file1, CDiffFile& file2, bool bUnused);

  CArray<TMergeChunk> m_arrMergeChunks;

private:
  // The merge of three texts not all the same; bSameFiles: file 1 and file 2 are.
  void MergeLines(CDiffFile& base, CDiffFile& file1, CDiffFile& file2, bool bSameFiles);
  static void SetEndIds(const CDiffFile* apFiles[3], std::vector<int32_t>* apIds[3], int32_t& nIdCount);
  static TMergeChunk ChunkOf(const TMergeBlock& block);
  static bool SameText(const CDiffFile& first, const CDiffFile& second);
};

} // namespace VCM
} // namespace KOLVEX
