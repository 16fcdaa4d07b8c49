/*
 * Empties cache folders on disk and, where the program also holds their data in memory, resets
 * that copy as well. Folder names are resolved against the program folder, while the tile and
 * table folders may come from the configuration reached through oglowny. The event cache is
 * reached through a callback installed from outside. TWaznoscCache separately carries validity
 * settings between an options record and editable text.
 */
#include "shell/CzyscCache.h"

#include "core/Oglowny.h"
#include "core/RoboczePliki.h"
#include "maps/CacheGeo.h"
#include "platform/ProgramFolder.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CzyscCache {

namespace {

std::function<void()> &zapominanie()
{
    // Created at the first call, so installing the callback does not depend on the order in which
    // globals of other source files are initialised.
    static std::function<void()> f;
    return f;
}

void oproznij(const QString &folder)
{
    Robocze::UsunZawartoscKatalogu(velmo::programPath(folder));
}

QString folderTabel()
{
    // Falls back to the program folder while there is no oglowny or its path is empty. The file
    // name is appended directly to the result, so the path has to end with a separator.
    return oglowny && !oglowny->KatalogBaz.isEmpty() ? oglowny->KatalogBaz : velmo::programFolder();
}

QString katalogKafli()
{
    return oglowny && !oglowny->ConfigCfg.SciezkaCacheT.isEmpty()
                   ? oglowny->ConfigCfg.SciezkaCacheT
                   : velmo::programPath(QStringLiteral("cacheT/"));
}

} // namespace

void UstawZapominanieCacheBDZ(std::function<void()> zapomnij)
{
    zapominanie() = std::move(zapomnij);
}

void ZapomnijPojazdCacheBDZ()
{
    if (zapominanie())
        zapominanie()();
}

void KasujMapy(bool zKafelkami)
{
    oproznij(QStringLiteral("Cache"));
    if (zKafelkami) {
        oproznij(QStringLiteral("CacheT"));
        Robocze::UsunZawartoscKatalogu(katalogKafli());
    }
}

void KasujZdarzenia()
{
    oproznij(QStringLiteral("CacheZ"));
    ZapomnijPojazdCacheBDZ();
}

void KasujIkony()
{
    oproznij(QStringLiteral("CacheI"));
}

void UsunSygnalyPoj()
{
    QFile::remove(folderTabel() + QStringLiteral("SygnalyPoj.xml"));
    // an empty table in place of the loaded one: its next save cannot bring the old records
    // back, and the names are asked of the server again
    if (glowny::TabelaSygnalowPoj)
        glowny::TabelaSygnalowPoj = std::make_shared<TOBXML_SygnalyPoj>(nullptr, folderTabel());
}

void KasujMetadane(bool zSumami)
{
    oproznij(QStringLiteral("CacheE"));
    if (zSumami) {
        oproznij(QStringLiteral("CacheSD"));
        oproznij(QStringLiteral("CacheSDC"));
    }
    UsunSygnalyPoj();
}

void UsunIkonyPojazdow()
{
    const QDir d(velmo::programPath(QStringLiteral("CacheI")));
    for (const QFileInfo &fi : d.entryInfoList({QStringLiteral("*.bmp")}, QDir::Files)) {
        QString cyfry;
        // The digits are joined wherever they stand: "a12b3.bmp" reads 123 and is deleted,
        // "60001.bmp" is kept.
        for (QChar c : fi.completeBaseName())
            if (c >= u'0' && c <= u'9')
                cyfry += c;
        bool ok = false;
        const qlonglong n = cyfry.toLongLong(&ok);
        // ok is false for a name without digits and for a number too long for 64 bits; both are
        // deleted too.
        if (!ok || n < 50000)
            QFile::remove(fi.filePath());
    }
    UsunSygnalyPoj();
}

void UsunAdrePak()
{
    oproznij(QStringLiteral("CacheGeo"));
    cacheGeoGlowny().KasujZaladowany();
}

} // namespace CzyscCache

namespace {
QString liczba(std::int32_t v)
{
    return QString::number(v);
}
// Surrounding blanks are ignored, so " 15 " reads 15. Empty text, "abc" and numbers beyond the int
// range give domyslna.
std::int32_t czytaj(const QString &t, std::int32_t domyslna)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : domyslna;
}
} // namespace

TWaznoscCache TWaznoscCache::Z(const TRekOpcjeZaaw &r)
{
    TWaznoscCache w;
    w.WaznoscZdarz = liczba(r.WaznoscZdarz());
    w.WaznoscEV = liczba(r.WaznoscEV());
    w.WaznoscAktDzienZdarz = liczba(r.WaznoscAktDzienZdarz());
    w.KasujStarszeENiz = liczba(r.KasujStarszeENiz());
    w.KasujStarszeZNiz = liczba(r.KasujStarszeZNiz());
    w.BrakCacheEV = r.BrakCacheEV();
    return w;
}

void TWaznoscCache::Do(TRekOpcjeZaaw &r) const
{
    // The second argument is the fallback for an unreadable edit, applied to each value
    // separately, so one bad edit does not affect the others.
    r.setWaznoscZdarz(czytaj(WaznoscZdarz, 1));
    r.setWaznoscEV(czytaj(WaznoscEV, 1));
    r.setWaznoscAktDzienZdarz(czytaj(WaznoscAktDzienZdarz, 30));
    r.setKasujStarszeENiz(czytaj(KasujStarszeENiz, 360));
    r.setKasujStarszeZNiz(czytaj(KasujStarszeZNiz, 31));
    r.setBrakCacheEV(BrakCacheEV);
}
