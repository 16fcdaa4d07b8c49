#pragma once

#include "server/XMLDataRAW.h"
#include "tables/BXML_SzablonySJ.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// One ride of the fleet server's driving-style answer (a 160-byte little-endian record), or the
// vehicle's parameters record (kind 200), whose fields from offset 120 on carry the speed limit
// and the engine-speed thresholds instead of the counts.
struct TRekJazdaSJ
{
    static constexpr std::int32_t kParametryPojazdu = 200;

    std::int32_t Pojazd = 0;             // 0
    std::int32_t Rodzaj = 0;             // 4
    TDateTime Start = 0;                 // 8
    TDateTime Koniec = 0;                // 16
    std::int32_t Dystans = 0;            // 56, km
    std::int32_t PredkoscMax = 0;        // 60, km/h
    std::int32_t ObrotyMax = 0;          // 64, rpm
    std::int32_t Licznik = 0;            // 68, added up by the summary, not shown
    double CzasAlarm = 0;                // 72, time in the alarm engine-speed class
    double CzasWysokie = 0;              // 80
    double CzasOptymalne = 0;            // 88
    double CzasNiskie = 0;               // 96
    double CzasJalowe = 0;               // 104
    double CzasObrotow = 0;              // 112, time with engine-speed data
    std::int32_t Przekroczenia = 0;      // 120, speed exceedances (kind 200: speed limit)
    std::int32_t UzyciaHamulca = 0;      // 124 (kind 200: alarm engine-speed threshold)
    std::int32_t HamowaniaAgresywne = 0; // 128 (kind 200: idle threshold)
    std::int32_t HamowaniaNormalne = 0;  // 132 (kind 200: lower threshold of the standard range)
    std::int32_t PrzyspieszeniaAgresywne = 0; // 136 (kind 200: its upper threshold)
    std::int32_t PrzyspieszeniaNormalne = 0;  // 140
    std::int32_t AktywacjeABS = 0;            // 144

    static TRekJazdaSJ Z(const TRekStylJazdy &rec);
    bool ParametryPojazdu() const { return Rodzaj == kParametryPojazdu; }
    // the fields of a parameters record
    std::int32_t LimitPredkosci() const { return Przekroczenia; }
    std::int32_t ProgAlarmowy() const { return UzyciaHamulca; }
    std::int32_t ProgJalowy() const { return HamowaniaAgresywne; }
    std::int32_t ProgDolny() const { return HamowaniaNormalne; }
    std::int32_t ProgGorny() const { return PrzyspieszeniaAgresywne; }
};

// The template parameter block a row carries. The rows scored with one template share one block
// (a copied row shares it too), so a row costs one reference instead of a copy of the block;
// Zmien() gives the row a block of its own before a change. The block counts its holders itself:
// a run of rows made or freed together adds or takes their references in one step (one atomic
// operation a row, each a full barrier in the middle of the rows' stores, cost more than the
// scoring of the ride).
class TParametryWierszaSJ
{
    struct TBlok
    {
        explicit TBlok(const TParametrySJ &p) : Parametry(p) {}
        TBlok() = default;
        std::atomic<std::int64_t> Uzycia{1};
        TParametrySJ Parametry;
    };

public:
    TParametryWierszaSJ() = default; // the default block
    explicit TParametryWierszaSJ(const TParametrySJ &parametry);
    TParametryWierszaSJ(const TParametryWierszaSJ &o) noexcept : m_blok(o.m_blok)
    {
        Dodaj(m_blok, 1);
    }
    TParametryWierszaSJ(TParametryWierszaSJ &&o) noexcept
        : m_blok(std::exchange(o.m_blok, nullptr))
    {
    }
    TParametryWierszaSJ &operator=(const TParametryWierszaSJ &o) noexcept
    {
        Dodaj(o.m_blok, 1);
        Oddaj(std::exchange(m_blok, o.m_blok), 1);
        return *this;
    }
    TParametryWierszaSJ &operator=(TParametryWierszaSJ &&o) noexcept
    {
        if (this != &o)
            Oddaj(std::exchange(m_blok, std::exchange(o.m_blok, nullptr)), 1);
        return *this;
    }
    ~TParametryWierszaSJ() { Oddaj(m_blok, 1); }
    TParametryWierszaSJ &operator=(const TParametrySJ &parametry);

    const TParametrySJ &operator*() const { return m_blok ? m_blok->Parametry : Domyslne(); }
    const TParametrySJ *operator->() const { return &**this; }
    TParametrySJ &Zmien();

    friend bool operator==(const TParametryWierszaSJ &a, const TParametrySJ &b) { return *a == b; }

    // For the rows of a run. Rezerwuj adds n references to the block of `wzor` for rows still to
    // be made; Wypozycz hands one of them to `cel` (its old block let go); the references not
    // handed out go back with the holder.
    class TRezerwa
    {
    public:
        TRezerwa(const TParametryWierszaSJ &wzor, std::int64_t n) noexcept
            : m_blok(wzor.m_blok), m_zostalo(m_blok ? n : 0)
        {
            Dodaj(m_blok, m_zostalo);
        }
        TRezerwa(const TRezerwa &) = delete;
        TRezerwa &operator=(const TRezerwa &) = delete;
        ~TRezerwa() { Oddaj(m_blok, m_zostalo); }
        void Wypozycz(TParametryWierszaSJ &cel) noexcept
        {
            if (m_blok)
                --m_zostalo; // the caller makes no more rows than it reserved
            Oddaj(std::exchange(cel.m_blok, m_blok), 1);
        }

    private:
        TBlok *m_blok;
        std::int64_t m_zostalo;
    };

    // For freeing rows: the references of rows freed one after another let go of in one step
    // per block, two blocks at a time (a vehicle's rides alternate between its city and road
    // blocks). Zbierz takes the reference out of `h` (left on the default block) and counts it;
    // Zakoncz lets go of the ones counted.
    class TZbiorka
    {
    public:
        TZbiorka() = default;
        TZbiorka(const TZbiorka &) = delete;
        TZbiorka &operator=(const TZbiorka &) = delete;
        ~TZbiorka() { Zakoncz(); }
        void Zbierz(TParametryWierszaSJ &h) noexcept
        {
            TBlok *b = std::exchange(h.m_blok, nullptr);
            if (!b)
                return;
            if (b == m_bloki[0]) {
                ++m_ile[0];
                return;
            }
            if (b != m_bloki[1]) {
                Oddaj(m_bloki[1], m_ile[1]);
                m_bloki[1] = b;
                m_ile[1] = 0;
            }
            ++m_ile[1];
            // the block met last first, the other one let go of first when a third comes
            std::swap(m_bloki[0], m_bloki[1]);
            std::swap(m_ile[0], m_ile[1]);
        }
        void Zakoncz() noexcept
        {
            for (std::size_t k = 0; k < 2; ++k) {
                Oddaj(m_bloki[k], m_ile[k]);
                m_bloki[k] = nullptr;
                m_ile[k] = 0;
            }
        }

    private:
        TBlok *m_bloki[2] = {nullptr, nullptr};
        std::int64_t m_ile[2] = {0, 0};
    };

private:
    static const TParametrySJ &Domyslne();
    static void Dodaj(TBlok *b, std::int64_t n) noexcept
    {
        if (b && n > 0)
            b->Uzycia.fetch_add(n, std::memory_order_relaxed);
    }
    static void Oddaj(TBlok *b, std::int64_t n) noexcept
    {
        if (b && n > 0 && b->Uzycia.fetch_sub(n, std::memory_order_acq_rel) == n)
            delete b;
    }
    TBlok *m_blok = nullptr; // null: the default block
};

// A text of a row in 8 bytes: none, a text of its own (held on the heap), or a reference to a
// text held for the row elsewhere (Wskaz: its template block's style name, the vehicle name the
// report holds for its rows), valid as long as that text is. A copy of it always holds a text of
// its own, so that a copied row stands on its own.
class TTekstWierszaSJ
{
public:
    TTekstWierszaSJ() = default;
    TTekstWierszaSJ(const QString &s) : m_p(Wlasny(s)) {}
    TTekstWierszaSJ(const TTekstWierszaSJ &o) : m_p(o.m_p ? Wlasny(o.Tekst()) : 0) {}
    TTekstWierszaSJ(TTekstWierszaSJ &&o) noexcept : m_p(std::exchange(o.m_p, 0)) {}
    TTekstWierszaSJ &operator=(const TTekstWierszaSJ &o)
    {
        if (this != &o)
            Zastap(o.m_p ? Wlasny(o.Tekst()) : 0);
        return *this;
    }
    TTekstWierszaSJ &operator=(TTekstWierszaSJ &&o) noexcept
    {
        if (this != &o)
            Zastap(std::exchange(o.m_p, 0));
        return *this;
    }
    TTekstWierszaSJ &operator=(const QString &s)
    {
        Zastap(Wlasny(s));
        return *this;
    }
    ~TTekstWierszaSJ() { Zastap(0); }

    // a reference to `tekst`, which has to outlive it (and stay unchanged)
    static TTekstWierszaSJ Wskaz(const QString &tekst) noexcept
    {
        TTekstWierszaSJ t;
        if (!tekst.isEmpty())
            t.m_p = reinterpret_cast<std::uintptr_t>(&tekst);
        return t;
    }

    const QString &Tekst() const
    {
        return m_p ? *reinterpret_cast<const QString *>(m_p & ~kWlasny) : Pusty();
    }
    operator const QString &() const { return Tekst(); }
    const QString *operator->() const { return &Tekst(); }
    bool isEmpty() const { return Tekst().isEmpty(); }
    void clear() { Zastap(0); }

    friend bool operator==(const TTekstWierszaSJ &a, const TTekstWierszaSJ &b)
    {
        return a.Tekst() == b.Tekst();
    }
    friend bool operator==(const TTekstWierszaSJ &a, const QString &b) { return a.Tekst() == b; }
    friend bool operator==(const QString &a, const TTekstWierszaSJ &b) { return a == b.Tekst(); }

private:
    static constexpr std::uintptr_t kWlasny = 1; // the low bit: a text of its own
    static std::uintptr_t Wlasny(const QString &s)
    {
        return s.isEmpty() ? 0 : reinterpret_cast<std::uintptr_t>(new QString(s)) | kWlasny;
    }
    void Zastap(std::uintptr_t p) noexcept
    {
        if (m_p & kWlasny)
            delete reinterpret_cast<QString *>(m_p & ~kWlasny);
        m_p = p;
    }
    static const QString &Pusty();
    std::uintptr_t m_p = 0;
};

// The start and end places of a row, held apart from it: a copy of the row copies them.
class TMiejscaWierszaSJ
{
public:
    TMiejscaWierszaSJ() = default;
    TMiejscaWierszaSJ(const TMiejscaWierszaSJ &o)
        : m_miejsca(o.m_miejsca ? std::make_unique<std::array<QString, 2>>(*o.m_miejsca) : nullptr)
    {
    }
    TMiejscaWierszaSJ(TMiejscaWierszaSJ &&) noexcept = default;
    TMiejscaWierszaSJ &operator=(const TMiejscaWierszaSJ &o)
    {
        if (this != &o)
            m_miejsca = o.m_miejsca ? std::make_unique<std::array<QString, 2>>(*o.m_miejsca)
                                    : nullptr;
        return *this;
    }
    TMiejscaWierszaSJ &operator=(TMiejscaWierszaSJ &&) noexcept = default;
    ~TMiejscaWierszaSJ() = default;

    const QString &Start() const { return m_miejsca ? (*m_miejsca)[0] : Puste(); }
    const QString &Koniec() const { return m_miejsca ? (*m_miejsca)[1] : Puste(); }
    void Ustaw(const QString &start, const QString &koniec)
    {
        if (start.isEmpty() && koniec.isEmpty())
            m_miejsca.reset();
        else
            m_miejsca = std::make_unique<std::array<QString, 2>>(
                    std::array<QString, 2>{start, koniec});
    }

private:
    static const QString &Puste();
    std::unique_ptr<std::array<QString, 2>> m_miejsca;
};

// One row of the driving-style report: a scored ride, a period summary, or (made by the report)
// a vehicle heading row. Final: the rows' memory below holds places of exactly this size.
struct TRekRpEVStylJazdy final
{
    static constexpr std::int32_t kNaglowek = 0;
    static constexpr std::int32_t kJazda = 1;
    static constexpr std::int32_t kPodsumowanie = 2;
    static constexpr int kSkladniki = 10;

    TRekRpEVStylJazdy() = default;
    // a ride's row, its record copied in at once
    explicit TRekRpEVStylJazdy(const TRekJazdaSJ &jazda) : Jazda(jazda) {}

    std::int32_t Pojazd = 0;
    std::int32_t Rodzaj = kJazda;
    // in a summary the totals; Start holds the summed duration of the rides
    TRekJazdaSJ Jazda;
    std::int32_t PAL = 0, PWS = 0, POP = 0, PNS = 0, PJL = 0, PV = 0;
    std::int32_t PE1 = 0, PE2 = 0, PE3 = 0, PE4 = 0;
    std::int32_t PSM = 0;
    velmo::TColor KolorStylu = 0;
    // may refer to the name in Parametry's block: set again whenever Parametry changes
    TTekstWierszaSJ Styl;
    TTekstWierszaSJ NazwaPojazdu; // may refer to the name the report holds for its rows
    TParametryWierszaSJ Parametry; // a copy of the scoring template's block
    double SrednieZuzycie = 0, SrednieZuzycieCAN = 0, NormaZuzycia = 0; // l/100 km
    std::int8_t Dominujacy = 0; // 0 none, else the component 1..10
    // a ride: u'M' city template, u'D' road template (0 none); a summary: the number of road
    // rides (-1 none); Szablon() gives the text the report shows
    char16_t SzablonJazdy = 0;
    std::int32_t JazdyDrogowe = -1;
    std::int32_t KlasaEkonomii = -1; // 1..4, -1 none
    std::int32_t LimitPredkosci = 0, ProgAlarmowy = 0, ProgJalowy = 0, ProgGorny = 0, ProgDolny = 0;
    TMiejscaWierszaSJ Miejsca;

    QString Szablon() const;
    // where the ride started and ended (empty when not known); the texts are held apart from
    // the row, which has them only when they were set
    const QString &MiejsceStart() const;
    const QString &MiejsceKoniec() const;
    void UstawMiejsca(const QString &start, const QString &koniec);

    // component n = 1..10: PAL, PWS, POP, PNS, PJL, PV, PE1..PE4
    std::int32_t Skladnik(int n) const;
    std::int32_t &Skladnik(int n);

    // A row's memory comes from blocks of rows shared by all the lists: a fleet's month is tens
    // of thousands of rows, freed and made again by every run, and the allocator, asked for
    // them one by one, spends more on them than the scoring itself. A freed row's place is
    // taken again first; a block whose last row goes is kept for the next run (up to 16 MB of
    // them) until OddajPusteBloki gives the kept blocks back.
    static void *operator new(std::size_t rozmiar);
    static void operator delete(void *p, std::size_t rozmiar) noexcept;
    static void OddajPusteBloki();

    // Places for the rows of a run taken a batch at a time under one lock instead of one lock
    // a row (the lock taken for every row freed cost more than the rest of freeing it):
    // `new (zapas) TRekRpEVStylJazdy` takes the next one, and the row is freed by delete like
    // any other. The places left unused go back with the holder.
    class TZapasMiejsc
    {
    public:
        TZapasMiejsc() = default;
        TZapasMiejsc(const TZapasMiejsc &) = delete;
        TZapasMiejsc &operator=(const TZapasMiejsc &) = delete;
        ~TZapasMiejsc();

    private:
        friend struct TRekRpEVStylJazdy;
        static constexpr std::size_t kPaczka = 64;
        std::array<void *, kPaczka> m_miejsca{};
        std::size_t m_ile = 0;
    };
    // inline: the next place of the batch taken at once in the loop that makes the rows, the
    // batch filled out of line
    static void *operator new(std::size_t rozmiar, TZapasMiejsc &zapas)
    {
        if (rozmiar == sizeof(TRekRpEVStylJazdy) && zapas.m_ile > 0) [[likely]]
            return zapas.m_miejsca[--zapas.m_ile];
        return NowyZZapasu(rozmiar, zapas);
    }
    static void operator delete(void *p, TZapasMiejsc &zapas) noexcept; // a throwing constructor
    // Destroys the rows of a list (null entries skipped), each left null, their places given
    // back a batch at a time under one lock.
    static void UsunWiersze(std::span<std::unique_ptr<TRekRpEVStylJazdy>> wiersze) noexcept;

private:
    // operator new out of an empty batch: the batch filled again first (another size than the
    // row's from the global operator new)
    static void *NowyZZapasu(std::size_t rozmiar, TZapasMiejsc &zapas);
};

inline const QString &TRekRpEVStylJazdy::MiejsceStart() const
{
    return Miejsca.Start();
}

inline const QString &TRekRpEVStylJazdy::MiejsceKoniec() const
{
    return Miejsca.Koniec();
}

inline void TRekRpEVStylJazdy::UstawMiejsca(const QString &start, const QString &koniec)
{
    Miejsca.Ustaw(start, koniec);
}

// inline: read about thirty times for every scored ride
inline std::int32_t TRekRpEVStylJazdy::Skladnik(int n) const
{
    return const_cast<TRekRpEVStylJazdy *>(this)->Skladnik(n);
}

inline std::int32_t &TRekRpEVStylJazdy::Skladnik(int n)
{
    switch (n) {
    case 1:
        return PAL;
    case 2:
        return PWS;
    case 3:
        return POP;
    case 4:
        return PNS;
    case 5:
        return PJL;
    case 6:
        return PV;
    case 7:
        return PE1;
    case 8:
        return PE2;
    case 9:
        return PE3;
    default:
        return PE4;
    }
}

// The scoring of one vehicle's rides with its driving-style templates: every ride's template,
// points, style class and dominant factor, and a summary row for the period.
class TOObslRaportEVStyliJazdy
{
public:
    // statuses of Przelicz
    static constexpr std::uint8_t kGotowe = 0;
    static constexpr std::uint8_t kRozneZdarzenia = 1;
    static constexpr std::uint8_t kBrakSzablonu = 2;
    static constexpr std::uint8_t kBrakTabeli = 252;
    static constexpr std::uint8_t kWyjatek = 255;

    struct TWierszZdarzen
    {
        std::int32_t Rodzaj = 0;
        QString Naglowek; // the report's caption of the kind
    };

    // inputs, set by the owner before each run (not owned)
    const TOBXML_SzablonySJ *Szablony = nullptr;
    const std::vector<TRekJazdaSJ> *Jazdy = nullptr;
    // when not empty, the rides scored instead of *Jazdy (one vehicle's run inside a longer
    // download, scored without copying it out)
    std::span<const TRekJazdaSJ> Odcinek;
    std::int32_t MinCzasJazdy = 0; // minutes; below 1 no filter
    std::int32_t MinDystans = 0;   // km; below 1 no filter
    std::int32_t Pojazd = 0;

    // the event rows of the current vehicle and the rows of the last run
    std::array<TWierszZdarzen, 4> WierszeZdarzen;
    std::vector<std::unique_ptr<TRekRpEVStylJazdy>> Wyniki;

    std::uint8_t Przelicz();
    void WyczyscWyniki()
    {
        TRekRpEVStylJazdy::UsunWiersze(Wyniki);
        Wyniki.clear();
    }
    static std::int32_t LiczbaZdarzen(const TRekJazdaSJ &jazda, std::int32_t rodzaj);
    static std::int32_t TRekJazdaSJ::*PoleZdarzenia(std::int32_t rodzaj);

    // the steps of a run, open to the report and the tests
    void OcenJazdy(const TRekSzablonSJ *miejski, const TRekSzablonSJ *drogowy,
                   std::int32_t predkosc);
    void PunktyJazdy(TRekRpEVStylJazdy &wiersz, const TRekSzablonSJ &szablon) const;
    static void Klasyfikuj(TRekRpEVStylJazdy &wiersz, const TRekSzablonSJ &szablon);
    void PodsumujOkres(const TRekSzablonSJ *miejski, const TRekSzablonSJ *drogowy);

private:
    // The steps of a ride's scoring below are inline, defined and used only in the scoring's own
    // source: inside the loop over the rides, with nothing to call, what the loop holds in
    // registers stays there.
    // PunktyJazdy and Klasyfikuj with the row's template block already set and the ride's whole
    // minutes already worked out. The style name refers to the text in the row's block (held as
    // long as the row holds the block) instead of taking a reference of its own.
    inline void PunktyJazdyMinuty(TRekRpEVStylJazdy &wiersz, std::int64_t minuty) const;
    // A template block's points made ready once for the loop over a run's rides, with where the
    // counts of the event rows are (defined with the scoring).
    struct TPunktySzablonu;
    // the same with the row's block's points made ready
    inline void PunktyJazdyMinuty(TRekRpEVStylJazdy &wiersz, std::int64_t minuty,
                                  const TPunktySzablonu &punkty) const;
    // its points at once from estimates, else figure by figure: 0 when they cannot be taken
    // that way (nothing set), 1 with the points set, 2 with the points and the class set
    inline int PunktyJazdySzybko(TRekRpEVStylJazdy &wiersz, std::int64_t minuty,
                                 const TPunktySzablonu &punkty) const;
    void PunktyJazdyKolejno(TRekRpEVStylJazdy &wiersz, std::int64_t minuty) const;
    inline static void KlasyfikujWBloku(TRekRpEVStylJazdy &wiersz);
};

// The field of a ride's record that counts the events of a kind 1..6 (null for another kind).
inline std::int32_t TRekJazdaSJ::*TOObslRaportEVStyliJazdy::PoleZdarzenia(std::int32_t rodzaj)
{
    static constexpr std::int32_t TRekJazdaSJ::*kPola[6] = {
            &TRekJazdaSJ::UzyciaHamulca,           // 1
            &TRekJazdaSJ::HamowaniaNormalne,       // 2
            &TRekJazdaSJ::HamowaniaAgresywne,      // 3
            &TRekJazdaSJ::PrzyspieszeniaNormalne,  // 4
            &TRekJazdaSJ::PrzyspieszeniaAgresywne, // 5
            &TRekJazdaSJ::AktywacjeABS,            // 6
    };
    const std::uint32_t k = std::uint32_t(rodzaj) - 1u;
    return k < 6 ? kPola[k] : nullptr;
}

// inline: read six times for every ride by the period summary
inline std::int32_t TOObslRaportEVStyliJazdy::LiczbaZdarzen(const TRekJazdaSJ &jazda,
                                                           std::int32_t rodzaj)
{
    const auto pole = PoleZdarzenia(rodzaj);
    return pole ? jazda.*pole : 0;
}
