/*
 * Turns the server's ride records into the rows of the driving-style report. For one vehicle,
 * PrzeliczJedenPojazd fetches, scores and copies the rows in one call. For many, ZlecWielePojazdow
 * orders a background job, ZakonczZadanie fetches its result by the kept id, and
 * PrzeliczWielePojazdow scores the download one vehicle's run at a time. Both ways share the ride
 * list in m_dane and the one scoring object m_obsl, which holds plain pointers to the rides and
 * templates and so has to be pointed again whenever those are replaced. Rows may refer to names
 * held in m_nazwyPojazdow, so rows are let go of before names.
 */
#include "ecodriving/style/RaportStyliJazdyDane.h"

#include "core/RoboczeKompresja.h"
#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"
#include "events/PodsumowanieOgolne.h"
#include "server/NWPomocniczeSrv.h"
#include "server/XMLDataBin.h"
#include "server/XMLDataRAW.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

// --- options -------------------------------------------------------------------------------

QString TOpcjeStyliJazdy::Sciezka()
{
    return Robocze::KatalogProgramu() + QStringLiteral("evrstyle.bic");
}

// Layout: the two minimums as little-endian numbers at offsets 0 and 4, the two flags as single
// bytes at 8 and 9, everything else zero. ZBajtow reads the same offsets, so the two change
// together.
QByteArray TOpcjeStyliJazdy::Bajty() const
{
    QByteArray b(kRozmiar, '\0');
    velmo::le::zapisz(reinterpret_cast<std::uint8_t *>(b.data()), MinCzasJazdy);
    velmo::le::zapisz(reinterpret_cast<std::uint8_t *>(b.data()) + 4, MinDystans);
    b[8] = SzczegWielePoj ? 1 : 0;
    b[9] = SredZuz ? 1 : 0;
    return b;
}

std::optional<TOpcjeStyliJazdy> TOpcjeStyliJazdy::ZBajtow(QByteArrayView bajty)
{
    // Only the exact length is accepted, so the fixed offsets below stay inside the buffer.
    if (bajty.size() != kRozmiar)
        return std::nullopt;
    const auto *p = reinterpret_cast<const std::uint8_t *>(bajty.data());
    TOpcjeStyliJazdy o;
    o.MinCzasJazdy = velmo::le::czytaj<std::int32_t>(p);
    o.MinDystans = velmo::le::czytaj<std::int32_t>(p + 4);
    o.SzczegWielePoj = p[8] != 0;
    o.SredZuz = p[9] != 0;
    return o;
}

TOpcjeStyliJazdy TOpcjeStyliJazdy::Wczytaj(const QString &plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // One byte more than a valid file holds is asked for, so a file that is too long fails
    // ZBajtow's length test instead of being cut to fit. A missing, short or long file gives the
    // default options.
    return ZBajtow(f.read(kRozmiar + 1)).value_or(TOpcjeStyliJazdy{});
}

bool TOpcjeStyliJazdy::Zapisz(const QString &plik) const
{
    return Robocze::ZapiszPlikCaly(plik, Bajty());
}

// --- the server and the vehicles -----------------------------------------------------------

namespace {

// Each call makes its own connection object, so nothing is kept between calls. Success is 0 in all
// the calls but PobierzWynikZadania, which reports 200.
class SerwerStyliJazdyDomyslny final : public TSerwerStyliJazdy
{
public:
    int PobierzJazdy(const QByteArray &pojazdy, TDateTime od, TDateTime do_,
                     std::vector<TRekJazdaSJ> &jazdy) override
    {
        jazdy.clear();
        TOXMLDataRAW raw;
        std::vector<TRekStylJazdy> rek;
        const int w = raw.PobierzStyleJazdy(pojazdy, od, do_, rek);
        if (w != WynikRAW::OK)
            return w;
        jazdy.reserve(rek.size());
        for (const TRekStylJazdy &r : rek)
            jazdy.push_back(TRekJazdaSJ::Z(r));
        return 0;
    }
    int ZlecWTle(const QByteArray &pojazdy, TDateTime od, TDateTime do_,
                 QByteArray &idZadania) override
    {
        TOXMLDataRAW raw;
        const int w = raw.ZlecStyleJazdyWTle(pojazdy, od, do_, idZadania);
        // The success code of a background order is turned into 0, so callers test every order the
        // same way.
        return w == WynikStyluWTle::Zlecone ? 0 : w;
    }
    int PostepZadania(const QByteArray &idZadania, int &postep) override
    {
        TOXMLDataBin bin;
        bin.PokazPostep = false;
        return bin.PostepWyznaczania(idZadania, postep);
    }
    // Success is 200 here, the code PobierzPlik gives. A packed file that does not unpack comes
    // back as BladZlib with `dane` empty, so half-unpacked data never reaches the record cutter.
    int PobierzWynikZadania(const QByteArray &idZadania, QByteArray &dane) override
    {
        dane.clear();
        TOXMLDataBin bin;
        QByteArray spakowane;
        const int w = bin.PobierzPlik(idZadania + ".trs", 0, spakowane);
        if (w != 200)
            return w;
        if (!Robocze::DekompresujStrumien(spakowane, dane)) {
            dane.clear();
            return WynikRAW::BladZlib;
        }
        return 200;
    }
    int PobierzZuzycie(const QByteArray &numery, TDateTime od, TDateTime do_,
                       std::vector<TZuzycie> &wynik) override
    {
        wynik.clear();
        std::vector<TRekSumaDzienna3> sumy;
        const int w = NWPomocniczeSrv::PobierzSumyDzienne3(numery, sumy, false, false, true, od, do_);
        if (w != 0)
            return w;
        for (const TRekSumaDzienna3 &s : sumy) {
            // the head and the summary's first part hold every field read here
            QByteArray obraz(qsizetype(TRekSumaDzienna2::kRozmiar), '\0');
            // Only the first kNajkrotszy bytes are copied into the zeroed image; what lies past
            // them stays zero and is not read below.
            std::memcpy(obraz.data(), s.bajty.data(), TRekSumaDzienna3::kNajkrotszy);
            TRekSumaDzienna2 r;
            if (!r.ustawBajty(obraz))
                continue;
            // A vehicle's answer can carry summaries of other groups; only the one named ALL goes
            // into the result.
            if (r.Podsumowanie.NazwaGrupy() != "ALL")
                continue;
            wynik.push_back({r.SN(), r.Podsumowanie.SrednieZuzyciePoziom(),
                             r.Podsumowanie.SrednieZuzycieLicznik()});
        }
        return 0;
    }
};

// Every lookup works without the cache object too: the name is then empty and the numbers are 0,
// which the report treats as "not known".
class PojazdyStyliJazdyZCache final : public TPojazdyStyliJazdy
{
public:
    QString Nazwa(std::int32_t id) override
    {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    }
    std::int32_t SN(std::int32_t id) override
    {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    }
    std::int32_t IdZSN(std::int32_t sn) override
    {
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
    }
    std::int32_t Norma(std::int32_t id) override
    {
        return OCacheDanychB ? OCacheDanychB->PojazdKSY12Nisko(id) : 0;
    }
};

} // namespace

std::unique_ptr<TSerwerStyliJazdy> TSerwerStyliJazdy::Domyslny()
{
    return std::make_unique<SerwerStyliJazdyDomyslny>();
}

std::unique_ptr<TPojazdyStyliJazdy> TPojazdyStyliJazdy::Domyslne()
{
    return std::make_unique<PojazdyStyliJazdyZCache>();
}

// --- the data module -----------------------------------------------------------------------

int TOEVStyleJazdy_PobierzDane::PobierzJazdy()
{
    Jazdy.clear();
    const int w = m_serwer->PobierzJazdy(Pojazdy, Od, Do, Jazdy);
    if (w != 0)
        Jazdy.clear();
    return w;
}

// Returns the job's id, or an empty array when the order failed. The rides of an earlier run are
// dropped first, so they cannot be taken for the new job's result.
QByteArray TOEVStyleJazdy_PobierzDane::ZlecWTle(int *status)
{
    Jazdy.clear();
    QByteArray id;
    const int w = m_serwer->ZlecWTle(Pojazdy, Od, Do, id);
    if (status)
        *status = w;
    return w == 0 ? id : QByteArray();
}

int TOEVStyleJazdy_PobierzDane::PostepZadania(const QByteArray &idZadania, int &postep)
{
    return m_serwer->PostepZadania(idZadania, postep);
}

bool TOEVStyleJazdy_PobierzDane::PobierzWynikZadania(const QByteArray &idZadania, int *status)
{
    Jazdy.clear();
    QByteArray dane;
    const int w = m_serwer->PobierzWynikZadania(idZadania, dane);
    if (status)
        *status = w;
    if (w != 200)
        return false;
    PotnijRekordy(dane, Jazdy);
    return true;
}

// Appends to `jazdy` without emptying it; the caller clears the list first. Only whole records are
// taken: with 160-byte records, 330 bytes give two rides and the last 10 bytes are left out.
void TOEVStyleJazdy_PobierzDane::PotnijRekordy(QByteArrayView bajty, std::vector<TRekJazdaSJ> &jazdy)
{
    constexpr qsizetype n = qsizetype(TRekStylJazdy::kRozmiar);
    jazdy.reserve(jazdy.size() + std::size_t(bajty.size() / n));
    TRekStylJazdy rek;
    for (qsizetype p = 0; p + n <= bajty.size(); p += n) {
        std::memcpy(rek.bajty.data(), bajty.data() + p, std::size_t(n));
        jazdy.push_back(TRekJazdaSJ::Z(rek));
    }
}

// --- the report ----------------------------------------------------------------------------

TRaportStyliJazdyDane::TRaportStyliJazdyDane(TSerwerStyliJazdy *serwer, TPojazdyStyliJazdy *pojazdy,
                                             const QString &folder)
    : m_wlasnySerwer(serwer ? nullptr : TSerwerStyliJazdy::Domyslny())
    , m_wlasnePojazdy(pojazdy ? nullptr : TPojazdyStyliJazdy::Domyslne())
    , m_serwer(serwer ? serwer : m_wlasnySerwer.get())
    , m_pojazdy(pojazdy ? pojazdy : m_wlasnePojazdy.get())
    , m_folder(folder)
    , m_szablony(std::make_unique<TOBXML_SzablonySJ>(nullptr, folder))
    , m_dane(m_serwer)
{
    Opcje = TOpcjeStyliJazdy::Wczytaj();
    m_szablony->Wczytaj();
    // The scoring holds a plain pointer to the templates, so it is set here and again in
    // WczytajSzablony, where the old table is destroyed.
    m_obsl.Szablony = m_szablony.get();
}

TRaportStyliJazdyDane::~TRaportStyliJazdyDane()
{
    // the rows' memory kept for the next run goes back with the report (the rows before the
    // names they refer to)
    Wiersze.clear();
    m_nazwyPojazdow.clear();
    m_obsl.WyczyscWyniki();
    // Only blocks with no row left can be given back, so this comes after both row lists have been
    // emptied.
    TRekRpEVStylJazdy::OddajPusteBloki();
}

void TRaportStyliJazdyDane::WczytajSzablony()
{
    // a fresh instance: the templates window saved its own copy of the table (the rows hold
    // copies of what they used, so they stay)
    m_szablony = std::make_unique<TOBXML_SzablonySJ>(nullptr, m_folder);
    m_szablony->Wczytaj();
    m_obsl.Szablony = m_szablony.get();
}

// Drops what the last run left. The rows go before the names their texts may refer to, and
// Podsumowanie is reset because it points at a row it does not own.
void TRaportStyliJazdyDane::WyczyscWiersze()
{
    Wiersze.clear();
    m_nazwyPojazdow.clear();
    Podsumowanie = nullptr;
    Zestawienie.clear();
}

QByteArray TRaportStyliJazdyDane::TekstPojazdow() const
{
    QByteArray t;
    for (std::size_t i = 0; i < Wybrane.size(); ++i) {
        if (i)
            t += ',';
        t += QByteArray::number(Wybrane[i]);
    }
    return t;
}

TRaportStyliJazdyDane::TWynikKroku TRaportStyliJazdyDane::PrzeliczJedenPojazd()
{
    WyczyscWiersze();
    m_dane.Pojazdy = QByteArray::number(Pojazd);
    m_dane.Od = Od;
    m_dane.Do = Do;
    IdZadania.clear();
    const int w = m_dane.PobierzJazdy();
    if (w != 0)
        return {TWynikKroku::BladSerwera, w}; // a failed fetch is not "no rides"
    // Odcinek is empty at this point, as the many-vehicle run resets it at its end, so the scoring
    // takes the whole list from Jazdy.
    m_obsl.Jazdy = &m_dane.Jazdy;
    m_obsl.MinCzasJazdy = Opcje.MinCzasJazdy;
    m_obsl.MinDystans = Opcje.MinDystans;
    m_obsl.Pojazd = Pojazd;
    m_obsl.WyczyscWyniki();
    const std::uint8_t s = m_obsl.Przelicz();
    if (s != TOObslRaportEVStyliJazdy::kGotowe)
        return {TWynikKroku::StatusOceny, s};
    PrzejmijWynikiPojazdu();
    return {TWynikKroku::Gotowe, 0};
}

void TRaportStyliJazdyDane::PrzejmijWynikiPojazdu()
{
    Wiersze.clear();
    m_nazwyPojazdow.clear();
    Podsumowanie = nullptr;
    for (const auto &w : m_obsl.Wyniki) {
        // The copy gets style and place texts of its own but shares the template block, so it
        // stays valid when the scoring's rows are emptied.
        auto k = std::make_unique<TRekRpEVStylJazdy>(*w);
        k->NazwaPojazdu.clear();
        k->SrednieZuzycie = k->SrednieZuzycieCAN = k->NormaZuzycia = 0;
        // Podsumowanie points at the scoring's own row, not at the copy in Wiersze. It is valid
        // until m_obsl's results are emptied, so it has to be reset before the next run.
        if (w->Rodzaj == TRekRpEVStylJazdy::kPodsumowanie)
            Podsumowanie = w.get();
        Wiersze.push_back(std::move(k));
    }
    UstawProgiPojazdow();
}

TRaportStyliJazdyDane::TWynikKroku TRaportStyliJazdyDane::ZlecWielePojazdow()
{
    WyczyscWiersze();
    m_dane.Pojazdy = TekstPojazdow();
    m_dane.Od = Od;
    m_dane.Do = Do;
    int w = 0;
    const QByteArray id = m_dane.ZlecWTle(&w);
    if (w != 0)
        return {TWynikKroku::BladSerwera, w};
    // A zero status with no id is reported apart from a server error: there is no job whose
    // progress could be asked for. The waiting state below is set only once an id is held.
    if (id.isEmpty())
        return {TWynikKroku::BrakZadania, 0};
    IdZadania = id;
    Czeka = true;
    LiczbaWyslanych = std::int32_t(Wybrane.size());
    OstatniStan = 0;
    return {TWynikKroku::Zlecone, 0};
}

TRaportStyliJazdyDane::TWynikKroku TRaportStyliJazdyDane::ZakonczZadanie()
{
    // The waiting ends before the result is fetched, so a failed fetch does not leave the report
    // waiting for a finished job.
    Czeka = false;
    OstatniStan = kZakonczone;
    int w = 0;
    if (!m_dane.PobierzWynikZadania(IdZadania, &w))
        return {TWynikKroku::BladSerwera, w}; // not a "Brak" row for every vehicle
    PrzeliczWielePojazdow();
    return {TWynikKroku::Gotowe, 0};
}

void TRaportStyliJazdyDane::PrzerwijZadanie()
{
    Czeka = false;
}

void TRaportStyliJazdyDane::PrzeliczWielePojazdow()
{
    // The previous run's rows are freed a vehicle's worth at a time just before each vehicle is
    // scored: their memory, read to destroy them, is then still in the cache when the new rows
    // are written into the places they freed (freed all at once, a fleet's month of rows leaves
    // the cache twice, once to be destroyed and once to be made again). The names they refer to
    // go with the last of them.
    std::deque<QString> stareNazwy;
    stareNazwy.swap(m_nazwyPojazdow);
    // The old list is emptied before the swap, so Wiersze starts empty but with room already
    // reserved.
    m_stareWiersze.clear();
    m_stareWiersze.swap(Wiersze); // the new list keeps the capacity of the one before
    std::size_t zwolnione = 0;
    // Frees up to `ile` more of the old rows, going on from where the last call stopped; asking
    // for more than are left frees just those left.
    const auto zwolnij = [&](std::size_t ile) {
        const std::size_t k = std::min(m_stareWiersze.size() - zwolnione, ile);
        TRekRpEVStylJazdy::UsunWiersze(std::span<std::unique_ptr<TRekRpEVStylJazdy>>(
                m_stareWiersze.data() + zwolnione, k));
        zwolnione += k;
    };
    Podsumowanie = nullptr;
    Zestawienie.clear();
    const std::vector<TRekJazdaSJ> &all = m_dane.Jazdy;
    m_obsl.MinCzasJazdy = Opcje.MinCzasJazdy;
    m_obsl.MinDystans = Opcje.MinDystans;
    // The thresholds (UstawProgiPojazdow) go into a vehicle's rows as they are added, while they
    // are still in the cache: each vehicle's first parameters record among the runs walked so
    // far is the first of the whole download; the rows of a vehicle without one so far wait
    // for the end, in case a later run of that vehicle brings it.
    std::unordered_map<std::int32_t, const TRekJazdaSJ *> parametry;
    struct TOdlozoneProgi
    {
        std::size_t Od, Do;
        std::int32_t Pojazd;
    };
    std::vector<TOdlozoneProgi> odlozone;
    // A run is a stretch of neighbouring records with the same vehicle. Vehicles 7, 7, 7, 9 give
    // the runs [0, 3) and [3, 4). A vehicle that turns up again later makes a second run with rows
    // of its own.
    for (std::size_t i = 0; i < all.size();) {
        const std::int32_t pojazd = all[i].Pojazd;
        const TRekJazdaSJ *wBiegu = all[i].ParametryPojazdu() ? &all[i] : nullptr;
        std::size_t j = i + 1;
        for (; j < all.size() && all[j].Pojazd == pojazd; ++j)
            if (!wBiegu && all[j].ParametryPojazdu())
                wBiegu = &all[j];
        // try_emplace keeps the entry already there, so an earlier run's parameters record wins
        // over a later one. The pointers lead into m_dane.Jazdy, which must not change during the
        // loop.
        if (wBiegu)
            parametry.try_emplace(pojazd, wBiegu);
        zwolnij(j - i + 2); // at most its rides, its heading and its summary
        m_obsl.Odcinek = std::span<const TRekJazdaSJ>(all.data() + i, j - i);
        m_obsl.Pojazd = pojazd;
        m_obsl.WyczyscWyniki();
        const std::uint8_t s = m_obsl.Przelicz();
        // A run of a single record gets the "Brak" row whatever the scoring returned, like a run
        // whose status is not kGotowe.
        if (j - i < 2 || s != TOObslRaportEVStyliJazdy::kGotowe) {
            DodajWierszBrak(pojazd); // vehicle 0: no thresholds
        } else if (pojazd != 0) {
            // The rows are remembered as index ranges, not pointers: positions in Wiersze stay
            // right as it grows, since rows are only appended.
            const std::size_t od = Wiersze.size();
            const auto it = parametry.find(pojazd);
            DodajWynikiPojazdu(pojazd, it != parametry.end() ? it->second : nullptr);
            if (it == parametry.end())
                odlozone.push_back({od, Wiersze.size(), pojazd});
        } else {
            DodajWynikiPojazdu(pojazd);
        }
        i = j;
    }
    for (const TOdlozoneProgi &o : odlozone) {
        const auto it = parametry.find(o.Pojazd);
        if (it != parametry.end())
            for (std::size_t k = o.Od; k < o.Do; ++k)
                UstawProgiWiersza(*Wiersze[k], it->second);
    }
    zwolnij(m_stareWiersze.size());
    m_stareWiersze.clear();
    m_obsl.WyczyscWyniki();
    // A filled Odcinek is used instead of Jazdy. Left set, it would make the next one-vehicle run
    // score this download's span, which no longer holds once the ride list is refilled.
    m_obsl.Odcinek = {};
    m_obsl.Jazdy = &m_dane.Jazdy;
    // Most used style first. The sort is stable, so styles with equal counts stay in the order
    // they were met: counts 2, 5, 2 become 5, then the first 2, then the other.
    std::stable_sort(Zestawienie.begin(), Zestawienie.end(),
                     [](const TPozycjaStyluSJ &a, const TPozycjaStyluSJ &b) {
                         return a.Liczba > b.Liczba;
                     });
    // Comes last because it looks up the finished summary rows and writes into them.
    if (Opcje.SredZuz)
        PobierzZuzycie();
}

// Adds the row that stands for a vehicle without a score. It is not counted in Zestawienie, and
// its name is a text of its own, independent of m_nazwyPojazdow.
void TRaportStyliJazdyDane::DodajWierszBrak(std::int32_t pojazd)
{
    auto w = std::make_unique<TRekRpEVStylJazdy>();
    w->Rodzaj = TRekRpEVStylJazdy::kPodsumowanie;
    w->Pojazd = 0; // passed by the consumption and threshold steps
    w->Styl = QStringLiteral("Brak");
    w->KolorStylu = velmo::kolorRGB(255, 255, 255);
    w->NazwaPojazdu = m_pojazdy->Nazwa(pojazd);
    // Zmien gives the row its own block before the values are zeroed; the default block, shared by
    // all rows without one, stays as it was.
    TParametrySJ &p = w->Parametry.Zmien();
    p = TParametrySJ{};
    p.PunktyAlarm = p.PunktyWysokie = p.PunktyOptymalne = 0;
    p.Interwal = p.PunktyPredkosc = 0;
    p.Zdarzenia = {};
    p.Style = {};
    p.Ekonomia = {};
    w->KlasaEkonomii = -1;
    Wiersze.push_back(std::move(w));
}

void TRaportStyliJazdyDane::DodajWynikiPojazdu(std::int32_t pojazd)
{
    DodajWynikiPojazdu(pojazd, nullptr);
}

void TRaportStyliJazdyDane::DodajWynikiPojazdu(std::int32_t pojazd, const TRekJazdaSJ *progi)
{
    // the scoring's rows are emptied before the next vehicle: they are taken over, not copied;
    // the name is held once by the report, the rows referring to its text
    m_nazwyPojazdow.push_back(m_pojazdy->Nazwa(pojazd));
    const QString &nazwa = m_nazwyPojazdow.back();
    std::size_t przejete = 0;
    const auto przejmij = [&](std::unique_ptr<TRekRpEVStylJazdy> &w) {
        ++przejete;
        w->NazwaPojazdu = TTekstWierszaSJ::Wskaz(nazwa);
        w->SrednieZuzycie = w->SrednieZuzycieCAN = w->NormaZuzycia = 0;
        if (progi)
            UstawProgiWiersza(*w, progi);
        Wiersze.push_back(std::move(w));
    };
    if (Opcje.SzczegWielePoj) {
        auto n = std::make_unique<TRekRpEVStylJazdy>();
        n->Rodzaj = TRekRpEVStylJazdy::kNaglowek;
        n->Pojazd = pojazd;
        n->NazwaPojazdu = TTekstWierszaSJ::Wskaz(nazwa);
        if (progi)
            UstawProgiWiersza(*n, progi);
        Wiersze.push_back(std::move(n));
        // Order in the list: heading, then rides, then the summary. Without the detail option only
        // the summary is taken.
        for (auto &w : m_obsl.Wyniki)
            if (w && w->Rodzaj == TRekRpEVStylJazdy::kJazda)
                przejmij(w);
    }
    for (auto &w : m_obsl.Wyniki)
        if (w && w->Rodzaj == TRekRpEVStylJazdy::kPodsumowanie) {
            // Counted before the row is handed over, because `w` is null afterwards.
            ZliczStyl(w->Styl, w->KolorStylu);
            przejmij(w);
        }
    // every row taken over leaves only empty places, with nothing to destroy
    if (przejete == m_obsl.Wyniki.size())
        m_obsl.Wyniki.clear();
    else
        m_obsl.WyczyscWyniki();
}

// Counts one more vehicle under a style. Styles are told apart by name alone, and the colour kept
// is that of the first vehicle met. When kMaksStyli names are listed, a further new name is not
// counted.
void TRaportStyliJazdyDane::ZliczStyl(const QString &nazwa, velmo::TColor kolor)
{
    for (TPozycjaStyluSJ &s : Zestawienie)
        if (s.Nazwa == nazwa) {
            ++s.Liczba;
            return;
        }
    if (int(Zestawienie.size()) < kMaksStyli)
        Zestawienie.push_back({nazwa, 1, kolor});
}

// Class 1 to 3 is the first threshold that the excess over the norm reaches, 4 when it reaches
// none, -1 when the norm or both consumptions are missing. With thresholds 250, 100 and 0, an
// excess of 1.2 l is 120 and gives class 2, while -0.5 l gives 4.
std::int32_t TRaportStyliJazdyDane::KlasaEkonomii(double zuzycie, double zuzycieCAN, double norma,
                                                  const TParametrySJ &parametry)
{
    if (!(norma > 0))
        return -1;
    double z = 0;
    // The CAN figure is preferred; the other one is used only when there is no positive CAN value.
    if (zuzycieCAN > 0)
        z = zuzycieCAN;
    else if (zuzycie > 0)
        z = zuzycie;
    else
        return -1;
    const double d = z - norma;
    // the thresholds are hundredths of a litre; compared in hundredths so that 2.5 against a
    // threshold of 250 is not lost to a binary fraction
    const double dSetne = std::round(d * 100000.0) / 1000.0;
    for (int k = 0; k < 3; ++k)
        if (dSetne >= double(parametry.Ekonomia[std::size_t(k)].Prog))
            return k + 1;
    return 4;
}

int TRaportStyliJazdyDane::PobierzZuzycie()
{
    QByteArray numery;
    for (std::size_t i = 0; i < Wybrane.size(); ++i) {
        if (i)
            numery += ',';
        numery += QByteArray::number(m_pojazdy->SN(Wybrane[i]));
    }
    std::vector<TSerwerStyliJazdy::TZuzycie> sumy;
    // The period is widened to whole days: from 45000.25 to 45002.5 is asked for as 45000 to
    // 45003.
    const int w = m_serwer->PobierzZuzycie(numery, std::floor(Od), std::floor(Do) + 1, sumy);
    if (w != 0)
        return w;
    for (const TSerwerStyliJazdy::TZuzycie &s : sumy) {
        const std::int32_t id = m_pojazdy->IdZSN(s.SN);
        // Unknown serial numbers are skipped. This also keeps the sums away from the "Brak" rows,
        // whose vehicle is 0.
        if (id <= 0)
            continue;
        for (auto &r : Wiersze) {
            // The heading and the rides carry the same vehicle id, so the kind is tested too. Only
            // the vehicle's first summary row is filled.
            if (r->Pojazd != id || r->Rodzaj != TRekRpEVStylJazdy::kPodsumowanie)
                continue;
            r->SrednieZuzycie = s.Srednie;
            r->SrednieZuzycieCAN = s.SrednieCAN;
            // The norm is held in tenths of a litre: 285 gives 28.5 l/100 km.
            r->NormaZuzycia = double(m_pojazdy->Norma(id)) / 10.0;
            r->KlasaEkonomii = KlasaEkonomii(r->SrednieZuzycie, r->SrednieZuzycieCAN,
                                             r->NormaZuzycia, *r->Parametry);
            break;
        }
    }
    return 0;
}

void TRaportStyliJazdyDane::UstawProgiPojazdow()
{
    // each vehicle's first parameters record, looked up once per vehicle
    std::unordered_map<std::int32_t, const TRekJazdaSJ *> parametry;
    for (const TRekJazdaSJ &j : m_dane.Jazdy)
        if (j.ParametryPojazdu())
            parametry.try_emplace(j.Pojazd, &j);
    std::int32_t ostatni = 0;
    bool szukany = false;
    const TRekJazdaSJ *par = nullptr;
    for (auto &r : Wiersze) {
        // Rows of one vehicle lie next to each other, so the map is searched only when the vehicle
        // changes. `par` is then set anew, to null if there is no record, so one vehicle's
        // thresholds do not carry over to the next.
        if (!szukany || r->Pojazd != ostatni) {
            szukany = true;
            ostatni = r->Pojazd;
            const auto it = ostatni != 0 ? parametry.find(ostatni) : parametry.end();
            par = it != parametry.end() ? it->second : nullptr;
        }
        UstawProgiWiersza(*r, par);
    }
}
