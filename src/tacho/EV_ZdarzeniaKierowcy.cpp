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

void WybierzZdarzeniaKierowcy(ListaZdarzen &cel, const ListaZdarzen &rekordy,
                              std::int32_t idKierowcy)
{
    dodajSeparator(cel, rekordy.empty() ? nullptr : &rekordy.front());
    bool wBiegu = false;
    for (const TRekZdarzenie &r : rekordy) {
        if (NosiKierowce(r, idKierowcy)) {
            if (!wBiegu)
                dodajSeparator(cel, &r);
            wBiegu = true;
            cel.push_back(r);
        } else if (wBiegu) {
            wBiegu = false;
            dodajSeparator(cel, &r);
        }
    }
    if (!rekordy.empty())
        dodajSeparator(cel, &rekordy.back());
}

std::shared_ptr<TNazwyZbierania> NazwyCacheDanychB()
{
    return std::make_shared<TNazwyCacheB>();
}

TCzytnikDni CzytnikCache(TOEV_Odczyt &odczyt)
{
    return [&odczyt](std::int32_t sn, std::int64_t od, std::int64_t do_) {
        odczyt.WczytajZCache(sn, od, do_);
        ListaZdarzen wynik = std::move(odczyt.Zdarzenia);
        odczyt.Zdarzenia.clear();
        return wynik;
    };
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
        const ListaZdarzen rekordy
                = czytaj(uslugi, nazwy.SNPojazdu(id), pierwszyDzien, ostatniDzien);
        const bool jest = std::any_of(rekordy.begin(), rekordy.end(), [&](const TRekZdarzenie &r) {
            return std::any_of(idKierowcow.begin(), idKierowcow.end(),
                               [&](std::int32_t k) { return NosiKierowce(r, k); });
        });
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
    for (const TPojazdKierowcy &p : pojazdy) {
        bar.Etykieta(uslugi.Nazwy->NazwaPojazdu(p.IdPojazdu));
        ListaZdarzen rekordy
                = czytaj(uslugi, uslugi.Nazwy->SNPojazdu(p.IdPojazdu), dzienOd, dzienDo);
        EVObliczenia::OznaczZmianyIdentyfikatorow(rekordy);
        WybierzZdarzeniaKierowcy(cel, rekordy, idKierowcy);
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
