#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"

#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/TColor.h"
#include "reporting/operation/EV_ROgol_Odczyt.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Qarn_ROgRol_Wiersze {

namespace {

using R = TRekZdarzenie;
using W = TRekWierszSzczegolow;
namespace K = RodzajWiersza;
using Kol = TRekKoloryROgol;

constexpr velmo::TColor kRolCzerwony = 255;
constexpr velmo::TColor kRolZolty = 0xFFFF;

// For each event of the list, the first event at or after it that meets a condition (-1: none to
// the end); one backward pass, made on the first question.
class RolNastepne
{
public:
    RolNastepne(const std::vector<R> &list, std::function<bool(const R &)> pred)
        : m_list(list)
        , m_pred(std::move(pred))
    {}
    int od(int e)
    {
        if (m_next.empty()) {
            const int n = static_cast<int>(m_list.size());
            m_next.assign(static_cast<size_t>(n) + 1, -1);
            for (int i = n - 1; i >= 0; --i)
                m_next[size_t(i)] = m_pred(m_list[size_t(i)]) ? i : m_next[size_t(i) + 1];
        }
        return e < 0 || e >= static_cast<int>(m_next.size()) ? -1 : m_next[size_t(e)];
    }

private:
    const std::vector<R> &m_list;
    std::function<bool(const R &)> m_pred;
    std::vector<int> m_next;
};

// For each marked event and each of its S slots holding a value above 0: the first later marked
// event that does not hold that value (-1: none). A marked event holds the value when one of its
// counted slots has it; `doPierwszegoPustego` counts the slots only up to the first empty one.
// One backward pass over the marked events, slot against slot.
template <int S>
class RolKoniecSlotow
{
public:
    using Wartosc = std::function<std::int32_t(const R &, int slot)>;
    RolKoniecSlotow(const std::vector<R> &list, std::function<bool(const R &)> oznaczone,
                    Wartosc wartosc, bool doPierwszegoPustego)
    {
        const int n = static_cast<int>(list.size());
        m_koniec.assign(static_cast<size_t>(n), {});
        int nastepne = -1;
        std::array<std::int32_t, S> wNastepnym{};
        for (int e = n - 1; e >= 0; --e) {
            const R &r = list[size_t(e)];
            if (!oznaczone(r))
                continue;
            std::array<std::int32_t, S> w{};
            for (int k = 0; k < S; ++k) {
                w[size_t(k)] = wartosc(r, k + 1);
                if (doPierwszegoPustego && w[size_t(k)] <= 0) {
                    for (int j = k; j < S; ++j)
                        w[size_t(j)] = 0;
                    break;
                }
            }
            auto &koniec = m_koniec[size_t(e)];
            for (int k = 0; k < S; ++k) {
                koniec[size_t(k)] = -1;
                const std::int32_t a = w[size_t(k)];
                if (a <= 0 || nastepne < 0)
                    continue;
                int j = 0;
                while (j < S && wNastepnym[size_t(j)] != a)
                    ++j;
                koniec[size_t(k)] = j < S ? m_koniec[size_t(nastepne)][size_t(j)] : nastepne;
            }
            nastepne = e;
            wNastepnym = w;
        }
    }
    // The closing event of the value in slot `slot` (1..S) of the marked event e.
    int koniec(int e, int slot) const { return m_koniec[size_t(e)][size_t(slot - 1)]; }

private:
    std::vector<std::array<int, S>> m_koniec;
};

// For each event and each of the twelve inputs, the first event at or after it with the input
// off (-1: none to the end); one backward pass over the inputs word, made on the first question.
class RolWejsciaWylaczone
{
public:
    explicit RolWejsciaWylaczone(const std::vector<R> &list)
        : m_list(list)
    {}
    int od(int e, int in)
    {
        if (m_next.empty()) {
            const int n = static_cast<int>(m_list.size());
            m_next.resize(static_cast<size_t>(n) + 1);
            m_next[size_t(n)].fill(-1);
            for (int i = n - 1; i >= 0; --i) {
                const std::uint32_t we = m_list[size_t(i)].Wejscia();
                for (int k = 0; k < 12; ++k)
                    m_next[size_t(i)][size_t(k)]
                            = ((we >> k) & 1u) == 0 ? i : m_next[size_t(i) + 1][size_t(k)];
            }
        }
        return e < 0 || e >= static_cast<int>(m_list.size()) ? -1
                                                              : m_next[size_t(e)][size_t(in)];
    }

private:
    const std::vector<R> &m_list;
    std::vector<std::array<int, 12>> m_next;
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
    // the closing events, each table made by one backward pass
    // (the area and identifier tables only when their rows are asked for)
    std::optional<RolKoniecSlotow<4>> koniecObszaru, koniecIdent;
    if (opcja(TRekOpcjeRolnictwo::Obszar))
        koniecObszaru.emplace(
                zdarzenia, [](const R &r) { return r.Flaga1(R::F1_ZmianaObszaru); },
                [](const R &r, int k) { return r.Obszar(k); }, true);
    if (opcja(TRekOpcjeRolnictwo::Ident))
        koniecIdent.emplace(
                zdarzenia, [](const R &r) { return r.Flaga1(R::F1_ZmianaId); },
                [](const R &r, int k) { return r.Id(k); }, false);
    const RolKoniecSlotow<6> koniecKomponentu(
            zdarzenia, [](const R &r) { return r.Flaga3(R::F3_Komponenty); },
            [](const R &r, int k) { return r.Komponent(k); }, false);
    RolWejsciaWylaczone wejscieWylaczone(zdarzenia);
    RolNastepne granicaKraj(zdarzenia, [](const R &r) {
        return r.Flaga1(R::F1_Granica) && r.Flaga1(R::F1_Kraj);
    });
    RolNastepne granicaZagranica(zdarzenia, [](const R &r) {
        return r.Flaga1(R::F1_Granica) && !r.Flaga1(R::F1_Kraj);
    });
    RolNastepne saDane(zdarzenia, [](const R &r) {
        return r.Flaga1(R::F1_BrakDanych) && r.Flaga1(R::F1_KoniecBraku);
    });

    W *wierszJazdy = nullptr;
    W *wierszOkresu = nullptr;
    W::StanWMocy obszary, identyfikatory;
    int licznikObszarow = 1, licznikIdentyfikatorow = 1;
    int ostatniePrzeliczenie = -1;
    const R *poprzednieKomponenty = nullptr;
    // the component ends (kind 110) waiting for their closing event: (event, component)
    std::vector<std::vector<std::int32_t>> koncaKomponentow(static_cast<size_t>(n));

    // The next colour of a counter: incremented, 11 wraps to 1, pair 1 + counter (the first entry
    // gets pair 3, the run goes through pairs 2 to 11); tracked in the first free slot.
    auto wejscie = [&kol](W::StanWMocy &stan, int &licznik, std::int32_t id) -> const Kol::Para & {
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
        auto b1 = [&e](int bit) {
            return e.Flaga1(bit);
        };

        auto nowyZ = [&](const R &z, int indeks, std::int32_t rodzaj, velmo::TColor c1,
                         velmo::TColor c2) -> W & {
            W &w = wiersze.Wiersze.dodaj();
            w.Wypelnij(z);
            w.TekstZdarzenia = nazwy.RozwinWartosciZEtykietami(z.KodZdarzenia(), w.TekstZdarzenia);
            w.NazwaKorytarza = nazwy.NazwaKorytarzaLubDrogi(z.IdKorytarza()).left(64);
            w.Rodzaj = rodzaj;
            w.KolorTla = c1;
            w.KolorNapisu = c2;
            w.IndeksPoczatku = indeks;
            w.WierszJazdy = wierszJazdy;
            w.WierszOkresu = wierszOkresu;
            w.Obszary = obszary;
            w.Identyfikatory = identyfikatory;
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

        // 1. the last recalculation marker
        if (b1(R::F1_Przeliczenie))
            ostatniePrzeliczenie = i;
        // 2. position back
        if (b1(R::F1_BrakDanych) && b1(R::F1_KoniecBraku))
            zPary(K::SaDane, Kol::SaDane);
        // 3. drive or stop
        if (b1(R::F1_StanJazdy) && opcja(TRekOpcjeRolnictwo::Jazda)) {
            if (wierszJazdy)
                zamknij(*wierszJazdy, i);
            const bool jazda = b1(R::F1_Jazda);
            W &w = zPary(jazda ? K::Jazda : K::Postoj, jazda ? Kol::Jazda : Kol::Postoj);
            w.WierszJazdy = &w;
            wierszJazdy = &w;
        }
        // 4. fields and areas: exits first, then entries
        if (b1(R::F1_ZmianaObszaru) && opcja(TRekOpcjeRolnictwo::Obszar)) {
            for (auto &slot : obszary) {
                if (slot.id <= 0 || EV_ROgol_Odczyt::ListaMaObszar(e, slot.id))
                    continue;
                const std::int32_t id = slot.id;
                const velmo::TColor c1 = slot.tlo;
                slot.id = -1;
                slot.tlo = velmo::kKolorBialy;
                W &w = nowy(K::WyjazdZObszaru, c1, 0);
                w.Obszar = id;
                w.NazwaObszaru = nazwy.NazwaObszaru(id).left(40);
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
                w.NazwaObszaru = nazwy.NazwaObszaru(id).left(40);
                zamknij(w, koniecObszaru->koniec(i, k));
            }
        }
        // 5. driver identifiers: ends first, then starts
        if (b1(R::F1_ZmianaId) && opcja(TRekOpcjeRolnictwo::Ident)) {
            for (auto &slot : identyfikatory) {
                if (slot.id <= 0 || rolIdentyfikatoryMaja(e, slot.id))
                    continue;
                const std::int32_t id = slot.id;
                const velmo::TColor c1 = slot.tlo;
                slot.id = -1;
                slot.tlo = velmo::kKolorBialy;
                W &w = nowy(K::KoniecIdentyfikacji, c1, 0);
                w.Identyfikator = id;
                w.NazwaIdentyfikatora = nazwy.NazwaKierowcyPojazdu(kontekst.IdPojazdu, id).left(40);
            }
            for (int k = 1; k <= 4; ++k) {
                const std::int32_t id = e.Id(k);
                if (id <= 0 || rolWMocy(identyfikatory, id))
                    continue;
                const auto &c = wejscie(identyfikatory, licznikIdentyfikatorow, id);
                W &w = nowy(K::PoczatekIdentyfikacji, c.tlo, c.napis);
                w.Identyfikator = id;
                w.NazwaIdentyfikatora = nazwy.NazwaKierowcyPojazdu(kontekst.IdPojazdu, id).left(40);
                zamknij(w, koniecIdent->koniec(i, k));
            }
        }
        // 6. advanced period
        if (b1(R::F1_ZmianaOkresu) && opcja(TRekOpcjeRolnictwo::Okres)) {
            if (wierszOkresu)
                zamknij(*wierszOkresu, i);
            W &w = nowy(K::Okres, e.KolorOkresu(), e.KolorNapisuOkresu());
            w.NazwaOkresu = velmo::fromCp1250(e.NazwaOkresu()).left(40);
            w.WierszOkresu = &w;
            wierszOkresu = &w;
        }
        // 7. corridor
        if (b1(R::F1_Korytarz)) {
            velmo::TColor c1 = velmo::kKolorBialy, c2 = velmo::kKolorCzarny;
            nazwy.KolorKorytarza(e.IdKorytarza(), c1, c2);
            W &w = nowy(K::Korytarz, c1, c2);
            w.NazwaOkresu = velmo::fromCp1250(e.NazwaOkresu()).left(40);
        }
        // 8. inputs 1..12, each by its own option
        if (e.Flagi2() != 0) {
            for (int in = 0; in < 12; ++in) {
                if (!o.liniaWejscia(in + 1) || !((e.Flagi2() >> in) & 1u))
                    continue;
                const bool wlaczone = (e.Wejscia() >> in) & 1u;
                W &w = zPary(wlaczone ? K::WejscieAktywne : K::WejscieNieaktywne,
                             wlaczone ? Kol::AktywWe : Kol::DeaktywWe);
                w.NumerWejscia = static_cast<std::uint8_t>(in + 1);
                if (wlaczone)
                    zamknij(w, wejscieWylaczone.od(i, in));
            }
        }
        // 9. components: the ends due at this event, then the components attached here
        for (const std::int32_t id : koncaKomponentow[size_t(i)]) {
            const auto &c = kol.pary[Kol::Komponent];
            W &w = nowy(K::WejscieNieaktywne, c.tlo, c.napis);
            w.IdKomponentu = id;
            w.IndeksKonca = 0;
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
                const int x = koniecKomponentu.koniec(i, k);
                zamknij(w, x);
                if (x > i)
                    koncaKomponentow[size_t(x)].push_back(id);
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
            w.NazwaZdarzenia = nazwy.NazwaZdarzenia(e.KodZdarzenia()).left(40);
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
            zamknij(w, b1(R::F1_Kraj) ? granicaZagranica.od(i) : granicaKraj.od(i));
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
            zamknij(w, saDane.od(i));
        }
    }

    // the drive and period rows still open before the last recalculation marker end there
    if (ostatniePrzeliczenie >= 0) {
        for (W *w : {wierszJazdy, wierszOkresu})
            if (w && w->IndeksKonca < 0 && w->IndeksPoczatku < ostatniePrzeliczenie)
                w->IndeksKonca = ostatniePrzeliczenie;
    }
    Qarn_ROgRol_Odczyt::PoliczOdcinki(wiersze, zdarzenia, o);
}

} // namespace Qarn_ROgRol_Wiersze
