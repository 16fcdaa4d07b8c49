#include "core/RoboczePliki.h"

#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ZapisPliku.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>

#include <mutex>

#include <signal.h>

namespace {

std::mutex g_cleanerMutex;
std::function<void(bool)> g_webCacheCleaner;

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void pumpMessages()
{
    if (onGuiThread())
        QCoreApplication::processEvents();
}

// Every entry of a folder, hidden and system ones too, without "." and ".."; links are listed as
// themselves (never followed into).
QFileInfoList entriesOf(const QString &folder, const QStringList &nameFilters = {})
{
    QDir dir(folder);
    if (!nameFilters.isEmpty())
        dir.setNameFilters(nameFilters);
    return dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name);
}

bool isRealFolder(const QFileInfo &fi)
{
    return fi.isDir() && !fi.isSymLink();
}

// Deletes a file (or a link) even when it is read-only: its permissions are made plain first.
void deleteFile(const QFileInfo &fi)
{
    if (!fi.isSymLink())
        QFile::setPermissions(fi.filePath(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(fi.filePath());
}

void emptyAndRemoveFolder(const QFileInfo &fi)
{
    Robocze::UsunZawartoscKatalogu(fi.filePath());
    QDir().rmdir(fi.filePath());
}

// The common walk of the purges: files for which the test says so are deleted, every subfolder
// is emptied and removed.
void purge(const QString &folder, const std::function<bool(const QFileInfo &)> &deleteIt)
{
    for (const QFileInfo &fi : entriesOf(folder)) {
        if (isRealFolder(fi))
            emptyAndRemoveFolder(fi);
        else if (deleteIt(fi))
            deleteFile(fi);
    }
}

TDateTime fileTime(const QFileInfo &fi)
{
    return velmo::fromQDateTime(fi.fileTime(QFileDevice::FileModificationTime));
}

// "*.*" of the Windows listings matches every name, also one without a dot.
QStringList maskFilters(const QString &mask)
{
    if (mask.isEmpty() || mask == QStringLiteral("*.*"))
        return {QStringLiteral("*")};
    return {mask};
}

bool processRunning(qint64 pid)
{
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    // an ended child that its new parent has not collected yet counts as ended
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype paren = text.lastIndexOf(')');
    return paren < 0 || paren + 2 >= text.size() || text[paren + 2] != 'Z';
}

void waitWhileRunning(qint64 pid, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && processRunning(pid))
        QThread::msleep(10);
}

} // namespace

namespace velmo {
bool webCacheCleanerInstalled()
{
    std::lock_guard lock(g_cleanerMutex);
    return static_cast<bool>(g_webCacheCleaner);
}

void setWebCacheCleaner(std::function<void(bool cookies)> cleaner)
{
    std::lock_guard lock(g_cleanerMutex);
    g_webCacheCleaner = std::move(cleaner);
}
} // namespace velmo

namespace Robocze {

QString KatalogProgramu()
{
    return velmo::programFolder();
}

int Uruchom(const QString &commandLine, int waitMs)
{
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty())
        return 0;
    const QString program = args.takeFirst();
    qint64 pid = 0;
    if (!QProcess::startDetached(program, args, QString(), &pid))
        return 0;
    // waiting on the program's process and then on its main thread is one wait: both are the
    // same process here
    waitWhileRunning(pid, waitMs);
    waitWhileRunning(pid, waitMs);
    return 1;
}

bool OtworzPlik(const QString &nameOrUrl)
{
    const QString target = nameOrUrl.trimmed();
    pumpMessages();
    return velmo::ui().openDocument(target);
}

void WyczyscCacheInternetu(bool cookies)
{
    std::function<void(bool)> cleaner;
    {
        std::lock_guard lock(g_cleanerMutex);
        cleaner = g_webCacheCleaner;
    }
    if (cleaner)
        cleaner(cookies);
}

void UsunStarszeNizDni(const QString &folder, int n)
{
    const std::int64_t today = velmo::dayNumber(velmo::now());
    purge(folder,
          [today, n](const QFileInfo &fi) { return today - velmo::dayNumber(fileTime(fi)) > n; });
}

void UsunStarszeNizMinut(const QString &folder, int n)
{
    const TDateTime now = velmo::now();
    purge(folder, [now, n](const QFileInfo &fi) {
        const TDateTime t = fileTime(fi);
        return t <= now && RoznicaMinut(now - t) > n;
    });
}

void UsunZawartoscKatalogu(const QString &folder)
{
    purge(folder, [](const QFileInfo &) { return true; });
}

void UsunPlikiZListy(const QString &folder, const QStringList &texts)
{
    purge(folder, [&texts](const QFileInfo &fi) {
        const QString name = fi.fileName();
        for (const QString &t : texts)
            if (name.contains(t, Qt::CaseSensitive))
                return true;
        return false;
    });
}

TDateTime DataPlikuMaski(const QString &pathWithMask)
{
    const QFileInfo mask(pathWithMask);
    TDateTime last = 0;
    for (const QFileInfo &fi : entriesOf(mask.path(), maskFilters(mask.fileName())))
        if (!fi.isDir())
            last = fileTime(fi);
    return last;
}

QString NazwaPlikuNaBok(const QString &path)
{
    QString name = path + QStringLiteral(".uszkodzony");
    for (int i = 1; QFile::exists(name); ++i)
        name = path + QStringLiteral(".uszkodzony%1").arg(i);
    return name;
}

bool ZapiszPlikCaly(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    // the buffered rest reaches the file only in flush(); commit() would take a failure there (a
    // full disk) for a whole file, so the flush is checked on its own
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && velmo::zatwierdzPlik(f))
        return true;
    if (error)
        *error = f.errorString();
    return false;
}

bool KopiujPlik(const QString &source, const QString &target)
{
    constexpr qint64 kBlok = 16000;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(kBlok, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), kBlok);
        if (n < 0)
            return false; // the unfinished copy is discarded, a former target stays
        if (n == 0)
            break;
        if (out.write(block.constData(), n) != n)
            return false;
        pumpMessages();
    }
    return velmo::zatwierdzPlik(out);
}

void KopiujKatalog(const QString &sourceFolder, const QString &mask, const QString &targetFolder)
{
    const QFileInfoList entries = entriesOf(sourceFolder, maskFilters(mask));
    if (entries.isEmpty())
        return;
    QDir target(targetFolder);
    if (!target.mkpath(QStringLiteral(".")))
        return;
    for (const QFileInfo &fi : entries) {
        const QString to = target.filePath(fi.fileName());
        if (isRealFolder(fi))
            KopiujKatalog(fi.filePath(), mask, to);
        else if (!fi.isDir())
            KopiujPlik(fi.filePath(), to);
    }
}

TOPlikiRW::TOPlikiRW() = default;
TOPlikiRW::~TOPlikiRW() = default;
TOPlikiRW::TOPlikiRW(TOPlikiRW &&) noexcept = default;
TOPlikiRW &TOPlikiRW::operator=(TOPlikiRW &&) noexcept = default;

void PlikRWInit(TOPlikiRW &plik)
{
    plik.Nazwa.clear();
    plik.Uchwyt.reset();
    plik.Rozmiar = 0;
}

namespace {
// Opens the record's file (closing what it held), positioned at its start or at its end.
bool openBlockFile(TOPlikiRW &plik, const QString &name, QIODevice::OpenMode mode, bool atEnd)
{
    PlikRWZamknijJesliOtwarty(plik);
    auto f = std::make_unique<QFile>(name);
    // (a device such as a pipe has no positions to move to)
    if (!f->open(mode) || (!f->isSequential() && !f->seek(atEnd ? f->size() : 0))) {
        plik.Rozmiar = 0;
        return false;
    }
    plik.Nazwa = name;
    plik.Rozmiar = static_cast<std::int32_t>(f->size());
    plik.Uchwyt = std::move(f);
    return true;
}
} // namespace

bool PlikRWOtworzOdczyt(TOPlikiRW &plik, const QString &name)
{
    return openBlockFile(plik, name, QIODevice::ReadOnly, false);
}

bool PlikRWOtworzZapis(TOPlikiRW &plik, const QString &name, bool fromStart)
{
    QDir().mkpath(QFileInfo(name).path());
    // read and write keeps the bytes of an existing file; a missing one is created
    return openBlockFile(plik, name, QIODevice::ReadWrite, !fromStart);
}

bool PlikRWUstawPozycje(TOPlikiRW &plik, qint64 position)
{
    return plik.Uchwyt && plik.Uchwyt->seek(position);
}

bool PlikRWCzytaj(TOPlikiRW &plik, char *buffer, qint64 n)
{
    return plik.Uchwyt && plik.Uchwyt->read(buffer, n) == n;
}

bool PlikRWZapisz(TOPlikiRW &plik, const char *buffer, qint64 n)
{
    if (!plik.Uchwyt)
        return false;
    if (plik.Uchwyt->write(buffer, n) == n && plik.Uchwyt->flush())
        return true;
    velmo::DopiszDoPliku(QStringLiteral(" ") + plik.Uchwyt->errorString(),
                         velmo::programPath(QStringLiteral("errorWriteFile.txt")));
    return false;
}

void PlikRWZamknij(TOPlikiRW &plik)
{
    plik.Uchwyt.reset();
}

void PlikRWZamknijJesliOtwarty(TOPlikiRW &plik)
{
    if (plik.Uchwyt)
        PlikRWZamknij(plik);
}

qint64 RozmiarPliku(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.size();
}

void DopiszLinie(const QString &line, const QString &fileName)
{
    velmo::DopiszDoPliku(line, fileName);
}

void DopiszLinieZFlaga(const QString &line, const QString &fileName)
{
    velmo::DopiszDoPliku(line, fileName);
}

bool CzyZnakNazwyPliku(QChar c, bool dotAllowed, bool backslashAllowed)
{
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-'
        || u == '_')
        return true;
    return (u == '.' && dotAllowed) || (u == '\\' && backslashAllowed);
}

QString TylkoZnakiNazwyPliku(const QString &text, bool dotAllowed, bool backslashAllowed)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (CzyZnakNazwyPliku(c, dotAllowed, backslashAllowed))
            out.append(c);
    return out;
}

} // namespace Robocze
