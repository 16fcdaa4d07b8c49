// "Aktualizuj" of the per-diem options against the emulator's national-bank tables over loopback:
// the seven rows take the factors and average rates of the table for the chosen day, and the
// date control the day of that table, which a restart keeps.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "costs/ui/DietyOpcje.h"
#include "e2e/KursyNBPE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/KursyNBP.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

// Drives the per-diem options window through its own widgets and compares what it shows with the
// tables the emulator publishes. Each test starts a server of its own and writes its address into
// the configuration before a window is made, because the window takes the address at construction.
// A test then sets the date control, clicks the update button and reads the scripted messages, the
// rows and the date. Expected rates come from the same emulator source, so no rate is written into
// the tests.
class DietyOpcjeKursy : public ::testing::Test
{
protected:
    // The port is known only once the server runs, so the address is built after start(). A fatal
    // failure here keeps the test body from running.
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 2;
        o.dataDir = data.path().toStdString();
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.ConfigCfg.KursyWalut_Adres
                = QStringLiteral("http://127.0.0.1:%1/Kursy/xml/").arg(server->port());
    }
    // Runs even when SetUp failed. The server object is created before the first assertion there,
    // so the pointer is set by then.
    void TearDown() override { server->stop(); }

    QString folder() const { return dir.file(QStringLiteral("raporty/diety")); }

    // Maps a currency code to the number of units quoted and the average rate for that many units.
    static std::map<QString, std::pair<int, double>> tabela(fleetsim::Dzien d)
    {
        return velmo::test::tabelaKursowNBP(d);
    }

    // Joins amount, currency and PLN value of each row into one string, so a single list
    // comparison shows whether an update touched any of the three fields.
    static QStringList wiersze(TODietyOpcje &o)
    {
        QStringList r;
        for (int i = 1; i <= 7; ++i)
            r << o.Tekst(QStringLiteral("ForeignValue%1Edit").arg(i)) + u' '
                            + o.Tekst(QStringLiteral("ForeignCurrency%1Cbx").arg(i)) + u' '
                            + o.Tekst(QStringLiteral("PLNValue%1Edit").arg(i));
        return r;
    }

    // Members are destroyed in reverse order, so the server goes before the data directory it was
    // given.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    QTemporaryDir data;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
};

} // namespace

TEST_F(DietyOpcjeKursy, ASaturdayTakesFridaysTableAndItsDaySurvivesARestart)
{
    const auto piatek = tabela(fleetsim::Dzien{2021, 7, 2});
    ASSERT_FALSE(piatek.empty());
    {
        // The inner scope destroys this window before the next one is opened, so the later checks
        // can rest only on what was saved in the folder.
        TODietyOpcje o;
        o.Open(folder());
        o.Prepare();
        // a code the table does not quote
        o.ListyWalut.value(QStringLiteral("ForeignCurrency7Cbx"))
                ->setCurrentIndex(TODietyOpcje::KodyWalut().indexOf(QStringLiteral("PLN")));
        o.CurrencyDateEdit->setDate(QDate(2021, 7, 3));
        o.UpdateCurrenciesBtnClick();
        ASSERT_EQ(ui->messages(), QStringList{QStringLiteral("Gotowe")});
        EXPECT_EQ(ui->callsOf("message").at(0).caption, QString());

        // Row 7 was set to PLN above, so only the first six are looked up in the table.
        for (int i = 1; i <= 6; ++i) {
            const QString kod = o.Tekst(QStringLiteral("ForeignCurrency%1Cbx").arg(i));
            SCOPED_TRACE(kod.toStdString());
            ASSERT_TRUE(piatek.count(kod));
            EXPECT_EQ(o.Tekst(QStringLiteral("ForeignValue%1Edit").arg(i)),
                      QString::number(piatek.at(kod).first));
            EXPECT_DOUBLE_EQ(o.Liczba(QStringLiteral("PLNValue%1Edit").arg(i)),
                             piatek.at(kod).second);
            // ExchangeRate is per single unit: 100 units quoted at 3.50 give 0.035.
            EXPECT_DOUBLE_EQ(o.ExchangeRate(kod), piatek.at(kod).second / piatek.at(kod).first);
        }
        EXPECT_EQ(o.Tekst(QStringLiteral("ForeignValue7Edit")), QStringLiteral("1"));
        EXPECT_EQ(o.Tekst(QStringLiteral("PLNValue7Edit")), QStringLiteral("1"));
        EXPECT_EQ(o.CurrencyDateEdit->date(), QDate(2021, 7, 2)) << "the day of the table used";
        EXPECT_TRUE(o.UpdateCurrenciesBtn->isEnabled());
        EXPECT_TRUE(o.OkBtn->isEnabled());
        o.OkBtnClick();
        ASSERT_EQ(o.result(), QDialog::Accepted);
    }
    TODietyOpcje po;
    po.Open(folder());
    EXPECT_EQ(po.CurrencyDateEdit->date(), QDate(2021, 7, 2));
    TDateTime piatekData = 0;
    ASSERT_TRUE(velmo::tryEncodeDate(2021, 7, 2, piatekData));
    EXPECT_EQ(po.DataKursow(), piatekData);
    // Compared with the quoted rate undivided, which relies on EUR being quoted for one unit.
    EXPECT_DOUBLE_EQ(po.ExchangeRate(QStringLiteral("EUR")),
                     piatek.at(QStringLiteral("EUR")).second);
}

TEST_F(DietyOpcjeKursy, ADayWithoutATableLeavesTheRowsAndShowsTheStatus)
{
    // Ends the emulator's tables at 30 June, so a later day has to fall back to that one.
    server->kursy().setLastDay(fleetsim::Dzien{2021, 6, 30});
    TODietyOpcje o;
    o.Open(folder());
    o.Prepare();
    o.CurrencyDateEdit->setDate(QDate(2021, 7, 5)); // Monday: its own table
    o.UpdateCurrenciesBtnClick();
    ASSERT_EQ(ui->messages(), QStringList{QStringLiteral("Gotowe")}) << "30 June, six days back";
    EXPECT_EQ(o.CurrencyDateEdit->date(), QDate(2021, 6, 30));
    // Kept for the end of the test: the second case works on another window, and this one must not
    // change meanwhile.
    const QStringList przed = wiersze(o);

    // 8 July is eight days after the last table, one too many for the search. The second case asks
    // for 30 June, which has a table, so only the address can make it fail. An empty address means
    // the window already open is used.
    struct Przypadek
    {
        const char *opis;
        QDate dzien;
        QString adres;
        const char *status;
    } const przypadki[] = {
            {"no table within seven days", QDate(2021, 7, 8), QString(),
             "Brak kursów walut za wybrany dzień"},
            {"the folder does not answer", QDate(2021, 6, 30),
             QStringLiteral("http://127.0.0.1:%1/brak/").arg(server->port()),
             "Błąd pobierania kursów walut"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Drops the messages of earlier clicks, since the list is compared as a whole.
        ui->clear();
        // Declared outside the branch so that the second window outlives it; okno points into it
        // until the iteration ends.
        std::unique_ptr<TODietyOpcje> inne;
        TODietyOpcje *okno = &o;
        if (!p.adres.isEmpty()) {
            // the rate module is made with the window, from config.cfg's address
            g.ConfigCfg.KursyWalut_Adres = p.adres;
            inne = std::make_unique<TODietyOpcje>();
            inne->Open(folder());
            okno = inne.get();
        }
        // Taken from the window under test: the second one was opened from the folder, and the
        // first window's update was not saved there.
        const QStringList wczesniej = wiersze(*okno);
        okno->CurrencyDateEdit->setDate(p.dzien);
        okno->UpdateCurrenciesBtnClick();
        ASSERT_EQ(ui->messages(), QStringList{QString::fromUtf8(p.status)});
        EXPECT_EQ(ui->callsOf("message").at(0).caption, QString());
        EXPECT_EQ(wiersze(*okno), wczesniej);
        EXPECT_EQ(okno->CurrencyDateEdit->date(), p.dzien) << "no table: the day asked stays";
        EXPECT_TRUE(okno->UpdateCurrenciesBtn->isEnabled());
    }
    EXPECT_EQ(wiersze(o), przed);
}

TEST_F(DietyOpcjeKursy, WithoutADateTheNewestTableIsTakenWithItsDay)
{
    // The test and the window each determine today, and both must get the same day.
    velmo::test::awayFromMidnight();
    const fleetsim::Dzien dzis = fleetsim::today();
    // the newest A table of this year's index, as the emulator lists it
    const QString indeks = QString::fromStdString(fleetsim::KursyNBP::index(dzis.y, dzis));
    // Reads the date out of a table's name: a126z210702 gives 21, 07 and 02, thus 2 July 2021.
    const QRegularExpression linia(QStringLiteral("a\\d{3}z(\\d{2})(\\d{2})(\\d{2})"));
    QDate najnowszy;
    // The last match wins, so this relies on the index listing the oldest table first. Without a
    // match the date stays invalid.
    for (auto it = linia.globalMatch(indeks); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        najnowszy
                = QDate(2000 + m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    TODietyOpcje o;
    o.Open(folder());
    o.CurrencyDateEdit->setDate(o.CurrencyDateEdit->minimumDate()); // shown blank: no date
    ASSERT_EQ(o.DataKursow(), 0);
    o.UpdateCurrenciesBtnClick();
    if (!najnowszy.isValid()) {
        // the first days of a year before its first table
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Błąd pobierania kursów walut")});
        return;
    }
    ASSERT_EQ(ui->messages(), QStringList{QStringLiteral("Gotowe")});
    EXPECT_EQ(o.CurrencyDateEdit->date(), najnowszy);
    const auto kursy
            = tabela(fleetsim::Dzien{najnowszy.year(), najnowszy.month(), najnowszy.day()});
    EXPECT_DOUBLE_EQ(o.Liczba(QStringLiteral("PLNValue1Edit")),
                     kursy.at(QStringLiteral("EUR")).second);
}
