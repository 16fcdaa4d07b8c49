// "Zaufane okresy zdarzeń" without its window: the checks before START, the job's polling, the
// check table from the scan answer and the choices of the table window.
#include "fleet/ZaufaneOkresyLogika.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

// Checks TZaufaneOkresyLogika with a scripted server and a small fixed set of vehicles. Start
// refuses bad input, orders the job and sets the button's state; Takt then asks for progress until
// the end value arrives; Tabela turns a scan answer into a header row and one row per vehicle. The
// days are all in 2025, which the yymmdd dates of the scan lines have to match.
TDateTime zaufane_Dzien(int m, int d)
{
    return velmo::fromQDate(QDate(2025, m, d));
}

struct ZaufaneStanowisko
{
    TZaufaneOkresyLogika l;
    QStringList komunikaty;
    QList<int> postepy;

    ZaufaneStanowisko()
    {
        l.Komunikat = [this](const QString &t, const QString &) {
            komunikaty.append(t);
        };
        l.NazwaPojazdu = [](std::int32_t id) {
            switch (id) {
            case 1:
                return QStringLiteral("Zubr");
            case 2:
                return QStringLiteral("Alfa");
            case 3:
                return QStringLiteral("Beta");
            // An id without a name gets this text, and Tabela leaves such a vehicle out.
            default:
                return QStringLiteral("Brak w bazie");
            }
        };
        l.KategoriaPojazdu = [](std::int32_t id) {
            return id == 3 ? QStringLiteral("Osobowe") : QStringLiteral("Ciężarowe");
        };
        l.Serwer.ZlecTrustedRAW = [](const QList<std::int32_t> &, int, TDateTime, TDateTime) {
            return QByteArray("TR1");
        };
        l.Serwer.PostepWyznaczania = [this](const QByteArray &) {
            // An empty script answers 0, the same value as a failed question, so extra ticks do no
            // harm.
            return postepy.isEmpty() ? 0 : postepy.takeFirst();
        };
    }
};

} // namespace

TEST(ZaufaneOkresy, ChecksBeforeStartAndTheOperationNumber)
{
    ZaufaneStanowisko s;
    // Each refused call adds exactly one message: first for the missing vehicles, then for equal
    // days, then for days in reverse order.
    EXPECT_FALSE(s.l.Start(0, zaufane_Dzien(3, 1), zaufane_Dzien(3, 5)));
    s.l.Wybrane = {1, 2};
    EXPECT_FALSE(s.l.Start(0, zaufane_Dzien(3, 1), zaufane_Dzien(3, 1))) << "one day refused";
    EXPECT_FALSE(s.l.Sprawdz(zaufane_Dzien(3, 2), zaufane_Dzien(3, 1)));
    EXPECT_EQ(s.komunikaty, (QStringList{"Pojazdy!!!", "Daty!!!", "Daty!!!"}));

    EXPECT_EQ(TZaufaneOkresyLogika::Tryb(false, false, false), 0);
    EXPECT_EQ(TZaufaneOkresyLogika::Tryb(false, false, true), 1);
    // The flags are tried from the left and the first one set decides: the second beats the third
    // here, and the first beats the second below.
    EXPECT_EQ(TZaufaneOkresyLogika::Tryb(false, true, true), 2);
    EXPECT_EQ(TZaufaneOkresyLogika::Tryb(true, true, false), 3);
}

TEST(ZaufaneOkresy, JobPolledToTheEnd)
{
    ZaufaneStanowisko s;
    s.l.Wybrane = {1, 2, 3};
    ASSERT_TRUE(s.l.Start(1, zaufane_Dzien(3, 1), zaufane_Dzien(3, 5)));
    EXPECT_EQ(s.l.Przycisk, "...");
    EXPECT_FALSE(s.l.PrzyciskAktywny);
    // The maximum is the number of chosen vehicles, so progress is counted in vehicles.
    EXPECT_EQ(s.l.PostepMax, 3);
    s.postepy = {2, 0, 9999};
    s.l.Takt();
    EXPECT_EQ(s.l.Postep, 2);
    s.l.Takt(); // a failed question reads 0 and the polling goes on
    EXPECT_TRUE(s.l.TimerDziala);
    s.l.Takt();
    EXPECT_FALSE(s.l.TimerDziala);
    EXPECT_EQ(s.l.Przycisk, "Wykonano");
    EXPECT_TRUE(s.l.PrzyciskAktywny);
    // The end value 9999 is turned into the maximum, 3, and not stored as it came.
    EXPECT_EQ(s.l.Postep, 3);

    s.l.Serwer.ZlecTrustedRAW = [](const QList<std::int32_t> &, int, TDateTime, TDateTime) {
        // An empty job id means that the order failed: Start returns false and the button shows
        // the error.
        return QByteArray();
    };
    EXPECT_FALSE(s.l.Start(0, zaufane_Dzien(3, 1), zaufane_Dzien(3, 5)));
    EXPECT_EQ(s.l.Przycisk, "Błąd");
}

TEST(ZaufaneOkresy, CheckTableFromTheScan)
{
    ZaufaneStanowisko s;
    const QByteArray odp = "<TR>1;250302;A</TR>\r\n"
                           "<TR>1;250302;0</TR>\r\n" // the later line wins (not "A": U)
                           "<TR>1;250303;Arch</TR>\r\n"
                           "<TR>2;250301;A</TR>\r\n"
                           "<TR>2;250310;A</TR>\r\n" // outside the period
                           "<TR>9;250301;A</TR>\r\n" // unknown to the name cache
                           "<TR>0;250301;A</TR>\r\n<TR>x;250301;A</TR>\r\n<TR>3;250301</TR>\r\n"
                           "<TR>3;zz;A</TR>\r\n<TR>3;250304;U</TR>\r\n<INNE>1;250301;A</INNE>\r\n";
    const auto t = s.l.Tabela(odp, zaufane_Dzien(3, 1), zaufane_Dzien(3, 4));
    // The header and vehicles 2, 1 and 3. Id 0, an id that is not a number, a line with no mark,
    // an unreadable date and another tag are skipped one by one, so vehicle 3 still gets its row
    // from its one good line.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].Id, 0);
    EXPECT_EQ(t[0].Nazwa, "Pojazd");
    EXPECT_EQ(t[0].Kategoria, "Kategoria1");
    EXPECT_EQ(t[0].Dni, (QStringList{"03-01", "03-02", "03-03", "03-04"}));
    // by category, then by name
    EXPECT_EQ(t[1].Nazwa, "Alfa");
    // Alfa's entry for 10 March falls outside the four days and leaves no trace, not even an extra
    // column.
    EXPECT_EQ(t[1].Dni, (QStringList{"A", " ", " ", " "}));
    EXPECT_EQ(t[2].Nazwa, "Zubr");
    EXPECT_EQ(t[2].Kategoria, "Ciężarowe");
    // 2 March has A and then 0, which ends as U; on 3 March the longer mark Arch counts as A.
    EXPECT_EQ(t[2].Dni, (QStringList{" ", "U", "A", " "}));
    EXPECT_EQ(t[3].Nazwa, "Beta");
    EXPECT_EQ(t[3].Dni, (QStringList{" ", " ", " ", "U"}));

    // Ids come in the order of the table's rows, not by number, and without the header's 0.
    EXPECT_EQ(TZaufaneOkresyLogika::WszystkieZTabeli(t), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ(TZaufaneOkresyLogika::ZaznaczoneZTabeli(t, 0, 2), (std::vector<std::int32_t>{2, 1}))
            << "the header inside the selection counts for nothing";
    // Both ends of the range are included, and an end past the last row is cut to it: 3 to 9 gives
    // just row 3.
    EXPECT_EQ(TZaufaneOkresyLogika::ZaznaczoneZTabeli(t, 3, 9), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(TZaufaneOkresyLogika::ZaznaczoneZTabeli(t, 0, 0).empty());

    // an empty (failed) answer: the header only
    EXPECT_EQ(s.l.Tabela({}, zaufane_Dzien(3, 1), zaufane_Dzien(3, 4)).size(), 1u);
}
