#pragma once

#include <QSaveFile>

namespace velmo {

// Commits a written QSaveFile, its buffered rest flushed first: commit() does not see an error of
// that last write (a full disk), and a cut file would then replace the previous one and count as
// written. False when anything failed; the previous file stays and the temporary one goes with
// the object.
inline bool zatwierdzPlik(QSaveFile &f)
{
    return f.flush() && f.commit();
}

} // namespace velmo
