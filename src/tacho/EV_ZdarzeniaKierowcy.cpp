#include "tacho/EV_ZdarzeniaKierowcy.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"

#include <algorithm>
#include <unordered_set>

namespace czas_pracy {

namespace {

constexpr char kTekstPostepu[] = "Przetwarzanie pojazdu";

class TNazwyCacheB final : public TNazwyZbierania
{
public:
    std::int32_t SNPojazdu(std::int32_t id) override
    {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    }
    QString NazwaPojazdu(std::int32_t id) override
    {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
    }
    std::int32_t PojazdTP1(std::int32_t id) override
    {
        return OCacheDanychB ? OCacheDanychB->PojazdTP1(id) : 0;
    }
    QString NazwaKierowcy(std::int32_t id) override
    {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(id) : QString::number(id);
    }
    void PozycjeKTCH(std::int32_t id, ListaPojazdowKierowcy &lista) override
    {
        if (OCacheDanychB)
            OCacheDanychB->PozycjeKTCH(id, lista);
    }
};

TPostepZbierania &postep(const TUslugiZbierania &u)
{
    static TPostepZbierania brak;
    return u.Postep ? *u.Postep : brak;
}

ListaZdarzen czytaj(const TUslugiZbierania &u, std::int32_t sn, std::int64_t od, std::int64_t do_)
{
    return u.Czytnik ? u.Czytnik(sn, od, do_) : ListaZdarzen{};
}

// The day reader over TOEV_Odczyt::WczytajZCache. The reader's list is handed over (and left
// empty); a caller done with the records gives the list back (Oddaj), so that the next vehicle's
// days are read into memory the reader already holds: a vehicle-month is tens of megabytes, and
// a list grown afresh for every vehicle costs more than the reading of its files.
struct TCzytnikOdczytu
{
    TOEV_Odczyt *odczyt;

    ListaZdarzen operator()(std::int32_t sn, std::int64_t od, std::int64_t do_) const
    {
        odczyt->WczytajZCache(sn, od, do_);
        ListaZdarzen wynik = std::move(odczyt->Zdarzenia);
        odczyt->Zdarzenia.clear();
        return wynik;
    }
    void Oddaj(ListaZdarzen &rekordy) const
    {
        if (!odczyt->Zdarzenia.empty() || rekordy.capacity() <= odczyt->Zdarzenia.capacity())
            return;
        rekordy.clear();
        odczyt->Zdarzenia.swap(rekordy);
    }
};

// The records of a vehicle the collection is done with back to the reader they came from.
void oddaj(const TUslugiZbierania &u, ListaZdarzen &rekordy)
{
    if (const TCzytnikOdczytu *c = u.Czytnik.target<TCzytnikOdczytu>())
        c->Oddaj(rekordy);
}

bool zawiera(const ListaPojazdowKierowcy &lista, std::int32_t id)
{
    return std::any_of(lista.begin(), lista.end(),
                       [id](const TPojazdKierowcy &p) { return p.IdPojazdu == id; });
}

void dodajSeparator(ListaZdarzen &cel, const TRekZdarzenie *wzor)
{
    if (cel.empty() || !CzySeparator(cel.back()))
        cel.push_back(Separator(wzor));
}

} // namespace

bool NosiKierowce(const TRekZdarzenie &r, std::int32_t idKierowcy)
{
    if (idKierowcy <= 0)
        return false;
    for (int i = 1; i <= 4; ++i)
        if (r.Id(i) == idKierowcy)
            return true;
    return false;
}

bool CzySeparator(const TRekZdarzenie &r)
{
    return r.SN() == kSeparator;
}

bool CzyNaglowek(const TRekZdarzenie &r)
{
    return r.SN() == kNaglowekKierowcy;
}

TRekZdarzenie Separator(const TRekZdarzenie *wzor)
{
    TRekZdarzenie r;
    if (wzor)
        r = *wzor;
    r.UstawSN(kSeparator);
    return r;
}

TRekZdarzenie NaglowekKierowcy(std::int32_t idKierowcy, const QString &nazwa)
{
    TRekZdarzenie r;
    r.UstawSN(kNaglowekKierowcy);
    r.UstawId(1, idKierowcy);
    r.UstawCzas(0);
    r.ustawTekst(TRekZdarzenie::kOffsetNazwaOkresu, kDlugoscNazwyNaglowka, velmo::toCp1250(nazwa));
    return r;
}

QString NazwaZNaglowka(const TRekZdarzenie &naglowek)
{
    return velmo::fromCp1250(
            naglowek.tekst(TRekZdarzenie::kOffsetNazwaOkresu, kDlugoscNazwyNaglowka));
}

namespace {

// WybierzZdarzeniaKierowcy that, when the list must grow, makes room for `pojazdy` vehicles like
// this one (this one included) and half as many again: the collection of a driver's vehicles one
// after the other then grows its list once as a rule, not once per vehicle, so the records are
// copied and their memory first written once (room never written to costs no memory; the
// doubling growth of a list leaves as much unused).
void wybierzZdarzenia(ListaZdarzen &cel, const ListaZdarzen &rekordy, std::int32_t idKierowcy,
                      std::size_t pojazdy, bool bezPoczatkowego = false)
{
    if (bezPoczatkowego && rekordy.empty())
        return;
    // The runs first, then the list grown once for them and each run copied whole: a month of a
    // vehicle is a hundred thousand records of half a kilobyte.
    std::vector<std::pair<std::size_t, std::size_t>> biegi; // [first, end) of each run
    std::size_t wBiegach = 0;
    for (std::size_t i = 0; i < rekordy.size(); ++i) {
        if (!NosiKierowce(rekordy[i], idKierowcy))
            continue;
        std::size_t k = i + 1;
        while (k < rekordy.size() && NosiKierowce(rekordy[k], idKierowcy))
            ++k;
        biegi.emplace_back(i, k);
        wBiegach += k - i;
        i = k;
    }
    // every run with a separator on each side, the leading and the closing one
    const std::size_t tegoPojazdu = wBiegach + 2 * biegi.size() + 2;
    if (cel.size() + tegoPojazdu > cel.capacity())
        cel.reserve(std::max(cel.size() + tegoPojazdu * std::max<std::size_t>(pojazdy, 1) * 3 / 2,
                             2 * cel.capacity()));

    if (!bezPoczatkowego || !cel.empty())
        dodajSeparator(cel, rekordy.empty() ? nullptr : &rekordy.front());
    for (const auto &[od, do_] : biegi) {
        dodajSeparator(cel, &rekordy[od]);
        cel.insert(cel.end(), rekordy.begin() + std::ptrdiff_t(od),
                   rekordy.begin() + std::ptrdiff_t(do_));
        if (do_ < rekordy.size())
            dodajSeparator(cel, &rekordy[do_]);
    }
    if (!rekordy.empty())
        dodajSeparator(cel, &rekordy.back());
}

} // namespace

void WybierzZdarzeniaKierowcy(ListaZdarzen &cel, const ListaZdarzen &rekordy,
                              std::int32_t idKierowcy, bool bezPoczatkowego)
{
    wybierzZdarzenia(cel, rekordy, idKierowcy, 1, bezPoczatkowego);
}

std::shared_ptr<TNazwyZbierania> NazwyCacheDanychB()
{
    return std::make_shared<TNazwyCacheB>();
}

TCzytnikDni CzytnikCache(TOEV_Odczyt &odczyt)
{
    return TCzytnikOdczytu{&odczyt};
}

ListaPojazdowKierowcy PojazdyKierowcy(TNazwyZbierania &nazwy, std::int32_t idKierowcy)
{
    ListaPojazdowKierowcy wpisy, wynik;
    nazwy.PozycjeKTCH(idKierowcy, wpisy);
    for (TPojazdKierowcy &p : wpisy)
        if (!zawiera(wynik, p.IdPojazdu))
            wynik.push_back(std::move(p));
    return wynik;
}

ListaPojazdowKierowcy PojazdyGrupy(TNazwyZbierania &nazwy, const std::vector<TWpisGrupy> &grupa)
{
    ListaPojazdowKierowcy wynik;
    for (const TWpisGrupy &k : grupa) {
        ListaPojazdowKierowcy wpisy;
        nazwy.PozycjeKTCH(k.IdKierowcy, wpisy);
        for (TPojazdKierowcy &p : wpisy)
            if (!zawiera(wynik, p.IdPojazdu))
                wynik.push_back(std::move(p));
    }
    return wynik;
}

QStringList LiniePojazdow(TNazwyZbierania &nazwy, const ListaPojazdowKierowcy &pojazdy)
{
    QStringList linie;
    linie.reserve(qsizetype(pojazdy.size()));
    for (const TPojazdKierowcy &p : pojazdy)
        linie << nazwy.NazwaPojazdu(p.IdPojazdu) + QStringLiteral("  ") + p.Data;
    return linie;
}

QByteArray ListaSN(TNazwyZbierania &nazwy, const std::vector<std::int32_t> &wybranePojazdy)
{
    QByteArray tekst;
    for (std::int32_t id : wybranePojazdy) {
        if (nazwy.PojazdTP1(id) == kTypBezZdarzenKierowcy)
            continue;
        const std::int32_t sn = nazwy.SNPojazdu(id);
        if (sn <= 0)
            continue;
        if (!tekst.isEmpty())
            tekst += ',';
        tekst += QByteArray::number(sn);
    }
    return tekst;
}

void SzukajPojazdowKierowcy(const TUslugiZbierania &uslugi,
                            const std::vector<std::int32_t> &idKierowcow, std::int64_t ostatniDzien,
                            std::int64_t pierwszyDzien,
                            const std::vector<std::int32_t> &wybranePojazdy,
                            ListaPojazdowKierowcy &pojazdyKierowcy)
{
    TNazwyZbierania &nazwy = *uslugi.Nazwy;
    const QString data = QString::fromLatin1(Robocze::DataTekst(TDateTime(ostatniDzien)));
    for (std::int32_t id : wybranePojazdy) {
        if (nazwy.PojazdTP1(id) == kTypBezZdarzenKierowcy || zawiera(pojazdyKierowcy, id))
            continue;
        ListaZdarzen rekordy = czytaj(uslugi, nazwy.SNPojazdu(id), pierwszyDzien, ostatniDzien);
        const bool jest = std::any_of(rekordy.begin(), rekordy.end(), [&](const TRekZdarzenie &r) {
            return std::any_of(idKierowcow.begin(), idKierowcow.end(),
                               [&](std::int32_t k) { return NosiKierowce(r, k); });
        });
        oddaj(uslugi, rekordy);
        if (jest)
            pojazdyKierowcy.push_back({id, data});
    }
}

bool ZdarzeniaKierowcy(const TUslugiZbierania &uslugi, std::int32_t idKierowcy,
                       const ListaPojazdowKierowcy &pojazdy, TDateTime od, TDateTime do_,
                       int margines, ListaZdarzen &cel)
{
    TPostepZbierania &bar = postep(uslugi);
    bar.Pokaz(QString::fromUtf8(kTekstPostepu), int(pojazdy.size()));
    bar.WyczyscPrzerwanie();
    const std::int64_t dzienOd = velmo::dayNumber(od) - margines;
    const std::int64_t dzienDo = velmo::dayNumber(do_) + margines;
    bool przerwano = false;
    std::size_t pozostale = pojazdy.size();
    for (const TPojazdKierowcy &p : pojazdy) {
        bar.Etykieta(uslugi.Nazwy->NazwaPojazdu(p.IdPojazdu));
        ListaZdarzen rekordy
                = czytaj(uslugi, uslugi.Nazwy->SNPojazdu(p.IdPojazdu), dzienOd, dzienDo);
        EVObliczenia::OznaczZmianyIdentyfikatorow(rekordy);
        wybierzZdarzenia(cel, rekordy, idKierowcy, pozostale--);
        oddaj(uslugi, rekordy);
        bar.Krok();
        if (bar.Przerwano()) {
            przerwano = true;
            break;
        }
    }
    bar.Ukryj();
    return !przerwano;
}

ListaPojazdowKierowcy PojazdyOdDnia(const ListaPojazdowKierowcy &pojazdy, TDateTime od)
{
    const QString dzien = QString::fromLatin1(Robocze::DataTekst(od));
    ListaPojazdowKierowcy wynik;
    for (const TPojazdKierowcy &p : pojazdy)
        if (p.Data >= dzien)
            wynik.push_back(p);
    return wynik;
}

ListaZdarzen WczytajZdarzenia(const TUslugiZbierania &uslugi, const TZakresZbierania &zakres,
                              int margines)
{
    const ListaPojazdowKierowcy pojazdy = PojazdyOdDnia(zakres.PojazdyKierowcy, zakres.Od);
    ListaZdarzen lista;
    if (zakres.Grupowo) {
        for (const TWpisGrupy &k : zakres.Grupa) {
            lista.push_back(
                    NaglowekKierowcy(k.IdKierowcy, uslugi.Nazwy->NazwaKierowcy(k.IdKierowcy)));
            if (!ZdarzeniaKierowcy(uslugi, k.IdKierowcy, pojazdy, zakres.Od, zakres.Do, margines,
                                   lista))
                break;
        }
    } else {
        ZdarzeniaKierowcy(uslugi, zakres.IdKierowcy, pojazdy, zakres.Od, zakres.Do, margines,
                          lista);
    }
    postep(uslugi).Zakoncz();
    return lista;
}

} // namespace czas_pracy
