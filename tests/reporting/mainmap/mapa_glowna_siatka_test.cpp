// The positions grid of the main map window: one row per position in "Zd" with its state prefix,
// satellites and colours (standby, gap, refuelling and loss marks, no fix in red, the period
// shaded), grouped rows with theirs; the model passes the item-model checks.
#include "core/RoboczeGeometria.h"
#include "reporting/mainmap/MXGlowneMapaSiatki.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QColor>

namespace {

constexpr double kMinuta = 1.0 / 1440;
const double kStart = 46083.25; // 2026-03-02 06:00

TRekZdarzenieStare rek(double minuty, int stan, bool fix = true, int sp1 = 0, int sp2 = 0)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + minuty * kMinuta);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(52.0 + minuty / 1000, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(21.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(40);
    r.UstawStan2(std::uint8_t(stan));
    r.UstawStanJazdy(fix ? 1 : 0);
    r.UstawWejscia(1);
    r.setU8(TRekZdarzenieStare::kOffsetLST, 9);
    r.UstawSP1(std::uint8_t(sp1));
    r.UstawSP2(std::uint8_t(sp2));
    return r;
}

QColor tlo(const QAbstractItemModel &m, int row)
{
    return m.data(m.index(row, 0), Qt::BackgroundRole).value<QColor>();
}
QColor tekst(const QAbstractItemModel &m, int row)
{
    return m.data(m.index(row, 0), Qt::ForegroundRole).value<QColor>();
}
QString komorka(const QAbstractItemModel &m, int row)
{
    return m.data(m.index(row, 0)).toString();
}

} // namespace

TEST(MapaGlownaSiatka, RowsOfPositionsAndGroups)
{
    TOMXGlowneMapaDane d;
    d.SkrAkt = QStringLiteral("A");
    d.Od = kStart - 1;
    d.Do = kStart + 1;
    d.Czytnik.Zdarzenia = {rek(0, 1),  rek(1, 4),  rek(2, 1, false), rek(3, 1, true, 1),
                           rek(4, 1, true, 0, 1), rek(5, 1), rek(6, 1), rek(7, 1), rek(8, 1),
                           rek(10, 2), rek(45, 1), rek(46, 1)};
    d.PrzygotujDane();
    TModelPozycjiMapy m(d);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.Odswiez();
    // the standby at 10 (more than 5 places after the refuelling), then 35 minutes of silence:
    // no gap after a hidden standby event
    ASSERT_EQ(m.rowCount(), 12);
    EXPECT_EQ(komorka(m, 0), QStringLiteral("A 26-03-02 06:00 G:9"));
    EXPECT_EQ(komorka(m, 1), QStringLiteral("F 26-03-02 06:01 G:9"));
    EXPECT_EQ(komorka(m, 2), QStringLiteral("A 26-03-02 06:02 G:0")) << "no fix: no satellites";
    EXPECT_EQ(tekst(m, 2), QColor(255, 0, 0));
    EXPECT_EQ(tekst(m, 0), QColor(0, 0, 0));
    EXPECT_EQ(komorka(m, 9), QStringLiteral("Czuwanie"));
    // the colours, every row inside the period written in the controls shaded to 95 percent
    const auto shade = [](int r, int g, int b) {
        return QColor(r * 95 / 100, g * 95 / 100, b * 95 / 100);
    };
    EXPECT_EQ(tlo(m, 0), QColor(255, 251, 240));
    EXPECT_EQ(tlo(m, 3), QColor(100, 100, 255)) << "refuelling";
    EXPECT_EQ(tlo(m, 4), QColor(252, 83, 8)) << "fuel loss";
    EXPECT_EQ(tlo(m, 9), QColor(180, 180, 255)) << "hidden standby";
    m.UstawOkres(kStart - 1, kStart + 1);
    m.Odswiez();
    EXPECT_EQ(tlo(m, 0), shade(255, 251, 240));

    // a gap record between two normal events 35 minutes apart
    d.Czytnik.Zdarzenia = {rek(0, 1), rek(1, 1), rek(36, 1), rek(37, 1)};
    d.PrzygotujDane();
    m.UstawOkres(0, 0);
    m.Odswiez();
    ASSERT_EQ(m.rowCount(), 5);
    EXPECT_EQ(komorka(m, 2), QString());
    EXPECT_EQ(tlo(m, 2), QColor(250, 250, 255));

    // grouped by 20 minutes: the gap row in yellow on its light blue
    d.Opcje.TrybOkresu = 4;
    d.BudujWiersze();
    m.Odswiez();
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(komorka(m, 0), QStringLiteral("26-03-02 06:00"));
    EXPECT_EQ(tlo(m, 1), QColor(220, 220, 255));
    EXPECT_EQ(tekst(m, 1), QColor(255, 255, 0));
    // nothing is shown while the lists are being filled
    d.WypelnianieList = true;
    EXPECT_EQ(m.rowCount(), 0);
    d.WypelnianieList = false;
}
