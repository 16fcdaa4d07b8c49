// The position grid and the detail grid of the route animation over the position source, and what
// the window draws in the grid's two drawn columns.
#include "core/PozycjaRAW.h"
#include "events/CacheBDZ.h"
#include "events/KonwersjaPozycji.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/animation/SiatkaPozycjiTrasy.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <set>

namespace {

using P = TRekPozycjiRAW;
namespace RS = RysowanieSiatkiPozycji;

struct Zrodlo : TRAWDataSource
{
    Zrodlo()
    {
        PobierzPozycje = nullptr;
        KolejkujPobranie = nullptr;
    }
};

P surowa(double czas, std::uint8_t state, double volts)
{
    P p;
    p.zapisz<std::int32_t>(P::kOffsetIdPojazdu, 3);
    p.zapisz(P::kOffsetCzas, czas);
    p.setU8(P::kOffsetSatelity, 9);
    p.setU8(P::kOffsetStanUrz, state);
    p.setU8(P::kOffsetPredkosc, 61);
    p.zapisz(P::kOffsetNapiecieVM, volts);
    p.setU8(P::kOffsetWersjaUrz, 30);
    return p;
}

int kolumna(const TModelPozycjiTrasy &m, const char *name)
{
    const auto *k = TModelPozycjiTrasy::KolumnaWgNazwy(QString::fromLatin1(name));
    return k ? m.columnOf(k->dana) : -1;
}

TEST(RoutePositionGrid, ColumnsByNameDataIdAndTheirWidths)
{
    Zrodlo z;
    TModelPozycjiTrasy m(z);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(m.columnCount(), 28);
    const auto &k = TModelPozycjiTrasy::Kolumny();
    ASSERT_EQ(k.size(), 28u);
    EXPECT_STREQ(k[0].nazwa, "");
    EXPECT_EQ(k[0].dana, 1);
    EXPECT_TRUE(m.columns()[0].fixed) << "not offered in the chooser";
    EXPECT_EQ(m.columns()[0].widthHint, 21);
    std::set<int> ids;
    for (const auto &c : k)
        EXPECT_TRUE(ids.insert(c.dana).second) << c.nazwa;
    const struct
    {
        const char *name;
        int dana, width, minWidth;
        const char *caption;
    } cases[] = {{"CID_DATE", 0, 120, 60, "Czas"},
                 {"CID_STAN", 2, 80, 60, "Stan"},
                 {"CID_V_MAIN", 6, 60, 40, "Napięcie"},
                 {"CID_DRIVER_2_ID", 20, 80, 60, "Kierowca 2"},
                 {"CID_AXLE_WEIGHT_5", 25, 60, 50, "Nacisk na oś 5"},
                 {"CID_AccelHighPass_XYZ", 29, 60, 50, "Akcelerometr XYZ"}};
    for (const auto &c : cases) {
        const auto *col = TModelPozycjiTrasy::KolumnaWgNazwy(QString::fromLatin1(c.name));
        ASSERT_NE(col, nullptr) << c.name;
        EXPECT_EQ(col->dana, c.dana) << c.name;
        EXPECT_EQ(col->minSzerokosc, c.minWidth) << c.name;
        const auto *spec = m.columnSpec(c.dana);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->widthHint, c.width) << c.name;
        EXPECT_EQ(spec->caption, QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(TModelPozycjiTrasy::KolumnaWgNazwy(QString()), nullptr);
    EXPECT_EQ(TModelPozycjiTrasy::KolumnaWgNazwy(QStringLiteral("CID_NONE")), nullptr);
}

TEST(RoutePositionGrid, RowsReadTheSourceAndFollowANewLoad)
{
    Zrodlo z;
    TModelPozycjiTrasy m(z);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m.rowCount(), 0);
    z.DodajPozycje({surowa(46090.5, 1, 12.0), surowa(46090.6, 0, 13.7)}, 0);
    m.Odswiez();
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.index(0, kolumna(m, "CID_SPEED")).data().toString(), QStringLiteral("61"));
    EXPECT_EQ(m.index(0, kolumna(m, "CID_DATE")).data().toString(),
              QStringLiteral("2026-03-09 12:00:00"));
    EXPECT_EQ(m.index(1, kolumna(m, "CID_STAN")).data().toString(), QString()) << "drawn";
    EXPECT_EQ(m.index(1, 0).data().toString(), QString()) << "drawn";
    EXPECT_EQ(m.index(1, 0).data(velmo::grid::RawValueRole).toInt(), 2) << "the state code";
    const double v = m.index(1, kolumna(m, "CID_V_MAIN")).data(velmo::grid::RawValueRole).toDouble();
    EXPECT_NEAR(v, 13.7, 0.15);
}

TEST(RoutePositionDetails, ValuesOfThePositionShownAndZeroWithoutOne)
{
    Zrodlo z;
    TSingleRawDataSource m(z);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(m.rowCount(), 29);
    auto row = [&](const QString &name) {
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, 0).data().toString() == name)
                return r;
        return -1;
    };
    for (int r = 0; r < m.rowCount(); ++r)
        EXPECT_EQ(m.index(r, 1).data().toString(), QStringLiteral("0")) << r;

    z.DodajPozycje({surowa(46090.5, 0, 13.7)}, 0);
    TRekZdarzenieStare &p = const_cast<TRekZdarzenieStare &>(z.Pozycja(0));
    p.BlokStanow = TBlokStanow{};
    for (int n : {1, 2}) {
        TWpisStanuBDZ w;
        w.Rodzaj = 1;
        w.Numer = std::uint8_t(n);
        w.Nazwa = n == 1 ? QByteArray("Stacyjka") : QByteArray("Drzwi");
        PomoceEV::ZapiszWpisStanu(*p.BlokStanow, n, w);
    }
    int changed = 0;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    m.UstawPozycje(&p);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(m.index(row(QStringLiteral("Stan")), 1).data().toString(), QStringLiteral("Czuwanie"));
    EXPECT_EQ(m.index(row(QStringLiteral("Prędkość")), 1).data().toString(), QStringLiteral("61"));
    // a voltage of 13.7 V as a whole number
    const QString volts = m.index(row(QStringLiteral("Napięcie")), 1).data().toString();
    EXPECT_FALSE(volts.contains(u'.')) << volts.toStdString();
    EXPECT_NEAR(volts.toInt(), 14, 1);
    EXPECT_EQ(m.index(row(QStringLiteral("Wejścia")), 1).data().toString(),
              QStringLiteral("Stacyjka\nDrzwi"));
    m.UstawPozycje(nullptr);
    EXPECT_EQ(m.index(row(QStringLiteral("Stan")), 1).data().toString(), QStringLiteral("0"));
}

TEST(RoutePositionGrid, TheStateBoxAndTheInputIcons)
{
    const struct
    {
        int code;
        velmo::TColor colour;
        const char *hint;
    } states[] = {{1, velmo::kolorRGB(0, 128, 0), "Aktywność"}, {4, velmo::kolorRGB(0, 128, 0), "Aktywność"},
                  {2, velmo::kolorRGB(0, 0, 255), "Czuwanie"},  {3, velmo::kolorRGB(255, 0, 0), "SMS"},
                  {0, -1, ""},                                  {7, -1, ""}};
    for (const auto &s : states) {
        EXPECT_EQ(RS::KolorStanu(s.code), s.colour) << s.code;
        EXPECT_EQ(RS::PodpowiedzStanu(s.code), QString::fromUtf8(s.hint)) << s.code;
    }

    // two inputs of the first twelve on, the others without an "off" icon: two icons 21 px apart
    TOCacheDanychB::OpisyWejsc opisy = TOCacheDanychB::DomyslneOpisyWejsc();
    for (auto &o : opisy)
        o.C = 0;
    opisy[1].A = 11;
    opisy[1].Nazwa = QStringLiteral("Drzwi");
    opisy[4].A = 14;
    opisy[4].Nazwa = QStringLiteral("Chłodnia");
    TRekZdarzenieStare r;
    P raw = surowa(46090.5, 1, 12);
    raw.zapisz<std::int32_t>(P::kOffsetWejscia, 0b10010);
    PomoceEV::KonwertujPozycjeRAW(raw, 1, opisy, r);
    const QRect cell(100, 40, 80, 22);
    const auto icons = RS::IkonyWejsc(r, cell);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].numer, 11);
    EXPECT_EQ(icons[0].miejsce, QRect(100, 40, 21, 21));
    EXPECT_EQ(icons[1].numer, 14);
    EXPECT_EQ(icons[1].miejsce, QRect(121, 40, 21, 21));
    EXPECT_EQ(RS::PodpowiedzWejscia(r, cell, QPoint(125, 45)), QStringLiteral("Chłodnia"));
    EXPECT_EQ(RS::PodpowiedzWejscia(r, cell, QPoint(120, 45)), QStringLiteral("Drzwi"));
    EXPECT_EQ(RS::PodpowiedzWejscia(r, cell, QPoint(150, 45)), QString());
    EXPECT_EQ(RS::PodpowiedzWejscia(r, cell, QPoint(105, 62)), QString()) << "below the squares";
    EXPECT_TRUE(RS::IkonyWejsc(TRekZdarzenieStare{}, cell).empty()) << "no block";
}

} // namespace
