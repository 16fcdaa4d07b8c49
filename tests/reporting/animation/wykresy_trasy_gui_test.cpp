// The route animation's chart pages: the left axis of each chart from its values and margins,
// the fuel chart's colours, the markers inside the plot only, the group chart's check boxes, the
// zoom commands and an empty period.
#include "core/PozycjaRAW.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/animation/WykresyTrasy.h"
#include "reporting/ui/animation/WykresyAnimacji.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QApplication>
#include <QAreaSeries>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <functional>

namespace {

using P = TRekPozycjiRAW;
constexpr double kDzien = 46090;
constexpr double kMinuta = 1.0 / 1440;

struct Pozycja
{
    bool zaplon = true;
    int predkosc = 0;
    int t1 = 255;
};

void wczytaj(TRAWDataSource &z, const std::vector<Pozycja> &p)
{
    std::vector<P> raw;
    for (std::size_t i = 0; i < p.size(); ++i) {
        P r;
        r.zapisz(P::kOffsetCzas, kDzien + 0.3 + double(i) * kMinuta);
        r.zapisz<std::int32_t>(P::kOffsetWejscia, p[i].zaplon ? 1 : 0);
        r.setU8(P::kOffsetPredkosc, std::uint8_t(p[i].predkosc));
        r.zapisz<std::int32_t>(P::kOffsetTemperatura1, p[i].t1);
        r.zapisz<std::int32_t>(P::kOffsetTemperatura2, 3);
        raw.push_back(r);
    }
    z.DodajPozycje(raw, 0);
}

struct Strony
{
    QTabWidget kontrolka;
    TRAWDataSource zrodlo;
    TWykresyAnimacji wykresy{&kontrolka, zrodlo};
    Strony()
    {
        kontrolka.resize(900, 300);
        kontrolka.show();
    }
};

} // namespace

TEST(WykresyTrasy, LeftAxisFromTheValuesAndMargins)
{
    const auto &o = WykresyTrasy::Opisy();
    struct Przypadek
    {
        const char *opis;
        int id;
        double lo, hi, min, max;
    } przypadki[] = {
            {"speed 0 .. 90", 5, 0, 90, 0, 99},
            {"temperature 4 .. 8", 9, 4, 8, 3.6, 8.8},
            {"a constant 0 widened", 9, 0, 0, -2, 2},
            {"a freezer below zero stays inside", 9, -12, -2, -13.2, -1.8},
            {"a constant speed from 0", 5, 50, 50, 0, 55},
            {"no speed at all widened", 5, 0, 0, -2, 2},
            // the tank's level: from below its lowest, so that litres of change show
            {"a tank from 55 to 62 litres", 8, 55, 62, 49.5, 68.2},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        const WykresyTrasy::TZakres z = WykresyTrasy::ZakresOsiLewej(c.lo, c.hi, o[std::size_t(c.id)]);
        EXPECT_NEAR(z.Min, c.min, 1e-9);
        EXPECT_NEAR(z.Max, c.max, 1e-9);
        EXPECT_LE(z.Min, c.lo);
        EXPECT_GE(z.Max, c.hi);
    }
}

TEST(WykresyTrasy, FuelColoursNearestPointAndTheTable)
{
    using WykresyTrasy::RGB;
    EXPECT_EQ(WykresyTrasy::KolorPunktu(8, false, 0), RGB(0, 64, 0));
    EXPECT_EQ(WykresyTrasy::KolorPunktu(8, true, 0), RGB(0, 128, 0));
    EXPECT_EQ(WykresyTrasy::KolorPunktu(8, true, 30), RGB(0, 216, 0));
    EXPECT_EQ(WykresyTrasy::KolorPunktu(5, false, 0), RGB(0, 0, 255)) << "only the fuel chart";
    EXPECT_EQ(WykresyTrasy::NajblizszyPunkt({}, 5), -1);
    EXPECT_EQ(WykresyTrasy::NajblizszyPunkt({10, 20, 30}, 25), 1) << "the first on a tie";
    EXPECT_EQ(WykresyTrasy::NajblizszyPunkt({10, 20, 30}, 99), 2);
    int wlaczone = 0;
    for (const TChartInfo &d : WykresyTrasy::Opisy())
        wlaczone += d.Wlaczony ? 1 : 0;
    EXPECT_EQ(wlaczone, 22);
}

TEST(WykresyTrasyStrony, PagesInTheirOrderFilledAndRefilled)
{
    Strony s;
    std::vector<Pozycja> p;
    for (int i = 0; i <= 90; ++i)
        p.push_back({true, i, 4 + (i % 5)});
    wczytaj(s.zrodlo, p);
    s.wykresy.Wypelnij(kDzien, kDzien + 1);
    const QStringList tytuly = {"Paliwo",      "Prędkość", "Obroty",         "Liczba satelit",
                                "Temperatura", "Napięcie", "AdBlue",         "Nacisk na osie",
                                "Akcelerometr"};
    ASSERT_EQ(s.kontrolka.count(), tytuly.size());
    for (int i = 0; i < tytuly.size(); ++i)
        EXPECT_EQ(s.kontrolka.tabText(i), tytuly[i]);
    TVelmoChart *v = s.wykresy.Strona(5)->Wykres();
    EXPECT_NEAR(v->OsLewa()->min(), 0, 1e-9);
    EXPECT_NEAR(v->OsLewa()->max(), 99, 1e-9);
    EXPECT_NEAR(v->ZakresOsiOd(), kDzien + 0.3, 1e-9);
    EXPECT_NEAR(v->ZakresOsiDo(), kDzien + 0.3 + 90 * kMinuta, 1e-9);
    EXPECT_EQ(v->LiczbaPunktowPierwszejSerii(), 91);
    // the group: a line and a check box per sensor; temperatures 3..8 over both lines
    TNW_ChartPage *t = s.wykresy.Strona(9);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Wykres()->chart()->series().size(), 7);
    ASSERT_EQ(t->Panel->PolaSerii.size(), 7u);
    EXPECT_EQ(t->Panel->PolaSerii[1]->text(), QStringLiteral("Temperatura 2"));
    EXPECT_NEAR(t->Wykres()->OsLewa()->max(), 8.8, 1e-9);
    // the fuel chart is an area; the axle loads a group of 5
    EXPECT_TRUE(qobject_cast<QAreaSeries *>(s.wykresy.Strona(8)->Wykres()->chart()->series().first()));
    EXPECT_EQ(s.wykresy.Strona(21)->Wykres()->chart()->series().size(), 5);

    // unticking "Temperatura 2" hides its line only
    t->Panel->PolaSerii[1]->setChecked(false);
    const auto serie = t->Wykres()->chart()->series();
    for (int i = 0; i < serie.size(); ++i)
        EXPECT_EQ(serie[i]->isVisible(), i != 1) << i;

    // a second computation refills the same pages
    wczytaj(s.zrodlo, {{true, 10}, {true, 20}});
    s.wykresy.Wypelnij(kDzien, kDzien + 1);
    EXPECT_EQ(s.kontrolka.count(), tytuly.size());
    EXPECT_EQ(t->Wykres()->chart()->series().size(), 7);
    EXPECT_EQ(t->Panel->PolaSerii.size(), 7u);
}

TEST(WykresyTrasy, TheLeftAxisHasAsManyTicksAsItsLabelsHaveRoomFor)
{
    struct Przypadek
    {
        double wysokosc, etykieta;
        int podzialek;
    };
    // a label needs twice its height: 14-pixel labels one per 28 pixels
    for (const Przypadek c : {Przypadek{90, 14, 4}, {60, 14, 3}, {30, 14, 2}, {20, 14, 2},
                              {400, 14, 6}, {0, 14, 2}, {100, 0, 2}}) {
        SCOPED_TRACE(c.wysokosc);
        const int n = WykresyTrasy::LiczbaPodzialek(c.wysokosc, c.etykieta);
        EXPECT_EQ(n, c.podzialek);
        if (n > 2) {
            EXPECT_GE(c.wysokosc / (n - 1), 2 * c.etykieta);
        }
    }
}

namespace {

// The fuel page over an hour: the ignition on for 50 minutes, 40 L for the first 20.
TNW_ChartPage *stronaPaliwa(Strony &s)
{
    std::vector<Pozycja> p;
    for (int i = 0; i < 60; ++i)
        p.push_back({i < 50, i < 20 ? 40 : 0});
    wczytaj(s.zrodlo, p);
    s.wykresy.Wypelnij(kDzien, kDzien + 1);
    return s.wykresy.Strona(8);
}

} // namespace

TEST(WykresyTrasyStrony, ALowFuelChartKeepsItsLabelsAndDrawsTheLevelAsALineOverALightArea)
{
    Strony s;
    TNW_ChartPage *f = stronaPaliwa(s);
    ASSERT_TRUE(f);
    s.kontrolka.resize(700, 160); // the window's first chart panel: about a hundred pixels
    s.kontrolka.setCurrentIndex(f->IndeksArkusza());
    s.kontrolka.show();
    QApplication::processEvents();
    TVelmoChart *w = f->Wykres();
    w->grab();
    ASSERT_LT(w->chart()->plotArea().height(), 120);
    // no label of the chart's axes is cut to "..."
    int etykiety = 0;
    for (QGraphicsItem *i : w->scene()->items())
        if (auto *t = dynamic_cast<QGraphicsTextItem *>(i); t && t->isVisible()) {
            ++etykiety;
            EXPECT_FALSE(t->toPlainText().contains(QStringLiteral("...")))
                    << t->toPlainText().toStdString();
        }
    EXPECT_GT(etykiety, 4);
    // the level is a line over a light area
    auto *obszar = qobject_cast<QAreaSeries *>(w->chart()->series().first());
    ASSERT_TRUE(obszar);
    EXPECT_EQ(obszar->pen().width(), 2);
    EXPECT_LT(obszar->brush().color().alpha(), 255);
}

TEST(WykresyTrasyStrony, FuelColoursMarkersZoomAndAnEmptyPeriod)
{
    Strony s;
    TNW_ChartPage *f = stronaPaliwa(s);
    ASSERT_EQ(f->KoloryPunktow.size(), 60u);
    EXPECT_EQ(f->KoloryPunktow[0], WykresyTrasy::RGB(0, 216, 0));
    EXPECT_EQ(f->KoloryPunktow[30], WykresyTrasy::RGB(0, 128, 0));
    EXPECT_EQ(f->KoloryPunktow[55], WykresyTrasy::RGB(0, 64, 0));

    s.kontrolka.setCurrentIndex(f->IndeksArkusza());
    QApplication::processEvents();
    f->Wykres()->grab();
    TVelmoChart *w = f->Wykres();
    s.wykresy.UstawZnacznik(1, 5, WykresyTrasy::RGB(0, 0, 255));
    s.wykresy.UstawZnacznik(2, 40, WykresyTrasy::RGB(0, 0, 255));
    s.wykresy.UstawZnacznik(3, 30, WykresyTrasy::RGB(255, 0, 0));
    const auto rysuj = [&] {
        w->grab();
        return f->Nakladka->Narysowane.size();
    };
    EXPECT_EQ(rysuj(), 3u);
    EXPECT_EQ(f->Panel->Pozycja, 30) << "the zoom centres on the current position";
    // zoomed in around position 30 (a quarter of the hour): both ends of the part lie outside
    // and draw nothing
    f->Panel->PowiekszClick();
    f->Panel->PowiekszClick();
    EXPECT_EQ(w->PoziomZoomu, 2);
    EXPECT_NEAR((w->ZakresOsiDo() - w->ZakresOsiOd()) / kMinuta, 59.0 / 4, 0.5);
    EXPECT_EQ(rysuj(), 1u);
    // the undo button steps back; "Usuń zoom" (level 0) resets; at level 0 the undo does nothing
    f->Panel->PrzyciskCofnij->click();
    EXPECT_EQ(w->PoziomZoomu, 1);
    w->UstawPoziomZoomu(0, 0);
    EXPECT_EQ(w->PoziomZoomu, 0);
    const double od = w->ZakresOsiOd(), do_ = w->ZakresOsiDo();
    f->Panel->PrzyciskCofnij->click();
    EXPECT_EQ(w->ZakresOsiOd(), od);
    EXPECT_EQ(w->ZakresOsiDo(), do_);
    EXPECT_EQ(rysuj(), 3u);
    // a marker removed is not drawn
    s.wykresy.UstawZnacznik(1, -1, 0);
    EXPECT_EQ(rysuj(), 2u);

    // nothing in the period: empty charts over the period
    wczytaj(s.zrodlo, {});
    TRAWDataSource puste;
    TWykresyAnimacji pw(&s.kontrolka, puste);
    pw.Wypelnij(kDzien + 2, kDzien + 3);
    TVelmoChart *e = pw.Strona(5)->Wykres();
    EXPECT_EQ(e->LiczbaPunktowPierwszejSerii(), 0);
    EXPECT_NEAR(e->ZakresOsiOd(), kDzien + 2, 1e-9);
    EXPECT_NEAR(e->ZakresOsiDo(), kDzien + 3, 1e-9);
    EXPECT_EQ(pw.Strona(5)->Nakladka->Narysowane.size(), 0u);
}

TEST(WykresyTrasyWejscia, LinesOnTheirLevelsNamesColoursAndRefill)
{
    TOCacheDanychB::OpisyWejsc opisy = TOCacheDanychB::DomyslneOpisyWejsc();
    for (int i = 0; i < 12; ++i)
        opisy[std::size_t(i)].Nazwa = QStringLiteral("We %1").arg(i + 1);
    opisy[4].Nazwa.clear();
    opisy[4].Nazwa2 = QStringLiteral("Drzwi");
    const QStringList nazwy = WykresyTrasy::NazwyWejsc(opisy);
    ASSERT_EQ(nazwy.size(), 12);
    EXPECT_EQ(nazwy[4], QStringLiteral("Drzwi")) << "an empty name gives the second one";
    EXPECT_EQ(nazwy[2], QStringLiteral("We 3"));

    QTabWidget kontrolka;
    kontrolka.resize(900, 300);
    kontrolka.show();
    TRAWDataSource zrodlo;
    // input 3 (bit 2) on for the first two positions, off for the third
    std::vector<P> raw;
    for (int i = 0; i < 3; ++i) {
        P r;
        r.zapisz(P::kOffsetCzas, kDzien + 0.3 + i * kMinuta);
        r.zapisz<std::int32_t>(P::kOffsetWejscia, i < 2 ? 0b101 : 0b001);
        raw.push_back(r);
    }
    zrodlo.DodajPozycje(raw, 0);
    TWykresyAnimacji w(&kontrolka, zrodlo);
    w.WykresWejsc(7, kDzien, kDzien + 1);
    auto *s = dynamic_cast<TNW_LineInChartPage *>(w.Menedzer().StronaOId(100));
    ASSERT_TRUE(s);
    EXPECT_EQ(kontrolka.tabText(s->IndeksArkusza()), QStringLiteral("Wejścia"));
    TLineInChartPanel *p = s->PanelWejsc();
    p->PrzygotujZOpisow(4, opisy); // the rows exist already: the lists stay the vehicle's
    ASSERT_EQ(p->Linie.size(), 4u);
    const QString nazwa3 = p->Linie[1].wejscie->itemText(2);
    EXPECT_EQ(p->Linie[1].wejscie->count(), 12);
    EXPECT_EQ(p->Linie[1].wejscie->objectName(), QStringLiteral("series_1"));
    EXPECT_EQ(p->Linie[3].barwa, 0u) << "black";
    EXPECT_EQ(p->Linie[0].barwa, WykresyTrasy::RGB(255, 0, 0));
    EXPECT_TRUE(s->Wykres()->chart()->series().isEmpty()) << "empty until an input is chosen";
    // unticking a row whose line was never built changes nothing
    p->Linie[2].widoczna->setChecked(false);
    EXPECT_TRUE(s->Wykres()->chart()->series().isEmpty());
    p->Linie[2].widoczna->setChecked(true);

    // input 3 in the second row: level 4 while on, 0 off, the axis up to 6
    p->Linie[1].wejscie->setCurrentIndex(2);
    const auto serie = s->Wykres()->chart()->series();
    ASSERT_EQ(serie.size(), 2);
    auto *linia = qobject_cast<TSeriaWykresu *>(serie[1]);
    ASSERT_TRUE(linia);
    ASSERT_EQ(linia->LiczbaDanych(), 3);
    EXPECT_EQ(linia->Dane()[0].y(), 4);
    EXPECT_EQ(linia->Dane()[2].y(), 0);
    EXPECT_EQ(qobject_cast<TSeriaWykresu *>(serie[0])->LiczbaDanych(), 0)
            << "row 0 keeps its own, empty, series";
    EXPECT_EQ(s->Wykres()->OsLewa()->max(), 6);
    EXPECT_NEAR(s->Wykres()->ZakresOsiOd(), kDzien + 0.3, 1e-9);
    EXPECT_EQ(linia->color(), KolorQt(WykresyTrasy::RGB(0, 128, 0)));

    // the colour dialog: accepted, the line and the label take it; cancelled, nothing
    p->DialogKoloru = [](const QColor &) { return std::optional<QColor>(QColor(10, 20, 30)); };
    p->ZmienKolor(1);
    EXPECT_EQ(linia->color(), QColor(10, 20, 30));
    EXPECT_EQ(p->Linie[1].barwa, WykresyTrasy::RGB(10, 20, 30));
    p->DialogKoloru = [](const QColor &) { return std::optional<QColor>(); };
    p->ZmienKolor(1);
    EXPECT_EQ(linia->color(), QColor(10, 20, 30));

    // a later computation redraws the lines built, for the new positions
    raw.clear();
    for (int i = 0; i < 5; ++i) {
        P r;
        r.zapisz(P::kOffsetCzas, kDzien + 0.5 + i * kMinuta);
        r.zapisz<std::int32_t>(P::kOffsetWejscia, 0b100);
        raw.push_back(r);
    }
    TRAWDataSource &z = const_cast<TRAWDataSource &>(zrodlo);
    z.DodajPozycje(raw, 0); // appended: 8 positions
    w.WykresWejsc(9, kDzien, kDzien + 1);
    EXPECT_EQ(linia->LiczbaDanych(), 8);
    EXPECT_EQ(linia->Dane()[7].y(), 4);
    EXPECT_EQ(linia->color(), QColor(10, 20, 30));
    EXPECT_EQ(p->Linie[1].wejscie->itemText(2), nazwa3);
}
