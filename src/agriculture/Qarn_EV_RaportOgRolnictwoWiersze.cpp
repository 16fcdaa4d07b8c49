#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"

#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/TColor.h"
#include "reporting/operation/EV_ROgol_Odczyt.h"

#include <array>
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace Qarn_ROgRol_Wiersze {

namespace {

using R = TRekZdarzenie;
using W = TRekWierszSzczegolow;
namespace K = RodzajWiersza;
using Kol = TRekKoloryROgol;

constexpr velmo::TColor kRolCzerwony = 255;
constexpr velmo::TColor kRolZolty = 0xFFFF;
// how many events ahead the pass asks for an event's lines
constexpr int kRolPrzedZdarzeniem = 3;

// A row waiting for its closing event, with the value that keeps it open (an area, an identifier
// or a component).
struct RolOtwarty
{
    W *w;
    std::int32_t id;
};

bool rolIdentyfikatoryMaja(const R &r, std::int32_t id)
{
    for (int k = 1; k <= 4; ++k)
        if (r.Id(k) == id)
            return true;
    return false;
}

bool rolKomponentyMaja(const R &r, std::int32_t id)
{
    for (int k = 1; k <= 6; ++k)
        if (r.Komponent(k) == id)
            return true;
    return false;
}

// True when two event texts are the same bytes (its length, then up to 160 bytes): a text read
// from them is then the same text.
bool rolTeSameBajtyTekstu(const std::uint8_t *a, const std::uint8_t *b)
{
    if (a == b)
        return true;
    if (b == nullptr || a[0] != b[0])
        return false;
    return std::memcmp(a + 1, b + 1, std::min<std::size_t>(a[0], 160)) == 0;
}

bool rolWMocy(const W::StanWMocy &stan, std::int32_t id)
{
    for (const auto &s : stan)
        if (s.id == id)
            return true;
    return false;
}

} // namespace

std::int32_t LicznikZdarzenia(const TRekZdarzenie &r, const TRekOpcjeRolnictwo &opcje)
{
    return EV_ROgol_Wiersze::LicznikZdarzenia(r, opcje.zrodloLicznika());
}

int SzczegolyWOkresie(TWierszeSzczegolow &wiersze, TDateTime endDate, TDateTime startDate)
{
    wiersze.WybierzWidoczneWiersze(startDate, endDate);
    return static_cast<int>(wiersze.Widoczne.size());
}

void ZbudujListeSzczegolow(TWierszeSzczegolow &wiersze, const std::vector<TRekZdarzenie> &zdarzenia,
                           const TKontekst &kontekst)
{
    wiersze.WyczyscWiersze();
    wiersze.WejsciaWirtualne = false;
    // about one row per event: the order list grows without copying itself again and again
    wiersze.Wiersze.reserve(zdarzenia.size());

    static const TRekOpcjeRolnictwo kRolBrakOpcji = [] {
        TRekOpcjeRolnictwo o;
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
        return o;
    }();
    static const TRekKoloryROgol kRolBrakKolorow = [] {
        TRekKoloryROgol k;
        EV_ROgol_OpcjeKol::KoloryDomyslne(k);
        return k;
    }();
    NazwyWierszySzczegolow domyslneNazwy;
    const TRekOpcjeRolnictwo &o = kontekst.Opcje ? *kontekst.Opcje : kRolBrakOpcji;
    const TRekKoloryROgol &kol = kontekst.Kolory ? *kontekst.Kolory : kRolBrakKolorow;
    NazwyWierszySzczegolow &nazwy = kontekst.Nazwy ? *kontekst.Nazwy : domyslneNazwy;
    auto opcja = [&o](int offset) {
        return o.przelacznik(offset);
    };

    const int n = static_cast<int>(zdarzenia.size());
    // the switches asked at every event, read once
    const bool opcjaJazda = opcja(TRekOpcjeRolnictwo::Jazda);
    const bool opcjaObszar = opcja(TRekOpcjeRolnictwo::Obszar);
    const bool opcjaIdent = opcja(TRekOpcjeRolnictwo::Ident);
    const bool opcjaOkres = opcja(TRekOpcjeRolnictwo::Okres);
    std::uint32_t linieWejsc = 0;
    for (int in = 0; in < 12; ++in)
        if (o.liniaWejscia(in + 1))
            linieWejsc |= 1u << in;

    // The rows waiting for their closing event, closed when the pass reaches it: the first later
    // event that ends the row (a change of areas, identifiers or components no longer holding the
    // row's value, the input off, the border crossed back, the position back). A value still
    // waiting is held by the last event marked for its kind, so the area, identifier and
    // component lists stay as short as an event's slots; the others close all of a kind at once.
    std::vector<RolOtwarty> otwarteObszary, otwarteIdent, otwarteKomponenty;
    std::array<std::vector<W *>, 12> otwarteWejscia;
    std::uint32_t maskaOtwartychWejsc = 0;
    std::array<std::vector<W *>, 2> otwarteGranice; // by the country state that closes them
    std::vector<W *> otwarteBraki;

    // The names the rows ask again and again (most events have no text and no corridor): the
    // last answer is kept and shared by the rows that ask the same.
    struct
    {
        bool jest = false;
        std::int32_t kod = 0;
        QString tekst, wynik;
        const std::uint8_t *bajty = nullptr; // the event text `tekst` was read from
        bool wynikPusty = false;             // `wynik` is the empty text (not the null one)
    } ostatniTekst;
    struct
    {
        bool jest = false;
        std::int32_t id = 0;
        QString nazwa;
    } ostatniKorytarz;

    // the per-event figures of the stretch rows, gathered in the pass
    TFiguryZdarzen &figury = wiersze.FiguryZdarzen;
    figury.przygotuj(zdarzenia.size());
    double czasPoprzedniego = 0;

    W *wierszJazdy = nullptr;
    W *wierszOkresu = nullptr;
    // The states in force, and the copy of them that the row list keeps for the rows to borrow:
    // taken when a row is made after a change, so one for every change instead of 64 bytes a row.
    TStanyWMocy stany;
    W::StanWMocy &obszary = stany.Obszary;
    W::StanWMocy &identyfikatory = stany.Identyfikatory;
    const TStanyWMocy *stanyWiersza = nullptr; // null after a change
    int licznikObszarow = 1, licznikIdentyfikatorow = 1;
    int ostatniePrzeliczenie = -1;
    const R *poprzednieKomponenty = nullptr;

    // The next colour of a counter: incremented, 11 wraps to 1, pair 1 + counter (the first entry
    // gets pair 3, the run goes through pairs 2 to 11); tracked in the first free slot.
    auto wejscie = [&kol, &stanyWiersza](W::StanWMocy &stan, int &licznik,
                                         std::int32_t id) -> const Kol::Para & {
        stanyWiersza = nullptr;
        if (++licznik > 10)
            licznik = 1;
        const auto &c = kol.pary[static_cast<size_t>(1 + licznik)];
        for (auto &slot : stan) {
            if (slot.id <= 0) {
                slot = {id, c.tlo};
                break;
            }
        }
        return c;
    };

    for (int i = 0; i < n; ++i) {
        const R &e = zdarzenia[static_cast<size_t>(i)];
        if (i + kRolPrzedZdarzeniem < n) {
            // The lines of an event a few ahead asked for now: most events make a row, which
            // reads nearly all of its event, and the row's stores leave the loads no room to run
            // ahead on their own. A hint only; nothing is read from it.
            const std::uint8_t *dalej
                    = zdarzenia[static_cast<size_t>(i + kRolPrzedZdarzeniem)].bajty.data();
            for (std::size_t k = 0; k < R::kRozmiar; k += 64)
                __builtin_prefetch(dalej + k);
        }
        const std::uint32_t f1 = e.Flagi1();
        auto b1 = [f1](int bit) {
            return ((f1 >> bit) & 1u) != 0;
        };
        const double czas = e.Czas();
        figury.ustaw(static_cast<size_t>(i), e, czasPoprzedniego);
        czasPoprzedniego = czas;

        auto nowyZ = [&](const R &z, int indeks, std::int32_t rodzaj, velmo::TColor c1,
                         velmo::TColor c2) -> W & {
            W &w = wiersze.Wiersze.dodaj(z);
            const std::int32_t kod = z.KodZdarzenia();
            // The row's text is its event's, read from the event's bytes: the same bytes give the
            // same text, so the texts are compared only when the bytes differ.
            const std::uint8_t *bajty = z.bajty.data() + R::kOffsetTekstZdarzenia;
            if (!ostatniTekst.jest || ostatniTekst.kod != kod
                || !(rolTeSameBajtyTekstu(bajty, ostatniTekst.bajty)
                     || ostatniTekst.tekst == w.TekstZdarzenia())) {
                ostatniTekst.jest = true;
                ostatniTekst.kod = kod;
                ostatniTekst.tekst = w.TekstZdarzenia();
                ostatniTekst.bajty = bajty;
                ostatniTekst.wynik = nazwy.RozwinWartosciZEtykietami(kod, w.TekstZdarzenia());
                ostatniTekst.wynikPusty
                        = !ostatniTekst.wynik.isNull() && ostatniTekst.wynik.isEmpty();
            }
            // A row of an event without text already holds the empty text; setting it again
            // changes nothing.
            if (!(bajty[0] == 0 && ostatniTekst.wynikPusty))
                w.UstawTekstZdarzenia(ostatniTekst.wynik);
            const std::int32_t korytarz = z.IdKorytarza();
            if (!ostatniKorytarz.jest || ostatniKorytarz.id != korytarz) {
                ostatniKorytarz.jest = true;
                ostatniKorytarz.id = korytarz;
                ostatniKorytarz.nazwa = nazwy.NazwaKorytarzaLubDrogi(korytarz).left(64);
            }
            // a new row has no corridor name: the null one (most events have no corridor) is
            // what it holds already
            if (!ostatniKorytarz.nazwa.isNull())
                w.UstawNazwaKorytarza(ostatniKorytarz.nazwa);
            w.Rodzaj = rodzaj;
            w.KolorTla = c1;
            w.KolorNapisu = c2;
            w.IndeksPoczatku = indeks;
            w.WierszJazdy = wierszJazdy;
            w.WierszOkresu = wierszOkresu;
            if (!stanyWiersza)
                stanyWiersza = wiersze.Wiersze.stanyWspolne(stany);
            w.UstawStanyWspolne(stanyWiersza);
            if (w.jestOdcinkiem())
                figury.dodajOdcinek(&w);
            return w;
        };
        auto nowy = [&](std::int32_t rodzaj, velmo::TColor c1, velmo::TColor c2) -> W & {
            return nowyZ(e, i, rodzaj, c1, c2);
        };
        auto zPary = [&](std::int32_t rodzaj, int p) -> W & {
            const auto &c = kol.pary[static_cast<size_t>(p)];
            return nowy(rodzaj, c.tlo, c.napis);
        };
        auto zamknij = [&](W &w, int k) {
            w.IndeksKonca = k;
            if (k >= 0)
                w.CzasKonca = zdarzenia[static_cast<size_t>(k)].Czas();
        };
        // the waiting rows this event closes
        auto zamknijNieutrzymane = [&](std::vector<RolOtwarty> &lista, auto utrzymuje) {
            std::size_t zostaja = 0;
            for (const RolOtwarty &r : lista) {
                if (utrzymuje(r.id))
                    lista[zostaja++] = r;
                else
                    zamknij(*r.w, i);
            }
            lista.resize(zostaja);
        };
        auto zamknijWszystkie = [&](std::vector<W *> &lista) {
            for (W *w : lista)
                zamknij(*w, i);
            lista.clear();
        };
        if (!otwarteObszary.empty() && b1(R::F1_ZmianaObszaru))
            zamknijNieutrzymane(otwarteObszary, [&e](std::int32_t id) {
                return EV_ROgol_Odczyt::ListaMaObszar(e, id);
            });
        if (!otwarteIdent.empty() && b1(R::F1_ZmianaId))
            zamknijNieutrzymane(otwarteIdent,
                                [&e](std::int32_t id) { return rolIdentyfikatoryMaja(e, id); });
        if (maskaOtwartychWejsc != 0) {
            std::uint32_t wylaczone = maskaOtwartychWejsc & ~e.Wejscia();
            maskaOtwartychWejsc &= ~wylaczone;
            for (; wylaczone != 0; wylaczone &= wylaczone - 1)
                zamknijWszystkie(otwarteWejscia[static_cast<size_t>(std::countr_zero(wylaczone))]);
        }
        if (b1(R::F1_Granica))
            zamknijWszystkie(otwarteGranice[b1(R::F1_Kraj) ? 1 : 0]);
        if (!otwarteBraki.empty() && b1(R::F1_BrakDanych) && b1(R::F1_KoniecBraku))
            zamknijWszystkie(otwarteBraki);

        // 1. the last recalculation marker
        if (b1(R::F1_Przeliczenie))
            ostatniePrzeliczenie = i;
        // 2. position back
        if (b1(R::F1_BrakDanych) && b1(R::F1_KoniecBraku))
            zPary(K::SaDane, Kol::SaDane);
        // 3. drive or stop
        if (b1(R::F1_StanJazdy) && opcjaJazda) {
            if (wierszJazdy)
                zamknij(*wierszJazdy, i);
            const bool jazda = b1(R::F1_Jazda);
            W &w = zPary(jazda ? K::Jazda : K::Postoj, jazda ? Kol::Jazda : Kol::Postoj);
            w.WierszJazdy = &w;
            wierszJazdy = &w;
        }
        // 4. fields and areas: exits first, then entries
        if (b1(R::F1_ZmianaObszaru) && opcjaObszar) {
            for (auto &slot : obszary) {
                if (slot.id <= 0 || EV_ROgol_Odczyt::ListaMaObszar(e, slot.id))
                    continue;
                const std::int32_t id = slot.id;
                const velmo::TColor c1 = slot.tlo;
                slot.id = -1;
                slot.tlo = velmo::kKolorBialy;
                stanyWiersza = nullptr;
                W &w = nowy(K::WyjazdZObszaru, c1, 0);
                w.Obszar = id;
                w.UstawNazwaObszaru(nazwy.NazwaObszaru(id).left(40));
            }
            for (int k = 1; k <= 4; ++k) {
                const std::int32_t id = e.Obszar(k);
                if (id <= 0)
                    break;
                if (rolWMocy(obszary, id))
                    continue;
                const auto &c = wejscie(obszary, licznikObszarow, id);
                W &w = nowy(K::WjazdDoObszaru, c.tlo, c.napis);
                w.Obszar = id;
                w.UstawNazwaObszaru(nazwy.NazwaObszaru(id).left(40));
                otwarteObszary.push_back({&w, id});
            }
        }
        // 5. driver identifiers: ends first, then starts
        if (b1(R::F1_ZmianaId) && opcjaIdent) {
            for (auto &slot : identyfikatory) {
                if (slot.id <= 0 || rolIdentyfikatoryMaja(e, slot.id))
                    continue;
                const std::int32_t id = slot.id;
                const velmo::TColor c1 = slot.tlo;
                slot.id = -1;
                slot.tlo = velmo::kKolorBialy;
                stanyWiersza = nullptr;
                W &w = nowy(K::KoniecIdentyfikacji, c1, 0);
                w.Identyfikator = id;
                w.UstawNazwaIdentyfikatora(
                        nazwy.NazwaKierowcyPojazdu(kontekst.IdPojazdu, id).left(40));
            }
            for (int k = 1; k <= 4; ++k) {
                const std::int32_t id = e.Id(k);
                if (id <= 0 || rolWMocy(identyfikatory, id))
                    continue;
                const auto &c = wejscie(identyfikatory, licznikIdentyfikatorow, id);
                W &w = nowy(K::PoczatekIdentyfikacji, c.tlo, c.napis);
                w.Identyfikator = id;
                w.UstawNazwaIdentyfikatora(
                        nazwy.NazwaKierowcyPojazdu(kontekst.IdPojazdu, id).left(40));
                otwarteIdent.push_back({&w, id});
            }
        }
        // 6. advanced period
        if (b1(R::F1_ZmianaOkresu) && opcjaOkres) {
            if (wierszOkresu)
                zamknij(*wierszOkresu, i);
            W &w = nowy(K::Okres, e.KolorOkresu(), e.KolorNapisuOkresu());
            w.UstawNazwaOkresu(velmo::fromCp1250(e.NazwaOkresu()).left(40));
            w.WierszOkresu = &w;
            wierszOkresu = &w;
        }
        // 7. corridor
        if (b1(R::F1_Korytarz)) {
            velmo::TColor c1 = velmo::kKolorBialy, c2 = velmo::kKolorCzarny;
            nazwy.KolorKorytarza(e.IdKorytarza(), c1, c2);
            W &w = nowy(K::Korytarz, c1, c2);
            w.UstawNazwaOkresu(velmo::fromCp1250(e.NazwaOkresu()).left(40));
        }
        // 8. inputs 1..12, each by its own option
        if (const std::uint32_t zmienione = e.Flagi2() & linieWejsc; zmienione != 0) {
            for (int in = 0; in < 12; ++in) {
                if (!((zmienione >> in) & 1u))
                    continue;
                const bool wlaczone = (e.Wejscia() >> in) & 1u;
                W &w = zPary(wlaczone ? K::WejscieAktywne : K::WejscieNieaktywne,
                             wlaczone ? Kol::AktywWe : Kol::DeaktywWe);
                w.NumerWejscia = static_cast<std::uint8_t>(in + 1);
                if (wlaczone) {
                    otwarteWejscia[static_cast<size_t>(in)].push_back(&w);
                    maskaOtwartychWejsc |= 1u << in;
                }
            }
        }
        // 9. components: the ends due at this event (in the order their rows were made), then the
        // components attached here
        if (e.Flaga3(R::F3_Komponenty) && !otwarteKomponenty.empty()) {
            std::size_t zostaja = 0;
            for (const RolOtwarty &r : otwarteKomponenty) {
                if (rolKomponentyMaja(e, r.id)) {
                    otwarteKomponenty[zostaja++] = r;
                    continue;
                }
                zamknij(*r.w, i);
                const auto &c = kol.pary[Kol::Komponent];
                W &w = nowy(K::WejscieNieaktywne, c.tlo, c.napis);
                w.IdKomponentu = r.id;
                w.IndeksKonca = 0;
            }
            otwarteKomponenty.resize(zostaja);
        }
        if (e.Flaga3(R::F3_Komponenty)) {
            for (int k = 1; k <= 6; ++k) {
                const std::int32_t id = e.Komponent(k);
                if (id <= 0)
                    continue;
                if (poprzednieKomponenty && rolKomponentyMaja(*poprzednieKomponenty, id))
                    break;
                W &w = zPary(K::WejscieAktywne, Kol::Komponent);
                w.IdKomponentu = id;
                otwarteKomponenty.push_back({&w, id});
            }
            poprzednieKomponenty = &e;
        }
        // 10.-23. the single rows
        if (b1(R::F1_Przeliczenie))
            nowy(K::Przeliczenie, velmo::kKolorBialy, 0);
        if (b1(R::F1_PoczatekOkresu))
            nowy(K::PoczatekRaportu, velmo::kKolorBialy, 0);
        if (b1(R::F1_KoniecOkresu))
            nowy(K::KoniecRaportu, velmo::kKolorBialy, 0);
        if (b1(R::F1_Obroty) && opcja(TRekOpcjeRolnictwo::RPMMax))
            zPary(K::Obroty, Kol::MaxRPM);
        if (b1(R::F1_Kodowane)) {
            wiersze.WejsciaWirtualne = true;
            W &w = zPary(K::Kodowane, Kol::RQ1Info);
            w.UstawNazwaZdarzenia(nazwy.NazwaZdarzenia(e.KodZdarzenia()).left(40));
        }
        if (b1(R::F1_ZmianaTacho))
            zPary(K::KierowcaTacho, Kol::KierTacho);
        if (b1(R::F1_Magnes))
            nowy(K::AlarmLicznika, kRolCzerwony, kRolZolty);
        if (b1(R::F1_PrzekroczeniePredkosci) && opcja(TRekOpcjeRolnictwo::MaxV))
            zPary(K::Predkosc, Kol::MaxV);
        if (b1(R::F1_Uderzenie))
            zPary(K::Uderzenie, Kol::MaxV);
        if (b1(R::F1_KorektaLicznika))
            nowy(K::KorektaLicznika, kRolZolty, 0);
        if (b1(R::F1_Granica) && opcja(TRekOpcjeRolnictwo::KrajZagr)) {
            W &w = zPary(K::Granica, Kol::KrajInOut);
            // closed by the next crossing into the other state
            otwarteGranice[b1(R::F1_Kraj) ? 0 : 1].push_back(&w);
        }
        if (b1(R::F1_Tankowanie) && opcja(TRekOpcjeRolnictwo::Tankowania))
            zPary(K::Tankowanie, Kol::Tankowanie);
        if (b1(R::F1_Ubytek) && opcja(TRekOpcjeRolnictwo::Ubytki))
            zPary(K::Ubytek, Kol::Ubytek);
        if (b1(R::F1_SkokLicznika) && opcja(TRekOpcjeRolnictwo::SkokLKM))
            zPary(K::SkokLicznika, Kol::SkokLKM);
        if (b1(R::F1_SkokLicznikaPaliwa) && opcja(TRekOpcjeRolnictwo::SkokLPAL))
            zPary(K::SkokLicznikaPaliwa, Kol::SkokLPal);
        if (b1(R::F1_Pomiar) && opcja(TRekOpcjeRolnictwo::PomiarOkresowy))
            zPary(K::Pomiar, Kol::PomiarOkresowy);
        if (opcja(TRekOpcjeRolnictwo::Temp)) {
            if (b1(R::F1_Temp1Max))
                zPary(K::TemperaturaMax, Kol::MaxTemp).NumerCzujnika = 1;
            if (b1(R::F1_Temp1Min))
                zPary(K::TemperaturaMin, Kol::MinTemp).NumerCzujnika = 1;
            if (b1(R::F1_Temp2Max))
                zPary(K::TemperaturaMax, Kol::MaxTemp).NumerCzujnika = 2;
            if (b1(R::F1_Temp2Min))
                zPary(K::TemperaturaMin, Kol::MinTemp).NumerCzujnika = 2;
        }
        if (b1(R::F1_ZanikZasilania))
            zPary(K::ZanikZasilania, Kol::ZanikZasil);
        // 24. position lost
        if (b1(R::F1_BrakDanych) && !b1(R::F1_KoniecBraku)) {
            W &w = zPary(K::BrakDanych, Kol::BrakDanych);
            otwarteBraki.push_back(&w);
        }
    }

    // the drive and period rows still open before the last recalculation marker end there
    if (ostatniePrzeliczenie >= 0) {
        for (W *w : {wierszJazdy, wierszOkresu})
            if (w && w->IndeksKonca < 0 && w->IndeksPoczatku < ostatniePrzeliczenie)
                w->IndeksKonca = ostatniePrzeliczenie;
    }
    // PoliczOdcinki over the figures gathered in the pass
    wiersze.UzupelnijOdcinki(zdarzenia, o.zrodloLicznika(), figury);
}

} // namespace Qarn_ROgRol_Wiersze
