#pragma once
// Where a member of an archive may be written: stored names come from outside, so a name that
// climbs out of the target folder ("..", an absolute path, a drive letter) is refused.
#include <filesystem>
#include <optional>
#include <string_view>

namespace zunda::zip {

// The member's path relative to a target folder, with "\" taken as a separator as well as "/"
// and "." and empty components dropped; nothing when the name is empty, absolute, has a drive
// letter, a ".." component or a NUL character.
std::optional<std::filesystem::path> safeMemberPath(std::string_view name);

// Whether `path` lies inside `folder` once symbolic links of both are resolved (the parts that
// exist); a folder already present in the target may be a link that leads elsewhere.
bool staysInside(const std::filesystem::path& folder, const std::filesystem::path& path);

}  // namespace zunda::zip
