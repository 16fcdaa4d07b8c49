/*
 * Decides which rows the summary and input grids of the operation report show, and prepares input
 * texts and icons for its detail rows. OkreslDostepneDane scans the events once into a set of
 * flags; BudujWierszePodsumowania combines these with the options and vehicle settings and appends
 * kind numbers in display order. BudujWierszeWejsc does the same for inputs from their
 * descriptions. Both builders start from an empty list, so they can be called again after a
 * change, and the order of their append calls is the order on screen.
 */
#include "reporting/operation/EV_ROgol_Podsumowanie.h"

#include "core/DateTime.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace EV_ROgol_Podsumowanie {

namespace {

using R = TRekZdarzenie;
using O = TRekOpcjeROgol;

// 0 and -1 both count as no reading, so a field holding just these does not make its rows appear.
bool ani0ani1(std::int64_t v)
{
    return v != 0 && v != -1;
}

} // namespace

bool TDostepneDane::jakasTemperatura() const
{
    for (bool t : Temperatura)
        if (t)
            return true;
    return false;
}

TDostepneDane OkreslDostepneDane(const std::vector<TRekZdarzenie> &zdarzenia)
{
    // Faktury and Agregat are not derived from the events and stay false here; they have to be set
    // afterwards, before the rows are built.
    TDostepneDane d;
    // Starting from 0 makes a first reading of 500 a change already, which is why more than one
    // change is asked for at the end: 500, 500, 500 gives one and a constant counter, 500, 500,
    // 510 gives two and a varying one.
    std::int32_t poprzedniLicznik = 0;
    int zmiany = 0;
    for (const R &r : zdarzenia) {
        const std::int64_t t[6] = {r.Temperatura1(), r.Temperatura2(), r.Temperatura3(),
                                   r.Temperatura4(), r.Temperatura5(), r.Temperatura6()};
        for (int k = 0; k < 6; ++k)
            d.Temperatura[static_cast<size_t>(k)] |= ani0ani1(t[k]);
        // Fuel is rounded before the test, so 0.4 becomes 0 and does not count as data, while 0.6
        // becomes 1 and does.
        d.Paliwo |= ani0ani1(velmo::roundHalfEvenToInt64(r.Paliwo()));
        d.PaliwoCAN |= ani0ani1(r.LicznikPaliwa());
        d.Obroty |= ani0ani1(r.Obroty());
        d.BiegJalowy |= r.Flaga1(R::F1_KlasaObrotow);
        if (r.LicznikPaliwa() != poprzedniLicznik)
            ++zmiany;
        poprzedniLicznik = r.LicznikPaliwa();
        d.Tacho |= r.Flaga1(R::F1_ZmianaTacho);
        d.AlarmLicznika |= r.Flaga1(R::F1_Magnes);
        d.Motogodziny |= r.Motogodziny() > 0;
        d.Uderzenia |= r.Flaga1(R::F1_Uderzenie);
        d.AdBlue |= ani0ani1(r.PoziomAdBlue());
        // The band number is used as an index into four places, so a higher one is passed over.
        if (r.PrzedzialPredkosci() < 4)
            d.Przedzial[r.PrzedzialPredkosci()] = true;
    }
    d.ZmiennyLicznikPaliwa = zmiany > 1;
    return d;
}

// --- summary rows ----------------------------------------------------------------------------

void TWierszePodsumowania::DodajWierszPodsumowania(std::int32_t kind, int key,
                                                   const TKontekstPodsumowania &ctx)
{
    if (Liczba >= kMiejsca)
        return;
    // Key -1 marks rows outside the column chooser's reach, such as separators; Widoczny is not
    // asked about them.
    if (key != -1 && ctx.Widoczny && !ctx.Widoczny(key))
        return;
    Rodzaje[static_cast<size_t>(Liczba++)] = kind;
}

void TWierszePodsumowania::BudujWierszePodsumowania(const TKontekstPodsumowania &ctx)
{
    // Unused places hold -1 because 0 is already the kind of a separator.
    Rodzaje.fill(-1);
    Liczba = 0;
    // These stand in for missing pointers, so the conditions below need no null checks.
    static const TDostepneDane kBrakDanych;
    static const O kBrakOpcji;
    const TDostepneDane &d = ctx.Dane ? *ctx.Dane : kBrakDanych;
    const O &o = ctx.Opcje ? *ctx.Opcje : kBrakOpcji;
    auto add = [&](std::int32_t kind, int key) {
        DodajWierszPodsumowania(kind, key, ctx);
    };
    auto sep = [&] {
        add(0, -1);
    };
    // KSY12 carries two 16-bit values: the low half switches the norma rows, the high half is
    // tested further down for kind 51. A value of 0x00050000 gives kind 51 but no norma rows.
    const bool norma = (ctx.KSY12 & 0xFFFF) > 0;
    const bool postoj = (ctx.KSY2 >> 8) & 1;
    const bool paliwo = d.Paliwo || d.PaliwoCAN;

    add(1, 0), add(2, 2), add(3, 3), add(4, 1);
    if (ctx.PracaNaPostoju)
        add(42, 30);
    add(5, 4);
    if (paliwo)
        add(45, 31);
    if (d.Motogodziny)
        add(57, 42);
    if (d.Uderzenia) {
        sep();
        for (int k = 58; k <= 69; ++k)
            add(k, 4);
    }
    if (d.Agregat) {
        sep();
        for (int k = 72; k <= 77; ++k)
            add(k, 42);
    }
    sep();
    // The count is remembered so that a separator follows only if this block added a row;
    // otherwise two separators would stand together. The next block does the same with dCount.
    const int a = Liczba;

    if (d.Paliwo) {
        add(6, 5), add(7, 6), add(8, 7);
        if (norma)
            add(48, 7);
        if (postoj)
            add(52, 33);
        add(9, 8), add(83, 8);
        if (norma)
            add(54, 35);
        add(43, 32), add(10, 9);
        if (d.Faktury)
            add(38, 9);
        add(11, 10);
        if (o.przelacznik(O::Tankowania)) {
            add(12, 11);
            if (d.Faktury)
                add(37, 11);
        }
        if (o.przelacznik(O::Ubytki))
            add(13, 12);
    } else if (d.Faktury) {
        // The invoice rows do not depend on probe data. Here kind 37 comes without the Tankowania
        // option being asked, unlike in the branch above.
        add(38, 9), add(37, 11);
    }
    // NumerWejscia returns 0 when no input has the name, and the range test then leaves the row
    // out.
    if (ctx.NumerWebasto >= 1 && ctx.NumerWebasto <= 32)
        add(39, 7);
    if (ctx.NumerAgregat >= 1 && ctx.NumerAgregat <= 32)
        add(56, 7);
    // With both fuel sources present, kinds 48 and 54 can be listed once in each block, so a kind
    // does not identify a single row.
    if (d.PaliwoCAN) {
        add(21, 20);
        if (norma)
            add(48, 7);
        if (postoj)
            add(53, 33);
        add(22, 21), add(84, 21);
        if (norma)
            add(54, 35);
        add(44, 32);
        if (o.przelacznik(O::SkokLPAL))
            add(24, 25);
    }
    if (paliwo) {
        add(47, 34);
        if (norma)
            add(49, 36), add(50, 36);
    }
    if (((static_cast<std::uint32_t>(ctx.KSY12) >> 16) & 0xFFFF) > 0)
        add(51, 37);
    if (o.przelacznik(O::SkokLKM))
        add(23, 24);
    if (Liczba != a)
        sep();
    const int dCount = Liczba;

    add(14, 13), add(15, 14);
    if (o.przelacznik(O::MaxV))
        add(16, 15);
    add(70, 13);
    // The rows begin at the lowest band that occurred and run on to 82, even through bands without
    // events: bands 1 and 3 give kinds 80, 81 and 82.
    const int firstBand = d.Przedzial[0]   ? 79
                          : d.Przedzial[1] ? 80
                          : d.Przedzial[2] ? 81
                          : d.Przedzial[3] ? 82
                                           : 0;
    if (firstBand)
        for (int k = firstBand; k <= 82; ++k)
            add(k, 13);
    if (Liczba != dCount)
        sep();

    if (d.Obroty) {
        add(17, 16);
        if (o.przelacznik(O::RPMMax))
            add(18, 17);
        add(71, 16), add(78, 16);
    }
    add(19, 19), add(25, 26), add(20, 18);
    if (d.jakasTemperatura() && o.przelacznik(O::Temp))
        add(26, 27);
    if (d.BiegJalowy && o.przelacznik(O::ObrotyJalowe)) {
        sep();
        // These rows pass key -1, so the data and the ObrotyJalowe option decide about them, not
        // the column chooser.
        add(27, -1), add(28, -1);
        if (d.ZmiennyLicznikPaliwa)
            for (int k : {29, 30, 31, 32, 86})
                add(k, -1);
        for (int k : {33, 34, 35, 36, 85, 46})
            add(k, -1);
    }
    sep();
    if (d.Tacho)
        add(40, -1);
    if (d.AlarmLicznika && !o.przelacznik(O::BrakiLKMBrakWysw))
        add(41, -1);
    if (d.AdBlue)
        for (int k = 87; k <= 91; ++k)
            add(k, -1);
    if (o.przelacznik(O::ProgiJazd))
        add(55, 38);

    if (ctx.Kody) {
        bool first = true;
        const int n = std::min<int>(32, static_cast<int>(ctx.Kody->size()));
        for (int i = 1; i <= n; ++i) {
            // Taken by reference because a name found below is written back into the caller's
            // table, which spares the lookup at the next build.
            TKodZdarzenia &k = (*ctx.Kody)[static_cast<size_t>(i - 1)];
            if (k.Kod <= 0)
                continue;
            if (first)
                sep();
            first = false;
            if (k.Nazwa.isEmpty())
                k.Nazwa = ctx.NazwaZdarzenia ? ctx.NazwaZdarzenia(k.Kod)
                          : OCacheDanychB    ? OCacheDanychB->NazwaZdarzenia(k.Kod)
                                             : QString();
            // The kind carries the place in the table, not the order of display: a code at place 5
            // gets kind 96 even when places 1 to 4 are unused.
            add(91 + i, -1);
        }
    }
}

// --- inputs ----------------------------------------------------------------------------------

void TWierszeWejsc::dodaj(std::int32_t kind)
{
    // Once 24 places are filled further inputs are dropped silently, so lower input numbers win.
    if (Liczba < kMiejsca)
        Rodzaje[static_cast<size_t>(Liczba++)] = kind;
}

void TWierszeWejsc::BudujWierszeWejsc(const TOCacheDanychB::OpisyWejsc &opisy,
                                      const std::function<bool(int)> &zaznaczone)
{
    Rodzaje.fill(0);
    Liczba = 0;
    auto opis = [&opisy](int j) -> const TOCacheDanychB::TOpisWejscia & {
        return opisy[static_cast<size_t>(j - 1)];
    };
    auto drugaNazwa = [](const QString &t) {
        return !t.isEmpty() && !t.contains(QStringLiteral("Wejście"));
    };
    // Input 1 is listed on its tick alone, without a look at its name.
    if (zaznaczone(1))
        dodaj(1);
    for (int j = 2; j <= 12; ++j) {
        if (!zaznaczone(j))
            continue;
        if (!opis(j).Nazwa.isEmpty())
            dodaj(j);
        if (drugaNazwa(opis(j).Nazwa2))
            dodaj(100 + j);
    }
    // The ticks cover inputs 1 to 12, so here the name decides instead: an input still called We14
    // or the like is left out together with its second name. Inputs 13 and 16 get no row.
    for (int j = 14; j <= 32; ++j) {
        if (j == 16)
            continue;
        const auto &w = opis(j);
        if (w.Nazwa == QStringLiteral("We") + QString::number(j))
            continue;
        if (!w.Nazwa.isEmpty())
            dodaj(j);
        if (drugaNazwa(w.Nazwa2))
            dodaj(100 + j);
    }
}

int NumerWejscia(const TOCacheDanychB::OpisyWejsc &opisy, const QString &name)
{
    for (int j = 1; j <= 32; ++j)
        if (opisy[static_cast<size_t>(j - 1)].Nazwa == name)
            return j;
    return 0;
}

bool DaneAgregatu(const TOCacheDanychB::OpisyWejsc &opisy,
                  const std::vector<TRekZdarzenie> &zdarzenia)
{
    // Bit j - 1 stands for input j, as in Flagi2: a matching name at input 3 sets the value 4, and
    // one event with that bit is enough.
    std::uint32_t maska = 0;
    for (int j = 1; j <= 32; ++j) {
        const QString &n = opisy[static_cast<size_t>(j - 1)].Nazwa;
        if (n == QStringLiteral("Agregat Niskie rpm") || n == QStringLiteral("Agregat Wysokie rpm")
            || n == QStringLiteral("Agregat Niższe rpm"))
            maska |= 1u << (j - 1);
    }
    if (!maska)
        return false;
    for (const R &r : zdarzenia)
        if (r.Flagi2() & maska)
            return true;
    return false;
}

void PrzygotujWejscia(TWierszeSzczegolow &wiersze, const TOCacheDanychB::OpisyWejsc &opisy,
                      const std::function<QImage(std::int32_t iconId)> &ikona)
{
    // The icons depend on the first twelve inputs alone: rows with the same of them share one set.
    std::unordered_map<std::uint32_t, TIkonyWiersza> zestawy;
    for (const auto &wp : wiersze.Wiersze) {
        TRekWierszSzczegolow &w = *wp;
        // A number outside 1..32 leaves the row's text as it is, but the row still gets its icons
        // below.
        if (w.NumerWejscia >= 1 && w.NumerWejscia <= 32) {
            const auto &o = opisy[static_cast<size_t>(w.NumerWejscia - 1)];
            if (w.Rodzaj == RodzajWiersza::WejscieAktywne)
                w.UstawTekstWejscia(o.Nazwa.left(20));
            else if (w.Rodzaj == RodzajWiersza::WejscieNieaktywne)
                w.UstawTekstWejscia(o.Nazwa2.left(20));
        }
        // Cleared first, so that a row prepared before does not keep old icons when no icon
        // function is given.
        w.Ikony = {};
        if (!ikona)
            continue;
        // Just the low twelve bits form the key: 0x1003 and 0x2003 both give 3, and the icon
        // function is called for the first such row alone.
        const std::uint32_t wejscia = w.Wejscia & 0xFFFu;
        const auto znany = zestawy.find(wejscia);
        if (znany != zestawy.end()) {
            w.Ikony = znany->second;
            continue;
        }
        auto zestaw = std::make_shared<TIkonyWiersza::Zestaw>();
        int n = 0;
        // n advances only when an icon is placed, so the icons close up without gaps; after ten
        // the higher inputs are left out.
        for (int i = 1; i <= 12 && n < 10; ++i) {
            const auto &o = opisy[static_cast<size_t>(i - 1)];
            if ((wejscia >> (i - 1)) & 1u)
                (*zestaw)[static_cast<size_t>(n++)] = ikona(o.A);
            else if (((o.C >> 1) & 1) && o.B > 0)
                (*zestaw)[static_cast<size_t>(n++)] = ikona(o.B);
        }
        w.Ikony = TIkonyWiersza(std::move(zestaw));
        zestawy.emplace(wejscia, w.Ikony);
    }
}

} // namespace EV_ROgol_Podsumowanie
