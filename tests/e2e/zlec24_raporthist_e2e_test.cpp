// "Zlecenia dobowe" (the daily orders report) against the emulator over loopback: two daily
// orders of a simulated van, each with its second point marked as the target and a planned
// arrival there, show the arrival the emulator's states give from the simulation's truth and the
// delay against the plan; a refused request leaves the grid empty and says so with its status.
#include "core/RoboczeDaty.h"
#include "e2e/Zlec24StanE2eSupport.h"
#include "planning/ui/Zlec24_RaportHist.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "shell/ui/WprowadzDate.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <optional>

namespace {

class Zlec24RaportHistE2e : public velmo::test::zlec24stan::StanZlecenTest
{
protected:
    // an order's block whose second point is the target, planned at `planowany` (a time of the
    // order's day)
    static QList<QByteArray> zlecenieZCelem(std::int32_t sn, const QByteArray &number,
                                            const QByteArray &a, const QByteArray &b,
                                            TDateTime planowany)
    {
        const QByteArray plan = Robocze::DataCzasTekst(planowany);
        return {"<ZLEC24ZLC>",
                "\t<SN>" + QByteArray::number(sn) + "</SN>",
                "\t<DATA>2026-03-09 06:00:00</DATA>",
                "\t<XDATA></XDATA>",
                "\t<XID>-1</XID>",
                "\t<XMODDATA>2026-03-08 10:00:00</XMODDATA>",
                "\t<NAZWA>" + number + "</NAZWA>",
                "\t<S_NKR>Jan Kierowca</S_NKR>",
                "\t<S_PA00>" + a + "</S_PA00>",
                "\t<D_PB00></D_PB00>",
                "\t<I_PD00>0</I_PD00>",
                "\t<I_PE00>0</I_PE00>",
                "\t<S_PA01>" + b + "</S_PA01>",
                "\t<D_PB01>" + plan + "</D_PB01>",
                "\t<I_PD01>1</I_PD01>",
                "\t<I_PE01>10</I_PE01>",
                "</ZLEC24ZLC>"};
    }
};

} // namespace

TEST_F(Zlec24RaportHistE2e, TheReportShowsTheTargetArrivalsAndDelaysOfTheSimulation)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    DwaZlecenia d;
    ASSERT_TRUE(wyeksportujDwaZlecenia(d)); // the areas, and two orders without a target mark
    const fleetsim::VehicleSpec *van = d.van;

    // the truth: the van's arrival in the second box after it left the first
    const auto &events = fleet.day(van->index, kDzien)->events;
    std::optional<double> pb;
    std::size_t j = 0;
    while (j < events.size() && !d.a.holds(events[j]))
        ++j;
    while (j < events.size() && d.a.holds(events[j]))
        ++j;
    for (; j < events.size() && !pb; ++j)
        if (d.b.holds(events[j]))
            pb = events[j].Czas;
    ASSERT_TRUE(pb);

    // planned 40 minutes before the truth (late), and a far target never reached
    const TDateTime planowany = std::floor((*pb - 40 * kMin) * 1440) / 1440;
    QList<QByteArray> lines
            = zlecenieZCelem(van->sn, "00003/2026", "Klient pierwszy", "Klient drugi", planowany)
              + zlecenieZCelem(van->sn, "00004/2026", "Klient pierwszy", "Magazyn daleki",
                               kDzien + 0.5);
    QList<QByteArray> r;
    TDateTime stamp = 0;
    ASSERT_EQ(ExpImpXML::EksportujRekordy(10, "ZLEC24ZLC", lines, r, stamp), 200);

    TOZlec24_RaportHist w;
    w.Logika().Teraz = [] {
        return kTeraz;
    };
    // the period Sunday .. Tuesday: the orders of Monday
    w.eOdD->UstawDate(kDzien - 1);
    w.eDoD->UstawDate(kDzien + 1);
    w.Button1Click(); // the program's own request on the server access
    ASSERT_EQ(w.Logika().StatusBledu(), 0);
    EXPECT_TRUE(w.lBlad->isHidden());
    ASSERT_EQ(w.Logika().LiczbaPokazanych(), 4);

    auto row = [&](const char *nz) -> const Zlec24_RaportHist::TWiersz * {
        for (int i = 1; i <= w.Logika().LiczbaPokazanych(); ++i)
            if (w.Logika().WierszSiatki(i)->Stan.NZ == QLatin1String(nz))
                return w.Logika().WierszSiatki(i);
        return nullptr;
    };
    const auto *late = row("00003/2026");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->Cel, 1);
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(*late, 2), QString::fromStdString(van->name));
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(*late, 7), QStringLiteral("Klient drugi"));
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(*late, 5),
              QString::fromLatin1(Robocze::DataCzasTekstKrotki(planowany)));
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(*late, 6),
              QString::fromLatin1(Robocze::DataCzasTekstKrotki(*pb)));
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(*late, 8),
              QString::fromLatin1(Robocze::MinutyNaGGMM(Robocze::RoznicaMinut(*pb - planowany))));
    EXPECT_TRUE(late->Analiza.Zrealizowane);

    const auto *far = row("00004/2026");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(*far, 7), QStringLiteral("Magazyn daleki"));
    EXPECT_TRUE(Zlec24_RaportHist::TekstKomorki(*far, 6).isEmpty());
    EXPECT_TRUE(Zlec24_RaportHist::TekstKomorki(*far, 8).isEmpty());

    // an order without a mark: the server marks its last point, reached when the truth says
    const auto *first = row("00001/2026");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(*first, 7), QStringLiteral("Klient drugi"));
    EXPECT_EQ(Zlec24_RaportHist::TekstKomorki(*first, 6),
              QString::fromLatin1(Robocze::DataCzasTekstKrotki(*pb)));

    // the driver's filter holds the two orders that name him; the grid follows
    ASSERT_EQ(w.eKierowca->count(), 2);
    w.eKierowca->setCurrentIndex(1);
    EXPECT_EQ(w.Logika().LiczbaPokazanych(), 2);
    EXPECT_EQ(w.ModelEkranu->LiczbaWierszy(), 2);

    // the server refuses the next request: nothing shown, and the window says why
    server->answerStatus("Zlec24StanAkt", 500);
    w.Button1Click();
    const int status = w.Logika().StatusBledu();
    EXPECT_NE(status, 0);
    EXPECT_NE(status, 200);
    EXPECT_EQ(w.Logika().LiczbaPokazanych(), 0);
    EXPECT_FALSE(w.lBlad->isHidden());
    EXPECT_TRUE(w.lBlad->text().contains(QString::number(status)));
}
