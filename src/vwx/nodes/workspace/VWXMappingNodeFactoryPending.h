#pragma once
// The workspace item, changeset item and history row nodes a listing made,
// waiting for their caches (the workspace node factory's own detail, for
// its source files only).

#include "VCMString.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCaches.h"

namespace KOLVEX {
namespace VWX {

struct CMappingNodeFactory::TPendingNodes
{
  TPendingEntries<unsigned int, CMappingFileNode> files;
  TPendingEntries<unsigned int, CMappingFolderNode> folders;
  TPendingEntries<VCM::CString, CMappingClientFileNode> clientFiles;
  TPendingEntries<VCM::CString, CMappingClientFolderNode> clientFolders;
  TPendingEntries<unsigned int, CMappingDelFileNode> delFiles;
  TPendingEntries<unsigned int, CMappingDelFolderNode> delFolders;
  TPendingEntries<unsigned int, CCurrentChangesetFileItemNode> currentFiles;
  TPendingEntries<unsigned int, CCurrentChangesetDelFileItemNode> currentDelFiles;
  TPendingEntries<unsigned int, CCurrentChangesetFolderItemNode> currentFolders;
  TPendingEntries<unsigned int, CCurrentChangesetDelFolderItemNode> currentDelFolders;
  TPendingEntries<TRevisionKey, CWSFileHistorySubmittedRevNode> submittedRevs;
  TPendingEntries<TRevisionKey, CWSFileHistoryLocalRevNode> localRevs;

  bool IsEmpty() const
  {
    return files.IsEmpty() && folders.IsEmpty() && clientFiles.IsEmpty() && clientFolders.IsEmpty() &&
           delFiles.IsEmpty() && delFolders.IsEmpty() && currentFiles.IsEmpty() && currentDelFiles.IsEmpty() &&
           currentFolders.IsEmpty() && currentDelFolders.IsEmpty() && submittedRevs.IsEmpty() && localRevs.IsEmpty();
  }
};

} // namespace VWX
} // namespace KOLVEX
