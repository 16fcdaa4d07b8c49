/*
 * Turns a vehicle's area events into stays on fields and carries them through to pivot rows.
 * WyznaczPobyty builds the stays, PodzielPobyt cuts them by implement periods and fills in the
 * fuel, and UsunPobyty drops the unwanted ones. CzytajWynikPokrycia then adds the coverage
 * figures, UstawKoszty prices the fuel, and WierszPivota comes last because it copies finished
 * figures. The stays are owned through unique_ptr, while sorting and the coverage step work on raw
 * pointers to them.
 */
#include "agriculture/Qarn_EV_RolnZestawienie.h"

#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/Qarn_LiczPokrycie.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "core/RoboczeDaty.h"


#include <algorithm>
#include <cmath>

namespace {

bool rzTrzyma(const TRekZdarzenie &e, std::int32_t v)
{
    // Slots are numbered from 1. Which slot holds the area does not matter, so one that moves from
    // slot 1 to slot 3 between two events is still held and its stay goes on.
    for (int i = 1; i <= 4; ++i)
        if (e.Obszar(i) == v)
            return true;
    return false;
}

} // namespace

namespace Qarn_EV_RolnZestawienie {

std::vector<std::unique_ptr<TRekRolObszary>>
WyznaczPobyty(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime od, TDateTime doKonca,
              const std::function<std::optional<TPoleZestawienia>(std::int32_t)> &pole)
{
    std::vector<std::unique_ptr<TRekRolObszary>> otwarte;
    const int n = int(zdarzenia.size());
    int pierwszy = 0;
    // The events must be in time order, as both boundary scans stop at the first event that fails
    // their test. With nothing in the range, ostatni stays at pierwszy - 1 and the result is
    // empty.
    while (pierwszy < n && zdarzenia[size_t(pierwszy)].Czas() < od)
        ++pierwszy;
    int ostatni = pierwszy - 1; // the last event not after the end
    while (ostatni + 1 < n && !(zdarzenia[size_t(ostatni + 1)].Czas() > doKonca))
        ++ostatni;
    for (int i = pierwszy; i <= ostatni; ++i) {
        const TRekZdarzenie &e = zdarzenia[size_t(i)];
        for (int s = 1; s <= 4; ++s) {
            const std::int32_t v = e.Obszar(s);
            // A value of 0 or less opens no stay. The first walked event opens one even for an
            // area already held before `od`, so a stay in progress then starts at that event.
            if (v <= 0 || (i > pierwszy && rzTrzyma(zdarzenia[size_t(i - 1)], v)))
                continue;
            // A stay that no later event ends is closed at the last walked event; one that opens
            // at that event gets a length of 0.
            int koniec = ostatni;
            for (int j = i + 1; j <= ostatni; ++j)
                if (!rzTrzyma(zdarzenia[size_t(j)], v)) {
                    koniec = j;
                    break;
                }
            auto p = std::make_unique<TRekRolObszary>();
            p->IdObszaru = v;
            p->Start = e.Czas();
            p->LicznikWjazdu = e.Licznik2();
            p->Czas = zdarzenia[size_t(koniec)].Czas() - e.Czas();
            otwarte.push_back(std::move(p));
        }
    }
    std::stable_sort(otwarte.begin(), otwarte.end(), [](const auto &a, const auto &b) {
        return a->IdObszaru != b->IdObszaru ? a->IdObszaru < b->IdObszaru : a->Start < b->Start;
    });
    std::vector<std::unique_ptr<TRekRolObszary>> wynik;
    for (auto &p : otwarte) {
        const std::optional<TPoleZestawienia> f = pole ? pole(p->IdObszaru)
                                                       : std::optional<TPoleZestawienia>();
        if (!f)
            continue;
        p->Obszar = f->Nazwa;
        p->PowBrutto = f->Powierzchnia;
        p->PowNetto = f->PowierzchniaNetto;
        p->A = 1;
        p->B = 0;
        wynik.push_back(std::move(p));
    }
    return wynik;
}

QString NazwaNiezdefiniowanego(std::int32_t bity, std::int32_t maska)
{
    // Bit i is shown as i + 1. For bity 6 and maska 5 the AND leaves 4, which is bit 2, so the
    // text is "Niezdefiniowane [3]".
    const std::int32_t b = bity & maska;
    QStringList numery;
    for (int i = 0; i < 12; ++i)
        if (b & (1 << i))
            numery << QString::number(i + 1);
    if (numery.isEmpty())
        numery << QStringLiteral("0");
    return QStringLiteral("Niezdefiniowane [") + numery.join(u',') + u']';
}

bool PonizejMinimum(const TKontekstPodzialu &k, std::int32_t idObszaru, TDateTime czas)
{
    if (!k.MinCzasy)
        return false;
    const std::int32_t min = k.MinimalnyCzas ? k.MinimalnyCzas(idObszaru) : 0;
    // Equality counts as too short: with a minimum of 5, a span of 5 whole minutes is below it and
    // one of 6 is not.
    return min >= Robocze::RoznicaMinut(czas);
}

bool PodzielPobyt(TRekRolObszary &s, const Qarn_EVObliczenia::ListaOkresow &okresy,
                  const TKontekstPodzialu &k,
                  std::vector<std::unique_ptr<TRekRolObszary>> &dodatkowe)
{
    // Copied before the loop because the period numbered 0 overwrites s, while the later periods
    // have to start from the undivided stay.
    const TRekRolObszary wzor = s;
    if (PonizejMinimum(k, s.IdObszaru, s.Czas) || okresy.empty())
        return false;
    for (const TGRekKomponentRoln &o : okresy) {
        TRekRolObszary *r = &s;
        std::unique_ptr<TRekRolObszary> kopia;
        if (o.Numer == 0) {
            s.Ruch = o.Ruch;
            s.Start = o.Poczatek;
            s.Czas = o.Koniec - o.Poczatek;
        } else {
            if (PonizejMinimum(k, s.IdObszaru, o.Koniec - o.Poczatek))
                continue;
            kopia = std::make_unique<TRekRolObszary>(wzor);
            kopia->Ruch = o.Ruch;
            kopia->Start = o.Poczatek;
            kopia->Czas = o.Koniec - o.Poczatek;
            kopia->B = 0;
            r = kopia.get();
        }
        // klucz is the name used to look up the width. It stays empty for an undefined pattern and
        // for a missing name, because the substitute texts go into Przyrzad alone, and such a row
        // gets the width -1.
        QString klucz;
        std::uint8_t znacznik = 1;
        if (o.Rodzaj == 1) {
            r->Przyrzad = k.NazwaKomponentu ? k.NazwaKomponentu(o.Id) : QString();
            klucz = r->Przyrzad;
        } else if (o.WejscieWirtualne && o.ZnacznikWejscia == 2) {
            r->Przyrzad = NazwaNiezdefiniowanego(o.WejscieWirtualne->I_LI,
                                                 o.WejscieWirtualne->I_MA);
            znacznik = 2;
        } else {
            r->Przyrzad = o.WejscieWirtualne ? o.WejscieWirtualne->NAZWA : o.Nazwa;
            klucz = r->Przyrzad;
            if (o.WejscieWirtualne)
                znacznik = o.ZnacznikWejscia;
        }
        if (r->Przyrzad.isEmpty())
            r->Przyrzad = QStringLiteral("Niezdefiniowane");
        r->Szerokosc = klucz.isEmpty()
                               ? -1
                               : (k.Przyrzady ? k.Przyrzady->SzerokoscPrzyrzadu(k.SN, klucz) : 0);
        r->RodzajPrzyrzadu = o.Rodzaj;
        r->ZnacznikWejscia = znacznik;
        if (o.Podsumowanie) {
            const TGRekEV_PodsumowanieOgolne &p = *o.Podsumowanie;
            r->Motogodziny = p.PrzyrostMotogodzin();
            r->ZuzycieCAN = p.ZuzycieLicznik();
            r->SrednieCAN = p.SrednieZuzycieLicznik();
            r->Zuzycie = p.ZuzyciePoziom();
            r->Srednie = p.SrednieZuzyciePoziom();
        }
        // Subtracts the consumption just set from totals the stay held before the split, so it has
        // to follow the block above.
        r->PozaCAN = r->CalkowiteCAN - r->ZuzycieCAN;
        r->Poza = r->Calkowite - r->Zuzycie;
        r->Kierowca = QStringLiteral("Brak kierowcy");
        if (o.IdKierowcy > 0 && k.SN > 0 && k.NazwaKierowcy) {
            const QString n = k.NazwaKierowcy(o.IdKierowcy);
            if (!n.isEmpty())
                r->Kierowca = n;
        }
        if (kopia)
            dodatkowe.push_back(std::move(kopia));
    }
    return true;
}

void UsunPobyty(std::vector<std::unique_ptr<TRekRolObszary>> &pobyty, const TKontekstPodzialu &k,
                bool niezdefiniowane)
{
    if (niezdefiniowane)
        return;
    // Goes backwards so that an erase does not shift the positions still to be visited. Erasing
    // destroys the row, so the raw pointers for SortujWiersze have to be collected afterwards.
    for (int i = int(pobyty.size()) - 1; i >= 0; --i) {
        const TRekRolObszary &s = *pobyty[size_t(i)];
        // A stay that was never split has both marks at 0, so the first test leaves it in place.
        const bool usun = (s.RodzajPrzyrzadu == 0 && s.ZnacznikWejscia == 2)
                          || PonizejMinimum(k, s.IdObszaru, s.Czas);
        if (usun)
            pobyty.erase(pobyty.begin() + i);
    }
}

void SortujWiersze(std::vector<TRekRolObszary *> &wiersze)
{
    std::stable_sort(wiersze.begin(), wiersze.end(), [](const auto *a, const auto *b) {
        if (a->IdPojazdu != b->IdPojazdu)
            return a->IdPojazdu < b->IdPojazdu;
        if (a->Koniec() != b->Koniec())
            return a->Koniec() < b->Koniec();
        return a->IdObszaru < b->IdObszaru;
    });
}

void CzytajWynikPokrycia(const std::vector<TRekRolObszary *> &wiersze, const QByteArray &odpowiedz,
                         bool zeroweDystanse)
{
    using Qarn_LiczPokrycie::NaHektar;
    Qarn_LiczPokrycie::BlokiWyniku(odpowiedz, [&](int nr, double gr, double dyst) {
        // Block 1 belongs to wiersze[0], so the list must still be in the order that numbered the
        // request. Numbers outside it are ignored: with 3 rows, 0 and 4 change nothing.
        if (nr < 1 || nr > int(wiersze.size()))
            return;
        TRekRolObszary &s = *wiersze[size_t(nr - 1)];
        // Both flags are cleared first, so a block without a usable result keeps the row out of
        // the pivot, as WierszPivota tests Policzone.
        s.WynikiObecne = 0;
        s.Policzone = 0;
        s.GrObsPokr = gr;
        s.Dyst = dyst;
        const Qarn_LiczPokrycie::TWynikPola w = Qarn_LiczPokrycie::PoliczWynikPola(
                s.Szerokosc, dyst, gr, s.PowBrutto, s.PowNetto, zeroweDystanse);
        if (!w.Jest)
            return;
        s.WynikiObecne = 1;
        s.PowPrzyrz = w.PowPrzyrzadu;
        s.PrBezWykl = w.ProcentBez;
        s.PrZWykl = w.ProcentZ;
        s.Policzone = 1;
        // The figures per hectare are based on PowPrzyrz and on the fuel from PodzielPobyt, so
        // both have to be in the row by now.
        s.DystNa1ha = NaHektar(s.PowPrzyrz, dyst);
        s.ZuzycieCANNa1ha = NaHektar(s.PowPrzyrz, s.ZuzycieCAN);
        s.SrednieCANNa1ha = NaHektar(s.PowPrzyrz, s.SrednieCAN);
        s.ZuzycieNa1ha = NaHektar(s.PowPrzyrz, s.Zuzycie);
        s.SrednieNa1ha = NaHektar(s.PowPrzyrz, s.Srednie);
        s.Efektywnosc = w.Efektywnosc;
    });
}

double CenaZFaktur(const std::vector<TFakturaKosztu> &posortowane, TDateTime dzien)
{
    const TFakturaKosztu *f = nullptr;
    for (const TFakturaKosztu &x : posortowane) {
        // Whole days are compared, so an invoice from later on the same day still counts. With
        // invoices on days 10, 12 and 15, day 14 takes the one from day 12; of several on one day
        // the last in the list wins.
        if (std::floor(x.Data) > std::floor(dzien))
            break;
        f = &x;
    }
    if (!f || !(f->Litry > 0))
        return 0;
    // 65000 hundredths for 100 litres give 650 / 100 = 6.5 per litre.
    return f->KosztSetne / 100.0 / f->Litry;
}

void UstawKoszty(TRekRolObszary &w, double cena)
{
    w.KosztZuzycie = w.Zuzycie * cena;
    w.KosztZuzycieCAN = w.ZuzycieCAN * cena;
    w.KosztPoza = w.Poza * cena;
    w.KosztPozaCAN = w.PozaCAN * cena;
}

std::optional<TRekPokryciePol> WierszPivota(const QString &pojazd, const TRekRolObszary &s)
{
    if (!s.Policzone)
        return std::nullopt;
    TRekPokryciePol w;
    w.Pojazd = pojazd;
    w.Przyrzad = s.Przyrzad;
    w.Kierowca = s.Kierowca;
    w.Obszar = s.Obszar;
    w.Start = s.Start;
    w.Koniec = s.Koniec();
    w.Czas = s.Czas;
    // The integer division drops the part of a kilometre: 12999 metres become 12.
    w.StanLicznika = double(s.LicznikWjazdu / 1000);
    w.Dyst = s.Dyst;
    w.DystNa1ha = s.DystNa1ha;
    w.ZuzycieCAN = s.ZuzycieCAN;
    w.ZuzycieCANNa1ha = s.ZuzycieCANNa1ha;
    w.Zuzycie = s.Zuzycie;
    w.ZuzycieNa1ha = s.ZuzycieNa1ha;
    w.CalkowiteCAN = s.CalkowiteCAN;
    w.Calkowite = s.Calkowite;
    // Square metres become hectares, 25000 turning into 2.5; PowPrzyrz below is copied without
    // scaling.
    w.PowBrutto = s.PowBrutto / 10000;
    w.PowNetto = s.PowNetto / 10000;
    w.PowPrzyrz = s.PowPrzyrz;
    w.PrBezWykl = s.PrBezWykl;
    w.PrZWykl = s.PrZWykl;
    w.Motogodziny = Qarn_RolnictwoObliczenia::SekundyNaMinuty(s.Motogodziny);
    w.Efektywnosc = s.Efektywnosc;
    w.KosztZuzycie = s.KosztZuzycie;
    w.KosztZuzycieCAN = s.KosztZuzycieCAN;
    w.KosztPoza = s.KosztPoza;
    w.KosztPozaCAN = s.KosztPozaCAN;
    return w;
}

QString TekstPominietych(const QStringList &nazwy)
{
    QStringList l;
    for (const QString &n : nazwy)
        l << QStringLiteral("  ") + n;
    return l.join(QStringLiteral("\r\n"));
}

} // namespace Qarn_EV_RolnZestawienie
