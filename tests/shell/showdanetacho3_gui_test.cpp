// The window "Zaawansowane czasy tacho": its showing fills the grid once, the label column takes
// the free width, and the opener's way shows it modally for one vehicle and frees it.
#include "shell/ui/ShowDaneTacho3.h"

#include "WhenModal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

namespace {

// Builds one 104-byte record the way the window receives it: the driver at offset 0, the time at
// 8, then two texts, each with its length byte in front (card at 16, hex at 33).
QByteArray record(std::int32_t driver, TDateTime time)
{
    PomoceEV::TRekDaneTacho3 r;
    r.zapisz(0, driver);
    r.zapisz(8, time);
    const QByteArray card = "PL00000000004711";
    const QByteArray hex = "4E0701FFFF3C00" + QByteArray("FF").repeated(21);
    r.bajty[16] = std::uint8_t(card.size());
    // The 16 characters of this card fill offsets 17 to 32 exactly; a longer one would run into
    // the length byte at 33.
    std::copy(card.begin(), card.end(), r.bajty.begin() + 17);
    r.bajty[33] = std::uint8_t(hex.size());
    std::copy(hex.begin(), hex.end(), r.bajty.begin() + 34);
    return QByteArray(reinterpret_cast<const char *>(r.bajty.data()), 104);
}

} // namespace

TEST(RawTachoWindow, TheShowingFillsTheGridAndTheLabelsTakeTheFreeWidth)
{
    TOShowDaneTacho3 w;
    int requests = 0;
    // Must be set before show(), because the showing itself sends the request.
    w.logika().setSender([&](const QList<QByteArray> &, QIODevice &answer, bool) {
        ++requests;
        answer.write(record(7, 46091.5));
        return 200;
    });
    // A fixed clock, one minute (1/1440 of a day) after the record's time, keeps the expected text
    // independent of when the test runs.
    w.logika().setClock([] { return 46091.5 + 1.0 / 1440; });
    w.logika().IdKierowcy = 7;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zaawansowane czasy tacho"));
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(w.Ekran->model()->rowCount(), 3);
    EXPECT_EQ(w.Ekran->model()->index(1, 1).data().toString(), QStringLiteral("4h 23m"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zaawansowane czasy tacho"))
            << "without a driver's name the caption stays";
    // Run again after the resize: the value column must hold the whole card number, and the label
    // column gets the rest of the viewport less 5 pixels.
    auto check = [&] {
        const int value = w.Ekran->columnWidth(1);
        EXPECT_GE(value,
                  w.Ekran->fontMetrics().horizontalAdvance(QStringLiteral("PL00000000004711")));
        EXPECT_EQ(w.Ekran->columnWidth(0) + value + 5, w.Ekran->viewport()->width());
    };
    check();
    w.resize(w.width() + 120, w.height());
    QApplication::processEvents();
    check();

    w.hide();
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(requests, 1) << "created for one showing: it asks once";
}

TEST(RawTachoWindow, TheOpenerShowsItModallyForTheVehicleAndFreesIt)
{
    // A QPointer turns null when its window is destroyed, so it can prove the freeing after Pokaz
    // returns.
    QPointer<TOShowDaneTacho3> seen;
    // Registered before Pokaz, which returns only once the modal window closes; reject() in here
    // ends it.
    velmo::test::whenModalOpens<TOShowDaneTacho3>([&](TOShowDaneTacho3 *w) {
        seen = w;
        EXPECT_EQ(w->logika().IdPojazdu, 5);
        EXPECT_EQ(w->logika().IdKierowcy, 20011);
        EXPECT_EQ(w->logika().BityKierowcy, 2);
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(w->Ekran->model()->rowCount(), 0) << "no server: an empty grid, no message";
        w->reject();
    });
    TOShowDaneTacho3::Pokaz(nullptr, 5, 20011, 2);
    EXPECT_TRUE(seen.isNull());
}
