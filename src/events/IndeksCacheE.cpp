/*
 * Parses and builds the names of event day files, reads and writes their content, and indexes a
 * folder listing by vehicle and day. TIndeksCacheE::Wczytaj lists the folder once and puts each
 * name through CzytajNazwePlikuDnia, so a name that does not parse never enters the index.
 * ZnajdzPlikDnia and CzytajDniKoncowe then choose files from the index without listing again. Code
 * that writes or deletes a day file must therefore call dodaj or usun itself, because
 * ZapiszPlikDnia knows nothing of any index.
 */
#include "events/IndeksCacheE.h"

#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "events/PlikDniaCache.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace EV_Odczyt {

std::atomic<std::uint64_t> TIndeksCacheE::s_listowania{0};

namespace {

std::mutex g_crashMutex;
// Guarded by g_crashMutex, which stays locked while the function runs, so the function must not
// call ustawAwarieZapisu itself.
std::function<bool(const QString &)> g_crash;

// Accepts ASCII digits only; other Unicode digits fail here, before the text is converted to
// Latin-1.
bool szescCyfr(QStringView s)
{
    if (s.size() != 6)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A yymmdd text to its day number (noon of that day read, its whole part taken); nullopt when
// the date is impossible.
std::optional<std::int64_t> dzienZTekstu(QStringView s)
{
    if (!szescCyfr(s))
        return std::nullopt;
    const TDateTime d = Robocze::TekstRRMMDDNaDate(s.toLatin1());
    if (d <= 0)
        return std::nullopt;
    return velmo::dayNumber(d);
}

// pliki returns a reference, so the "no files" answer needs a vector that outlives the call.
const std::vector<TIndeksCacheE::Plik> kBrak;

} // namespace

std::optional<TNazwaPlikuDnia> CzytajNazwePlikuDnia(QStringView name)
{
    const qsizetype us = name.indexOf(u'_');
    // Rejects both a missing "_" (-1) and a name that starts with one (0).
    if (us <= 0 || !name.endsWith(QLatin1StringView(kRozszerzenie)))
        return std::nullopt;
    bool ok = false;
    const int sn = name.left(us).toInt(&ok);
    if (!ok || sn == 0)
        return std::nullopt;
    // The 4 is the length of ".c02". "123_240131.c02" has 14 characters and leaves 14-3-1-4 = 6;
    // with a stamp, "123_240131_240202.c02" has 21 and leaves 13.
    const QStringView rest = name.mid(us + 1, name.size() - us - 1 - 4);
    TNazwaPlikuDnia out;
    out.SN = sn;
    if (rest.size() == 6) {
        const auto day = dzienZTekstu(rest);
        if (!day)
            return std::nullopt;
        out.Dzien = *day;
        return out;
    }
    if (rest.size() != 13 || rest[6] != u'_')
        return std::nullopt;
    const auto day = dzienZTekstu(rest.left(6));
    const auto stamp = dzienZTekstu(rest.mid(7));
    if (!day || !stamp)
        return std::nullopt;
    out.Dzien = *day;
    out.Stempel = *stamp;
    return out;
}

QString NazwaPlikuDnia(std::int32_t sn, std::int64_t day, std::int64_t stamp)
{
    QString name = QString::number(sn) + u'_'
                   + QString::fromLatin1(Robocze::DataTekstRRMMDD(TDateTime(day)));
    if (stamp > 0)
        name += u'_' + QString::fromLatin1(Robocze::DataTekstRRMMDD(TDateTime(stamp)));
    return name + QLatin1StringView(kRozszerzenie);
}

QString FolderCacheE()
{
    return velmo::programPath(QStringLiteral("CacheE/"));
}

void ustawAwarieZapisu(std::function<bool(const QString &path)> crash)
{
    std::lock_guard lock(g_crashMutex);
    g_crash = std::move(crash);
}

bool ZapiszPlikDnia(const QString &path, const TRekZdarzenie *records, std::size_t count)
{
    static_assert(sizeof(TRekZdarzenie) == TRekZdarzenie::kRozmiar,
                  "the records are their own file image, back to back");
    // With count 0 the records pointer is not dereferenced, so it may be null.
    const char *data = count ? reinterpret_cast<const char *>(records->bajty.data()) : "";
    return ZapiszPlikDniaCache(path, data, qint64(count * TRekZdarzenie::kRozmiar),
                               QStringLiteral("CacheE"), [&path] {
                                   std::lock_guard lock(g_crashMutex);
                                   return g_crash && g_crash(path);
                               });
}

bool CzytajPlikDnia(const QString &path, std::vector<TRekZdarzenie> &out)
{
    return CzytajPlikDniaCache(path, out);
}

TIndeksCacheE TIndeksCacheE::Wczytaj(const QString &folder, std::optional<std::int32_t> sn)
{
    ++s_listowania;
    TIndeksCacheE idx;
    // Paths are built as folder plus name, so the separator must already be there.
    idx.m_folder = folder.endsWith(u'/') ? folder : folder + u'/';
    const QStringList filter{sn ? QString::number(*sn) + QStringLiteral("_*.c02")
                                : QStringLiteral("*.c02")};
    QDirIterator it(idx.m_folder, filter, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        const auto parsed = CzytajNazwePlikuDnia(name);
        // The wildcard only narrows the listing; parsing decides what counts as a day file.
        if (!parsed || (sn && parsed->SN != *sn))
            continue;
        idx.dodaj(parsed->SN, parsed->Dzien, {name, parsed->Stempel});
    }
    return idx;
}

// The reference points into the index: do not call dodaj or usun while still using it.
const std::vector<TIndeksCacheE::Plik> &TIndeksCacheE::pliki(std::int32_t sn, std::int64_t day) const
{
    const auto f = m_pliki.find(klucz(sn, day));
    return f == m_pliki.end() ? kBrak : f->second;
}

void TIndeksCacheE::dodaj(std::int32_t sn, std::int64_t day, const Plik &file)
{
    auto &v = m_pliki[klucz(sn, day)];
    // A name already listed is replaced, so rewriting a day file does not raise m_liczba.
    for (Plik &p : v)
        if (p.nazwa == file.nazwa) {
            p = file;
            return;
        }
    v.push_back(file);
    ++m_liczba;
}

void TIndeksCacheE::usun(std::int32_t sn, std::int64_t day, const QString &name)
{
    const auto f = m_pliki.find(klucz(sn, day));
    if (f == m_pliki.end())
        return;
    auto &v = f->second;
    for (auto i = v.begin(); i != v.end(); ++i)
        if (i->nazwa == name) {
            v.erase(i);
            --m_liczba;
            break;
        }
    // Removing the emptied entry invalidates references from pliki for this vehicle-day.
    if (v.empty())
        m_pliki.erase(f);
}

std::vector<std::int64_t> TIndeksCacheE::dniPojazdu(std::int32_t sn) const
{
    std::vector<std::int64_t> days;
    // Walks the whole index and undoes klucz: serial number in the high 32 bits, day in the low
    // 32. The map has no order, hence the sort.
    for (const auto &[key, files] : m_pliki)
        if (std::int32_t(std::uint32_t(key >> 32)) == sn && !files.empty())
            days.push_back(std::int32_t(std::uint32_t(key)));
    std::sort(days.begin(), days.end());
    return days;
}

std::uint64_t TIndeksCacheE::liczbaListowan()
{
    return s_listowania.load();
}

TWynikSzukania ZnajdzPlikDnia(const TIndeksCacheE &index, std::int32_t sn, bool acceptStale,
                              std::int64_t day, std::int64_t today, int validityDays)
{
    TWynikSzukania out;
    std::int64_t best = -1;
    bool bestFresh = false;
    for (const TIndeksCacheE::Plik &p : index.pliki(sn, day)) {
        out.jakikolwiek = true;
        if (p.stempel == 0) {
            // a plain file is final and wins over every stamp
            out.sciezka = index.folder() + p.nazwa;
            out.swiezy = true;
            return out;
        }
        // With a validity of 3 and today 45000, stamp 44998 is fresh (2 < 3) and 44997 is not.
        const bool fresh = today - p.stempel < validityDays;
        if ((fresh || acceptStale) && p.stempel > best) {
            best = p.stempel;
            bestFresh = fresh;
            out.sciezka = index.folder() + p.nazwa;
        }
    }
    // The latest stamp is also the freshest, so accepting stale files never hides a fresh one.
    // With stale stamps only and acceptStale false, the path stays empty while jakikolwiek is
    // true.
    out.swiezy = bestFresh;
    return out;
}

void CzytajDniKoncowe(const TIndeksCacheE &index, std::int32_t sn, std::int64_t firstDay,
                      std::int64_t lastDay, std::vector<TRekZdarzenie> &out)
{
    for (std::int64_t d = firstDay; d <= lastDay; ++d)
        for (const TIndeksCacheE::Plik &p : index.pliki(sn, d))
            if (p.stempel == 0) {
                CzytajPlikDnia(index.folder() + p.nazwa, out);
                // "7_" and "07_" names parse to the same vehicle, so stopping at the first plain
                // file keeps a day from being added twice.
                break;
            }
}

} // namespace EV_Odczyt
