/*
 * Stores postponed service reminders in a small text file and decides from it whether a reminder
 * is held back. Nothing is cached: each query reads and parses the whole file, and each change
 * reads it, filters the lines and replaces the file. The reminder logic at the end turns the
 * user's choice into a stored amount and hands it to ZapiszOdlozenie; CzyWstrzymane later compares
 * that amount with what remains.
 */
#include "shell/InfoPrzeglad2.h"

#include "core/Logi.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace przeglady2 {

namespace {

// One line of the file. The original text is kept beside the parsed values and is what gets
// written back, so lines that are merely carried over do not change.
struct Linia
{
    QByteArray tekst;
    std::int32_t id = 0;
    std::int32_t wartosc = 0;
    std::int64_t dzien = 0;
    bool dwaSredniki = false;
};

Linia rozbierz(const QByteArray &tekst)
{
    Linia l;
    l.tekst = tekst;
    const QList<QByteArray> pola = tekst.split(';');
    if (pola.size() < 2)
        return l; // no ";": vehicle 0
    // toInt gives 0 for text that is no number, so a damaged id counts as vehicle 0 and a damaged
    // amount as 0.
    l.id = pola[0].trimmed().toInt();
    l.wartosc = pola[1].trimmed().toInt();
    if (pola.size() > 2) {
        l.dwaSredniki = true;
        l.dzien = pola[2].trimmed().toLongLong();
    }
    return l;
}

// The lines of the file; a missing file is an empty list. A file that exists but cannot be read
// is logged and reported through `ok`, so that the pruning does not replace what it never saw.
QList<Linia> czytaj(bool *ok = nullptr)
{
    QList<Linia> wynik;
    if (ok)
        *ok = true;
    QFile f(SciezkaPliku());
    if (!f.exists())
        return wynik;
    if (!f.open(QIODevice::ReadOnly)) {
        TraceBledow(QStringLiteral("przeglady2.txt: %1").arg(f.errorString()));
        if (ok)
            *ok = false;
        return wynik;
    }
    const QByteArray bajty = f.readAll();
    // readAll can return part of the data when reading fails, so the error state is checked before
    // the bytes are trusted as the complete file.
    if (f.error() != QFileDevice::NoError) {
        TraceBledow(QStringLiteral("przeglady2.txt: %1").arg(f.errorString()));
        if (ok)
            *ok = false;
        return wynik;
    }
    for (const QByteArray &t : velmo::splitLines(bajty))
        if (!t.isEmpty())
            wynik << rozbierz(t);
    return wynik;
}

bool zapisz(const QList<Linia> &linie)
{
    QSaveFile f(SciezkaPliku());
    if (!f.open(QIODevice::WriteOnly)) {
        TraceBledow(QStringLiteral("przeglady2.txt: %1").arg(f.errorString()));
        return false;
    }
    QList<QByteArray> teksty;
    for (const Linia &l : linie)
        teksty << l.tekst;
    const QByteArray bajty = velmo::joinLinesCrLf(teksty);
    // A short write or a failed commit leaves the previous file in place, because QSaveFile
    // replaces it only at the end.
    if (f.write(bajty) != bajty.size() || !velmo::zatwierdzPlik(f)) {
        TraceBledow(QStringLiteral("przeglady2.txt: %1").arg(f.errorString()));
        return false;
    }
    return true;
}

} // namespace

QString SciezkaPliku()
{
    return velmo::programPath(QStringLiteral("przeglady2.txt"));
}

std::int32_t WartoscDoZapisu(std::int32_t pozostalo, bool odloz, const QString &edycja)
{
    if (!odloz)
        return 0;
    bool ok = false;
    std::int32_t o = edycja.trimmed().toInt(&ok);
    if (!ok)
        o = 10;
    // Computed in 64 bits, since the difference of two int32 values can overflow. With 500
    // remaining, "100" stores 400, "abc" stores 490 and "600" stores 0, which CzyWstrzymane treats
    // as held back whatever remains.
    const std::int64_t w = std::int64_t(pozostalo) - o;
    return w < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(w, INT32_MAX));
}

bool ZapiszOdlozenie(std::int32_t idPojazdu, std::int32_t wartosc, TDateTime dzis)
{
    bool ok = true;
    const QList<Linia> stare = czytaj(&ok);
    if (!ok)
        return false; // rewriting would lose the other vehicles' lines
    QList<Linia> linie;
    for (const Linia &l : stare)
        if (l.id != idPojazdu)
            linie << l;
    Linia nowa;
    // Only the text is filled in, because zapisz looks at nothing else. The day loses its time
    // part: 45000.75 is written as 45000.
    nowa.tekst = QByteArray::number(idPojazdu) + ';' + QByteArray::number(wartosc) + ';'
                 + QByteArray::number(static_cast<qint64>(std::trunc(dzis)));
    linie << nowa;
    return zapisz(linie);
}

bool PrzytnijDo31Dni(TDateTime dzis)
{
    if (!QFile::exists(SciezkaPliku()))
        return true;
    const std::int64_t d = static_cast<std::int64_t>(std::trunc(dzis));
    bool ok = true;
    const QList<Linia> stare = czytaj(&ok);
    if (!ok)
        return false; // an unreadable file stays as it is
    QList<Linia> linie;
    // Both ends count: for day 45000 the days 44969 to 45000 stay. Lines dated later than today
    // are dropped too.
    for (const Linia &l : stare)
        if (l.dwaSredniki && l.dzien >= d - 31 && l.dzien <= d)
            linie << l;
    // The new list is a filtered copy of the old one, so equal sizes mean equal content.
    if (linie.size() == stare.size())
        return true; // nothing to drop: the file is not touched
    return zapisz(linie);
}

bool CzyWstrzymane(std::int32_t idPojazdu, std::int32_t pozostalo)
{
    // an unreadable file holds nothing back (logged by czytaj): the reminder shows
    for (const Linia &l : czytaj())
        if (l.dwaSredniki && l.id == idPojazdu
            && (l.wartosc == 0 || (l.wartosc > 0 && pozostalo >= l.wartosc)))
            return true;
    return false;
}

} // namespace przeglady2

QString TInfoPrzeglad2Logika::Jednostka() const
{
    return mth ? QStringLiteral("mth") : QStringLiteral("km");
}

QString TInfoPrzeglad2Logika::Termin() const
{
    return QString::number(pozostalo) + QLatin1Char(' ') + Jednostka();
}

QString TInfoPrzeglad2Logika::NazwaPojazdu() const
{
    if (!nazwa.isEmpty())
        return nazwa;
    // Without the name cache the bare id serves as the name.
    return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(idPojazdu) : QString::number(idPojazdu);
}

bool TInfoPrzeglad2Logika::Zamknij(bool odloz, const QString &edycja, TDateTime dzis) const
{
    return przeglady2::ZapiszOdlozenie(idPojazdu,
                                       przeglady2::WartoscDoZapisu(pozostalo, odloz, edycja), dzis);
}
