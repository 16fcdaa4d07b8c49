#pragma once

#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/operation/EV_ROgol_OpcjeKol.h"

#include <QImage>
#include <QString>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// Kinds of the detail rows.
namespace RodzajWiersza {
enum : std::int32_t {
    Jazda = 1,
    Postoj = 2,
    WjazdDoObszaru = 3,
    WyjazdZObszaru = 4,
    PoczatekIdentyfikacji = 5,
    KoniecIdentyfikacji = 6,
    Okres = 7,
    Zatrzymanie = 8,
    Tankowanie = 101,
    Ubytek = 102,
    BrakDanych = 103,
    SaDane = 104,
    TemperaturaMax = 105,
    TemperaturaMin = 106,
    Obroty = 107,
    ZanikZasilania = 108,
    WejscieAktywne = 109,
    WejscieNieaktywne = 110,
    Predkosc = 111,
    Granica = 112,
    KorektaLicznika = 114,
    PoczatekRaportu = 115,
    KoniecRaportu = 116,
    Przeliczenie = 117,
    SkokLicznika = 118,
    SkokLicznikaPaliwa = 119,
    Pomiar = 120,
    Kodowane = 121,
    KierowcaTacho = 122,
    AlarmLicznika = 123,
    Korytarz = 124,
    Uderzenie = 125,
    ZmianaKraju = 126,
    ObrotyWNormie = 127,
    PrzedzialPredkosci = 128,
    Komponent = 129,
    BiegJalowy = 130,
    TankowanieAdBlue = 131,
    SzybkieZmianyWejscia = 132,
    PrzejazdUlica = 201,
};

} // namespace RodzajWiersza

// The input icons of a row, up to ten, in the order they are drawn; null images after the last.
// Rows with the same inputs on share one set, so a row holds one pointer instead of ten images.
class TIkonyWiersza
{
public:
    using Zestaw = std::array<QImage, 10>;

    TIkonyWiersza() = default;
    explicit TIkonyWiersza(std::shared_ptr<const Zestaw> zestaw)
        : m_zestaw(std::move(zestaw))
    {}

    const QImage &operator[](std::size_t i) const { return zestaw()[i]; }
    Zestaw::const_iterator begin() const { return zestaw().begin(); }
    Zestaw::const_iterator end() const { return zestaw().end(); }
    static constexpr std::size_t size() { return std::tuple_size_v<Zestaw>; }

private:
    const Zestaw &zestaw() const { return m_zestaw ? *m_zestaw : pusty(); }
    static const Zestaw &pusty();
    std::shared_ptr<const Zestaw> m_zestaw;
};

// The location text of a row: an address or another text given to the row, or, until one is
// given, the text of the position it was filled with (see EV_ROgol_Wiersze::TekstPolozenia). The
// position's text is made only when the location is read: most rows are never shown or written
// out. Reading never changes the row, so rows may be read from any thread. A given text is held
// apart (few rows get one), so a row keeps only the position and one word for it.
class TLokalizacjaWiersza
{
public:
    TLokalizacjaWiersza() = default;
    // The text of this position until a text is given (as ustawPolozenie).
    TLokalizacjaWiersza(double dlugosc, double szerokosc)
        : m_dlugosc(dlugosc)
        , m_szerokosc(szerokosc)
        , m_stan(kZPolozenia)
    {}
    TLokalizacjaWiersza(const TLokalizacjaWiersza &other)
        : m_dlugosc(other.m_dlugosc)
        , m_szerokosc(other.m_szerokosc)
        , m_stan(other.maTekst() ? reinterpret_cast<std::uintptr_t>(new QString(*other.dany()))
                                 : other.m_stan)
    {}
    TLokalizacjaWiersza(TLokalizacjaWiersza &&other) noexcept
        : m_dlugosc(other.m_dlugosc)
        , m_szerokosc(other.m_szerokosc)
        , m_stan(std::exchange(other.m_stan, kBrak))
    {}
    TLokalizacjaWiersza &operator=(const TLokalizacjaWiersza &other)
    {
        if (this != &other) {
            if (other.maTekst())
                *this = *other.dany();
            else
                zwolnij(other.m_stan);
            m_dlugosc = other.m_dlugosc;
            m_szerokosc = other.m_szerokosc;
        }
        return *this;
    }
    TLokalizacjaWiersza &operator=(TLokalizacjaWiersza &&other) noexcept
    {
        if (this != &other) {
            zwolnij(std::exchange(other.m_stan, kBrak));
            m_dlugosc = other.m_dlugosc;
            m_szerokosc = other.m_szerokosc;
        }
        return *this;
    }
    ~TLokalizacjaWiersza() { zwolnij(kBrak); }

    TLokalizacjaWiersza &operator=(const QString &tekst)
    {
        if (tekst.isNull())
            zwolnij(kBrak); // a null text given reads back as null, without a text held
        else if (maTekst())
            *dany() = tekst;
        else
            m_stan = reinterpret_cast<std::uintptr_t>(new QString(tekst));
        return *this;
    }
    // The text of this position until a text is given.
    void ustawPolozenie(double dlugosc, double szerokosc)
    {
        zwolnij(kZPolozenia);
        m_dlugosc = dlugosc;
        m_szerokosc = szerokosc;
    }

    QString tekst() const;
    operator QString() const { return tekst(); }
    bool isEmpty() const { return m_stan == kBrak || (maTekst() && dany()->isEmpty()); }
    QString left(qsizetype n) const { return tekst().left(n); }
    QChar front() const { return tekst().front(); }
    friend bool operator==(const TLokalizacjaWiersza &a, const QString &b)
    {
        return a.tekst() == b;
    }

private:
    // m_stan: no text (null), the position's text, or the address of the given text (owned)
    static constexpr std::uintptr_t kBrak = 0, kZPolozenia = 1;
    bool maTekst() const { return m_stan > kZPolozenia; }
    QString *dany() const { return reinterpret_cast<QString *>(m_stan); }
    void zwolnij(std::uintptr_t nowyStan) noexcept
    {
        if (maTekst())
            delete dany();
        m_stan = nowyStan;
    }

    double m_dlugosc = 0, m_szerokosc = 0;
    std::uintptr_t m_stan = kBrak;
};

// The figures of a stretch row summed over its events (TWierszeSzczegolow::UzupelnijOdcinki),
// -1 until summed.
struct TFiguryOdcinka
{
    double ZuzyciePaliwa = -1.0;
    std::int32_t Dystans1 = -1, Dystans2 = -1, Dystans3 = -1;
    std::int32_t VMin = -1, VMax = -1, VSrednia = -1, ObrotyMax = -1, SumaZZ = -1, GPSSrednia = -1;
};

// The fields of a row that few rows have, held apart from the row: the texts (the event's text
// and name, the input's text, the names of the area, identifier, corridor and period) and the
// stretch figures. A row points at them only once a text that is not empty or a figure is given.
// A row without them says in one byte of its own which of the texts are empty rather than null
// (rows made from an event all have the event's empty text). Copying a row copies them; reading
// never changes the row.
class TDodatkiWiersza
{
public:
    enum Pole : std::uint8_t {
        TekstZdarzenia,
        NazwaZdarzenia,
        TekstWejscia,
        NazwaObszaru,
        NazwaIdentyfikatora,
        NazwaKorytarza,
        NazwaOkresu,
        kLiczbaPol
    };

    TDodatkiWiersza() = default;
    TDodatkiWiersza(const TDodatkiWiersza &other)
        : m_dane(other.m_dane ? std::make_unique<Dane>(*other.m_dane) : nullptr)
    {}
    TDodatkiWiersza(TDodatkiWiersza &&) noexcept = default;
    TDodatkiWiersza &operator=(const TDodatkiWiersza &other)
    {
        if (this != &other)
            m_dane = other.m_dane ? std::make_unique<Dane>(*other.m_dane) : nullptr;
        return *this;
    }
    TDodatkiWiersza &operator=(TDodatkiWiersza &&) noexcept = default;

    // `puste`: the row's own bits of the texts that are empty while none is held.
    const QString &tekst(Pole p, std::uint8_t puste) const
    {
        if (m_dane)
            return m_dane->teksty[p];
        return ((puste >> p) & 1u) != 0 ? pustyTekst() : brakTekstu();
    }
    void ustaw(Pole p, QString &&t, std::uint8_t &puste)
    {
        if (!m_dane) {
            const auto bit = static_cast<std::uint8_t>(1u << p);
            if (t.isNull()) {
                puste &= static_cast<std::uint8_t>(~bit);
                return;
            }
            if (t.isEmpty()) {
                puste |= bit;
                return;
            }
            utworz(puste);
        }
        m_dane->teksty[p] = std::move(t);
    }
    const TFiguryOdcinka &figury() const { return m_dane ? m_dane->figury : figuryStartowe(); }
    // A figure given: held from now on, unless it is the start value and nothing is held.
    template<class T>
    void ustawFigure(T TFiguryOdcinka::*pole, T v, std::uint8_t puste)
    {
        if (!m_dane && v == figuryStartowe().*pole)
            return;
        doZapisu(puste).*pole = v;
    }
    void ustawFigury(const TFiguryOdcinka &f, std::uint8_t puste) { doZapisu(puste) = f; }

private:
    struct Dane
    {
        std::array<QString, kLiczbaPol> teksty;
        TFiguryOdcinka figury;
    };
    TFiguryOdcinka &doZapisu(std::uint8_t puste)
    {
        if (!m_dane)
            utworz(puste);
        return m_dane->figury;
    }
    // The fields held from now on, the empty texts of `puste` as empty texts.
    void utworz(std::uint8_t puste);
    static const QString &pustyTekst();
    static const QString &brakTekstu();
    static const TFiguryOdcinka &figuryStartowe();
    std::unique_ptr<Dane> m_dane;
};

// One area or identifier in force at a row: its id (-1 in a free slot) and its colour.
struct TObszarWMocy
{
    std::int32_t id = -1;
    velmo::TColor tlo = velmo::kKolorBialy;
    friend bool operator==(const TObszarWMocy &, const TObszarWMocy &) = default;
};
using TStanWMocy = std::array<TObszarWMocy, 4>;

// The areas and the identifiers in force at a row.
struct TStanyWMocy
{
    TStanWMocy Obszary;
    TStanWMocy Identyfikatory;
};

// The states in force of a row (TStanyWMocy), held by address. Nearly every row of a build has
// them set and they change at few events, so a build keeps one copy per change in its row list
// (TListaWierszySzczegolow::stanyWspolne) and its rows point at it: one word a row instead of 64
// bytes. Such a row only borrows the copy, which stays while the row is in the list. A row
// copied or moved from it, or one whose states are changed one by one, holds a copy of its own
// (owned, freed with the row): a copy stays valid after the list is gone and never sees a change
// of another row. With none given a row has the start states (every slot free). Reading never
// changes the row.
class TStanyWiersza
{
public:
    TStanyWiersza() = default;
    TStanyWiersza(const TStanyWiersza &other)
        : m_stan(other.wlasnaKopia())
    {}
    TStanyWiersza(TStanyWiersza &&other)
        : m_stan(other.wlasne() ? std::exchange(other.m_stan, kStartowe) : other.wlasnaKopia())
    {}
    TStanyWiersza &operator=(const TStanyWiersza &other)
    {
        if (this != &other)
            zastap(other.wlasnaKopia());
        return *this;
    }
    TStanyWiersza &operator=(TStanyWiersza &&other)
    {
        if (this != &other)
            zastap(other.wlasne() ? std::exchange(other.m_stan, kStartowe) : other.wlasnaKopia());
        return *this;
    }
    ~TStanyWiersza() { zastap(kStartowe); }

    const TStanyWMocy &stany() const { return m_stan == kStartowe ? startowe() : *adres(); }
    // The row from now on borrows `s` (null: the start states); `s` must stay while the row
    // reads it (TListaWierszySzczegolow::stanyWspolne).
    void pozycz(const TStanyWMocy *s) { zastap(reinterpret_cast<std::uintptr_t>(s)); }
    // The row's own states, to be changed: a copy of its own is taken first when it has none.
    TStanyWMocy &doZmiany()
    {
        if (!wlasne())
            zastap(kopia(stany()));
        return *adres();
    }

private:
    // m_stan: the start states, or the address of the states, with kWlasny set when owned
    static constexpr std::uintptr_t kStartowe = 0, kWlasny = 1;
    static_assert(alignof(TStanyWMocy) > 1, "the owned bit needs an even address");
    bool wlasne() const { return (m_stan & kWlasny) != 0; }
    TStanyWMocy *adres() const { return reinterpret_cast<TStanyWMocy *>(m_stan & ~kWlasny); }
    static std::uintptr_t kopia(const TStanyWMocy &s)
    {
        return reinterpret_cast<std::uintptr_t>(new TStanyWMocy(s)) | kWlasny;
    }
    std::uintptr_t wlasnaKopia() const { return m_stan == kStartowe ? kStartowe : kopia(stany()); }
    void zastap(std::uintptr_t nowy) noexcept
    {
        if (wlasne())
            delete adres();
        m_stan = nowy;
    }
    static const TStanyWMocy &startowe();

    std::uintptr_t m_stan = kStartowe;
};

// One detail row of the operation report: a notable moment of the filtered event list, the state
// in force at it (areas, identifiers, the drive row and the period row) and, for a row that stands
// for a stretch of time, the stretch's figures.
struct TRekWierszSzczegolow
{
    using ObszarWMocy = TObszarWMocy;
    using StanWMocy = TStanWMocy;

    // The fields in order of their size, so that no padding lies between them: a build writes
    // (and the next build reads back) every byte of tens of thousands of rows.
    TRekWierszSzczegolow *WierszJazdy = nullptr;
    TRekWierszSzczegolow *WierszOkresu = nullptr;
    TDateTime Czas = 0;
    double Dlugosc = 0, Szerokosc = 0;
    double Paliwo = 0, ZmianaPaliwa = 0;
    double NapiecieVM = 0, NapiecieVR = 0;
    TIkonyWiersza Ikony;     // null: no icon
    TDateTime CzasKonca = 0; // 0 while not known
    TLokalizacjaWiersza Lokalizacja; // up to 180
    void *ZapytanieAdresu = nullptr; // the pending address request of the geocoding worker
private:
    TDodatkiWiersza m_dodatki;
    TStanyWiersza m_stany;

public:
    std::int32_t Rodzaj = 0;
    velmo::TColor KolorTla = velmo::kKolorBialy;
    velmo::TColor KolorNapisu = 0;
    std::int32_t SU = 0;
    std::uint32_t Wejscia = 0, Wyjscia = 0;
    std::int32_t Predkosc = 0;
    std::int32_t SkokLicznika = 0, SkokLicznikaPaliwa = 0, LicznikPaliwa = 0;
    std::int32_t Obroty = 0, Temperatura1 = 0, Temperatura2 = 0;
    std::int32_t Licznik1 = 0, Licznik2 = 0, Licznik3 = 0, KodZdarzenia = 0;
    std::int32_t IdSpecjalny = 0;
    std::int32_t Obszar = -1;        // kinds 3, 4
    std::int32_t Identyfikator = -1; // kinds 5, 6
    std::int32_t IndeksPoczatku = -1, IndeksKonca = -1;
    std::int32_t DystansNaMagnesie = 0, CzasNaMagnesie = 0;
    std::array<std::int32_t, 3> PrzyrostLicznika{};
    std::int32_t PrzeciazenieA = 0, PrzeciazenieB = 0, KlasyPrzeciazen = 0, Motogodziny = 0;
    std::int32_t IdKomponentu = 0; // kind 129
    std::int32_t TankowanieAdBlue = 0;
    std::int8_t Temperatura3 = 0, Temperatura4 = 0, Temperatura5 = 0, Temperatura6 = 0;
    std::uint8_t NumerCzujnika = 0; // kinds 105, 106
    std::uint8_t NumerWejscia = 0;  // kinds 109, 110
    std::uint8_t Kraj = 255;        // 1 home country, 0 abroad, 255 not filled
    std::uint8_t CKR = 0, PrzedzialPredkosci = 0;

private:
    std::uint8_t m_pusteTeksty = 0; // see TDodatkiWiersza

public:
    // The texts held apart (TDodatkiWiersza), read and given through these: the event's text (up
    // to 160), the event's name (up to 40, kind 121), the input's text (up to 20, kinds 109,
    // 110), the area's name (up to 40; kind 130: the idle-running text), the identifier's name
    // (up to 40), the corridor's name (up to 64) and the period's name (up to 40, kinds 7, 124).
    using Pole = TDodatkiWiersza::Pole;
    const QString &TekstZdarzenia() const { return tekst(Pole::TekstZdarzenia); }
    const QString &NazwaZdarzenia() const { return tekst(Pole::NazwaZdarzenia); }
    const QString &TekstWejscia() const { return tekst(Pole::TekstWejscia); }
    const QString &NazwaObszaru() const { return tekst(Pole::NazwaObszaru); }
    const QString &NazwaIdentyfikatora() const { return tekst(Pole::NazwaIdentyfikatora); }
    const QString &NazwaKorytarza() const { return tekst(Pole::NazwaKorytarza); }
    const QString &NazwaOkresu() const { return tekst(Pole::NazwaOkresu); }
    void UstawTekstZdarzenia(QString t) { ustawTekst(Pole::TekstZdarzenia, std::move(t)); }
    void UstawNazwaZdarzenia(QString t) { ustawTekst(Pole::NazwaZdarzenia, std::move(t)); }
    void UstawTekstWejscia(QString t) { ustawTekst(Pole::TekstWejscia, std::move(t)); }
    void UstawNazwaObszaru(QString t) { ustawTekst(Pole::NazwaObszaru, std::move(t)); }
    void UstawNazwaIdentyfikatora(QString t)
    {
        ustawTekst(Pole::NazwaIdentyfikatora, std::move(t));
    }
    void UstawNazwaKorytarza(QString t) { ustawTekst(Pole::NazwaKorytarza, std::move(t)); }
    void UstawNazwaOkresu(QString t) { ustawTekst(Pole::NazwaOkresu, std::move(t)); }
    // The stretch figures held apart (TDodatkiWiersza), read and given through these.
    const TFiguryOdcinka &FiguryOdcinka() const { return m_dodatki.figury(); }
    void UstawFiguryOdcinka(const TFiguryOdcinka &f) { m_dodatki.ustawFigury(f, m_pusteTeksty); }
    double ZuzyciePaliwa() const { return FiguryOdcinka().ZuzyciePaliwa; }
    std::int32_t Dystans1() const { return FiguryOdcinka().Dystans1; }
    std::int32_t Dystans2() const { return FiguryOdcinka().Dystans2; }
    std::int32_t Dystans3() const { return FiguryOdcinka().Dystans3; }
    std::int32_t VMin() const { return FiguryOdcinka().VMin; }
    std::int32_t VMax() const { return FiguryOdcinka().VMax; }
    std::int32_t VSrednia() const { return FiguryOdcinka().VSrednia; }
    std::int32_t ObrotyMax() const { return FiguryOdcinka().ObrotyMax; }
    std::int32_t SumaZZ() const { return FiguryOdcinka().SumaZZ; }
    std::int32_t GPSSrednia() const { return FiguryOdcinka().GPSSrednia; }
    void UstawZuzyciePaliwa(double v) { ustawFigure(&TFiguryOdcinka::ZuzyciePaliwa, v); }
    void UstawDystans1(std::int32_t v) { ustawFigure(&TFiguryOdcinka::Dystans1, v); }
    void UstawDystans2(std::int32_t v) { ustawFigure(&TFiguryOdcinka::Dystans2, v); }
    void UstawDystans3(std::int32_t v) { ustawFigure(&TFiguryOdcinka::Dystans3, v); }
    void UstawVMin(std::int32_t v) { ustawFigure(&TFiguryOdcinka::VMin, v); }
    void UstawVMax(std::int32_t v) { ustawFigure(&TFiguryOdcinka::VMax, v); }
    void UstawVSrednia(std::int32_t v) { ustawFigure(&TFiguryOdcinka::VSrednia, v); }
    void UstawObrotyMax(std::int32_t v) { ustawFigure(&TFiguryOdcinka::ObrotyMax, v); }
    void UstawSumaZZ(std::int32_t v) { ustawFigure(&TFiguryOdcinka::SumaZZ, v); }
    void UstawGPSSrednia(std::int32_t v) { ustawFigure(&TFiguryOdcinka::GPSSrednia, v); }

    // The areas and the identifiers in force at the row (TStanyWiersza), read and given through
    // these.
    const StanWMocy &Obszary() const { return m_stany.stany().Obszary; }
    const StanWMocy &Identyfikatory() const { return m_stany.stany().Identyfikatory; }
    void UstawObszarWMocy(std::size_t slot, ObszarWMocy o) { m_stany.doZmiany().Obszary[slot] = o; }
    void UstawIdentyfikatorWMocy(std::size_t slot, ObszarWMocy o)
    {
        m_stany.doZmiany().Identyfikatory[slot] = o;
    }
    // A builder's rows: the states kept by the row list the row is in (stanyWspolne).
    void UstawStanyWspolne(const TStanyWMocy *s) { m_stany.pozycz(s); }

    TRekWierszSzczegolow() = default;
    // A row with its start values and the fields of the event (as Wypelnij fills them).
    explicit TRekWierszSzczegolow(const TRekZdarzenie &r);

    bool jestWierszemStanuJazdy() const
    {
        return Rodzaj == RodzajWiersza::Jazda || Rodzaj == RodzajWiersza::Postoj
               || Rodzaj == RodzajWiersza::Zatrzymanie;
    }
    // A drive, area entry, identification or period row: its figures are summed over the events
    // from its start to its end event (TWierszeSzczegolow::UzupelnijOdcinki).
    bool jestOdcinkiem() const
    {
        return Rodzaj == RodzajWiersza::Jazda || Rodzaj == RodzajWiersza::WjazdDoObszaru
               || Rodzaj == RodzajWiersza::PoczatekIdentyfikacji || Rodzaj == RodzajWiersza::Okres;
    }
    // The fields copied from the event.
    void Wypelnij(const TRekZdarzenie &r);

private:
    const QString &tekst(Pole p) const { return m_dodatki.tekst(p, m_pusteTeksty); }
    void ustawTekst(Pole p, QString &&t) { m_dodatki.ustaw(p, std::move(t), m_pusteTeksty); }
    template<class T>
    void ustawFigure(T TFiguryOdcinka::*pole, T v)
    {
        m_dodatki.ustawFigure(pole, v, m_pusteTeksty);
    }
};

// The names and colours the rows take from outside; the default answers from the name caches.
class NazwyWierszySzczegolow
{
public:
    virtual ~NazwyWierszySzczegolow() = default;
    virtual QString NazwaObszaru(std::int32_t id);
    virtual QString NazwaKierowcyPojazdu(std::int32_t vehicleId, std::int32_t driverId);
    virtual QString NazwaZdarzenia(std::int32_t code);
    virtual bool KoloryWejsciaWirtualnego(std::int32_t sn, const QString &text, velmo::TColor &tlo,
                                          velmo::TColor &napis);
    // Empty for 0; a toll road below -99999; else the corridor's name or "Korytarz:" and the id.
    virtual QString NazwaKorytarzaLubDrogi(std::int32_t id);
    // White and black unless the corridor is known with a colour of its own.
    virtual void KolorKorytarza(std::int32_t id, velmo::TColor &tlo, velmo::TColor &napis);
    // The event text with the labels of its data items before its parts.
    virtual QString RozwinWartosciZEtykietami(std::int32_t code, const QString &text);
};

// What the rows are built with.
struct TKontekstWierszy
{
    const TRekOpcjeROgol *Opcje = nullptr;
    const TRekKoloryROgol *Kolory = nullptr;
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    NazwyWierszySzczegolow *Nazwy = nullptr; // the name caches when none
};

// A row as the row list gives it out: its address, which stays while the list holds the row.
class TWskWiersza
{
public:
    TWskWiersza(TRekWierszSzczegolow *w = nullptr) noexcept
        : m_w(w)
    {}
    TRekWierszSzczegolow *get() const noexcept { return m_w; }
    TRekWierszSzczegolow &operator*() const noexcept { return *m_w; }
    TRekWierszSzczegolow *operator->() const noexcept { return m_w; }
    explicit operator bool() const noexcept { return m_w != nullptr; }

private:
    TRekWierszSzczegolow *m_w;
};

// The rows of one build in their order. The rows a builder adds are held by value in blocks that
// never move (rows point at rows; the visible list and the geocoding requests point at them) and
// that the next build reuses, so a build neither allocates nor frees row by row. A row made
// elsewhere is taken over where it lies. The order is a list of addresses: rows are put in or
// taken out anywhere without any row moving; a row taken out lives on until the list is cleared.
class TListaWierszySzczegolow
{
public:
    using value_type = TWskWiersza;
    using const_iterator = std::vector<TWskWiersza>::const_iterator;
    using iterator = const_iterator;

    TListaWierszySzczegolow() = default;
    TListaWierszySzczegolow(const TListaWierszySzczegolow &) = delete;
    TListaWierszySzczegolow &operator=(const TListaWierszySzczegolow &) = delete;
    TListaWierszySzczegolow(TListaWierszySzczegolow &&other) noexcept;
    TListaWierszySzczegolow &operator=(TListaWierszySzczegolow &&other) noexcept;
    ~TListaWierszySzczegolow();

    // A new row with its start values at the end.
    TRekWierszSzczegolow &dodaj();
    // A new row at the end with its start values and the fields of the event.
    TRekWierszSzczegolow &dodaj(const TRekZdarzenie &r);
    void push_back(std::unique_ptr<TRekWierszSzczegolow> w);
    const_iterator insert(const_iterator pozycja, std::unique_ptr<TRekWierszSzczegolow> w);
    const_iterator erase(const_iterator pozycja);
    void pop_back() { m_kolejnosc.pop_back(); }
    void reserve(std::size_t n) { m_kolejnosc.reserve(n); }
    void clear();
    // A copy of `s` kept until the list is cleared (a move takes it along), for the rows the list
    // holds to borrow (TRekWierszSzczegolow::UstawStanyWspolne): a builder gives one per change.
    const TStanyWMocy *stanyWspolne(const TStanyWMocy &s);

    std::size_t size() const noexcept { return m_kolejnosc.size(); }
    bool empty() const noexcept { return m_kolejnosc.empty(); }
    const TWskWiersza &operator[](std::size_t i) const { return m_kolejnosc[i]; }
    const TWskWiersza &front() const { return m_kolejnosc.front(); }
    const TWskWiersza &back() const { return m_kolejnosc.back(); }
    const_iterator begin() const noexcept { return m_kolejnosc.begin(); }
    const_iterator end() const noexcept { return m_kolejnosc.end(); }

private:
    static constexpr std::size_t kWierszyWBloku = 256;
    struct alignas(TRekWierszSzczegolow) Miejsce
    {
        std::byte bajty[sizeof(TRekWierszSzczegolow)];
    };
    struct ZwolnijPamiec
    {
        void operator()(void *p) const noexcept;
    };
    void zwolnijWiersze() noexcept;
    void zniszczWiersze() noexcept;
    // The place of the next row in the blocks, the row of an earlier build there destroyed.
    void *miejsceNowego();
    void dodajBlok();

    std::vector<TWskWiersza> m_kolejnosc;
    // every block of kWierszyWBloku places, in order; the first few each of its own memory, the
    // later ones carved from large pieces (dodajBlok)
    std::vector<Miejsce *> m_bloki;
    std::vector<std::unique_ptr<void, ZwolnijPamiec>> m_pamiec;
    Miejsce *m_wKawalku = nullptr; // the next block of the last large piece
    std::size_t m_wolneWKawalku = 0; // blocks left in it
    std::size_t m_zajete = 0; // rows made in the blocks for the rows of this build, in block order
    // Rows alive in the blocks, in block order (m_zajete or more): a cleared list destroys the
    // rows of its last build only when the next build puts new rows in their places, while it
    // writes those places anyway, instead of in a pass of its own over rows gone cold.
    std::size_t m_zywe = 0;
    std::vector<std::unique_ptr<TRekWierszSzczegolow>> m_przejete;
    // the states of stanyWspolne in blocks that never move, kept for the next build
    static constexpr std::size_t kStanowWBloku = 64;
    std::vector<std::unique_ptr<TStanyWMocy[]>> m_blokiStanow;
    std::size_t m_stanyZajete = 0;
};

// The per-event figures the stretch rows are summed from, gathered once in event order (the row
// build gathers them while it reads each event anyway): each event's minute weight (the whole
// minutes since the event before it), GPS value, SumaZZ, lowest and highest speed and highest
// engine speed, and the events that change the fuel (refuels and drains) in event order. A
// stretch's figures then come from these small arrays instead of a second walk over the events
// working out a date difference per event for every stretch it lies in.
class TFiguryZdarzen
{
public:
    // Room for the figures of n events (the arrays stay for the next build); no fuel events and
    // no stretch rows yet.
    void przygotuj(std::size_t n);
    // A row whose figures are to be summed (jestOdcinkiem), as the builder makes it.
    void dodajOdcinek(TRekWierszSzczegolow *w) { m_odcinki.push_back(w); }
    // The figures of event i, the events gathered in increasing order; `czasPoprzedniego` is the
    // time of event i - 1 (any value for the first event: its weight is never read).
    void ustaw(std::size_t i, const TRekZdarzenie &r, double czasPoprzedniego)
    {
        m_waga[i] = static_cast<std::int32_t>(Robocze::RoznicaMinut(r.Czas() - czasPoprzedniego));
        m_gps[i] = r.GPS();
        m_sumaZZ[i] = r.SumaZZ();
        m_vMin[i] = r.VMin();
        m_vMax[i] = r.VMax();
        m_obrotyMax[i] = r.ObrotyMax();
        const std::uint32_t f1 = r.Flagi1();
        constexpr std::uint32_t kPaliwo = (1u << TRekZdarzenie::F1_Tankowanie)
                                          | (1u << TRekZdarzenie::F1_Ubytek);
        if ((f1 & kPaliwo) != 0)
            m_paliwo.push_back({static_cast<std::int32_t>(i), r.ZmianaPaliwa(),
                                ((f1 >> TRekZdarzenie::F1_Tankowanie) & 1u) != 0,
                                ((f1 >> TRekZdarzenie::F1_Ubytek) & 1u) != 0});
    }

private:
    friend class TWierszeSzczegolow;
    struct ZmianaPaliwaZdarzenia
    {
        std::int32_t indeks;
        double litry;
        bool tankowanie, ubytek;
    };
    std::vector<std::int32_t> m_waga, m_gps, m_sumaZZ, m_vMin, m_vMax, m_obrotyMax;
    std::vector<ZmianaPaliwaZdarzenia> m_paliwo;
    std::vector<TRekWierszSzczegolow *> m_odcinki;
};

// The detail list of the operation report window: every row of the last build, in event order,
// and the rows that the grid shows.
class TWierszeSzczegolow
{
public:
    TListaWierszySzczegolow Wiersze;
    std::vector<TRekWierszSzczegolow *> Widoczne;
    // Set when a coded event (kind 121) was met: the report then has terminal messages or virtual
    // inputs to show.
    bool WejsciaWirtualne = false;
    // The builders' room for the events' stretch figures, kept from build to build.
    TFiguryZdarzen FiguryZdarzen;

    void BudujWierszeSzczegolow(const std::vector<TRekZdarzenie> &zdarzenia,
                                const TKontekstWierszy &kontekst);
    void WyczyscWiersze();
    // The figures of drive, area, identification and period rows from their start to end event.
    void UzupelnijOdcinki(const std::vector<TRekZdarzenie> &zdarzenia, int zrodloLicznika);
    // The same from the figures of every event of the list and the stretch rows gathered
    // beforehand.
    void UzupelnijOdcinki(const std::vector<TRekZdarzenie> &zdarzenia, int zrodloLicznika,
                          const TFiguryZdarzen &figury);
    // The rows within [first day 00:00, last day 23:59:59]; gives the grid's row count (a header
    // row plus one per visible row, at least 2).
    int WybierzWidoczneWiersze(TDateTime dzienOd, TDateTime dzienDo);

    int liczba() const { return static_cast<int>(Wiersze.size()); }
    TRekWierszSzczegolow &operator[](int i) { return *Wiersze[static_cast<size_t>(i)]; }
};

namespace EV_ROgol_Wiersze {
// The counter of the chosen distance source: 1 GPS (counter 1), 3 tachograph (counter 3), else
// the vehicle's odometer (counter 2).
std::int32_t LicznikWiersza(const TRekWierszSzczegolow &w, int zrodlo);
std::int32_t DystansWiersza(const TRekWierszSzczegolow &w, int zrodlo);
std::int32_t LicznikZdarzenia(const TRekZdarzenie &r, int zrodlo);
// The location text of a row before an address replaces it: the two coordinates as general
// floats of at most 8 significant digits, two blanks between.
QString TekstPolozenia(double dlugosc, double szerokosc);
} // namespace EV_ROgol_Wiersze
