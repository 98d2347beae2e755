// Paths as the program's texts write them (segments joined by '\', in any letter case) and the
// real files they mean on a case-sensitive file system, plus the one check that a name taken from a
// file, a work or the service must pass before it becomes part of a path.
#pragma once

#include <QString>

// Both '\' and '/' become '/'; repeated separators fold into one, a trailing one is dropped.
QString ToSlashPath(const QString& path);

// The file or folder that a stored path means. The longest leading part of the path that exists as
// written (its '\' included) is kept as it stands, so that a real folder whose name holds a '\' is
// not taken apart; below it, as ResolveBelow finds it. Without such a part, the exact path wins when
// it exists; otherwise each segment that does not exist as written is looked up in its folder without
// regard to letter case (the first match in name order). Segments that match nothing are kept as
// written, so the result of a path that does not exist yet is where it would be created. A real path
// (the program's folder, a folder the user picked) is best joined by ResolveBelow rather than passed
// through here.
QString ResolvePath(const QString& path);

// The key under which ResolvePath takes two names for one entry: their case folding. Whatever must
// tell whether two stored names reach one file compares these keys (σ, ς and Σ share one, as do s,
// ſ and S).
QString PathNameKey(const QString& name);

// ResolvePath of folder + '/' + relative; relative may hold '\' separators. A folder that exists as
// written stays so; one that may not exist yet is joined by ResolveBelow.
QString ResolveIn(const QString& folder, const QString& relative);

// The file below folder that relative means, found as ResolvePath finds it; folder is a real path and
// stays as written (a '\' in it is part of a name).
QString ResolveBelow(const QString& folder, const QString& relative);

// True for a name that can stand alone as one path segment: not empty, at most 255 bytes of UTF-8,
// no '/', '\', NUL or other control character, not "." or "..", and no leading or trailing blank
// or dot.
bool IsPlainFileName(const QString& name);
