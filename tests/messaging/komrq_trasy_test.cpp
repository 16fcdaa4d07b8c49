// Routes and points in the terminal message editor (the step, the working list, the waypoint
// merge, replacing blocks), the binary route file, a corridor's route in its three forms, and the
// automatic control's zone with its export order.
#include "messaging/KomRQ_Trasy.h"

#include "messaging/KomRQ_Formy.h"

#include "core/RoboczeKompresja.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"

#include <QDateTime>
#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using GeometriaTrasy::TPunktXY;
using KomRQ::TEdytor;
using velmo::MicroPoint;
using velmo::test::TempProgramFolder;

namespace {

TDateTime Czas(int y, int m, int d, int h, int n, int s)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, n, s)));
}

const TDateTime kCzas = Czas(2024, 3, 5, 14, 30, 0);

} // namespace

// Binary route file -------------------------------------------------------------------------------

namespace {

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(TerminalRouteFile, ThreePointsInHundredThousandthsAndTheirDeflatedCopy)
{
    TempProgramFolder folder;
    // longitudes and latitudes in millionths: a western and a southern value are cut toward 0
    const std::vector<MicroPoint> punkty{{21010790, 52231550}, {-3704567, 40416775}, {19, -9}};
    const QByteArray rekordy = Hex("570f2000"
                                   "f3b24f00"
                                   "e858faff"
                                   "cdab3d00"
                                   "01000000"
                                   "00000000");
    EXPECT_EQ(KomRQ::RekordyTrasy(punkty), rekordy);

    const KomRQ::TPlikTrasy plik = KomRQ::ZapiszTraseBinarna(punkty, kCzas, folder.path());
    ASSERT_TRUE(plik.ok()) << plik.blad.toStdString();
    EXPECT_EQ(plik.plik, folder.file(QStringLiteral("temp/trs240305143000.trz")));
    EXPECT_EQ(folder.read(QStringLiteral("temp/trs240305143000.trs")), rekordy);
    QByteArray rozpakowane;
    ASSERT_TRUE(Robocze::DekompresujStrumien(
            folder.read(QStringLiteral("temp/trs240305143000.trz")), rozpakowane));
    EXPECT_EQ(rozpakowane, rekordy);
}

TEST(TerminalRouteFile, AnEmptyRouteMakesNoAttachment)
{
    TempProgramFolder folder;
    const KomRQ::TPlikTrasy plik = KomRQ::ZapiszTraseBinarna({}, kCzas, folder.path());
    EXPECT_FALSE(plik.ok());
    EXPECT_FALSE(plik.blad.isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("temp/trs240305143000.trz")));
}
