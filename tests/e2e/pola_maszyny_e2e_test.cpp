// The fields-and-machines summary against the emulator over loopback, where it needs no coverage
// computation: the farm price list exported, imported by a second workstation under both import
// choices and deleted (kind 25 through the generic tables), and the summary's costs priced from
// the price list the workstation imported, and from the server's fuel invoices.
#include "agriculture/BXML_CenaPaliwaRolnicze.h"
#include "agriculture/CenyPaliwaRolniczeLogika.h"
#include "agriculture/ui/EV_RolnZestawienie.h"
#include "agriculture/ui/Qarn_EV_RolnZestawienie_Opcje.h"
#include "core/DateTime.h"
#include "e2e/TablesE2eSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <memory>

namespace {

class FieldsAndMachinesServer : public velmo::test::TwoWorkstationsTest
{
protected:
    static TDateTime dzien(int d)
    {
        TDateTime t = 0;
        velmo::tryEncodeDate(2026, 6, d, t);
        return t;
    }
    void importChoices(bool modSer, bool modLocal)
    {
        ASSERT_TRUE(dir.write(QStringLiteral("ExpImpXML.cfg"),
                              QByteArray("AutoImport_ModSer=\"") + (modSer ? "TAK" : "NIE")
                                      + "\"\r\nAutoImport_ModLocal=\"" + (modLocal ? "TAK" : "NIE")
                                      + "\"\r\n"));
    }
    std::size_t stored() { return server->tables().snapshot("demo").kinds[25].size(); }
    static double cena(TRoln_BazaCenPaliwaLogika &l, TDateTime d)
    {
        for (const auto &w : l.Lista())
            if (std::floor(w.DataZakupu) == std::floor(d))
                return w.Cena;
        return -1;
    }
    static QString nazwa(TRoln_BazaCenPaliwaLogika &l, TDateTime d)
    {
        for (const auto &w : l.Lista())
            if (std::floor(w.DataZakupu) == std::floor(d))
                return w.Nazwa;
        return {};
    }
    static std::int32_t xid(TRoln_BazaCenPaliwaLogika &l, TDateTime d)
    {
        for (const auto &w : l.Lista())
            if (std::floor(w.DataZakupu) == std::floor(d))
                return w.XID;
        return 0;
    }
    // The summary with one vehicle's stays on the given days (10 L each) and every stay answered.
    std::unique_ptr<TOQarn_EV_RolnZestawienie> zestawienie(std::vector<TDateTime> dni)
    {
        auto w = std::make_unique<TOQarn_EV_RolnZestawienie>();
        w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
            po();
        };
        w->WczytajPola = [] {
            return std::map<std::int32_t, TPoleZestawienia>{
                    {10, {QStringLiteral("Pole A"), 100000, 90000}}};
        };
        w->PobytyPojazdu = [dni](TPojazdRekZestawienia &, TDateTime, TDateTime) {
            std::vector<std::unique_ptr<TRekRolObszary>> v;
            for (TDateTime d : dni) {
                auto s = std::make_unique<TRekRolObszary>();
                s->IdObszaru = 10;
                s->Obszar = QStringLiteral("Pole A");
                s->Start = d + 0.4;
                s->Czas = 0.05;
                s->PowBrutto = 100000;
                s->PowNetto = 90000;
                s->Szerokosc = 300;
                s->Zuzycie = 10;
                v.push_back(std::move(s));
            }
            return v;
        };
        w->LiczPokrycie = [](const std::vector<TRekRolObszary *> &rows, TDateTime, TDateTime,
                             bool, QByteArray &answer) {
            for (size_t i = 0; i < rows.size(); ++i)
                answer += "<WYNIK>\r\n<NR>" + QByteArray::number(int(i) + 1)
                          + "</NR>\r\n<GrObsPokr>5000</GrObsPokr>\r\n<Dyst>1.5</Dyst>\r\n</WYNIK>\r\n";
            return 200;
        };
        w->PokazAlert = [](const QString &, const QString &) {};
        w->UstawPojazdy({1});
        w->UstawOkres(dzien(1), dzien(20) + 0.99);
        return w;
    }
    static void zrodloCeny(TOQarn_EV_RolnZestawienie &w, const char *radio)
    {
        w.Opcje()->Radia.value(QString::fromLatin1(radio))->setChecked(true);
        ASSERT_TRUE(w.Opcje()->Zapisz());
    }
    velmo::test::ScopedScriptedUi ui;
};

TEST_F(FieldsAndMachinesServer, PriceListExportedImportedUnderBothChoicesAndDeleted)
{
    TRoln_BazaCenPaliwaLogika a(workstationA, dir.path());
    a.Wczytaj();
    a.Dodaj(dzien(2), QStringLiteral("6.1"));
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(2)), dzien(2), QStringLiteral("6.1")));
    a.Dodaj(dzien(3), QStringLiteral("6.2"));
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(3)), dzien(3), QStringLiteral("6.2")));
    ui->queueYesNo(true);
    a.Eksportuj();
    ASSERT_EQ(stored(), 2u);

    // two more workstations take the list
    TRoln_BazaCenPaliwaLogika b(workstationB, dir.path());
    TRoln_BazaCenPaliwaLogika c(workstation("C"), dir.path());
    for (TRoln_BazaCenPaliwaLogika *x : {&b, &c}) {
        x->Wczytaj();
        ui->queueYesNo(true);
        EXPECT_EQ(x->Importuj(), 200);
        ASSERT_EQ(x->Lista().size(), 2u);
        EXPECT_DOUBLE_EQ(cena(*x, dzien(2)), 6.1);
    }

    // the server's copy changes both entries; later both workstations change the second one
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(2)), dzien(2), QStringLiteral("6.5")));
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(3)), dzien(3), QStringLiteral("6.9")));
    ui->queueYesNo(true);
    a.Eksportuj();
    velmo::test::waitFor([] { return false; }, 1100); // a later local stamp
    for (TRoln_BazaCenPaliwaLogika *x : {&b, &c})
        ASSERT_TRUE(x->ZapiszWpis(nazwa(*x, dzien(3)), dzien(3), QStringLiteral("7.0")));

    // changed on the server taken, changed here kept
    importChoices(true, false);
    ui->queueYesNo(true);
    EXPECT_EQ(b.Importuj(), 200);
    EXPECT_DOUBLE_EQ(cena(b, dzien(2)), 6.5);
    EXPECT_DOUBLE_EQ(cena(b, dzien(3)), 7.0);
    // changed here overwritten as well
    importChoices(true, true);
    ui->queueYesNo(true);
    EXPECT_EQ(c.Importuj(), 200);
    EXPECT_DOUBLE_EQ(cena(c, dzien(2)), 6.5);
    EXPECT_DOUBLE_EQ(cena(c, dzien(3)), 6.9);
    ASSERT_EQ(c.Lista().size(), 2u);

    // deleted on the server from the second workstation
    ui->queueYesNo(true);
    ui->queueYesNo(true);
    EXPECT_TRUE(b.Usun({xid(b, dzien(2))}));
    EXPECT_EQ(stored(), 1u);
    EXPECT_EQ(b.Lista().size(), 1u);
    TOQarn_BXML_CenaPaliwaRolnicze plik(nullptr, workstationB);
    ASSERT_TRUE(plik.Wczytaj());
    EXPECT_EQ(plik.LiczbaRekordow(), 1);
}

TEST_F(FieldsAndMachinesServer, SummaryCostsFromTheImportedPriceList)
{
    TRoln_BazaCenPaliwaLogika a(workstationA, dir.path());
    a.Wczytaj();
    a.Dodaj(dzien(2), QStringLiteral("6.1"));
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(2)), dzien(2), QStringLiteral("6.1")));
    a.Dodaj(dzien(5), QStringLiteral("6.4"));
    ASSERT_TRUE(a.ZapiszWpis(nazwa(a, dzien(5)), dzien(5), QStringLiteral("6.4")));
    ui->queueYesNo(true);
    a.Eksportuj();
    // the summary reads the price list of the program's table folder
    TRoln_BazaCenPaliwaLogika g(QString(), dir.path());
    g.Wczytaj();
    ui->queueYesNo(true);
    ASSERT_EQ(g.Importuj(), 200);

    const std::vector<TDateTime> dni = {dzien(1), dzien(2), dzien(4), dzien(5), dzien(9)};
    auto w = zestawienie(dni);
    zrodloCeny(*w, "rbDokladnaCenaPaliwa");
    ui->clear();
    w->bWyznaczClick();
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'\n').toStdString();
    ASSERT_EQ(w->Zrodlo().Liczba(), int(dni.size()));
    TOQarn_BXML_CenaPaliwaRolnicze cennik;
    ASSERT_TRUE(cennik.Wczytaj());
    for (int i = 0; i < w->Zrodlo().Liczba(); ++i) {
        const TRekPokryciePol &r = w->Zrodlo().Wiersz(i);
        EXPECT_DOUBLE_EQ(r.KosztZuzycie, 10 * cennik.CenaWDniu(std::floor(r.Start))) << i;
    }
    EXPECT_EQ(w->Zrodlo().Wiersz(0).KosztZuzycie, 0.0); // before the first purchase
    EXPECT_DOUBLE_EQ(w->Zrodlo().Wiersz(2).KosztZuzycie, 61.0);
    EXPECT_DOUBLE_EQ(w->Zrodlo().Wiersz(4).KosztZuzycie, 64.0);
}

TEST_F(FieldsAndMachinesServer, EmptyPriceListAndNoInvoices)
{
    auto w = zestawienie({dzien(3)});
    zrodloCeny(*w, "rbDokladnaCenaPaliwa");
    w->bWyznaczClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Lista cen paliwa jest pusta")});
    ASSERT_EQ(w->Zrodlo().Liczba(), 1);
    EXPECT_EQ(w->Zrodlo().Wiersz(0).KosztZuzycie, 0.0);

    // the invoices of the server for the period: none for a vehicle base without refuels
    ui->clear();
    zrodloCeny(*w, "rbFVATTankowan");
    w->bWyznaczClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Brak faktur tankowania")});
    ASSERT_EQ(w->Zrodlo().Liczba(), 1);
    EXPECT_EQ(w->Zrodlo().Wiersz(0).KosztZuzycie, 0.0);
}

} // namespace
