// Where a script may make the installer write: names checked before anything is written.
#pragma once

#include <string>
#include <string_view>

// Control characters, line breaks among them, which no name or profile value may hold.
bool HasControlCharacters(std::string_view text);

// A name relative to its folder that cannot leave it: not empty, no drive or colon, not rooted,
// no ".." component, no control character.
bool IsContainedName(std::string_view name);

// The host path lies below the host folder `root`, and no symbolic link is met on the way down
// from the root to it, the target itself included.
bool IsSafeTarget(const std::string& root, const std::string& target);

// The same for a DOS-style or host path inside the destination folder or the Windows or system
// directory.
bool IsInInstallFolders(const std::string& path, const std::string& destDir);
