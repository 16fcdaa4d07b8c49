// The small dialogs of daily orders: the sub-licence list of an order or a route with its add
// dialog, the route point parameters and the start-time change.
#include "orders/Zlec24_KalTydz.h"
#include "planning/ui/Zlec24_EdSubl.h"
#include "planning/ui/Zlec24_EdSubl_Add.h"
#include "planning/ui/Zlec24_EdTrasa_ZmianaCzasP.h"
#include "planning/ui/Zlec24_TrasaParamPunkt.h"
#include "shell/ui/WprowadzCzas.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Three entries: the own licence with id 7, one with both NAZWA and OP, and one with NAZWA alone.
// The last two differ so that the choice of the displayed name can be checked.
std::vector<TRekSublicencja> listaSublicencji()
{
    std::vector<TRekSublicencja> l = TZlec24KalTydz::ListaSublicencji(7, nullptr);
    TRekSublicencja a;
    a.ID = 101;
    a.NAZWA = QStringLiteral("spedycja");
    a.OP = QStringLiteral("Spedycja Północ");
    TRekSublicencja b;
    b.ID = 102;
    b.NAZWA = QStringLiteral("klient");
    l.push_back(a);
    l.push_back(b);
    return l;
}

// "Baza" stands here twice on purpose, to show that the add dialog offers a repeated area once.
TRekBXML_Zlec24_Trasa trasa()
{
    TRekBXML_Zlec24_Trasa t;
    for (const char *n : {"Baza", "Sklep 1", "Baza", "Sklep 2"}) {
        TRekPunktTrasyZlec24 p;
        p.S_PA = QString::fromUtf8(n);
        t.Punkty.push_back(p);
    }
    return t;
}

// "Dodaj" answered with the chosen position and end area; what the add dialog offered is kept.
struct Dodawanie
{
    // The index in the sub-licence combo box, -1 for nothing chosen. The tests fill the struct by
    // position, so pozycja, obszar and ok have to stay first and in this order.
    int pozycja = -1;
    QString obszar;
    bool ok = true;
    // Each call appends to these lists without clearing them, so a fresh object is used for every
    // showing.
    QStringList sublicencje, obszary;
    void operator()(TOZlec24_EdSubl_Add &d)
    {
        for (int i = 0; i < d.eSubl->count(); ++i)
            sublicencje << d.eSubl->itemText(i);
        for (int i = 0; i < d.eObs->count(); ++i)
            obszary << d.eObs->itemText(i);
        d.eSubl->setCurrentIndex(pozycja);
        // Typed text and not a list choice, which lets a test give an area that the route does not
        // have.
        d.eObs->setEditText(obszar);
        if (ok)
            d.Button1->click();
        else
            d.Button2->click();
    }
};

TEST(Zlec24DialogiSubl, DisplayNamesAndRows)
{
    const auto l = listaSublicencji();
    EXPECT_EQ(TZlec24EdSublLogika::NazwaWyswietlana(l, 7), QStringLiteral("Własna licencja"));
    // OP is preferred when it is filled in; record 102 has none and falls back to NAZWA.
    EXPECT_EQ(TZlec24EdSublLogika::NazwaWyswietlana(l, 101), QStringLiteral("Spedycja Północ"));
    EXPECT_EQ(TZlec24EdSublLogika::NazwaWyswietlana(l, 102), QStringLiteral("klient"));
    EXPECT_EQ(TZlec24EdSublLogika::NazwaWyswietlana(l, 999), QString());

    TRekBXML_Zlec24_Zlec z;
    TOZlec24_EdSubl d(l, &z, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sublicencje zlecenia"));
    EXPECT_EQ(d.Ekran->columnWidth(0), 288);
    EXPECT_EQ(d.Ekran->model()->headerData(0, Qt::Horizontal), QStringLiteral("Sublicencja"));
    EXPECT_EQ(d.Ekran->model()->headerData(1, Qt::Horizontal), QStringLiteral("Obszar końcowy"));
    // an empty list: the header and one empty row
    EXPECT_EQ(d.Logika.LiczbaWierszy(), 2);
    EXPECT_EQ(d.Ekran->model()->rowCount(), 1);
    // The dialog works on the order through a pointer, so a change made from outside is seen after
    // Odswiez.
    z.Sublicencje = {{101, QStringLiteral("Sklep 1")}, {999, QStringLiteral("Baza")}};
    d.Odswiez();
    EXPECT_EQ(d.Logika.LiczbaWierszy(), 3);
    EXPECT_EQ(d.Ekran->model()->index(0, 0).data(), QStringLiteral("Spedycja Północ"));
    EXPECT_EQ(d.Ekran->model()->index(1, 0).data(), QString()); // no record with the id
    EXPECT_EQ(d.Ekran->model()->index(1, 1).data(), QStringLiteral("Baza"));
}

TEST(Zlec24DialogiSubl, AddingOnAnOrderWithItsRoute)
{
    velmo::test::ScopedScriptedUi ui;
    const auto l = listaSublicencji();
    TRekBXML_Zlec24_Zlec z;
    TRekBXML_Zlec24_Trasa t = trasa();
    TOZlec24_EdSubl d(l, &z, &t);

    Dodawanie wlasna{0, QStringLiteral("Sklep 2")};
    // Passed by reference so that the lists recorded during the call end up in the local object
    // and not in a copy of it.
    d.PokazDodawanie = std::ref(wlasna);
    d.Button1->click();
    EXPECT_EQ(wlasna.sublicencje,
              (QStringList{QStringLiteral("Własna licencja"), QStringLiteral("Spedycja Północ"),
                           QStringLiteral("klient")}));
    // The route's four points give three areas, in the order in which they first appear.
    EXPECT_EQ(wlasna.obszary, (QStringList{QStringLiteral("Baza"), QStringLiteral("Sklep 1"),
                                           QStringLiteral("Sklep 2")}));
    ASSERT_EQ(z.Sublicencje.size(), 1u);
    EXPECT_EQ(z.Sublicencje[0].I_SA, 7);
    EXPECT_EQ(z.Sublicencje[0].S_SB, QStringLiteral("Sklep 2"));
    EXPECT_TRUE(t.Sublicencje.empty()); // the route only lends its area names

    // the same sub-account again adds nothing and says nothing
    Dodawanie znowu{0, QStringLiteral("Baza")};
    d.PokazDodawanie = std::ref(znowu);
    d.Button1->click();
    EXPECT_EQ(z.Sublicencje.size(), 1u);
    EXPECT_EQ(z.Sublicencje[0].S_SB, QStringLiteral("Sklep 2"));
    // The first entry keeps its end area "Sklep 2": a repeated sub-account does not overwrite it,
    // and no message or question is recorded.
    EXPECT_TRUE(ui->calls().isEmpty());

    // a typed end area is cut to 40; nothing chosen or "Anuluj" adds nothing
    Dodawanie dlugi{2, QString(45, QLatin1Char('x'))};
    d.PokazDodawanie = std::ref(dlugi);
    d.Button1->click();
    ASSERT_EQ(z.Sublicencje.size(), 2u);
    EXPECT_EQ(z.Sublicencje[1].S_SB.size(), 40);
    // Position -1 is confirmed with the OK button, so it is the missing choice that stops the
    // entry; the next case has a valid choice and is stopped by the other button.
    Dodawanie nic{-1, QStringLiteral("Baza")};
    d.PokazDodawanie = std::ref(nic);
    d.Button1->click();
    Dodawanie anuluj{1, QStringLiteral("Baza"), false};
    d.PokazDodawanie = std::ref(anuluj);
    d.Button1->click();
    EXPECT_EQ(z.Sublicencje.size(), 2u);
    EXPECT_EQ(d.Ekran->model()->rowCount(), 2);
}

TEST(Zlec24DialogiSubl, AnOrderWhoseRouteIsMissingOffersNoEndAreas)
{
    const auto l = listaSublicencji();
    TRekBXML_Zlec24_Zlec z;
    z.S_NTR = QStringLiteral("Nie ma takiej");
    // The order names a route, but a null pointer is passed for it. The list of areas is then
    // empty, and a typed area is still accepted.
    TOZlec24_EdSubl d(l, &z, nullptr);
    Dodawanie a{1, QStringLiteral("Wpisany")};
    d.PokazDodawanie = std::ref(a);
    d.Button1->click();
    EXPECT_TRUE(a.obszary.isEmpty());
    ASSERT_EQ(z.Sublicencje.size(), 1u);
    EXPECT_EQ(z.Sublicencje[0].S_SB, QStringLiteral("Wpisany"));
}

TEST(Zlec24DialogiSubl, RemovingAsksAndAnEmptyListDoesNothing)
{
    velmo::test::ScopedScriptedUi ui;
    const auto l = listaSublicencji();
    TRekBXML_Zlec24_Trasa t = trasa();
    // With a null order the dialog edits the route's list, which has no entries yet, so the remove
    // button must not even ask.
    TOZlec24_EdSubl pusty(l, nullptr, &t);
    pusty.Button2->click();
    EXPECT_TRUE(ui->callsOf(QStringLiteral("yesno")).isEmpty());

    // without an order the route's own entries are edited
    t.Sublicencje = {{101, QStringLiteral("Baza")}, {102, QStringLiteral("Sklep 1")}};
    TOZlec24_EdSubl d(l, nullptr, &t);
    // Grid rows count from 0 without the header, so this is the entry 102. The selection has to
    // survive the "No" answer, because the second click removes the same row without selecting it
    // again.
    d.Ekran->selectRow(1);
    ui->queueYesNo(false);
    d.Button2->click();
    EXPECT_EQ(t.Sublicencje.size(), 2u);
    ui->queueYesNo(true);
    d.Button2->click();
    ASSERT_EQ(t.Sublicencje.size(), 1u);
    EXPECT_EQ(t.Sublicencje[0].I_SA, 101);
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 2);
    EXPECT_EQ(d.Ekran->model()->rowCount(), 1);
}

TEST(Zlec24DialogiPunkt, ParametersAndStartTimeDialogs)
{
    TOZlec24_TrasaParamPunkt p;
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Parametry punktu trasy"));
    EXPECT_EQ(p.eOpis->maxLength(), 63);
    EXPECT_TRUE(p.eObszar->isReadOnly());
    p.UstawPrzyjazd(false);
    EXPECT_FALSE(p.eCzasIn->isEnabled());
    EXPECT_FALSE(p.eDystans->isEnabled());
    EXPECT_TRUE(p.eCzasOut->isEnabled());
    // Set to 1 first, because a result that was 0 already would not show that the dialog clears it
    // when shown.
    p.Wynik = 1;
    p.show();
    EXPECT_EQ(p.Wynik, 0); // cleared at every showing
    p.Button1->click();
    EXPECT_EQ(p.Wynik, 1);

    TOZlec24_EdTrasa_ZmianaCzasP c;
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Zmiana czasu obowiązywania trasy"));
    EXPECT_TRUE(c.Edit1->isReadOnly());
    c.Wynik = 1;
    c.show();
    EXPECT_EQ(c.Wynik, 0);
    c.Button2->click();
    EXPECT_EQ(c.Wynik, 0);
}

} // namespace
