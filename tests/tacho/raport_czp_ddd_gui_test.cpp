// The window of the working-time report from card files offscreen: fleetsim's card files served
// through an injected fetch fill the grids and the charts, a period without card days removes
// the charts, and a click in "Podstawa" without its tariff picture hides the hint.
#include "fleetsim/CardHistory.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/MalaOkna.h"
#include "tacho/ui/RaportCzasuPracy_ddd.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

class RaportCzpDddGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const double now = fleetsim::dateTimeFrom(2026, 3, 10, 15, 30, 0);
        const auto files = fleetsim::cardHistory(fleet, {0, 1, 2, 3}, now, {});
        ASSERT_GE(files.size(), 3u);
        QList<QByteArray> names;
        for (const auto &f : files) {
            const QByteArray name = QByteArray::fromStdString(f.name);
            names.push_back(name);
            bytes[name] = QByteArray::fromStdString(fleetsim::cardHistoryBytes(fleet, f));
        }
        w.Pliki().SetFileNames(names);
        w.Pokaz = [this](const TKomunikatCzP_DDD &k) {
            messages.push_back(k.Tekst);
        };
        w.Logika().UstawPobieranie([this](const QByteArray &plik, QByteArray &dane) {
            ++fetches;
            const auto it = bytes.find(plik);
            if (it == bytes.end())
                return 404;
            dane = it->second;
            return 200;
        });
        w.Logika().UstawPostep([this](int n, int m, const QByteArray &) {
            progress.push_back({n, m});
        });
        // the first driver's second file: the week before it
        const TDDDFileRecord &rec = w.Pliki().Files()[1];
        ASSERT_EQ(rec.Kind, TDDDFileRecord::KindCard);
        w.driverTbx->setText(rec.DriverName);
        w.dateFrom->setDateTime(velmo::toQDateTime(rec.Date - 7));
        w.dateTo->setDateTime(velmo::toQDateTime(rec.Date - 1 + 0.5));
        w.resize(1000, 640);
        w.show();
    }

    int rows(velmo::ReportGridView *g) const { return g->table()->model()->rowCount(); }

    fleetsim::FleetModel fleet{7, 4};
    std::map<QByteArray, QByteArray> bytes;
    TORaportCzasuPracy_ddd w;
    std::vector<QString> messages;
    std::vector<std::pair<int, int>> progress;
    int fetches = 0;
};

TEST_F(RaportCzpDddGui, WyznaczFillsTheGridsAndTheCharts)
{
    w.calcBtnClick();
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    ASSERT_GT(fetches, 0);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().first, progress.back().second);
    const int days = int(w.Logika().Dni().size());
    ASSERT_GE(days, 5) << "a week of card days";
    EXPECT_EQ(rows(w.SummaryGrid), days);
    EXPECT_EQ(rows(w.detailsGrid), int(w.Logika().Szczegoly().size()));
    EXPECT_GT(rows(w.detailsGrid), days);
    EXPECT_EQ(rows(w.PodsGrid), int(w.Logika().PodsumowaniaLimitow().size()));
    EXPECT_EQ(w.Wykresy->LiczbaDni(), days);
    EXPECT_EQ(w.SummaryGrid->table()->model()->headerData(5, Qt::Horizontal).toString(),
              QStringLiteral("Dystans"));

    // every page change gives the grid equal columns
    w.RaportTab->setCurrentIndex(1);
    QTableView *t = w.SummaryGrid->table();
    for (int c = 1; c < t->model()->columnCount(); ++c)
        EXPECT_EQ(t->columnWidth(c), t->columnWidth(0)) << c;
}

TEST_F(RaportCzpDddGui, APeriodWithoutCardDaysRemovesTheChartsAndKeepsTheGrids)
{
    w.calcBtnClick();
    const int before = rows(w.SummaryGrid);
    ASSERT_GT(w.Wykresy->LiczbaDni(), 0);
    // the files of the period, but every day of them before the start (the day before the
    // newest file's download is the last the file holds)
    const TDDDFileRecord &rec = w.Pliki().Files()[1];
    w.dateFrom->setDateTime(velmo::toQDateTime(rec.Date + 0.01));
    w.dateTo->setDateTime(velmo::toQDateTime(rec.Date + 0.02));
    w.calcBtnClick();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), QStringLiteral("Brak danych"));
    EXPECT_EQ(w.Wykresy->LiczbaDni(), 0);
    EXPECT_EQ(rows(w.SummaryGrid), before);
}

TEST_F(RaportCzpDddGui, NoDriverIsRefusedBeforeAnyFetch)
{
    w.driverTbx->clear();
    EXPECT_EQ(w.driverTbx->text(), QString::fromUtf8("Wybierz kierowcę"));
    w.calcBtnClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Nie wybrano kierowcy"));
    EXPECT_EQ(fetches, 0);
}

TEST_F(RaportCzpDddGui, TheTariffHintShowsItsPictureAndHidesWithoutOne)
{
    w.calcBtnClick();
    const auto &v = w.Logika().Wykroczenia();
    int withPicture = 0;
    for (const auto &r : v)
        withPicture += r.Kind == 0 || r.Kind == 1 || r.Kind == 3 || r.Kind == 4 || r.Kind == 5;
    ASSERT_GT(withPicture, 0) << "the fleet's planned breaches";
    QTemporaryDir dir;
    for (const char *n : {"43", "41", "42", "45", "44"}) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::yellow);
        ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("Taryfikator_%1.bmp").arg(n)), "BMP"));
    }
    const auto hasPicture = [&](int row) {
        const int k = v[std::size_t(row - 1)].Kind;
        return k == 0 || k == 1 || k == 3 || k == 4 || k == 5;
    };
    for (const bool present : {true, false}) {
        w.FolderTaryfikatora = present ? dir.path() + QLatin1Char('/')
                                       : QStringLiteral("/nonexistent/gfx/tacho/");
        for (int r = 1; r <= int(v.size()); ++r) {
            w.Hint->hide();
            w.WykrGridKlik(4, r);
            EXPECT_EQ(w.Hint->isVisible(), present && hasPicture(r)) << r << " " << present;
            if (w.Hint->isVisible()) {
                EXPECT_EQ(w.Hint->rozmiarObrazu(), QSize(40, 30));
            }
            w.Hint->show();
            w.WykrGridKlik(0, r); // another column hides it
            EXPECT_FALSE(w.Hint->isVisible()) << r;
        }
    }
    // the heading row and past the last row: nothing changes
    w.Hint->show();
    w.WykrGridKlik(4, 0);
    w.WykrGridKlik(4, int(v.size()) + 1);
    EXPECT_TRUE(w.Hint->isVisible());
}

} // namespace
