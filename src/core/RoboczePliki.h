#pragma once

#include "core/DateTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QFile;

// Files and folders of the program: the program folder, purges of old cache files, copies, block
// files at explicit positions, appended text lines, names cleaned for use as file names, starting
// outside programs and opening documents. A folder argument may end with '/' or not. Nothing here
// shows a message; the purge and copy routines skip what they cannot delete or copy.
namespace Robocze {

// The program folder with a trailing '/' (velmo::programFolder()).
QString KatalogProgramu();

// Starts a program. The command line is split into the program and its arguments the way a shell
// would split words and quotes, but no shell ever sees it. Waits up to `waitMs` for the program
// to end and then once more as long (what a program's first moments need before it is handed
// keystrokes); 1 when it was started, 0 when it could not be.
int Uruchom(const QString &commandLine, int waitMs = 1000);
// Opens a file or web address (blanks around it removed) in the desktop's default program, after
// the pending window messages have run; true when the desktop accepted it.
bool OtworzPlik(const QString &nameOrUrl);
// Empties the web cache that the embedded browser of the map pages uses, cookies only with the
// flag; the program's web layer installs the routine that does it (velmo::setWebCacheCleaner).
void WyczyscCacheInternetu(bool cookies);

// Folder maintenance. Files dated in the future stay; subfolders are emptied and removed whatever
// their age. Links are removed as links, never followed.
void UsunStarszeNizDni(const QString &folder, int n);   // day numbers differ by more than n
void UsunStarszeNizMinut(const QString &folder, int n); // whole minutes of age above n
void UsunZawartoscKatalogu(const QString &folder);      // everything inside; the folder stays
// Files whose name contains one of the texts (case-sensitive); every subfolder is removed.
void UsunPlikiZListy(const QString &folder, const QStringList &texts);
// The modification time of the last file (in name order) that the mask matches ("*.*" matches
// every name, also one without a dot); 0 when none.
TDateTime DataPlikuMaski(const QString &pathWithMask);

// A free name beside `path` for a damaged file kept aside for support ("<path>.uszkodzony", then
// "<path>.uszkodzony1", ...), so that a new file is never written over it.
QString NazwaPlikuNaBok(const QString &path);

// Replaces the whole file with the bytes through a temporary name, so that a failed write leaves
// the previous file as it was; false when that failed (`error`, when given, says why).
bool ZapiszPlikCaly(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Copies in blocks of 16000 bytes, letting window messages run after each block (on the GUI
// thread). The target is replaced only by a complete copy; true when the copy completed.
bool KopiujPlik(const QString &source, const QString &target);
// Copies the entries of the source folder that match the mask into the target folder (created
// with its parents when anything matches), subfolders recursively; what cannot be copied is
// skipped.
void KopiujKatalog(const QString &sourceFolder, const QString &mask, const QString &targetFolder);

// A file read and written in blocks at explicit positions; others may read and write it
// meanwhile.
struct TOPlikiRW
{
    TOPlikiRW();
    ~TOPlikiRW();
    TOPlikiRW(TOPlikiRW &&) noexcept;
    TOPlikiRW &operator=(TOPlikiRW &&) noexcept;

    QString Nazwa;
    std::unique_ptr<QFile> Uchwyt; // empty = closed
    std::int32_t Rozmiar = 0;      // the size when it was opened
};

void PlikRWInit(TOPlikiRW &plik);
// An existing file for reading, positioned at 0; false (closed, size 0) when it cannot be opened.
bool PlikRWOtworzOdczyt(TOPlikiRW &plik, const QString &name);
// For writing: missing folders are created, a missing file too, an existing one keeps its bytes;
// positioned at the start with the flag, else at the end.
bool PlikRWOtworzZapis(TOPlikiRW &plik, const QString &name, bool fromStart);
bool PlikRWUstawPozycje(TOPlikiRW &plik, qint64 position);
bool PlikRWCzytaj(TOPlikiRW &plik, char *buffer, qint64 n); // all n read
// All n written; a failure appends " " + the error text to "errorWriteFile.txt".
bool PlikRWZapisz(TOPlikiRW &plik, const char *buffer, qint64 n);
void PlikRWZamknij(TOPlikiRW &plik);
void PlikRWZamknijJesliOtwarty(TOPlikiRW &plik);
qint64 RozmiarPliku(const QString &name); // 0 when missing or unreadable

// Appends the line and CR LF to a text file (created when missing); a failure loses the line.
void DopiszLinie(const QString &line, const QString &fileName);
void DopiszLinieZFlaga(const QString &line, const QString &fileName);

// Letters A-Z and a-z, digits, "-" and "_", and "." or "\" when allowed.
bool CzyZnakNazwyPliku(QChar c, bool dotAllowed, bool backslashAllowed);
// Only those characters of the text (Polish letters and blanks are dropped).
QString TylkoZnakiNazwyPliku(const QString &text, bool dotAllowed, bool backslashAllowed);

} // namespace Robocze

namespace velmo {
// The routine that empties the embedded browser's web cache (and its cookies with the flag).
void setWebCacheCleaner(std::function<void(bool cookies)> cleaner);
// Whether the web layer has installed it (the buttons that clear the cache are disabled until
// then).
bool webCacheCleanerInstalled();
} // namespace velmo
