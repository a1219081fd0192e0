#pragma once
// TPubZips: the program's component for standard PKZIP archives. It holds a whole archive in
// memory as a list of members, adds files (one, a pattern, or a folder tree, named relative to
// BasePath), replaces and removes members, extracts them with a CRC-32 check, and writes the
// archive back in one pass. Every zip file of the program (archives of calls, backups of its
// data) goes through it.
//
// Saving writes the new archive completely beside the old one and only then replaces it; the
// previous archive is kept as archive + ".bak". Extraction never writes outside the target
// folder, never more than a member declares, never a member or archive whose declared sizes are
// absurd for its packed size (zip::absurdMember, zip::absurdArchive), and leaves no file when the
// CRC is wrong.
// Messages go to OnError/OnLog; reading and writing errors of the archive file itself are
// thrown (FileError) to the caller.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/zipcodec.h"
#include "archive/zipformat.h"

namespace zunda {

// Options of the component. Published for the callers that set them; extraction always creates
// folders and overwrites, and no operation consults the others.
enum TZipOptions : unsigned {
  coOverwriteZip = 1u << 0,
  coDuplicatesAccept = 1u << 1,
  coDeleteFiles = 1u << 2,
  eoOverwriteFile = 1u << 3,
  eoMakeSubdirs = 1u << 4,
};

class TPubZips {
 public:
  using ProgressEvent = std::function<void(TPubZips& sender, std::uint64_t position, std::uint64_t total)>;
  using MessageEvent = std::function<void(TPubZips& sender, const std::string& text)>;

  // Prefix removed from the stored names of added files.
  std::string BasePath;
  // The archive comment (UTF-8).
  std::string Comment;
  // Deflate new members (stored when deflate cannot make them smaller); Shrink when false.
  bool ForceDeflate = true;
  unsigned OptionsSet = coOverwriteZip | eoOverwriteFile;
  ProgressEvent OnProgress;
  MessageEvent OnError;
  MessageEvent OnLog;

  const std::string& ZipFileName() const { return zipFileName_; }
  // Opens the archive for reading when the file exists.
  void SetZipFileName(const std::string& fileName);
  // Target folder of extraction; always kept with a trailing "/" (empty: the current folder).
  const std::string& DefaultDirectory() const { return defaultDirectory_; }
  void SetDefaultDirectory(const std::string& folder);

  bool IsOpen() const { return open_; }
  bool IsOpenForWriting() const { return forWriting_; }
  bool IsModified() const { return modified_; }
  const std::vector<zip::ZipEntry>& Entries() const { return entries_; }
  // The member of this stored name (exact comparison), or none.
  const zip::ZipEntry* Find(std::string_view name) const;

  // Clears the member list and the comment and opens the archive; reads it when the file exists
  // (returning true). A file that cannot be read or is no sound zip archive throws FileError and
  // leaves the component closed.
  bool Open(const std::string& fileName, bool forWriting);
  // Forgets the archive without writing anything.
  void Close();

  // Adds one file, or every file matching a pattern with "*" or "?" in its name (and with
  // `recursive` the folders below, each with its own folder entry); a folder is added with its
  // files. A member of the same name is replaced. True when at least one member was added.
  bool Add(const std::string& pattern, const std::string& comment = {}, bool recursive = false);
  bool AddList(const std::vector<std::string>& patterns, const std::string& comment = {});
  // Adds bytes held in memory as a member named `name`, dated `modified`.
  bool AddData(const std::string& name, std::string_view data, std::time_t modified, const std::string& comment = {});
  // Open the archive for writing (created when it does not exist) and add.
  bool OpenAndAdd(const std::string& archive, const std::vector<std::string>& patterns, const std::string& comment = {});
  bool OpenOrCreateAndAdd(const std::string& archive, const std::string& pattern, const std::string& comment = {});

  // Drops a member; false when there is none of that name.
  bool Remove(const std::string& name);

  // Writes a member below the folder (DefaultDirectory when empty), creating folders and
  // replacing an existing file, dated by the member. False when refused or damaged.
  bool Extract(const std::string& name, const std::string& folder = {});
  // True when every member was extracted.
  bool ExtractList(const std::vector<std::string>& names, const std::string& folder = {});
  bool OpenAndExtract(const std::string& archive, const std::string& folder, const std::vector<std::string>& names);
  // The data of a file member, unpacked in memory and checked against its CRC; nothing, with the
  // reason told as Extract tells it, when the member is missing, a folder, encrypted, packed by an
  // unsupported method or damaged. Writes no file.
  std::optional<std::string> ExtractToString(const std::string& name);

  // Writes the archive when it was opened for writing and changed (an archive left without
  // members is moved to the backup name instead), then closes it. True also when nothing had
  // to be written; writing errors throw FileError and keep the members.
  bool Save();

  // One line per member: name, size, packed size, ratio + "%", date and time, TAB-separated.
  std::vector<std::string> Listing() const;
  static std::string ListingLine(const zip::ZipEntry& entry);

  // Packs and unpacks bytes held in memory by a method (0, 1 or 8); nothing on failure.
  static std::optional<std::string> PackString(std::string_view data, std::uint16_t method);
  static std::optional<std::string> UnpackString(std::string_view packed, std::uint16_t method, std::uint64_t size);

 private:
  bool writable();
  // False, with the reason told, when the member or the whole archive claims absurd sizes.
  bool refuseAbsurd(const zip::ZipEntry& entry);
  void error(const std::string& text);
  zip::ZipEntry makeEntry(const std::string& name, std::string_view data, std::time_t modified,
                          const std::string& comment, bool folder);
  void put(zip::ZipEntry entry);
  bool addPath(const std::string& path, const std::string& name, bool folder, const std::string& comment);
  std::string storedName(const std::string& path, const std::string& root, bool folder) const;

  std::string zipFileName_;
  std::string defaultDirectory_;
  std::vector<zip::ZipEntry> entries_;
  std::string loadedComment_;     // Comment as read, to tell a changed comment
  std::string loadedRawComment_;  // and the bytes it was read from
  std::string absurd_;            // why nothing of the archive is unpacked (zip::absurdArchive)
  bool open_ = false;
  bool forWriting_ = false;
  bool modified_ = false;
};

}  // namespace zunda
