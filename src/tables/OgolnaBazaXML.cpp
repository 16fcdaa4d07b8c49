/*
 * Loads and saves a table of text records kept as a compressed .bin, with a plain .xml beside it
 * from which further records are taken in. A load reads the .bin, adds the .xml blocks it does not
 * hold yet, saves the result and only then clears the .xml. One mutex per .bin path covers
 * loading, saving and appending; the methods named PodBlokada expect it to be held. A failed load
 * leaves a state in which saving is refused, so an empty table cannot replace a good file. The
 * rest finds table files and compares a record's change stamps.
 */
#include "tables/OgolnaBazaXML.h"

#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"
#include "tables/KatalogTabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <map>
#include <unordered_map>

namespace velmo {

namespace {

std::mutex g_hookMutex;
std::function<bool(TOOgolnaBazaXML::KrokZapisu)> g_fault;
std::function<void(const QString &)> g_saveFailed;

// The hook is copied under the mutex and called after its release, so it may itself set or clear
// the hooks without a deadlock. With no hook set the answer is false.
bool injectedFault(TOOgolnaBazaXML::KrokZapisu step)
{
    std::function<bool(TOOgolnaBazaXML::KrokZapisu)> f;
    {
        std::lock_guard lock(g_hookMutex);
        f = g_fault;
    }
    return f && f(step);
}

// Reads a whole file; false on any read error (a missing file is the caller's test).
bool readWhole(const QString &path, QByteArray &data, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("nie można otworzyć %1: %2").arg(path, f.errorString());
        return false;
    }
    data = f.readAll();
    // A read that ends short counts as an error too; otherwise a truncated text could pass for the
    // whole table.
    if (f.error() != QFileDevice::NoError || (f.size() >= 0 && data.size() != f.size())) {
        error = QStringLiteral("błąd odczytu %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

// Makes a rename durable: the folder's entry is synced too.
void syncFolder(const QString &path)
{
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is passed over without an error: the new file is already in
    // place by then.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes data over `path` through a temporary file in the same folder: the old file stays whole
// until the new one is complete and synced.
bool replaceFile(const QString &path, const QByteArray &data, QString &error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (injectedFault(TOOgolnaBazaXML::KrokZapisu::Otwarcie) || !f.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("nie można utworzyć pliku tymczasowego dla %1: %2")
                        .arg(path, f.errorString());
        return false;
    }
    constexpr qsizetype kPiece = 256 * 1024;
    // Written in pieces of 256 KiB: 600 KiB go out as 256, 256 and 88. The test for pos == 0 lets
    // empty data enter the loop once, so the write step is reached for it as well.
    for (qsizetype pos = 0; pos < data.size() || pos == 0; pos += kPiece) {
        const qsizetype n = std::min(kPiece, data.size() - pos);
        if (injectedFault(TOOgolnaBazaXML::KrokZapisu::Zapis)
            || (n > 0 && f.write(data.constData() + pos, n) != n)) {
            error = QStringLiteral("błąd zapisu %1: %2").arg(path, f.errorString());
            f.cancelWriting();
            return false;
        }
        if (data.isEmpty())
            break;
    }
    if (injectedFault(TOOgolnaBazaXML::KrokZapisu::Zatwierdzenie)) {
        f.cancelWriting();
        error = QStringLiteral("przerwany zapis %1").arg(path);
        return false;
    }
    if (!velmo::zatwierdzPlik(f)) {
        error = QStringLiteral("błąd zapisu %1: %2").arg(path, f.errorString());
        return false;
    }
    syncFolder(path);
    return true;
}

// Checks that what lies on disk is exactly what was written.
bool fileHolds(const QString &path, const QByteArray &data)
{
    // A read error counts as a difference, which makes the caller keep the .xml.
    QByteArray onDisk;
    QString ignored;
    return readWhole(path, onDisk, ignored) && onDisk == data;
}

size_t hashOf(QByteArrayView bytes)
{
    // The seed is fixed because hashes taken at different times are compared: the one of the .xml
    // is stored at load and checked again before the file is removed.
    return qHash(bytes, size_t(0x5bd1e995));
}

size_t hashOfBlock(LinieBloku block)
{
    // The hash depends on the order of the lines and only preselects candidates; sameBlock decides
    // whether two blocks are equal.
    size_t h = block.size();
    for (QByteArrayView l : block)
        h = h * 1000003u ^ hashOf(l);
    return h;
}

bool sameBlock(LinieBloku a, LinieBloku b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace

QString katalogTabel(const QString &folder)
{
    // The first folder that is not empty wins: the argument, then the global table folder, then
    // BazyXML under the program folder. The result ends with a slash, so a file name can be
    // appended directly.
    QString f = folder;
    if (f.isEmpty() && oglowny)
        f = oglowny->KatalogBaz;
    if (f.isEmpty())
        f = programPath(QStringLiteral("BazyXML/"));
    if (!f.endsWith(u'/'))
        f.append(u'/');
    return f;
}

void zapiszNaglowek(TekstRekordu &out, const TRekNaglowekXML &h)
{
    out.liczba("SN", h.SN);
    out.data("DATA", h.DATA);
    out.data("XDATA", h.XDATA);
    out.liczba("XID", h.XID);
    out.data("XMODDATA", h.XMODDATA);
    out.tekst("NAZWA", h.NAZWA, kNazwaNaglowka);
}

// False means that the tag is no header field and h is unchanged, so a caller can go on to try its
// own fields.
bool czytajPoleNaglowka(TRekNaglowekXML &h, QByteArrayView tag, QByteArrayView value)
{
    if (tag == "SN")
        h.SN = liczbaPola(value);
    else if (tag == "DATA")
        h.DATA = dataPola(value);
    else if (tag == "XDATA")
        h.XDATA = dataPola(value);
    else if (tag == "XID")
        h.XID = liczbaPola(value);
    else if (tag == "XMODDATA")
        h.XMODDATA = dataPola(value);
    else if (tag == "NAZWA")
        h.NAZWA = tekstPola(value, kNazwaNaglowka);
    else
        return false;
    return true;
}

bool czytajPoleNaglowkaSnData(TRekNaglowekXML &h, QByteArrayView tag, QByteArrayView value,
                              PolaWymagane &klucze)
{
    if (!czytajPoleNaglowka(h, tag, value))
        return false;
    // Key 0 is reported together with whether SN is above 0, key 1 as soon as a DATA line appears,
    // whatever its value.
    if (tag == "SN")
        klucze.pole(0, h.SN > 0);
    else if (tag == "DATA")
        klucze.pole(1);
    return true;
}

std::unique_lock<std::mutex> blokadaPlikuTabeli(const QString &path)
{
    static std::mutex registryMutex;
    static std::map<QString, std::unique_ptr<std::mutex>> locks;
    // Cleaned and absolute, so that a relative and a full spelling of one path lead to the same
    // mutex.
    const QString key = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    std::mutex *m;
    {
        // The registry is locked only for the lookup; waiting for one table's file does not hold
        // up the others. Entries are never removed, so the pointer stays valid after this block.
        std::lock_guard lock(registryMutex);
        auto &slot = locks[key];
        if (!slot)
            slot = std::make_unique<std::mutex>();
        m = slot.get();
    }
    return std::unique_lock<std::mutex>(*m);
}

// Text appended here after a load survives the next save: porzadkujXml removes only the part that
// was read and leaves the rest for the next load.
bool dopiszDoPlikuTabeli(TOOgolnaBazaXML &table, const QString &path, const QByteArray &text)
{
    // the one lock of the table, whichever of its files is written
    auto lock = blokadaPlikuTabeli(table.PlikBin());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        TraceBledow(QStringLiteral("Dopisanie do %1: %2").arg(path, f.errorString()));
        return false;
    }
    if (f.write(text) != text.size() || !f.flush()) {
        TraceBledow(QStringLiteral("Dopisanie do %1: %2").arg(path, f.errorString()));
        return false;
    }
    return true;
}

} // namespace velmo

TOOgolnaBazaXML::TOOgolnaBazaXML(QObject *parent)
    : QObject(parent)
{
    DataModuleCreate();
}

TOOgolnaBazaXML::~TOOgolnaBazaXML() = default;

void TOOgolnaBazaXML::DataModuleCreate()
{
    TypTabeli = 0;
}

void TOOgolnaBazaXML::DataModuleDestroy()
{
    UsunWszystkie();
}

// Sets tag, path and kind together from the catalogue: TOBXML_Klienci gets KLIENT, Klienci.xml in
// the table folder and kind 22. A class that is not listed stops a debug build and otherwise
// leaves all three as they were.
void TOOgolnaBazaXML::ustawZKatalogu(std::string_view klasa, const QString &folder)
{
    for (const velmo::TOpisTabeli &t : velmo::kKatalogTabel) {
        if (t.klasa != klasa)
            continue;
        Znacznik = QByteArray(t.znacznik.data(), qsizetype(t.znacznik.size()));
        PlikXML = velmo::katalogTabel(folder)
                  + QString::fromLatin1(t.plik.data(), qsizetype(t.plik.size()));
        TypTabeli = t.typ;
        return;
    }
    Q_ASSERT_X(false, "ustawZKatalogu", "table class missing from the catalogue");
}

void TOOgolnaBazaXML::ustawNazwePliku(const QString &nazwa)
{
    PlikXML = QFileInfo(PlikXML).path() + u'/' + nazwa;
}

// Swaps the last three characters, so Klienci.xml gives Klienci.bin. The locks are keyed by this
// path, so changing PlikXML changes the lock as well.
QString TOOgolnaBazaXML::PlikBin() const
{
    return PlikXML.size() >= 3 ? PlikXML.left(PlikXML.size() - 3) + QStringLiteral("bin")
                               : PlikXML;
}

void TOOgolnaBazaXML::zglosBlad(const QString &what)
{
    TraceBledow(QStringLiteral("Tabela %1: %2").arg(QFileInfo(PlikXML).fileName(), what));
}

bool TOOgolnaBazaXML::Wczytaj()
{
    auto lock = velmo::blokadaPlikuTabeli(PlikBin());
    return wczytajPodBlokada();
}

bool TOOgolnaBazaXML::wczytajPodBlokada()
{
    using namespace velmo;
    UsunWszystkie();
    // -1 means that no .xml text waits to be cleared; a save then leaves the .xml alone.
    m_xmlRozmiar = -1;
    m_xmlHash = 0;
    m_blad.clear();
    const QString bin = PlikBin();
    QByteArray binText, xmlText;
    QString error;
    bool haveBin = QFile::exists(bin);
    if (haveBin) {
        QByteArray packed;
        if (!readWhole(bin, packed, error)) {
            // The error state makes later saves refuse, so the table emptied above does not
            // overwrite a file that merely could not be read.
            m_stan = StanWczytania::Blad;
            m_blad = error;
            zglosBlad(error);
            return false;
        }
        if (!Robocze::DekompresujStrumien(packed, binText)) {
            // damaged contents (not a read error): kept aside for support, never written over
            const QString aside = Robocze::NazwaPlikuNaBok(bin);
            if (!QFile::rename(bin, aside)) {
                m_stan = StanWczytania::Blad;
                m_blad = QStringLiteral("uszkodzony plik %1").arg(bin);
                zglosBlad(m_blad);
                return false;
            }
            zglosBlad(QStringLiteral("uszkodzony plik %1 przeniesiony do %2").arg(bin, aside));
            binText.clear();
            haveBin = false;
        }
    }
    const bool haveXml = QFile::exists(PlikXML);
    if (haveXml && !readWhole(PlikXML, xmlText, error)) {
        UsunWszystkie();
        m_stan = StanWczytania::Blad;
        m_blad = error;
        zglosBlad(error);
        return false;
    }

    // The lines and blocks are views into binText, which must stay unchanged until the .xml has
    // been compared.
    const std::vector<QByteArrayView> binLines = linieTekstu(binText);
    std::unordered_multimap<size_t, LinieBloku> binBlocks;
    dlaBlokow(binLines, Znacznik, [&](LinieBloku b) {
        dodajZBloku(b);
        if (haveXml)
            binBlocks.emplace(hashOfBlock(b), b);
    });
    int xmlAdded = 0;
    if (haveXml) {
        const std::vector<QByteArrayView> xmlLines = linieTekstu(xmlText);
        dlaBlokow(xmlLines, Znacznik, [&](LinieBloku b) {
            // a record already in the .bin is not read twice: the .xml was stored before and a
            // crash came before it was removed
            const auto [first, last] = binBlocks.equal_range(hashOfBlock(b));
            for (auto it = first; it != last; ++it)
                if (sameBlock(it->second, b))
                    return;
            dodajZBloku(b);
            ++xmlAdded;
        });
    }
    poWczytaniu();
    // Set before the save below, which refuses to run in the error state.
    m_stan = StanWczytania::Wczytana;

    if (haveXml) {
        // Size and hash describe the exact text read, so that the cleanup can recognise it even
        // when more has been appended since.
        m_xmlRozmiar = xmlText.size();
        m_xmlHash = hashOf(xmlText);
        if (xmlAdded == 0) {
            // nothing new in it: the .bin holds the table already (without a .bin, an .xml
            // without records is left as it is)
            if (haveBin && porzadkujXml())
                m_xmlRozmiar = -1;
            return true;
        }
        // the .xml's records go into the .bin; the .xml goes only once they are stored there.
        // When the save fails the table is loaded all the same and the .xml stays.
        zapiszPodBlokada();
    }
    return true;
}

bool TOOgolnaBazaXML::Zapisz()
{
    auto lock = velmo::blokadaPlikuTabeli(PlikBin());
    return zapiszPodBlokada();
}

// Each step runs only if the ones before it succeeded: build the text, compress it, replace the
// .bin. Calls made while the lock is held must come here and not to Zapisz, because the mutex is
// not recursive.
bool TOOgolnaBazaXML::zapiszPodBlokada()
{
    using namespace velmo;
    QString error;
    bool ok = true;
    if (m_stan == StanWczytania::Blad) {
        error = QStringLiteral("zapis odrzucony: tabela nie została wczytana (%1)").arg(m_blad);
        ok = false;
    }
    QByteArray text;
    if (ok && !tekstTabeli(text, error))
        ok = false;
    QByteArray packed;
    if (ok) {
        packed = Robocze::KompresujStrumien(text);
        ok = replaceFile(PlikBin(), packed, error);
    }
    if (ok && m_xmlRozmiar >= 0) {
        // records read from the .xml are now in the .bin: the .xml goes, once the .bin is
        // known to hold what was written
        if (injectedFault(KrokZapisu::PorzadkowanieXml) || !fileHolds(PlikBin(), packed)) {
            // The save still counts as successful. Blocks left in the .xml are recognised at the
            // next load by comparison with the .bin.
            zglosBlad(QStringLiteral("plik %1 zachowany").arg(PlikXML));
        } else if (porzadkujXml()) {
            m_xmlRozmiar = -1;
        }
    }
    if (!ok) {
        zglosBlad(error);
        std::function<void(const QString &)> notify;
        {
            std::lock_guard lock(g_hookMutex);
            notify = g_saveFailed;
        }
        // The table's file lock is still held here, so the callback must not load, save or append
        // to the same table on this thread.
        if (notify)
            notify(PlikBin());
    }
    return ok;
}

bool TOOgolnaBazaXML::porzadkujXml()
{
    using namespace velmo;
    if (!QFile::exists(PlikXML))
        return true;
    QByteArray now;
    QString error;
    if (!readWhole(PlikXML, now, error))
        return false;
    // The size test comes first, because first() needs at least that many bytes. If 500 bytes were
    // read and 620 are there now, the first 500 must match and the last 120 are kept.
    if (now.size() < m_xmlRozmiar || hashOf(QByteArrayView(now).first(m_xmlRozmiar)) != m_xmlHash)
        return false; // not the text that was read: someone else's, left alone
    if (now.size() == m_xmlRozmiar) {
        QFile f(PlikXML);
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        return f.remove();
    }
    // records appended since the load stay for the next one
    return replaceFile(PlikXML, now.mid(m_xmlRozmiar), error);
}

// The base versions of the server operations do nothing and report 0 records.
int TOOgolnaBazaXML::PobierzZmianyZSerwera(const QString &, TDateTime, TDateTime)
{
    return 0;
}

int TOOgolnaBazaXML::UsunNaSerwerzeSN(const QString &)
{
    return 0;
}

// Drops the milliseconds: 10:00:05.730 becomes 10:00:05.
TDateTime TOOgolnaBazaXML::CzasZmiany()
{
    TDateTime t = velmo::now();
    velmo::DateTimeParts p = velmo::decodeDateTime(t);
    p.msec = 0;
    velmo::tryEncodeDateTime(p, t);
    return t;
}

// The result is later than XDATA even when the local clock runs behind, so the change shows as
// state 2. With a server stamp of 10:00:07 and a local time of 10:00:03 it gives 10:00:08.
TDateTime TOOgolnaBazaXML::CzasZmianyRekordu(const TRekNaglowekXML &r)
{
    const TDateTime t = CzasZmiany();
    if (r.XDATA <= 0 || t > r.XDATA)
        return t;
    // the server's stamp plus one second, in whole seconds as the file keeps it
    TDateTime next = r.XDATA + velmo::kSekunda;
    velmo::DateTimeParts p = velmo::decodeDateTime(next);
    p.msec = 0;
    velmo::tryEncodeDateTime(p, next);
    // Cutting the milliseconds can fall back onto the stamp itself through rounding; the uncut sum
    // is used then.
    return next > r.XDATA ? next : r.XDATA + velmo::kSekunda;
}

// 0: no server identifier, which includes the negative local ones; 1: unchanged since the
// exchange; 2: the modification stamp is later than XDATA; 3: it is earlier.
int TOOgolnaBazaXML::StanSynchronizacji(const TRekNaglowekXML &r)
{
    if (r.XID <= 0)
        return 0;
    if (r.XMODDATA == r.XDATA)
        return 1;
    if (r.XMODDATA > r.XDATA)
        return 2;
    if (r.XMODDATA < r.XDATA)
        return 3;
    return -1; // a value that is not a number compares with nothing
}

velmo::TColor TOOgolnaBazaXML::KolorStanuNumer(int stan)
{
    switch (stan) {
    case 0:
        return velmo::kolorRGB(224, 252, 252);
    case 1:
        return velmo::kolorRGB(255, 251, 240);
    case 2:
        return velmo::kolorRGB(187, 255, 192);
    case 3:
        return velmo::kolorRGB(255, 189, 73);
    // Any other number, the -1 of incomparable stamps included, gets white.
    default:
        return velmo::kolorRGB(255, 255, 255);
    }
}

velmo::TColor TOOgolnaBazaXML::KolorStanu(const TRekNaglowekXML &r)
{
    return KolorStanuNumer(StanSynchronizacji(r));
}

// An empty function removes the hook. A hook that returns true makes the given step of a save
// fail, for every table, since the hook is shared.
void TOOgolnaBazaXML::ustawAwarieZapisu(std::function<bool(KrokZapisu)> awaria)
{
    std::lock_guard lock(velmo::g_hookMutex);
    velmo::g_fault = std::move(awaria);
}

void TOOgolnaBazaXML::ustawPowiadomienieOBledzieZapisu(std::function<void(const QString &)> f)
{
    std::lock_guard lock(velmo::g_hookMutex);
    velmo::g_saveFailed = std::move(f);
}
