// The saved routes: ids, the vehicle by its serial number in danetras.xml, the description's line
// breaks, the dates in the fixed form, a vehicle that left the account, a file that cannot be read
// kept aside, and the "Nowa trasa" dialog adding a route.
#include "reporting/common/BazaTras.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

TRekPojazdSerwera pojazd(std::int32_t id, std::int32_t sn)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = "Pojazd " + QByteArray::number(id);
    return d;
}

struct Trasy : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TOWarstwaBaz pojazdy;
    TOBazaTras baza;
    void SetUp() override
    {
        g.KatalogBaz = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(g.KatalogBaz));
        oglowny = &g;
        pojazdy.ZbudujBaze({pojazd(1, 500), pojazd(2, 600)}, {}, false);
    }
    void TearDown() override { oglowny = nullptr; }
    QByteArray plik() const { return folder.read(QStringLiteral("BazyXML/T/danetras.xml")); }
};

TRekZapisanaTrasa trasa(std::int32_t pojazd, const QString &nazwa, TDateTime od, TDateTime do_,
                        const QString &opis = {})
{
    TRekZapisanaTrasa t;
    t.IdPojazdu = pojazd;
    t.Nazwa = nazwa;
    t.Od = od;
    t.Do = do_;
    t.Opis = opis;
    return t;
}

} // namespace

TEST_F(Trasy, TheFileNamesTheVehicleBySerialNumberAndKeepsLineBreaksAndIds)
{
    EXPECT_EQ(baza.Plik(), g.KatalogBaz + QStringLiteral("danetras.xml"));
    ASSERT_TRUE(baza.Dodaj(trasa(1, QStringLiteral("Kurs do Łodzi"), 46100.25, 46100.75,
                                 QStringLiteral("pierwsza\r\ndruga"))));
    ASSERT_TRUE(baza.Dodaj(trasa(2, QString(50, u'x'), 46101.5, 46102)));
    EXPECT_EQ(plik(), velmo::toCp1250(QStringLiteral(
                              "<TRASA>\r\n\t<ID>1</ID>\r\n\t<IDP>500</IDP>\r\n\t<NZ>Kurs do Łodzi</NZ>\r\n"
                              "\t<OD>2026-03-19 06:00:00</OD>\r\n\t<DO>2026-03-19 18:00:00</DO>\r\n"
                              "\t<OP>pierwsza&@&!druga</OP>\r\n</TRASA>\r\n"))
                              + "<TRASA>\r\n\t<ID>2</ID>\r\n\t<IDP>600</IDP>\r\n\t<NZ>"
                              + QByteArray(40, 'x')
                              + "</NZ>\r\n\t<OD>2026-03-20 12:00:00</OD>\r\n\t<DO>2026-03-21 "
                                "00:00:00</DO>\r\n\t<OP></OP>\r\n</TRASA>\r\n");

    TOBazaTras czytana;
    czytana.Wczytaj();
    ASSERT_EQ(czytana.Trasy().size(), 2u);
    const TRekZapisanaTrasa *t = czytana.Trasa(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->IdPojazdu, 1);
    EXPECT_EQ(t->Nazwa, QStringLiteral("Kurs do Łodzi"));
    EXPECT_NEAR(t->Od, 46100.25, 1e-9);
    EXPECT_EQ(t->Opis, QStringLiteral("pierwsza\r\ndruga"));
    EXPECT_EQ(czytana.Trasa(2)->Nazwa, QString(40, u'x'));
    EXPECT_EQ(czytana.Trasa(3), nullptr);

    // the first deleted: the next new one still follows the largest id
    czytana.Usun(1);
    czytana.Usun(7); // unknown: nothing
    EXPECT_EQ(czytana.Nowa().Id, 3);
}

TEST_F(Trasy, NamesAndDescriptionsHoldingTheFileTagsComeBackAsTyped)
{
    // a name that ended its block lost the period and the description; one that opened a block
    // was dropped and gone from the file at the next save
    const QString nazwy[] = {QStringLiteral("a</TRASA>b"), QStringLiteral("x<TRASA>y"),
                             QStringLiteral("<TRASA>"), QStringLiteral("c</NZ>d<NZ>")};
    for (const QString &n : nazwy)
        ASSERT_TRUE(baza.Dodaj(trasa(1, n, 46100.25, 46100.75,
                                     QStringLiteral("</TRASA>\n<TRASA>\r\n</OP>koniec"))));
    for (int obieg = 0; obieg < 2; ++obieg) {
        TOBazaTras czytana;
        czytana.Wczytaj();
        ASSERT_EQ(czytana.Trasy().size(), std::size(nazwy)) << obieg;
        for (int i = 0; i < int(std::size(nazwy)); ++i) {
            const TRekZapisanaTrasa *t = czytana.Trasa(i + 1);
            ASSERT_NE(t, nullptr) << i;
            EXPECT_EQ(t->Nazwa, nazwy[i]);
            EXPECT_NEAR(t->Od, 46100.25, 1e-9) << i;
            EXPECT_NEAR(t->Do, 46100.75, 1e-9) << i;
            EXPECT_EQ(t->Opis, QStringLiteral("</TRASA>\n<TRASA>\r\n</OP>koniec")) << i;
        }
        ASSERT_TRUE(czytana.Zapisz()); // and once more after a save of what was read
    }
    // a line break in a name would end its line: dropped, as the table files drop it
    ASSERT_TRUE(baza.Dodaj(trasa(2, QStringLiteral("dwie\r\nlinie"), 1, 2)));
    TOBazaTras czytana;
    czytana.Wczytaj();
    EXPECT_EQ(czytana.Trasa(5)->Nazwa, QStringLiteral("dwielinie"));
}

TEST_F(Trasy, ReadingMapsVehiclesAndDatesAndDropsWhatItCannotPlace)
{
    // the Polish short form is read too; an unknown serial number or an id of 0 drops the route
    ASSERT_TRUE(folder.write(QStringLiteral("BazyXML/T/danetras.xml"),
                             "<TRASA>\r\n\t<ID>4</ID>\r\n\t<IDP>600</IDP>\r\n\t<NZ>a</NZ>\r\n"
                             "\t<OD>19.03.2026 06:00:00</OD>\r\n\t<DO>bzdura</DO>\r\n"
                             "\t<XX>?</XX>\r\n</TRASA>\r\n"
                             "<TRASA>\r\n\t<ID>5</ID>\r\n\t<IDP>999</IDP>\r\n</TRASA>\r\n"
                             "<TRASA>\r\n\t<IDP>500</IDP>\r\n</TRASA>\r\n"));
    baza.Wczytaj();
    ASSERT_EQ(baza.Trasy().size(), 1u);
    const TRekZapisanaTrasa *t = baza.Trasa(4);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->IdPojazdu, 2);
    EXPECT_NEAR(t->Od, 46100.25, 1e-9);
    EXPECT_EQ(t->Do, 0);

    // a vehicle that left the account: its route leaves the file at the next save
    pojazdy.ZbudujBaze({pojazd(1, 500)}, {}, false);
    baza.Wczytaj(); // what the rebuilt base's signal does at run time
    EXPECT_TRUE(baza.Trasy().empty());
    baza.Wczytaj();
    TOBazaTras inna;
    ASSERT_TRUE(folder.write(QStringLiteral("BazyXML/T/danetras.xml"),
                             "<TRASA>\r\n\t<ID>1</ID>\r\n\t<IDP>500</IDP>\r\n</TRASA>\r\n"
                             "<TRASA>\r\n\t<ID>2</ID>\r\n\t<IDP>600</IDP>\r\n</TRASA>\r\n"));
    pojazdy.ZbudujBaze({pojazd(1, 500), pojazd(2, 600)}, {}, false);
    inna.Wczytaj();
    ASSERT_EQ(inna.Trasy().size(), 2u);
    pojazdy.ZbudujBaze({pojazd(1, 500)}, {}, false);
    ASSERT_TRUE(inna.Zapisz());
    EXPECT_FALSE(plik().contains("<IDP>600</IDP>"));
    EXPECT_TRUE(plik().contains("<IDP>500</IDP>"));
}

TEST_F(Trasy, AFileThatCannotBeReadIsKeptAsideAndAFailedWriteChangesNothing)
{
    // a folder where the file should be cannot be read: kept aside, the base empty
    ASSERT_TRUE(QDir().mkpath(g.KatalogBaz + QStringLiteral("danetras.xml")));
    baza.Wczytaj();
    EXPECT_TRUE(baza.Trasy().empty());
    EXPECT_TRUE(QFileInfo::exists(g.KatalogBaz + QStringLiteral("danetras.xml.uszkodzony")));
    EXPECT_FALSE(QFileInfo::exists(g.KatalogBaz + QStringLiteral("danetras.xml")));

    // a write that fails takes the new route back
    TOBazaTras zla;
    zla.UstawPlik(folder.path() + QStringLiteral("brak/danetras.xml"));
    EXPECT_FALSE(zla.Dodaj(trasa(1, QStringLiteral("a"), 1, 2)));
    EXPECT_TRUE(zla.Trasy().empty());
}

TEST_F(Trasy, TheNewRouteDialogAddsTheNamedPeriodOfTheVehicle)
{
    TODodanieTrasy d;
    d.UstawBaze(&baza);
    d.UstawTrase(2, 46100.25, 46100.5);
    EXPECT_EQ(d.dOd->date(), QDate(2026, 3, 19));
    EXPECT_EQ(d.tOd->time(), QTime(6, 0));
    d.eNazwa->setText(QStringLiteral("Poranny"));
    d.tDo->setTime(QTime(13, 30));
    d.mOpis->setPlainText(QStringLiteral("opis"));
    ASSERT_TRUE(d.Button1Click());
    TOBazaTras czytana;
    czytana.Wczytaj();
    ASSERT_EQ(czytana.Trasy().size(), 1u);
    const TRekZapisanaTrasa &t = *czytana.Trasy()[0];
    EXPECT_EQ(t.IdPojazdu, 2);
    EXPECT_EQ(t.Nazwa, QStringLiteral("Poranny"));
    EXPECT_NEAR(t.Do, 46100 + 13.5 / 24, 1e-9);
    EXPECT_EQ(t.Opis, QStringLiteral("opis"));
}
