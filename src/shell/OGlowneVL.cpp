/*
 * Looks after small files beside the program and the lists built from tables, with no window of
 * its own. Single-line files are read through firstLine and written whole through
 * Robocze::ZapiszPlikCaly, and a missing file counts as an empty line. The functions keep no state
 * between calls except glowny::TabelaSygnalowPoj, which PobierzDefinicjeSygnalow replaces and
 * NazwySygnalow reads. The cache purge runs on a thread owned by TWtUsunStaryGeocache and carries
 * its count, limits and stop flag through the recursion in one TStanUsuwania.
 */
#include "shell/OGlowneVL.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczePliki.h"
#include "core/TextLines.h"
#include "core/Version.h"
#include "platform/ProgramFolder.h"
#include "platform/Tick.h"
#include "platform/UiServices.h"
#include "server/PolecenieTabel.h"
#include "tables/BXML_OkresyZ.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace OGlowneVL {

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does; `error` tells
// them apart. It becomes true only for a file that exists but would not open, and it is left alone
// on success, so the caller must start it at false.
QByteArray firstLine(const QString &path, bool *error = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.exists();
        return {};
    }
    const QList<QByteArray> lines = velmo::splitLines(f.readAll());
    return lines.isEmpty() ? QByteArray() : lines.first();
}

} // namespace

bool DostepneWEdycji(std::initializer_list<int> edycje)
{
    for (int e : edycje)
        if (e == 0)
            return true;
    return false;
}

void UsunResarOk() { QFile::remove(velmo::programPath(QStringLiteral("resar_ok.txt"))); }

void OdtworzLogoStartowe()
{
    if (QFile::exists(velmo::programPath(QStringLiteral("gfx/Logo/LogoStart.bmp"))))
        return;
    const QString target = velmo::programPath(QStringLiteral("gfx/Logo/"));
    QDir().mkpath(target);
    // QFile::copy does not overwrite, so without the emptying a leftover of the same name would
    // survive the refill.
    Robocze::UsunZawartoscKatalogu(target);
    QDir source(velmo::programPath(QStringLiteral("gfx/vl/")));
    if (!source.exists())
        return;
    for (const QFileInfo &f : source.entryInfoList(QDir::Files))
        QFile::copy(f.absoluteFilePath(), target + f.fileName());
}

// A missing wersja.txt reads as an empty line and so counts as a change. Any difference does, so
// going back to an earlier version empties the caches too.
bool SprawdzZmianeWersji()
{
    const QString path = velmo::programPath(QStringLiteral("wersja.txt"));
    const QByteArray stored = firstLine(path);
    const QByteArray version = velmo::kWersja.toLatin1();
    if (stored == version)
        return false;
    Robocze::ZapiszPlikCaly(path, version + "\r\n"); // errors ignored: the caches are emptied all the same
    Robocze::UsunZawartoscKatalogu(velmo::programPath(QStringLiteral("CacheE/")));
    Robocze::UsunZawartoscKatalogu(velmo::programPath(QStringLiteral("CacheZ/")));
    return true;
}

bool ZerujPominWyborSzablonu()
{
    const QString path = velmo::programPath(QStringLiteral("AktSzablon.cfg"));
    QList<QByteArray> lines;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        lines = velmo::splitLines(f.readAll());
    f.close();
    if (lines.size() < 2)
        lines.append("0");
    else
        lines[1] = "0";
    return Robocze::ZapiszPlikCaly(path, velmo::joinLinesCrLf(lines));
}

// The folder must end with a separator, since the names are appended to it directly; an empty one
// is refused, as the names would then point into the current directory. A table counts only when
// its XML is gone: if the .bin was written but the XML could not be removed, the number does not
// rise.
int KonwertujStareTabele(const QString &tableFolder)
{
    if (tableFolder.isEmpty())
        return 0;
    int done = 0;
    for (const char *name : {"FakTank", "KomRQ1", "Korytarze", "StrefyPobytu", "WeWirtual"}) {
        const QString xml = tableFolder + QString::fromLatin1(name) + QStringLiteral(".xml");
        const QString bin = tableFolder + QString::fromLatin1(name) + QStringLiteral(".bin");
        // beside a .bin the .xml holds records appended since its last save (the terminal
        // messages are appended one by one): the table's own load reads both and stores them
        // together, while packing the .xml alone would put it over the whole table
        if (QFile::exists(bin))
            continue;
        QFile in(xml);
        if (!in.exists() || !in.open(QIODevice::ReadOnly))
            continue;
        const QByteArray packed = Robocze::KompresujStrumien(in.readAll());
        in.close();
        // the XML goes only once its packed form is safely on the disk
        if (packed.isEmpty() || !Robocze::ZapiszPlikCaly(bin, packed))
            continue;
        // Windows refuses to delete a read-only or open file, hence the permissions here and the
        // close above.
        QFile::setPermissions(xml, QFile::ReadOwner | QFile::WriteOwner);
        if (QFile::remove(xml))
            ++done;
    }
    return done;
}

TKomunikatLogowania KomunikatNieudanegoLogowania(const QString &reason)
{
    if (!reason.isEmpty())
        return {reason + QStringLiteral("\r\r")
                        + QStringLiteral("Proszę sprawdzić dostęp do sieci Internet, oraz parametry "
                                         "połączenia"),
                QStringLiteral("Uwaga")};
    return {QStringLiteral("Błąd dostępu do serwera. Sprawdź parametry logowania."),
            QStringLiteral("Nieprawidłowy dostęp")};
}

TRodzajSerwera RodzajSerwera(const QString &address, const THostySerwerow &hosty)
{
    TRodzajSerwera r;
    const auto begins = [&](const QString &prefix, int n) {
        const QString p = prefix.left(n);
        return !p.isEmpty() && address.left(n).compare(p, Qt::CaseInsensitive) == 0;
    };
    if (!address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive))
        return r;
    r.dostawcy = begins(hosty.dostawca, 18);
    r.partnera = begins(hosty.partner, 26);
    if (begins(QStringLiteral("http://127.0.0.1"), 16))
        r.dostawcy = r.partnera = true;
    return r;
}

// -149 to -1 become 0, while -150 and anything further out stays as it is.
int PoprawPozycjeOkna(int value) { return value > -150 && value < 0 ? 0 : value; }

bool AutoImportNalezny(TDateTime last, TDateTime now)
{
    return Robocze::RoznicaMinut(now - last) > 7;
}

// TDateTime counts days, so truncation gives whole days: a file 180.9 days old yields 180 and is
// kept, one 181 days old goes. Because of the absolute value, a file dated 181 days ahead is old
// as well. The cut-off means midnight of that day, and a file from exactly then is not before it.
bool CzyStaryPlik(TDateTime fileTime, TDateTime now, std::int64_t cutoffDay, int maxDays)
{
    if (cutoffDay > 0 && fileTime < double(cutoffDay))
        return true;
    return std::abs(std::trunc(now - fileTime)) > maxDays;
}

// Walks depth first, and all levels share `stan`, so the count and the time limit hold for the
// whole tree. Folders themselves are not deleted, even when they end up empty. Setting licznik to
// -1 unwinds the recursion: the inner call returns and the loops above stop at their next entry.
void UsunStarePliki(const QString &folder, TStanUsuwania &stan)
{
    QDir d(folder);
    if (!d.exists())
        return;
    const QFileInfoList entries = d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                  | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &e : entries) {
        if (stan.licznik < 0 || (stan.stop && stan.stop->load()))
            return;
        ++stan.licznik;
        // The clock is read once per 10000 entries, first at number 9999, so a smaller tree is
        // never cut off by time.
        if (stan.licznik % 10000 == 9999) {
            ++stan.sprawdzeniaCzasu;
            const std::uint32_t now = stan.tick ? stan.tick() : velmo::tickMs();
            // Unsigned subtraction stays right when the 32-bit tick wraps: from 4294967000 to 704
            // is 1000 ms.
            if (now - stan.startTick > stan.limitMs) {
                stan.licznik = -1;
                return;
            }
        }
        // A symbolic link to a folder is not entered, so the walk does not follow it out of the
        // tree or in a circle.
        if (e.isDir() && !e.isSymLink()) {
            UsunStarePliki(e.absoluteFilePath(), stan);
            continue;
        }
        const TDateTime t = velmo::fromQDateTime(e.lastModified());
        if (CzyStaryPlik(t, stan.teraz, stan.dzienOdciecia, stan.maksDni)) {
            QFile::setPermissions(e.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner);
            if (QFile::remove(e.absoluteFilePath()))
                ++stan.usuniete;
        }
    }
}

TWtUsunStaryGeocache::TWtUsunStaryGeocache(QString folder, std::int64_t cutoffDay)
    : m_folder(std::move(folder))
    , m_cutoff(cutoffDay)
{}

// The flag has to be set before the wait, or the destructor would last as long as the rest of the
// walk. The join is needed because destroying a joinable std::thread terminates the program, and
// the thread uses this object's members.
TWtUsunStaryGeocache::~TWtUsunStaryGeocache()
{
    m_stop = true;
    Czekaj();
}

// A finished thread stays joinable until it is joined, so a second call does nothing before Czekaj
// has run.
void TWtUsunStaryGeocache::Uruchom()
{
    if (m_thread.joinable())
        return;
    m_thread = std::thread([this] {
        TStanUsuwania stan;
        stan.teraz = velmo::now();
        stan.dzienOdciecia = m_cutoff;
        stan.startTick = velmo::tickMs();
        stan.stop = &m_stop;
        UsunStarePliki(m_folder, stan);
        // Set however the walk ended: completed, stopped or out of time.
        m_done = true;
    });
}

void TWtUsunStaryGeocache::Czekaj()
{
    if (m_thread.joinable())
        m_thread.join();
}

// The list must already be sorted, because the search ends at the first greater line: "B" put into
// {"A", "C"} lands at index 1.
void WstawPosortowana(QStringList &lista, const QString &nazwa)
{
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const int c = lista[i].compare(nazwa, Qt::CaseSensitive);
        if (c == 0)
            return;
        if (c > 0) {
            lista.insert(i, nazwa);
            return;
        }
    }
    lista.append(nazwa);
}

void NazwySygnalow(QStringList &lista)
{
    // The copied shared pointer keeps this table alive through the loop even if the global one is
    // replaced meanwhile.
    const std::shared_ptr<TOBXML_SygnalyPoj> t = glowny::TabelaSygnalowPoj;
    if (!t)
        return;
    for (const auto &r : t->Rekordy)
        if (r->RJ == 1 && r->IDN >= 1 && r->IDN <= 32)
            WstawPosortowana(lista, r->N1);
}

void NazwyOkresow(QStringList &lista)
{
    TOBXML_OkresyZ t(nullptr, oglowny ? oglowny->KatalogBaz : QString());
    t.Wczytaj();
    // Names are cut to 40 characters before the insertion, so two that differ only after that
    // appear once.
    for (const auto &r : t.Rekordy)
        for (const TRekPozycjaOkresu &p : r->Pozycje)
            WstawPosortowana(lista, p.PNZ.left(40));
}

// Works on its own table loaded from the file. The global one is replaced only after a successful
// save, so on -1 the program keeps the definitions it had. The save also runs when no vehicle
// answered, and 0 then means saved with nothing updated.
int PobierzDefinicjeSygnalow(const QList<std::int32_t> &serials)
{
    const QString folder = oglowny ? oglowny->KatalogBaz : QString();
    auto table = std::make_shared<TOBXML_SygnalyPoj>(nullptr, folder);
    table->Wczytaj();
    velmo::ui().progressShow(QStringLiteral("Trwa odczyt z serwera"), int(serials.size()));
    int updated = 0;
    for (std::int32_t sn : serials) {
        QByteArray text;
        if (sn <= 0 || !PolecenieTabel::PobierzDefinicjeSygnalow(sn, text))
            continue; // skipped without a message, the bar does not move for it
        table->ZastapZOdpowiedzi(sn, text, true);
        ++updated;
        velmo::ui().progressStep(1);
    }
    const bool saved = table->Zapisz();
    velmo::ui().progressHide();
    if (!saved)
        return -1;
    // every window sees the new definitions
    auto shared = std::make_shared<TOBXML_SygnalyPoj>(nullptr, folder);
    shared->Wczytaj();
    glowny::TabelaSygnalowPoj = shared;
    return updated;
}

// Nothing with `blad` false means no file, nothing with `blad` true an unreadable one; an empty
// file still gives a value, an empty name.
std::optional<QString> CzytajPlikSkorki(bool *blad)
{
    if (blad)
        *blad = false;
    const QString path = velmo::programPath(QStringLiteral("skr.txt"));
    if (!QFile::exists(path))
        return std::nullopt;
    bool error = false;
    const QByteArray line = firstLine(path, &error);
    if (error) {
        if (blad)
            *blad = true;
        return std::nullopt;
    }
    return velmo::fromCp1250(line);
}

bool ZapiszPlikSkorki(const QString &nazwa)
{
    return Robocze::ZapiszPlikCaly(velmo::programPath(QStringLiteral("skr.txt")),
                      velmo::toCp1250(nazwa) + "\r\n");
}

QStringList DostepneSkorki()
{
    return {QStringLiteral("Black"),        QStringLiteral("Blue"),
            QStringLiteral("Caramel"),      QStringLiteral("Coffee"),
            QStringLiteral("Darkroom"),     QStringLiteral("Glass Oceans"),
            QStringLiteral("Lilian"),       QStringLiteral("Liquid Sky"),
            QStringLiteral("Money Twins"),  QStringLiteral("Office 2007 Blue"),
            QStringLiteral("Office 2007 Black"), QStringLiteral("Office 2007 Silver"),
            QStringLiteral("Pumpkin"),      QStringLiteral("Silver"),
            QStringLiteral("Stardust"),     QStringLiteral("Summer 2008")};
}

// With an interval of 15, a message shown 15 minutes ago is not yet due; after 16 it is. For a
// once-message, a last showing whose day part is 0 means never shown.
bool KomunikatNalezny(const TRekMonitXML &m, TDateTime now)
{
    // A recurring message without an interval would come back modally every minute; it is shown
    // once per login, as a once-message is.
    if (m.Jednorazowy || m.OkresMinut <= 0)
        return std::trunc(m.OstatniePokazanie) == 0;
    return Robocze::RoznicaMinut(now - m.OstatniePokazanie) > m.OkresMinut;
}

QString OstatniaAktualizacja()
{
    return velmo::fromCp1250(firstLine(velmo::programPath(QStringLiteral("lastupd.cfg"))));
}

bool ZapiszOstatniaAktualizacje(const QString &nazwa)
{
    return Robocze::ZapiszPlikCaly(velmo::programPath(QStringLiteral("lastupd.cfg")),
                      velmo::toCp1250(nazwa) + "\r\n");
}

QString PytanieOAktualizacje(const QString &nazwa)
{
    return QStringLiteral("Jest dostępna nowa wersja terminala:") + QStringLiteral("\r\n") + nazwa
           + QStringLiteral("\r\r") + QStringLiteral("Czy chcesz ją teraz zainstalować?");
}

QString PytanieOInstalacje(const QString &folder)
{
    return QStringLiteral("Za chwilę zostanie uruchomiona instalacja programu\r\n"
                          "Proszę zainstalować program do lokalizacji:\r\n\r\n")
           + folder + QStringLiteral("\r\n\r\nKontynuować?");
}

// Both kinds of slash separate, so "a\b/setup.exe" gives setup.exe in the program's folder, while
// "a/b/" ends in an empty part and gives nothing.
std::optional<QString> SciezkaPobranegoPliku(const QString &nazwa)
{
    QString base = nazwa;
    base.replace(u'\\', u'/');
    base = base.section(u'/', -1);
    if (base.isEmpty() || base == QStringLiteral(".") || base == QStringLiteral(".."))
        return std::nullopt;
    return velmo::programPath(base);
}

} // namespace OGlowneVL
