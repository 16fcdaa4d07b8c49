#include "events/CacheBDZ.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "core/Zajetosc.h"
#include "events/PlikDniaCache.h"
#include "events/PomoceEVZdarzenieStare.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "server/XMLDataBin.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

TOCacheBDZ *OCacheBDZ = nullptr;

namespace {

using R = TRekZdarzenieStare;
using B = TRekBlokZdarzeniaBDZ;

constexpr TDateTime kMinuta = 1.0 / 1440.0;
constexpr TDateTime kKoniecDnia = 86399.0 / 86400.0;

std::mutex g_crashMutex;
std::function<bool(const QString &)> g_crash;

bool cyfry(QStringView s, qsizetype n)
{
    if (s.size() != n)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A yymmdd text as a day number; nullopt for an impossible date.
std::optional<std::int64_t> dzien(QStringView s)
{
    if (!cyfry(s, 6))
        return std::nullopt;
    const TDateTime d = Robocze::TekstRRMMDDNaDate(s.toLatin1());
    if (d <= 0)
        return std::nullopt;
    return velmo::dayNumber(d);
}

QString tekstDnia(std::int64_t day)
{
    return QString::fromLatin1(Robocze::DataTekstRRMMDD(TDateTime(day)));
}

// Milliseconds between two moments (for the silence rules, which compare whole spans).
std::int64_t ms(TDateTime a, TDateTime b)
{
    return std::llround((b - a) * 86400000.0);
}

using velmo::Zajetosc;

bool usunPlik(const QString &path)
{
    QFile f(path);
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return f.remove();
}

int minutaDnia(TDateTime t)
{
    return velmo::msOfDay(t) / 60000;
}

} // namespace

// --- state entries --------------------------------------------------------------------------

namespace PomoceEV {

TWpisStanuBDZ CzytajWpisStanu(const std::uint8_t *blok, int n)
{
    const std::uint8_t *p = blok + TWpisStanuBDZ::kRozmiar * std::size_t(n - 1);
    TWpisStanuBDZ w;
    w.Rodzaj = p[0];
    w.Numer = p[1];
    w.Stan = velmo::le::czytaj<std::int32_t>(p + 4);
    w.Wartosc = velmo::le::czytaj<std::int32_t>(p + 8);
    const int len = std::min<int>(p[12], 20);
    w.Nazwa = QByteArray(reinterpret_cast<const char *>(p + 13), len);
    w.Bajt1 = p[33];
    w.Bajt2 = p[34];
    return w;
}

void ZapiszWpisStanu(std::uint8_t *blok, int n, const TWpisStanuBDZ &w)
{
    std::uint8_t *p = blok + TWpisStanuBDZ::kRozmiar * std::size_t(n - 1);
    std::memset(p, 0, TWpisStanuBDZ::kRozmiar);
    p[0] = w.Rodzaj;
    p[1] = w.Numer;
    velmo::le::zapisz(p + 4, w.Stan);
    velmo::le::zapisz(p + 8, w.Wartosc);
    const auto len = static_cast<std::size_t>(std::min<qsizetype>(w.Nazwa.size(), 20));
    p[12] = static_cast<std::uint8_t>(len);
    if (len > 0)
        std::memcpy(p + 13, w.Nazwa.constData(), len);
    p[33] = w.Bajt1;
    p[34] = w.Bajt2;
}

std::optional<TWpisStanuBDZ> WpisWejscia(const TOCacheDanychB::TOpisWejscia &opis,
                                         std::uint32_t wejscia, int input)
{
    TWpisStanuBDZ w;
    w.Rodzaj = 1;
    w.Numer = static_cast<std::uint8_t>(input);
    if ((wejscia >> (input - 1)) & 1u) {
        w.Stan = 1;
        w.Wartosc = opis.A;
        w.Nazwa = velmo::toCp1250(opis.Nazwa);
    } else if (((opis.C >> 1) & 1) && opis.B > 0) {
        w.Stan = 0;
        w.Wartosc = opis.B;
        w.Nazwa = velmo::toCp1250(opis.Nazwa2);
    } else {
        return std::nullopt;
    }
    return w;
}

} // namespace PomoceEV

// --- the block --------------------------------------------------------------------------------

TRekZdarzenieStare TRekBlokZdarzeniaBDZ::Zdarzenie() const
{
    TRekZdarzenieStare r;
    r.WczytajObraz(std::span<const std::uint8_t>(bajty.data(), TRekZdarzenieStare::kRozmiar));
    return r;
}

void TRekBlokZdarzeniaBDZ::UstawZdarzenie(const TRekZdarzenieStare &r)
{
    std::memcpy(bajty.data(), r.bajty.data(), TRekZdarzenieStare::kRozmiar);
    // the record's attached blocks are not the file's: their places hold 0
    std::memset(bajty.data() + R::kOffsetBlokStanow, 0, 4);
    std::memset(bajty.data() + R::kOffsetBlokDanych, 0, 4);
}

QByteArray TRekBlokZdarzeniaBDZ::Nazwa() const
{
    const int n = std::min<int>(bajty[kOffsetNazwa], 20);
    return QByteArray(reinterpret_cast<const char *>(bajty.data() + kOffsetNazwa + 1), n);
}

void TRekBlokZdarzeniaBDZ::UstawNazwe(QByteArrayView name)
{
    const auto n = static_cast<std::size_t>(std::min<qsizetype>(name.size(), 20));
    std::memset(bajty.data() + kOffsetNazwa, 0, 21);
    bajty[kOffsetNazwa] = static_cast<std::uint8_t>(n);
    if (n > 0)
        std::memcpy(bajty.data() + kOffsetNazwa + 1, name.data(), n);
}

TBlokStanow TRekBlokZdarzeniaBDZ::BlokStanow() const
{
    TBlokStanow s;
    std::memcpy(s.data(), Stany(), s.size());
    return s;
}

void TRekBlokZdarzeniaBDZ::WyczyscStany()
{
    std::memset(Stany(), 0, std::tuple_size_v<TBlokStanow>);
}

namespace CacheBDZ {

std::atomic<std::uint64_t> TIndeks::s_listowania{0};

namespace {
const std::vector<TIndeks::Plik> kBrak;
}

// --- names ---------------------------------------------------------------------------------

std::optional<TNazwaPliku> CzytajNazwe(QStringView name)
{
    if (!name.endsWith(QLatin1StringView(kRozszerzenie)))
        return std::nullopt;
    const QStringView stem = name.chopped(4);
    const qsizetype us = stem.indexOf(u'_');
    // at least one digit of SN and the variant letter before the first "_"
    if (us < 2)
        return std::nullopt;
    const QStringView snText = stem.left(us - 1);
    for (QChar c : snText)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const int sn = snText.toInt(&ok);
    if (!ok || sn <= 0)
        return std::nullopt;
    TNazwaPliku out;
    out.SN = sn;
    const QChar letter = stem[us - 1];
    if (letter == u'T')
        out.Wariant = 1;
    else if (letter == u'N')
        out.Wariant = 0;
    else
        return std::nullopt;
    const QStringView rest = stem.mid(us + 1);
    const auto day = dzien(rest.left(6));
    if (!day)
        return std::nullopt;
    out.Dzien = *day;
    if (rest.size() == 6)
        return out;
    if (rest.size() < 13 || rest[6] != u'_')
        return std::nullopt;
    const auto fetch = dzien(rest.mid(7, 6));
    if (!fetch)
        return std::nullopt;
    out.DzienPobrania = *fetch;
    if (rest.size() == 13)
        return out;
    if (rest.size() != 18 || rest[13] != u'_' || !cyfry(rest.mid(14, 4), 4))
        return std::nullopt;
    const int hh = rest.mid(14, 2).toInt(), mm = rest.mid(16, 2).toInt();
    if (hh > 23 || mm > 59)
        return std::nullopt;
    out.MinutaPobrania = hh * 60 + mm;
    return out;
}

QString Nazwa(const TNazwaPliku &n)
{
    QString s = QString::number(n.SN) + (n.Wariant == 1 ? u'T' : u'N') + u'_' + tekstDnia(n.Dzien);
    if (n.DzienPobrania > 0) {
        s += u'_' + tekstDnia(n.DzienPobrania);
        if (n.MinutaPobrania >= 0)
            s += QStringLiteral("_%1%2")
                         .arg(n.MinutaPobrania / 60, 2, 10, QChar(u'0'))
                         .arg(n.MinutaPobrania % 60, 2, 10, QChar(u'0'));
    }
    return s + QLatin1StringView(kRozszerzenie);
}

QString Folder()
{
    return velmo::programPath(QStringLiteral("CacheZ/"));
}

// --- files ---------------------------------------------------------------------------------

void ustawAwarieZapisu(std::function<bool(const QString &path)> crash)
{
    std::lock_guard lock(g_crashMutex);
    g_crash = std::move(crash);
}

bool ZapiszPlik(const QString &path, const TRekBlokZdarzeniaBDZ *blocks, std::size_t count)
{
    const char *data = count ? reinterpret_cast<const char *>(blocks->bajty.data()) : "";
    return EV_Odczyt::ZapiszPlikDniaCache(path, data, qint64(count * TRekBlokZdarzeniaBDZ::kRozmiar),
                                          QStringLiteral("CacheZ"), [&path] {
                                              std::lock_guard lock(g_crashMutex);
                                              return g_crash && g_crash(path);
                                          });
}

bool CzytajPlik(const QString &path, std::vector<TRekBlokZdarzeniaBDZ> &out)
{
    return EV_Odczyt::CzytajPlikDniaCache(path, out);
}

// --- the index ---------------------------------------------------------------------------------

TIndeks TIndeks::Wczytaj(const QString &folder, std::optional<std::int32_t> sn)
{
    ++s_listowania;
    TIndeks idx;
    idx.m_folder = Normalny(folder);
    const QStringList filter{sn ? QString::number(*sn) + QStringLiteral("?_*.ch7")
                                : QStringLiteral("*.ch7")};
    QDirIterator it(idx.m_folder, filter, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        const auto p = CzytajNazwe(name);
        if (!p || (sn && p->SN != *sn))
            continue;
        idx.dodaj(p->SN, p->Wariant, p->Dzien, {name, p->DzienPobrania, p->MinutaPobrania});
    }
    return idx;
}

const std::vector<TIndeks::Plik> &TIndeks::pliki(std::int32_t sn, int wariant,
                                                 std::int64_t day) const
{
    const auto f = m_pliki.find(klucz(sn, wariant, day));
    return f == m_pliki.end() ? kBrak : f->second;
}

void TIndeks::dodaj(std::int32_t sn, int wariant, std::int64_t day, const Plik &file)
{
    auto &v = m_pliki[klucz(sn, wariant, day)];
    for (Plik &p : v)
        if (p.nazwa == file.nazwa) {
            p = file;
            return;
        }
    v.push_back(file);
}

void TIndeks::usun(std::int32_t sn, int wariant, std::int64_t day, const QString &name)
{
    const auto f = m_pliki.find(klucz(sn, wariant, day));
    if (f == m_pliki.end())
        return;
    auto &v = f->second;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Plik &p) { return p.nazwa == name; }),
            v.end());
    if (v.empty())
        m_pliki.erase(f);
}

std::uint64_t TIndeks::liczbaListowan()
{
    return s_listowania.load();
}

TWybor WybierzPlik(const TIndeks &indeks, std::int32_t sn, int wariant, std::int64_t day,
                   TDateTime teraz, bool akceptujNieaktualne, int dni, int minuty)
{
    TWybor out;
    const std::int64_t dzis = velmo::dayNumber(teraz);
    const int minuta = minutaDnia(teraz);
    // the rank of a candidate: fresh before stale, day and time before day only, newest first
    std::tuple<int, int, std::int64_t, int> best{-1, -1, 0, 0};
    for (const TIndeks::Plik &p : indeks.pliki(sn, wariant, day)) {
        out.jakikolwiek = true;
        if (p.dzienPobrania == 0) {
            out.sciezka = indeks.folder() + p.nazwa;
            return out;
        }
        const bool zCzasem = p.minutaPobrania >= 0;
        bool swiezy = dzis - p.dzienPobrania < dni;
        if (zCzasem)
            swiezy = swiezy && minuta < p.minutaPobrania + minuty;
        if (!swiezy && !akceptujNieaktualne)
            continue;
        const std::tuple<int, int, std::int64_t, int> rank{swiezy ? 1 : 0, zCzasem ? 1 : 0,
                                                           p.dzienPobrania, p.minutaPobrania};
        if (rank > best) {
            best = rank;
            out.sciezka = indeks.folder() + p.nazwa;
        }
    }
    return out;
}

// --- the analysis --------------------------------------------------------------------------------

std::vector<TLuka> Luki(const std::vector<TRekBlokZdarzeniaBDZ> &bloki, TDateTime od, TDateTime do_)
{
    struct Punkt
    {
        TDateTime czas;
        bool ruch;
    };
    std::vector<Punkt> punkty;
    punkty.reserve(bloki.size());
    const std::size_t n = bloki.size();
    for (std::size_t i = 0; i < n; ++i) {
        const B &b = bloki[i];
        const TDateTime t = b.Czas();
        const int wersja = b.bajty[R::kOffsetWersjaUrzAnalogi];
        if (Robocze::CzyWersjaUrz40_160(wersja) && b.bajty[R::kOffsetRodzajZdarzenia] != 4
            && !(b.bajty[R::kOffsetStan3] & 2u)) {
            // a lone report of a newer device says nothing about the data around it
            std::int64_t najblizszy = std::numeric_limits<std::int64_t>::max();
            if (i > 0)
                najblizszy = std::min(najblizszy, std::abs(ms(bloki[i - 1].Czas(), t)));
            if (i + 1 < n)
                najblizszy = std::min(najblizszy, std::abs(ms(t, bloki[i + 1].Czas())));
            if (najblizszy > 420000)
                continue;
        }
        const std::uint8_t stan2 = b.bajty[R::kOffsetStan2];
        const bool zaplon = (b.czytaj<std::int32_t>(R::kOffsetWejscia) & 1) != 0;
        punkty.push_back({t, stan2 == 1 || ((stan2 == 3 || stan2 == 4) && zaplon)});
    }
    auto cisza = [](bool a, bool b) -> std::int64_t {
        return (a && b ? 15 : 35) * 60000;
    };
    using Luka = TLuka;
    std::vector<Luka> luki;
    if (punkty.empty()) {
        luki.push_back({od, do_});
    } else {
        if (ms(od, punkty.front().czas) > cisza(punkty.front().ruch, punkty.front().ruch))
            luki.push_back({od, punkty.front().czas});
        for (std::size_t i = 1; i < punkty.size(); ++i)
            if (ms(punkty[i - 1].czas, punkty[i].czas) > cisza(punkty[i - 1].ruch, punkty[i].ruch))
                luki.push_back({punkty[i - 1].czas, punkty[i].czas});
        if (ms(punkty.back().czas, do_) > cisza(punkty.back().ruch, punkty.back().ruch))
            luki.push_back({punkty.back().czas, do_});
    }
    // gaps less than 90 minutes apart are one gap
    std::vector<Luka> polaczone;
    for (const Luka &l : luki) {
        if (!polaczone.empty() && ms(polaczone.back().do_, l.od) < 90 * 60000)
            polaczone.back().do_ = std::max(polaczone.back().do_, l.do_);
        else
            polaczone.push_back(l);
    }
    return polaczone;
}

std::vector<std::int64_t> DniZLukami(const std::vector<TRekBlokZdarzeniaBDZ> &bloki, TDateTime od,
                                     TDateTime do_)
{
    std::vector<std::int64_t> dni;
    for (const TLuka &l : Luki(bloki, od, do_))
        for (std::int64_t d = velmo::dayNumber(l.od); d <= velmo::dayNumber(l.do_); ++d)
            if (dni.empty() || dni.back() < d)
                dni.push_back(d);
    return dni;
}

// --- blocks of a fetch ---------------------------------------------------------------------

void BlokZRekorduRAW(const TRekZdarzenieStare &rec, const TOCacheDanychB::OpisyWejsc &opisy,
                     TRekBlokZdarzeniaBDZ &blok)
{
    blok.bajty.fill(0);
    TRekZdarzenieStare r = rec;
    if (r.SN() < 20000) {
        // input 16 carries the ignition of these devices
        const std::int32_t w = r.Wejscia();
        r.UstawWejscia((w & ~1) | ((w >> 15) & 1));
    }
    blok.UstawZdarzenie(r);
    blok.UstawNazwe(QByteArray::number(r.IDD()));
    int n = 0;
    for (int input = 1; input <= 32 && n < 16; ++input) {
        if (input == 16)
            continue;
        const TOCacheDanychB::TOpisWejscia &d = opisy[std::size_t(input - 1)];
        const std::optional<TWpisStanuBDZ> w = PomoceEV::WpisWejscia(d, std::uint32_t(r.Wejscia()), input);
        if (!w)
            continue;
        PomoceEV::ZapiszWpisStanu(blok.Stany(), ++n, *w);
    }
}

void BlokZTransmisji(const TRekZdarzenieZeStanami &e, const TRekListaIndeks<TRekNazwaXML> &nazwy,
                     TRekBlokZdarzeniaBDZ &blok)
{
    blok.bajty.fill(0);
    blok.UstawZdarzenie(e.Zdarzenie);
    auto nazwa = [&nazwy](std::int32_t id) {
        if (const TRekNazwaXML *n = Robocze::IndeksSzukaj(nazwy.indeks(), id))
            return n->Nazwa;
        return QByteArray::number(id);
    };
    blok.UstawNazwe(nazwa(e.Kierowca));
    blok.UstawWartosc(1, velmo::roundHalfEvenToInt(e.NapiecieGlowne * 10.0));
    blok.UstawWartosc(2, velmo::roundHalfEvenToInt(e.NapiecieRezerwowe * 10.0));
    int n = 0;
    for (const TRekStanUrzadzenia &s : e.Stany) {
        if (n == 16)
            break;
        TWpisStanuBDZ w;
        w.Rodzaj = 1;
        w.Numer = static_cast<std::uint8_t>(s.I);
        w.Stan = s.S;
        w.Wartosc = s.B;
        w.Nazwa = nazwa(s.N);
        w.Bajt1 = s.M ? 1 : 0;
        w.Bajt2 = s.P;
        PomoceEV::ZapiszWpisStanu(blok.Stany(), ++n, w);
    }
}

void DopasujLiczniki(std::vector<TRekBlokZdarzeniaBDZ> &bloki, std::size_t od,
                     const TRekBlokZdarzeniaBDZ *poprzedni)
{
    if (od >= bloki.size() || !poprzedni || !poprzedni->JakikolwiekLicznik())
        return;
    std::array<std::int32_t, 4> przesuniecie{};
    bool zero = true;
    for (int c = 0; c < 4; ++c) {
        przesuniecie[std::size_t(c)]
                = velmo::le::dodaj32(poprzedni->Licznik(c), -bloki[od].Licznik(c));
        zero = zero && przesuniecie[std::size_t(c)] == 0;
    }
    if (zero)
        return;
    for (std::size_t i = od; i < bloki.size(); ++i)
        for (int c = 0; c < 4; ++c)
            bloki[i].UstawLicznik(
                    c, velmo::le::dodaj32(bloki[i].Licznik(c), przesuniecie[std::size_t(c)]));
}

} // namespace CacheBDZ

// --- the data module
// ------------------------------------------------------------------------------

using CacheBDZ::TIndeks;

TOCacheBDZ::TOCacheBDZ(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OCacheBDZ"));
    if (!OCacheBDZ)
        OCacheBDZ = this;
}

TOCacheBDZ::~TOCacheBDZ()
{
    if (OCacheBDZ == this)
        OCacheBDZ = nullptr;
}

void TOCacheBDZ::DataModuleCreate()
{
    QDir().mkpath(folder());
}

QString TOCacheBDZ::folder() const
{
    return m_folder.isEmpty() ? CacheBDZ::Folder() : m_folder;
}

int TOCacheBDZ::waznoscDni() const
{
    return oglowny ? oglowny->OpcjeZaaw.WaznoscZdarz() : 1;
}

int TOCacheBDZ::waznoscMinut() const
{
    return oglowny ? oglowny->OpcjeZaaw.WaznoscAktDzienZdarz() : 30;
}

int TOCacheBDZ::pelnosc(const TIndeks &idx, std::int32_t sn, int wariant, std::int64_t d0,
                        std::int64_t d1) const
{
    const TDateTime now = teraz();
    int wynik = Kompletny;
    for (std::int64_t d = d0; d <= d1; ++d) {
        const CacheBDZ::TWybor w = CacheBDZ::WybierzPlik(idx, sn, wariant, d, now, false,
                                                         waznoscDni(), waznoscMinut());
        if (!w.jakikolwiek)
            return BrakDnia;
        if (w.sciezka.isEmpty())
            wynik = Nieaktualne;
    }
    return wynik;
}

TIndeks TOCacheBDZ::indeks(std::int32_t sn)
{
    // the listing of the question before a reading serves the reading too: one per operation
    if (m_indeks && m_indeksSN == sn && m_indeks->folder() == TIndeks::Normalny(folder())) {
        TIndeks idx = std::move(*m_indeks);
        m_indeks.reset();
        return idx;
    }
    m_indeks.reset();
    return TIndeks::Wczytaj(folder(), sn);
}

void TOCacheBDZ::zachowajIndeks(std::int32_t sn, TIndeks idx)
{
    m_indeksSN = sn;
    m_indeks = std::move(idx);
}

int TOCacheBDZ::PelnoscOkresu(std::int32_t sn, int wariant, TDateTime od, TDateTime do_)
{
    TIndeks idx = indeks(sn);
    const int wynik = pelnosc(idx, sn, wariant, velmo::dayNumber(od), velmo::dayNumber(do_));
    zachowajIndeks(sn, std::move(idx));
    return wynik;
}

void TOCacheBDZ::UznajAktualne(std::int32_t sn, int wariant, TDateTime od, TDateTime do_)
{
    TIndeks idx = indeks(sn);
    const std::int64_t dzis = velmo::dayNumber(teraz());
    for (std::int64_t d = velmo::dayNumber(od); d <= velmo::dayNumber(do_); ++d) {
        const std::vector<TIndeks::Plik> files = idx.pliki(sn, wariant, d);
        for (const TIndeks::Plik &p : files) {
            if (p.dzienPobrania == 0 || p.minutaPobrania >= 0 || p.dzienPobrania == dzis)
                continue;
            const QString nowa = CacheBDZ::Nazwa({sn, wariant, d, dzis, CacheBDZ::kBrakMinuty});
            if (QFile::exists(idx.folder() + nowa))
                continue; // a file of today's fetch is there already
            if (QFile::rename(idx.folder() + p.nazwa, idx.folder() + nowa)) {
                idx.usun(sn, wariant, d, p.nazwa);
                idx.dodaj(sn, wariant, d, {nowa, dzis, CacheBDZ::kBrakMinuty});
            }
        }
    }
    zachowajIndeks(sn, std::move(idx));
}

void TOCacheBDZ::Zapomnij(std::int32_t sn)
{
    if (sn != 0 && sn != OstatnieSN)
        return;
    Bloki.clear();
    OstatnieSN = 0;
    m_indeks.reset();
}

bool TOCacheBDZ::UsunPlikiDnia(std::int32_t sn, int wariant, std::int64_t day)
{
    m_indeks.reset();
    TIndeks idx = TIndeks::Wczytaj(folder(), sn);
    bool ok = true;
    const std::vector<TIndeks::Plik> files = idx.pliki(sn, wariant, day);
    for (const TIndeks::Plik &p : files)
        ok = usunPlik(idx.folder() + p.nazwa) && ok;
    Zapomnij(sn);
    return ok;
}

void TOCacheBDZ::czytajDni(const TIndeks &idx, std::int32_t sn, int wariant,
                           bool akceptujNieaktualne, std::int64_t d0, std::int64_t d1,
                           std::vector<TRekBlokZdarzeniaBDZ> &out, std::int64_t &pierwszyBrak,
                           std::int64_t &ostatniBrak) const
{
    const TDateTime now = teraz();
    pierwszyBrak = ostatniBrak = 0;
    velmo::UiServices &ui = velmo::ui();
    ui.progressShow(QStringLiteral("Odczyt cache"), int(d1 - d0 + 1));
    std::array<std::int32_t, 4> przesuniecie{};
    for (std::int64_t d = d0; d <= d1; ++d) {
        const CacheBDZ::TWybor w = CacheBDZ::WybierzPlik(
                idx, sn, wariant, d, now, akceptujNieaktualne, waznoscDni(), waznoscMinut());
        const std::size_t at = out.size();
        if (w.sciezka.isEmpty() || !CacheBDZ::CzytajPlik(w.sciezka, out)) {
            if (pierwszyBrak == 0)
                pierwszyBrak = d;
            ostatniBrak = d;
        } else if (out.size() > at) {
            for (std::size_t i = at; i < out.size(); ++i) {
                std::memset(out[i].bajty.data() + R::kOffsetBlokStanow, 0, 4);
                std::memset(out[i].bajty.data() + R::kOffsetBlokDanych, 0, 4);
            }
            // a new file continues the counters where the previous one ended
            if (at > 0 && out[at - 1].JakikolwiekLicznik())
                for (int c = 0; c < 4; ++c)
                    przesuniecie[std::size_t(c)]
                            = velmo::le::dodaj32(out[at - 1].Licznik(c), -out[at].Licznik(c));
            if (przesuniecie != std::array<std::int32_t, 4>{})
                for (std::size_t i = at; i < out.size(); ++i)
                    for (int c = 0; c < 4; ++c)
                        out[i].UstawLicznik(c, velmo::le::dodaj32(out[i].Licznik(c),
                                                                  przesuniecie[std::size_t(c)]));
        }
        ui.progressStep(1);
    }
    ui.progressHide();
}

bool TOCacheBDZ::zapiszDni(TIndeks &idx, std::int32_t sn, int wariant, std::int64_t d0,
                           std::int64_t d1, const std::vector<std::int64_t> &oznaczone)
{
    const TDateTime now = teraz();
    const std::int64_t dzis = velmo::dayNumber(now);
    velmo::UiServices &ui = velmo::ui();
    ui.progressShow(QStringLiteral("Zapis cache"), int(std::max<std::int64_t>(0, d1 - d0 + 1)));
    bool ok = true;
    std::size_t i = 0;
    for (std::int64_t d = d0; d <= d1 && ok; ++d) {
        while (i < Bloki.size() && velmo::dayNumber(Bloki[i].Czas()) < d)
            ++i;
        std::size_t j = i;
        while (j < Bloki.size() && velmo::dayNumber(Bloki[j].Czas()) == d)
            ++j;
        CacheBDZ::TNazwaPliku n{sn, wariant, d, 0, CacheBDZ::kBrakMinuty};
        if (d == dzis) {
            // the running day is never final, also before its first report
            n.DzienPobrania = dzis;
            n.MinutaPobrania = minutaDnia(now);
        } else if (std::binary_search(oznaczone.begin(), oznaczone.end(), d)) {
            n.DzienPobrania = dzis;
        }
        const QString name = CacheBDZ::Nazwa(n);
        if (!CacheBDZ::ZapiszPlik(idx.folder() + name, Bloki.data() + i, j - i)) {
            // the day keeps the file it had; the days after it are not written either
            TraceBledow(QStringLiteral("CacheZ: zapis przerwany na ") + name);
            ok = false;
            break;
        }
        // the new file is in place: only now the day's other files go
        const std::vector<TIndeks::Plik> files = idx.pliki(sn, wariant, d);
        for (const TIndeks::Plik &p : files)
            if (p.nazwa != name && usunPlik(idx.folder() + p.nazwa))
                idx.usun(sn, wariant, d, p.nazwa);
        idx.dodaj(sn, wariant, d, {name, n.DzienPobrania, n.MinutaPobrania});
        i = j;
        ui.progressStep(1);
    }
    ui.progressHide();
    return ok;
}

bool TOCacheBDZ::Pobierz(std::int32_t sn, int wariant, bool akceptujNieaktualne, TDateTime od,
                         TDateTime do_)
{
    const Zajetosc busy(m_zajety);
    if (!busy.wolny) {
        TraceBledow(QStringLiteral("TOCacheBDZ: odczyt w trakcie innego odczytu pominięty"));
        return false;
    }
    const TDateTime now = teraz();
    // the last reading serves a request that it covers within the tolerances
    const double tolerancja = 1e-3 / 86400.0;
    const int koniecMin = std::min(kPozniejszyKoniecMin, waznoscMinut());
    if (sn == OstatnieSN && wariant == OstatniWariant
        && OstatniPoczatek - od <= kWczesniejszyStartMin * kMinuta + tolerancja
        && do_ - OstatniKoniec <= koniecMin * kMinuta + tolerancja) {
        m_indeks.reset();
        return true;
    }

    const std::int64_t d0 = velmo::dayNumber(od), d1 = velmo::dayNumber(do_);
    TIndeks idx = indeks(sn);
    std::vector<TRekBlokZdarzeniaBDZ> cached;
    std::int64_t brak0 = 0, brak1 = 0;
    czytajDni(idx, sn, wariant, akceptujNieaktualne, d0, d1, cached, brak0, brak1);

    bool pobrano = false;
    if (brak0 > 0) {
        std::vector<TRekBlokZdarzeniaBDZ> zSerwera;
        const TDateTime p0 = TDateTime(brak0), p1 = TDateTime(brak1) + kKoniecDnia;
        ++m_pobrania;
        if (pobierzZSerwera(sn, wariant, p0, p1, zSerwera)) {
            std::erase_if(zSerwera, [&](const B &b) {
                const std::int64_t d = velmo::dayNumber(b.Czas());
                return d < brak0 || d > brak1;
            });
            std::stable_sort(zSerwera.begin(), zSerwera.end(),
                             [](const B &a, const B &b) { return a.Czas() < b.Czas(); });
            pobrano = !zSerwera.empty();
        }
        if (pobrano) {
            std::vector<TRekBlokZdarzeniaBDZ> merged;
            merged.reserve(cached.size() + zSerwera.size());
            auto append = [&merged](auto first, auto last) {
                const std::size_t at = merged.size();
                merged.insert(merged.end(), first, last);
                CacheBDZ::DopasujLiczniki(merged, at, at > 0 ? &merged[at - 1] : nullptr);
            };
            const auto firstAfter = std::find_if(cached.begin(), cached.end(), [&](const B &b) {
                return velmo::dayNumber(b.Czas()) > brak1;
            });
            const auto before = std::find_if(cached.begin(), cached.end(), [&](const B &b) {
                return velmo::dayNumber(b.Czas()) >= brak0;
            });
            append(cached.begin(), before);
            append(zSerwera.begin(), zSerwera.end());
            append(firstAfter, cached.end());
            cached = std::move(merged);
        }
    }
    Bloki = std::move(cached);
    if (pobrano) {
        // nothing of the future is written: a day after today has no final content
        const std::int64_t last = std::min<std::int64_t>(d1, velmo::dayNumber(now));
        const TDateTime koniec = std::min(TDateTime(d1) + kKoniecDnia, now);
        const std::vector<std::int64_t> marked = CacheBDZ::DniZLukami(Bloki, TDateTime(d0), koniec);
        zapiszDni(idx, sn, wariant, d0, last, marked);
    }
    // a reading that still lacks days (the fetch failed or was cancelled) is not kept for reuse:
    // the next request tries the server again
    const bool pelny = brak0 == 0 || pobrano;
    OstatnieSN = Bloki.empty() || !pelny ? -1 : sn;
    OstatniWariant = wariant;
    OstatniPoczatek = TDateTime(d0);
    OstatniKoniec = std::min(do_, now);
    return true;
}

bool TOCacheBDZ::pobierzZSerwera(std::int32_t sn, int wariant, TDateTime od, TDateTime do_,
                                 std::vector<TRekBlokZdarzeniaBDZ> &bloki)
{
    if (m_pobieranie)
        return m_pobieranie(sn, wariant, od, do_, bloki);
    if (oglowny && oglowny->VerBinXML.load() == 1)
        return pobierzRAW(sn, wariant, od, do_, bloki);
    return pobierzOknem(sn, wariant, od, do_, bloki);
}

bool TOCacheBDZ::pobierzRAW(std::int32_t sn, int wariant, TDateTime od, TDateTime do_,
                            std::vector<TRekBlokZdarzeniaBDZ> &bloki)
{
    std::vector<TRekZdarzenieArch> archiwum;
    TOXMLDataBin bin;
    // the states are built here from the vehicle's input descriptions
    const int wynik
            = bin.PobierzArchiwumZdarzenBin(sn, true, false, wariant == 1, od, do_, archiwum);
    if (wynik != WynikBin::OK)
        return false;
    TOCacheDanychB::OpisyWejsc opisy = TOCacheDanychB::DomyslneOpisyWejsc();
    if (OCacheDanychB)
        opisy = OCacheDanychB->OpisyWejscPojazdu(OCacheDanychB->IdPojazduZSN(sn));
    bloki.resize(archiwum.size());
    TRekZdarzenieStare r;
    for (std::size_t i = 0; i < archiwum.size(); ++i) {
        PomoceEV::ZArchiwum(archiwum[i], r);
        CacheBDZ::BlokZRekorduRAW(r, opisy, bloki[i]);
    }
    return true;
}

bool TOCacheBDZ::pobierzOknem(std::int32_t sn, int wariant, TDateTime od, TDateTime do_,
                              std::vector<TRekBlokZdarzeniaBDZ> &bloki)
{
    TOTransmisjaDanychXML t(nullptr, m_czasy);
    t.TrybTransmisji = 0;
    t.UstawDostepZSesji();
    t.NumerPojazdu = sn;
    t.OKRESOD = od;
    t.OKRESDO = do_;
    // the server names and interprets the states; variant "T" leaves invalid positions out
    t.InterpretacjaDanych = true;
    t.InterpretacjaStanow = true;
    t.PominBledne = wariant == 1;
    t.WynikiPrzejete = true;
    const int wynik = t.ShowModal();
    if (t.Anulowano.load() || wynik != TOTransmisjaDanychXML::WynikOK)
        return false;
    bloki.resize(t.Zdarzenia.size());
    for (std::size_t i = 0; i < t.Zdarzenia.size(); ++i)
        CacheBDZ::BlokZTransmisji(t.Zdarzenia[i], t.Nazwy, bloki[i]);
    return true;
}
