// The operation report's analysis parameters dialog without widgets: the column list and its
// ticks (equal titles, the plain line names after a vehicle choice), the input captions, what
// "OK" makes of every control (numbers, masks, columns of one title, column 24 and the address
// information) and the closing rules.
#include "reporting/vehicleoperation/RaportEksploatacjiOpcje.h"

#include "core/Cp1250.h"
#include "events/PomoceEV.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using velmo::test::TempProgramFolder;
using O = TRaportEksploatacjiOpcje;

// The report's texts as the language file gives them, so titles do not depend on the build.
void teksty(TRaportEksploatacji &r, const QByteArray &dodatkowe = {})
{
    PomoceVL::SlownikZTekstu(r.Slownik, QByteArray("kol24=\"Adres\"\n"
                                                   "kol27=\"Stan wejscia \"\n"
                                                   "kol30=\"Czas wejscia \"\n")
                                                + dodatkowe);
}

const O::TPozycjaListy *pozycja(const O::TFormularz &f, const QString &tytul)
{
    const auto it = std::find_if(f.Kolumny.begin(), f.Kolumny.end(),
                                 [&](const O::TPozycjaListy &p) { return p.Tytul == tytul; });
    return it == f.Kolumny.end() ? nullptr : &*it;
}

void zaznacz(O::TFormularz &f, const QString &tytul, bool z)
{
    for (auto &p : f.Kolumny)
        if (p.Tytul == tytul)
            p.Zaznaczona = z;
}

TEST(OperationReportParametersDialog, ListOffersColumns1To68WithoutTheFixedHiddenOnes)
{
    TempProgramFolder dir;
    TRaportEksploatacji r;
    teksty(r);
    O o(r.Parametry, r);
    const O::TFormularz f = o.FormShow();
    ASSERT_EQ(f.Kolumny.size(), 43u);
    ASSERT_EQ(O::KolumnyListy().size(), 43u);
    const std::vector<int> &lista = O::KolumnyListy();
    for (int k : {1, 3, 5, 20, 22, 24, 26, 32, 41, 44, 50, 56, 65, 68})
        EXPECT_NE(std::find(lista.begin(), lista.end(), k), lista.end()) << k;
    for (int k : {4, 21, 23, 25, 33, 40, 45, 48, 49, 57, 64, 69, 72})
        EXPECT_EQ(std::find(lista.begin(), lista.end(), k), lista.end()) << k;
    // in column order, each with the report's title
    for (std::size_t i = 0; i < lista.size(); ++i)
        EXPECT_EQ(f.Kolumny[i].Tytul, r.NazwaKolumny(lista[i]));
    EXPECT_EQ(f.Kolumny.back().Tytul, r.NazwaKolumny(68));
}

TEST(OperationReportParametersDialog, TicksFollowTheShownFlagsTheLastColumnOfATitleDeciding)
{
    struct Przypadek
    {
        const char *opis;
        bool wybranyPojazd;        // plain line names "1".."16"
        std::vector<int> widoczne; // the only shown columns
        QString tytul;
        bool zaznaczona;
    };
    const QString czas2 = QStringLiteral("Czas wejscia 2");
    const QString stan3 = QStringLiteral("Stan wejscia 3");
    const Przypadek przypadki[] = {
            {"a shown column", false, {6}, QStringLiteral("kol6"), true},
            {"a hidden column", false, {7}, QStringLiteral("kol6"), false},
            {"ON names differ from OFF names", false, {26}, czas2 + QStringLiteral(" ON"), true},
            // after a reading the OFF-time twin is hidden: the shown ON-time column still ticks
            {"plain names, OFF twin hidden", true, {26}, czas2, true},
            {"plain names, both shown", true, {26, 34}, czas2, true},
            {"plain names, only the OFF twin shown", true, {34}, czas2, true},
            {"plain names, neither shown", true, {}, czas2, false},
            {"line state, OFF twin hidden", true, {51}, stan3, true},
            // two offered columns of one title: the later decides
            {"equal texts, later hidden", false, {10}, QStringLiteral("Paliwo"), false},
            {"equal texts, later shown", false, {11}, QStringLiteral("Paliwo"), true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        TempProgramFolder dir;
        TRaportEksploatacji r;
        teksty(r, "kol10=\"Paliwo\"\nkol11=\"Paliwo\"\n");
        if (p.wybranyPojazd)
            r.UstawNazwyStanowWybranych();
        TRekParametryAnalizy par;
        par.UstawDomyslne();
        par.Widoczne.fill(0);
        for (int k : p.widoczne)
            par.UstawWidocznosc(k, true);
        O o(par, r);
        const O::TFormularz f = o.FormShow();
        int ile = 0;
        for (const auto &poz : f.Kolumny)
            if (poz.Tytul == p.tytul) {
                ++ile;
                EXPECT_EQ(poz.Zaznaczona, p.zaznaczona);
            }
        EXPECT_GE(ile, 1);
    }
}

TEST(OperationReportParametersDialog, ControlsShowTheParametersAndTheDeviceInputNames)
{
    TempProgramFolder dir;
    TRaportEksploatacji r;
    teksty(r);
    PomoceEV::UstawNazweWejsciaKonfiguracji(r.Konfiguracja, 2,
                                            velmo::toCp1250(QStringLiteral("Drzwi")));
    PomoceEV::UstawNazweWejsciaKonfiguracji(r.Konfiguracja, 8,
                                            velmo::toCp1250(QStringLiteral("Chłodnia")));
    TRekParametryAnalizy p;
    p.UstawDomyslne();
    p.MaskaWejsc = 0x80 | 0x4; // line 8 and line 3; ignition off
    p.MaskaWyjsc = 0x8 | 0x10; // output 4 (and a bit the dialog does not show)
    p.InfoObszar = 1;
    p.InfoKierowca = 0;
    p.AnalizaPredkosci = 0;
    p.TylkoAlarmy = 1;
    p.InfoAdres = 1;
    p.LimitPredkosci = 120;
    p.MinCzasPrzekroczenia = 15;
    O o(p, r);
    o.OK = 1;
    const O::TFormularz f = o.FormShow();
    EXPECT_EQ(o.OK, 0);
    EXPECT_EQ(f.NazwyWejsc[0], QStringLiteral("Drzwi"));
    EXPECT_EQ(f.NazwyWejsc[6], QStringLiteral("Chłodnia"));
    EXPECT_EQ(f.NazwyWejsc[1],
              velmo::fromCp1250(PomoceEV::NazwaWejsciaKonfiguracji(r.Konfiguracja, 3)));
    EXPECT_FALSE(f.AnalSilnik);
    const std::array<bool, 7> we = {false, true, false, false, false, false, true};
    EXPECT_EQ(f.AnalWe, we);
    const std::array<bool, 4> wy = {false, false, false, true};
    EXPECT_EQ(f.AnalWy, wy);
    EXPECT_TRUE(f.AnalizaObszarow);
    EXPECT_FALSE(f.AnalizaKierowcow);
    EXPECT_FALSE(f.Predkosc);
    EXPECT_TRUE(f.EkranTylkoAlarmV);
    EXPECT_TRUE(f.DodajInformacjeLokalizacji);
    EXPECT_EQ(f.Anom1, QStringLiteral("120"));
    EXPECT_EQ(f.MaxVProg, QStringLiteral("15"));
}

TEST(OperationReportParametersDialog, NumberEditsReadWholeNonNegativeNumbersElseZero)
{
    const struct
    {
        const char *tekst;
        std::int32_t wartosc;
    } przypadki[] = {{"90", 90},         {"abc", 0},  {"", 0},      {"-5", 0},
                     {" 45", 45},        {"007", 7},  {"12abc", 0}, {"9.5", 0},
                     {"99999999999", 0}, {"+30", 30}, {"0", 0}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        EXPECT_EQ(O::Wartosc(QString::fromLatin1(p.tekst)), p.wartosc);
        EXPECT_EQ(O::TekstPoWyjsciu(QString::fromLatin1(p.tekst)), QString::number(p.wartosc));
    }
    // "OK" stores what the edits read
    TempProgramFolder dir;
    TRaportEksploatacji r;
    O o(r.Parametry, r);
    O::TFormularz f = o.FormShow();
    f.Anom1 = QStringLiteral("abc");
    f.MaxVProg = QStringLiteral("-10");
    o.Zatwierdz(f);
    EXPECT_EQ(o.Parametry.LimitPredkosci, 0);
    EXPECT_EQ(o.Parametry.MinCzasPrzekroczenia, 0);
}

TEST(OperationReportParametersDialog, OkTakesEveryControlAndKeepsTheBitsItDoesNotShow)
{
    TempProgramFolder dir;
    TRaportEksploatacji r;
    teksty(r);
    TRekParametryAnalizy p;
    p.UstawDomyslne();
    p.MaskaWejsc = 0xFFFF0000u; // ignition and lines 2..16 off, high bits on
    p.MaskaWyjsc = 0xF0u | 0x1u;
    p.Flagi388 = {0, 0, 0, 0};
    p.MinCzasPostoju = 30;
    O o(p, r);
    O::TFormularz f = o.FormShow();
    f.AnalWe = {true, false, true, false, false, false, true}; // lines 2, 4, 8
    f.AnalWy = {false, true, false, false};                    // output 2
    f.Predkosc = false;
    f.EkranTylkoAlarmV = true;
    f.AnalizaObszarow = true;
    f.AnalizaKierowcow = true;
    f.Anom1 = QStringLiteral("70");
    f.MaxVProg = QStringLiteral("30");
    o.Zatwierdz(f);
    const TRekParametryAnalizy &q = o.Parametry;
    EXPECT_EQ(o.OK, 1);
    EXPECT_EQ(q.MaskaWejsc, 0xFFFF0000u | 0x1u | 0x2u | 0x8u | 0x80u);
    EXPECT_EQ(q.MaskaWyjsc, 0xF0u | 0x2u);
    EXPECT_EQ(q.AnalizaPredkosci, 0);
    EXPECT_EQ(q.TylkoAlarmy, 1);
    EXPECT_EQ(q.InfoObszar, 1);
    EXPECT_EQ(q.InfoKierowca, 1);
    EXPECT_EQ(q.LimitPredkosci, 70);
    EXPECT_EQ(q.MinCzasPrzekroczenia, 30);
    EXPECT_EQ(q.Flagi388, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(q.MinCzasPostoju, 30); // only the closing resets it
    // the closing rules, after "OK" and cancel alike
    o.FormClose();
    EXPECT_EQ(o.Parametry.MaskaWejsc & 0x8001u, 0x8001u);
    EXPECT_EQ(o.Parametry.MinCzasPostoju, 0);
}

TEST(OperationReportParametersDialog, OkShowsColumnsByTheirTitleAndColumn24DecidesTheAddresses)
{
    struct Przypadek
    {
        const char *opis;
        bool wybranyPojazd;
        std::vector<QString> zaznaczone; // titles ticked, every other item cleared
        std::vector<int> widoczne;       // the columns shown afterwards
        bool adres;
    };
    const Przypadek przypadki[] = {
            {"the address column", false, {QStringLiteral("Adres")}, {24}, true},
            {"no column at all", false, {}, {}, false},
            // ON and OFF names: the OFF-time column has no item of its own
            {"ON name", false, {QStringLiteral("Czas wejscia 3 ON")}, {27}, false},
            // plain names: the hidden OFF columns follow the item of their title
            {"plain time name", true, {QStringLiteral("Czas wejscia 3")}, {27, 35}, false},
            {"plain state name",
             true,
             {QStringLiteral("Stan wejscia 3"), QStringLiteral("Adres")},
             {24, 51, 59},
             true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        TempProgramFolder dir;
        TRaportEksploatacji r;
        teksty(r);
        if (p.wybranyPojazd)
            r.UstawNazwyStanowWybranych();
        TRekParametryAnalizy par;
        par.UstawDomyslne();
        par.Widoczne.fill(1); // every flag set, 69..72 and the other unoffered ones included
        par.InfoAdres = p.adres ? 0 : 1;
        O o(par, r);
        O::TFormularz f = o.FormShow();
        for (auto &poz : f.Kolumny)
            poz.Zaznaczona = false;
        for (const QString &t : p.zaznaczone) {
            ASSERT_NE(pozycja(f, t), nullptr) << t.toStdString();
            zaznacz(f, t, true);
        }
        f.DodajInformacjeLokalizacji = !p.adres;
        o.Zatwierdz(f);
        std::vector<int> widoczne;
        for (int k = 1; k <= 72; ++k)
            if (o.Parametry.KolumnaWidoczna(k))
                widoczne.push_back(k);
        EXPECT_EQ(widoczne, p.widoczne);
        EXPECT_EQ(o.Parametry.InfoAdres, p.adres ? 1 : 0);
        EXPECT_EQ(f.DodajInformacjeLokalizacji, p.adres);
    }
}

TEST(OperationReportParametersDialog, ConfirmingUnchangedKeepsTheColumnsReadFromTheFile)
{
    TempProgramFolder dir;
    TRaportEksploatacji r;
    teksty(r);
    r.UstawNazwyStanowWybranych();
    // "OK" over an input-time column showed both twins and wrote them
    TRekParametryAnalizy zapisane;
    zapisane.UstawDomyslne();
    for (int k : {24, 26, 34, 50, 58})
        zapisane.UstawWidocznosc(k, true);
    ASSERT_TRUE(zapisane.Zapisz());
    // the next showing of the report reads them: the OFF twins are hidden again
    TRekParametryAnalizy p;
    ASSERT_TRUE(p.Wczytaj());
    ASSERT_TRUE(p.KolumnaWidoczna(26));
    ASSERT_FALSE(p.KolumnaWidoczna(34));
    O o(p, r);
    O::TFormularz f = o.FormShow();
    o.Zatwierdz(f);
    for (int k : O::KolumnyListy())
        EXPECT_EQ(o.Parametry.KolumnaWidoczna(k), p.KolumnaWidoczna(k)) << k;
    EXPECT_EQ(o.Parametry.InfoAdres, 1);
}

} // namespace
