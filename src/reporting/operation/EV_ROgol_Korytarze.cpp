/*
 * Turns a vehicle's event list into the corridor rows of the report and renders them as print
 * cells. WyznaczKorytarze cuts the events into passages, sums them under one head per corridor,
 * attaches the notes and sorts the result; the cell, lookup and note functions then work on that
 * finished list. Grid rows count from 1 there, since row 0 holds the headings. A note is looked up
 * by the row's time together with the code from KodWiersza, so both must stay stable for a note to
 * be found again.
 */
#include "reporting/operation/EV_ROgol_Korytarze.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <algorithm>

namespace EV_ROgol_Korytarze {

namespace {

using velmo::kolorRGB;
using velmo::TColor;

const TColor kTloNaglowka = kolorRGB(242, 0, 71);
const TColor kTloGlowy = kolorRGB(252, 251, 176);
const TColor kTloPrzejazdu = kolorRGB(255, 251, 240);

} // namespace

// For ids below 10000000 the kind stays readable in front: a passage of corridor 15 gives
// 20000015, its head 10000015.
std::int32_t KodWiersza(const TRekPrzejazdKorytarza &w)
{
    // wrapped as the 32-bit key of the store holds it, without overflowing on a huge id
    return static_cast<std::int32_t>(std::uint32_t(w.Rodzaj) * 10000000u
                                     + static_cast<std::uint32_t>(w.Korytarz));
}

void WyznaczKorytarze(const std::vector<TRekZdarzenie> &z, TDateTime koniec, TDateTime poczatek,
                      const TKontekstWyznaczania &ctx, ListaPrzejazdow &lista)
{
    lista.clear();
    if (z.empty())
        return;
    const auto licznik = [&](int i) {
        return EV_ROgol_Wiersze::LicznikZdarzenia(z[size_t(i)], ctx.ZrodloLicznika);
    };
    ListaPrzejazdow przejazdy;
    // Index of the event that opened the current passage, -1 while no passage is open.
    int otwarty = -1;
    // Closes the open passage at event e. It reads the opening event through otwarty, so a caller
    // that opens the next passage must set the new index after this call.
    const auto zamknij = [&](int e) {
        auto p = std::make_unique<TRekPrzejazdKorytarza>();
        p->Rodzaj = Przejazd;
        p->Korytarz = z[size_t(otwarty)].IdKorytarza();
        p->Czas = z[size_t(otwarty)].Czas();
        p->Wyjazd = z[size_t(e)].Czas();
        // Subtracted in 64 bits, so two distant counter readings cannot overflow before the result
        // is narrowed.
        p->Dystans = static_cast<std::int32_t>(std::int64_t(licznik(e)) - licznik(otwarty));
        przejazdy.push_back(std::move(p));
        otwarty = -1;
    };
    for (int i = 0; i < int(z.size()); ++i) {
        const TDateTime t = z[size_t(i)].Czas();
        if (t < poczatek)
            continue;
        // Leaving early relies on the events being in time order.
        if (t > koniec)
            break;
        const std::int32_t id = z[size_t(i)].IdKorytarza();
        if (id != 0) {
            if (otwarty >= 0 && z[size_t(otwarty)].IdKorytarza() == id)
                continue;
            // The event that enters another corridor serves both passages: it is the exit of the
            // old one and the entry of the new one.
            if (otwarty >= 0)
                zamknij(i);
            otwarty = i;
        } else if (otwarty >= 0) {
            zamknij(i);
        }
    }
    if (otwarty >= 0)
        zamknij(int(z.size()) - 1);

    // the heads in the order their corridors were first met, each summing its passages
    ListaPrzejazdow glowy;
    for (auto &p : przejazdy) {
        auto it = std::find_if(glowy.begin(), glowy.end(),
                               [&](const auto &g) { return g->Korytarz == p->Korytarz; });
        if (it == glowy.end()) {
            auto g = std::make_unique<TRekPrzejazdKorytarza>();
            g->Rodzaj = Glowa;
            g->Korytarz = p->Korytarz;
            g->Nazwa = ctx.NazwaKorytarza ? ctx.NazwaKorytarza(p->Korytarz) : QString();
            g->Nazwa.truncate(TRekPrzejazdKorytarza::kNazwa);
            glowy.push_back(std::move(g));
            // Adding a head may have moved the vector's storage, so the old iterator cannot be
            // used any more.
            it = glowy.end() - 1;
        }
        p->Nazwa = (*it)->Nazwa;
        (*it)->Czas += p->Wyjazd - p->Czas;
        (*it)->Dystans = static_cast<std::int32_t>(std::int64_t((*it)->Dystans) + p->Dystans);
    }
    lista = std::move(glowy);
    for (auto &p : przejazdy)
        lista.push_back(std::move(p));
    // Heads are looked up as well, under their summed time, so this has to wait until every
    // passage has been added to its head.
    if (ctx.Uwaga)
        for (auto &w : lista) {
            const TUwaga u = ctx.Uwaga(w->Czas, KodWiersza(*w));
            w->Uwaga = u.Tekst;
            w->KolorUwagi = u.KolorNapisu;
            w->TloUwagi = u.KolorTla;
        }
    // Corridors that share a name form one block: their heads come first, then their passages
    // mixed by time.
    std::stable_sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) {
        const QByteArray na = velmo::toCp1250(a->Nazwa), nb = velmo::toCp1250(b->Nazwa);
        if (na != nb)
            return na < nb;
        if (a->Rodzaj != b->Rodzaj)
            return a->Rodzaj < b->Rodzaj;
        return a->Czas < b->Czas;
    });
}

TRekPrzejazdKorytarza *PrzejazdWiersza(const ListaPrzejazdow &lista, int wiersz)
{
    if (wiersz < 1 || wiersz > int(lista.size()))
        return nullptr;
    TRekPrzejazdKorytarza *w = lista[size_t(wiersz - 1)].get();
    return w->Rodzaj == Przejazd ? w : nullptr;
}

void UstawUwage(TRekPrzejazdKorytarza &w, const QString &tekst, TColor napis, TColor tlo)
{
    w.Uwaga = tekst.left(TRekPrzejazdKorytarza::kUwaga);
    if (napis != 0)
        w.KolorUwagi = napis;
    if (tlo != velmo::kKolorBialy)
        w.TloUwagi = tlo;
}

void KomorkaKorytarze(int rodzaj, int wiersz, const ListaPrzejazdow &lista, TKomorkaDruku &k)
{
    static const char *const kNaglowki[kRodzaje] = {"Korytarz",     "Czas",   "Dystans", "Wjazd",
                                                    "Wyjazd", "Czas trwania", "Uwagi"};
    k = TKomorkaDruku{};
    k.Rozmiar = 10;
    if (rodzaj < 0 || rodzaj >= kRodzaje)
        return;
    if (wiersz == 0) {
        k.Tekst = QString::fromUtf8(kNaglowki[rodzaj]);
        k.Tlo = kTloNaglowka;
        k.Kolor = velmo::kKolorBialy;
        return;
    }
    if (wiersz < 1 || wiersz > int(lista.size()))
        return;
    const TRekPrzejazdKorytarza &w = *lista[size_t(wiersz - 1)];
    const bool glowa = w.Rodzaj == Glowa;
    k.Tlo = glowa ? kTloGlowy : kTloPrzejazdu;
    const auto t = [](const QByteArray &b) { return velmo::fromCp1250(b); };
    switch (rodzaj) {
    case 0:
        k.Tekst = glowa ? w.Nazwa : QString();
        break;
    case 1:
        k.Tekst = glowa ? t(Robocze::CzasTrwaniaTekst(w.Czas)) : QString();
        break;
    case 2:
        // Whole kilometres, the rest dropped: 1999 m reads "1km".
        k.Tekst = QString::number(w.Dystans / 1000) + QStringLiteral("km");
        break;
    case 3:
        k.Tekst = glowa ? QString() : t(Robocze::DataCzasTekst(w.Czas));
        break;
    case 4:
        k.Tekst = glowa ? QString() : t(Robocze::DataCzasTekst(w.Wyjazd));
        break;
    case 5:
        k.Tekst = glowa ? QString() : t(Robocze::CzasTrwaniaTekst(w.Wyjazd - w.Czas));
        break;
    case kKolumnaUwag:
        k.Tekst = w.Uwaga;
        // A colour of 0 leaves what the row already has, so a passage without a note keeps its
        // usual look.
        if (w.KolorUwagi != 0)
            k.Kolor = w.KolorUwagi;
        if (w.TloUwagi != 0)
            k.Tlo = w.TloUwagi;
        break;
    default:
        break;
    }
}

} // namespace EV_ROgol_Korytarze
