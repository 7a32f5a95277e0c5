// The kernel's rule for symbolic links in folders with the sticky bit that anyone may write
// into (as /tmp): such a link is followed only by its owner, or when the folder's owner made
// it. It holds here for every link a name leads through, wherever it stands in the name
// (also before a ".." that leaves it again) and whether or not the system's own setting
// (fs.protected_symlinks) has the kernel apply it: a link planted there by another user must
// not lead a file that is written anywhere.
#pragma once

#include <string>

// Links followed in a row before the system gives up (ELOOP), as the kernel's own limit.
constexpr int kMaxLinkHops = 40;

// The first link of the name (a native path) that the rule refuses, as the path it stands
// at; empty when there is none. The name is walked as the system walks it, until a part is
// no link to follow (what fails then fails when the file is opened).
std::string ForeignLinkOnTheWay(const std::string& name);
