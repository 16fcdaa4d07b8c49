/*
 * Works through the "*.gif" files of one folder and either deletes them or moves them to paths
 * built from the numbers in their names. Wykonaj lists the files once, reports progress through
 * callbacks that may each be left empty, and relies on ParsujNazwe to pick out the tiles it can
 * move. Mode 'U' deletes; any other mode converts, though the counting reports come with 'K'
 * alone.
 */
#include "shell/ConvertCacheN203g.h"

#include "events/PomoceEV.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ConvertCacheN203g {

namespace {

// The digits are checked one by one because toInt would also accept a sign. In
// "12_0000345_0000678.gif" the three parts read 12, 345 and 678; the characters between them are
// not examined.
bool czesc(const QString &nazwa, int od, int dlugosc, int &wynik)
{
    // characters are counted from 1
    if (nazwa.size() < od - 1 + dlugosc)
        return false;
    const QStringView v = QStringView(nazwa).mid(od - 1, dlugosc);
    for (QChar c : v)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    wynik = v.toInt(&ok);
    return ok;
}

QStringList kafle(const QString &katalog)
{
    const QDir d(katalog);
    return d.entryList({QStringLiteral("*.gif")}, QDir::Files | QDir::NoDotAndDotDot,
                       QDir::Unsorted);
}

} // namespace

bool ParsujNazwe(const QString &nazwa, int &zoom, int &x, int &y)
{
    return czesc(nazwa, 1, 2, zoom) && czesc(nazwa, 4, 7, x) && czesc(nazwa, 12, 7, y);
}

int Wykonaj(QChar tryb, const QString &katalogKafli, const TPostep &postep)
{
    QString katalog = katalogKafli;
    if (!katalog.endsWith(u'/'))
        katalog += u'/';
    // The names are collected before anything is moved or deleted, so the loop does not depend on
    // the changing folder.
    const QStringList pliki = kafle(katalog);
    const int licznik = static_cast<int>(pliki.size());
    if (tryb == u'K')
        for (int i = 100; i <= licznik; i += 100) {
            if (postep.liczenie)
                postep.liczenie(i);
            if (postep.komunikaty)
                postep.komunikaty();
        }
    // Without files the bar is never started, so it does not get a maximum of 0.
    if (licznik == 0)
        return 0;
    if (postep.start)
        postep.start(licznik);
    int pozycja = 0;
    const auto krok = [&] {
        ++pozycja;
        if (postep.krok)
            postep.krok(pozycja);
        if (pozycja % 10 == 5 && postep.komunikaty)
            postep.komunikaty();
    };
    for (const QString &nazwa : pliki) {
        const QString zrodlo = katalog + nazwa;
        if (tryb == u'U') {
            QFile::remove(zrodlo);
            krok();
            continue;
        }
        int zoom = 0, x = 0, y = 0;
        if (!ParsujNazwe(nazwa, zoom, x, y))
            continue;
        const QString cel = PomoceEV::NazwaPlikuPozycjiW(katalog, zoom, x, y)
                            + QFileInfo(PomoceEV::NazwaPlikuKafla(zoom, x, y)).fileName();
        // QFile::rename does not create folders, so the target's folder must exist first.
        QDir().mkpath(QFileInfo(cel).path());
        // QFile::rename refuses an existing target: the old tile then stays where it is
        if (!QFileInfo::exists(cel))
            QFile::rename(zrodlo, cel);
        krok();
    }
    return licznik;
}

} // namespace ConvertCacheN203g
