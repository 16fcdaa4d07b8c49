// The services the real web-map tracking window gives its logic: copying the page's coordinates,
// the vehicle symbol's icon text registered with the page scheme, the tachograph pictures.
#include "core/Oglowny.h"
#include "core/RoboczeUrzadzenia.h"
#include "maps/ZasobyStron.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tracking/ui/NW_OknoSledzenia.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QTableView>

TEST(NWOknoUslugi, CoordinatesAreCopiedAndTheSymbolAndTachographPicturesServed)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TONW_OknoSledzenia w;
    auto &l = w.Logika();

    // the page's 32-bit floats go on as they came
    l.FCoordRequest = 1;
    l.GetCoords(52.26f, 21.01f);
    EXPECT_EQ(g.SchowekSzerokosc, double(52.26f));
    EXPECT_EQ(g.SchowekDlugosc, double(21.01f));
    EXPECT_EQ(g.TekstSchowka, Toglowny::TekstWspolrzednych(double(52.26f), double(21.01f)));
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Współrzędne skopiowane")));

    auto r = std::make_unique<TRekPodgladuPojazdu>();
    r->Id = 7;
    Robocze::IkonaPojazduKoduj(0x0000FF, 0x00FF00, 2, r->IKHI, r->IKLO);
    const QString add = l.TekstDodania(*r);
    const qsizetype a = add.indexOf(QStringLiteral("src=gfx/pojazdy/"));
    ASSERT_GE(a, 0) << add.toStdString();
    const QString ikona = add.mid(a, add.indexOf(u'"', a) - a);
    EXPECT_TRUE(ikona.endsWith(QStringLiteral(".png&fcolor=65280&bcolor=16711680")))
        << ikona.toStdString();
    const auto z = velmo::web::ZasobDlaAdresu(QUrl(QStringLiteral("velmo://") + ikona.mid(4)));
    ASSERT_TRUE(z && z->dane);
    EXPECT_EQ(z->typ, QByteArray("image/png"));

    // a white symbol on its shade: the white around the shadow goes transparent, the symbol's own
    // white stays
    Robocze::IkonaPojazduKoduj(0x00C000, 0xFFFFFF, 3, r->IKHI, r->IKLO);
    const QString biala = l.TekstDodania(*r);
    const qsizetype b = biala.indexOf(QStringLiteral("src=gfx/pojazdy/"));
    const auto zb = velmo::web::ZasobDlaAdresu(
            QUrl(QStringLiteral("velmo://") + biala.mid(b + 4, biala.indexOf(u'"', b) - b - 4)));
    ASSERT_TRUE(zb && zb->dane);
    const QImage obraz = QImage::fromData(*zb->dane, "PNG");
    ASSERT_FALSE(obraz.isNull());
    EXPECT_EQ(qAlpha(obraz.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(obraz.pixel(39, 39)), 0);
    int bialeWSymbolu = 0;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            bialeWSymbolu += obraz.pixel(x, y) == qRgba(255, 255, 255, 255);
    EXPECT_GT(bialeWSymbolu, 20) << "the symbol drawn in white on the shade";

    for (const char *n : {"tachojazda16", "tachopraca16_red", "tachoodpoczynek16", "tachodyspoz16"})
        EXPECT_TRUE(velmo::web::ZasobDlaAdresu(
            QUrl(QStringLiteral("velmo://gfx/%1.png").arg(QLatin1String(n)))))
            << n;
}

TEST(NWOknoUslugi, ChosenVehiclesAreNamedFromTheVehicleBase)
{
    // the window's records come from the vehicle base as the vector-map window's do: every
    // vehicle was named "xx:<id>", the name of one outside the base
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOWarstwaBaz baza;
    TRekPojazdSerwera a;
    a.ID = 11;
    a.SN = 5011;
    a.Nazwa = "Iveco GS 07748";
    a.Rejestracja = "GS 07748";
    baza.ZbudujBaze({a}, {}, false);
    TOWarstwaBaz *const przed = OWarstwaBaz;
    OWarstwaBaz = &baza;
    {
        TONW_OknoSledzenia w;
        auto &l = w.Logika();
        ASSERT_TRUE(l.UstawPojazdy({11, 99}));
        const TRekPodgladuPojazdu *r = l.FVehicles.Pojazd(11);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Nazwa, QByteArray("Iveco GS 07748"));
        EXPECT_EQ(r->SN, 5011);
        EXPECT_TRUE(r->WBazie);
        EXPECT_EQ(r->Rejestracja, QByteArray("GS 07748"));
        // a vehicle the base does not hold keeps the placeholder
        ASSERT_NE(l.FVehicles.Pojazd(99), nullptr);
        EXPECT_EQ(l.FVehicles.Pojazd(99)->Nazwa, QByteArray("xx:99"));
    }
    OWarstwaBaz = przed;
}

TEST(NWOknoUslugi, TheDataAndDistanceColumnsFitTheirWidestLine)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TONW_OknoSledzenia w;
    auto &l = w.Logika();
    for (std::int32_t id : {1, 2}) {
        auto r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = id;
        r->Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetLL, 5000);
        r->BazyDystansu = {id == 1 ? 4990 : 10, 0, 0};
        l.FVehicles.Dodaj(std::move(r));
    }
    w.dopasujKolumne(19); // "Dystanse"
    const QFontMetrics fm(w.findChild<QTableView *>()->font());
    EXPECT_EQ(w.SzerokoscKolumny(19), fm.horizontalAdvance(QStringLiteral("M: 4990km")) + 5);
    w.dopasujKolumne(3); // "Dane"
    EXPECT_GT(w.SzerokoscKolumny(3), 5);
}
