#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX::SRV {

// The contents of one attachment as a file of its own in the store's
// private "attachments" folder, under a random name that its row keeps.
// Writing a large blob into the store and syncing it in one transaction
// costs several times what the bytes themselves cost; a file written as
// the pieces arrive is mostly on disk by the time the commit syncs it, and
// the transaction then only names it. A file this object made is removed
// with it unless Keep() was called.
class CIssueFileContents {
public:
  ~CIssueFileContents();
  CIssueFileContents(const CIssueFileContents&) = delete;
  CIssueFileContents& operator=(const CIssueFileContents&) = delete;

  // A new, empty file for contents on their way; null when none can be made.
  static std::unique_ptr<CIssueFileContents> Create(const std::string& dataDir);
  // The file a row names, for reading; null when it is not there.
  static std::unique_ptr<CIssueFileContents> Open(const std::string& dataDir, const std::string& name);
  // Removes a file a row named; a name that is not one of ours is left.
  static void Remove(const std::string& dataDir, const std::string& name);

  const std::string& Name() const { return m_name; }
  std::size_t Size() const { return m_size; }
  // Adds the bytes at the end and lets the system start writing them out.
  bool Append(const std::uint8_t* data, std::size_t size);
  bool Read(std::size_t offset, std::uint8_t* target, std::size_t size) const;
  bool ReadAll(std::vector<std::uint8_t>& bytes) const;
  // The bytes and the folder's entry for them are on disk once this answers true.
  bool Sync();
  // A row names the file now: it outlives this object.
  void Keep() { m_kept = true; }

private:
  CIssueFileContents(std::string path, std::string name, int fd, std::size_t size, bool kept);
  static bool IsOurName(const std::string& name);

  std::string m_path;
  std::string m_name;
  int m_fd;
  std::size_t m_size;
  std::size_t m_flushed = 0;
  bool m_kept;
};

}  // namespace KOLVEX::SRV
