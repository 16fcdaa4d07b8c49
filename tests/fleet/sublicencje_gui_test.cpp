// "Edycja sublicencji" offscreen through its handlers with the server scripted: the window
// closing itself without sub-accounts, the full 1000 places, removal from the middle, saves that
// send everything changed since loading, a blank "Od:" time, the category dialog, the answer
// listing more vehicles than the places and the login change's statuses.
#include "fleet/ui/SublicencjeEdycja.h"

#include "core/RoboczeDaty.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Ids count up from pierwszy, so sublGuiBlok(1, "a", 3) lists vehicles 1, 2 and 3, the same ids
// otworz() gives to the base's vehicles. With pojazdy at 0 the block has no <IDP> line at all.
// Blocks joined with + form an answer with several sub-accounts. The name goes in as it is, so it
// must hold no markup.
QByteArray sublGuiBlok(int id, const char *nazwa, int pojazdy, int pierwszy = 1)
{
    QByteArray t = "<SUBLICENCJA>\r\n <ID>" + QByteArray::number(id) + "</ID>\r\n <NAZWA>" + nazwa
                   + "</NAZWA>\r\n <MDW>0</MDW>\r\n";
    for (int i = 0; i < pojazdy; ++i)
        t += " <IDP>" + QByteArray::number(pierwszy + i) + "</IDP>\r\n";
    return t + "</SUBLICENCJA>\r\n";
}

// The window's server calls are replaced in SetUp by lambdas that read these members when they are
// called, not when they are set. A test can therefore change the answer or a status at any time
// and the next load or click sees it. ui is declared before okno, so the scripted messages outlive
// the window.
struct SublicencjeOkno : ::testing::Test
{
    velmo::test::ScopedScriptedUi ui;
    TOSublicencjeEdycja okno;
    QByteArray odpowiedz;
    bool pobranoOk = true;
    // One entry for each call of the save handler. The lines are stored before the status is
    // returned, so a save answered with 500 counts here too.
    std::vector<QList<QByteArray>> zapisy;
    int statusZapisu = 200;
    QStringList kategorieLogowania, kategorieObszarow;

    void SetUp() override
    {
        okno.pobierzSublicencje = [this](QByteArray &t) {
            t = odpowiedz;
            return pobranoOk;
        };
        okno.zapiszSublicencje = [this](const QList<QByteArray> &l) {
            zapisy.push_back(l);
            return statusZapisu;
        };
        okno.kategorieLogowania = [this] {
            return kategorieLogowania;
        };
        okno.kategorieObszarow = [this] {
            return kategorieObszarow;
        };
    }
    // The names run from "WX 10001" and all have five digits, so sorting by name gives the same
    // order as sorting by id. Grid row r is then vehicle r + 1, which the row numbers in the tests
    // rely on.
    void otworz(int pojazdow = 5)
    {
        std::vector<TSublicencjeEdycjaLogika::TPojazd> v;
        for (int i = 1; i <= pojazdow; ++i)
            v.push_back({i, 500 + i, QStringLiteral("WX %1").arg(10000 + i)});
        okno.Logika.WypelnijPojazdy(std::move(v));
        okno.PobierzSublicencje();
    }
    // Joins the lines of save number i, counted from 0, so that a test can search the whole
    // request at once. at() throws when there was no such save, which fails the test instead of
    // reading past the end.
    QString zapisany(std::size_t i) const
    {
        QByteArray all;
        for (const QByteArray &l : zapisy.at(i))
            all += l + "\n";
        return QString::fromLatin1(all);
    }
};

} // namespace

TEST_F(SublicencjeOkno, NoSubAccountsClosesTheWindowWithinASecondAndAFailedLoadSaysSo)
{
    // The same window object goes through both passes, so the second one also shows that closing
    // itself works again after a reopening. Nothing calls otworz() here: the load has to come from
    // show().
    for (bool ok : {true, false}) {
        pobranoOk = ok;
        odpowiedz = ok ? QByteArray("<SUBLICENCJE>\r\n</SUBLICENCJE>\r\n") : QByteArray();
        ui->clear();
        okno.show();
        ASSERT_TRUE(okno.isVisible());
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(velmo::test::waitPumping([this] { return !okno.isVisible(); }, 3000));
        // The wait above allows 3000 ms, so a window that closes late is reported by this limit
        // and not as one that never closed. The half second over the promised second is room for a
        // slow machine.
        EXPECT_LT(t.elapsed(), 1500);
        EXPECT_FALSE(okno.Timer1->isActive());
        EXPECT_EQ(ui->messages(),
                  ok ? QStringList()
                     : QStringList{QStringLiteral("Nie można pobrać danych o sublicencjach")});
    }
}

TEST_F(SublicencjeOkno, AWindowWithSubAccountsStaysOpen)
{
    odpowiedz = sublGuiBlok(1, "a", 0);
    okno.show();
    // The condition is never true, so this pumps events for the full 1300 ms, longer than the
    // second after which an empty window closes.
    velmo::test::waitPumping([] { return false; }, 1300);
    EXPECT_TRUE(okno.isVisible());
    okno.reject();
}

TEST_F(SublicencjeOkno, ThousandVehiclesSelectAllAndRemovalFromTheMiddle)
{
    odpowiedz = sublGuiBlok(1, "a", 0);
    otworz(1100);
    EXPECT_EQ(okno.Model->rowCount(), 1100);
    EXPECT_FALSE(okno.Button2->isEnabled());
    okno.Button5->click();
    EXPECT_TRUE(okno.Button2->isEnabled());
    const auto *s = okno.Logika.Biezaca();
    ASSERT_EQ(s->R.LiczbaPojazdow(), 1000);
    EXPECT_TRUE(okno.Model->index(999, 1).data(Qt::UserRole).toBool());
    // Row 999 holds the 1000th vehicle and takes the last place; row 1000 is the first one left
    // without.
    EXPECT_FALSE(okno.Model->index(1000, 1).data(Qt::UserRole).toBool());
    okno.EkranDblClick(1050); // no place left
    EXPECT_EQ(s->R.LiczbaPojazdow(), 1000);
    okno.EkranDblClick(400);
    EXPECT_EQ(s->R.LiczbaPojazdow(), 999);
    EXPECT_FALSE(okno.Model->index(400, 1).data(Qt::UserRole).toBool());
    // Row 400 is vehicle 401. Taking it out leaves place 399 as it was and moves vehicle 402 up
    // into place 400, so no gap stays in the middle.
    EXPECT_EQ(s->R.IdPojazdow[399], okno.Logika.Pojazdy[399].Id);
    EXPECT_EQ(s->R.IdPojazdow[400], okno.Logika.Pojazdy[401].Id);
    okno.Button6->click();
    EXPECT_EQ(s->R.LiczbaPojazdow(), 0);
}

TEST_F(SublicencjeOkno, EverySaveSendsEverySubAccountChangedSinceLoading)
{
    odpowiedz = sublGuiBlok(11, "a", 1) + sublGuiBlok(12, "b", 0);
    otworz();
    // Row 2 is vehicle 3, while sub-account 11 came with vehicle 1 only. The double click
    // therefore assigns it and marks 11 as changed, and 12 stays untouched.
    okno.EkranDblClick(2);
    okno.Button2->click();
    ASSERT_EQ(zapisy.size(), 1u);
    EXPECT_TRUE(zapisany(0).contains("<ID>11</ID>"));
    EXPECT_FALSE(zapisany(0).contains("<ID>12</ID>"));
    EXPECT_FALSE(okno.Button2->isEnabled());

    okno.cbLicencjeClick(1);
    okno.eOpis->setText(QStringLiteral("drugi"));
    // setText() does not emit editingFinished, so the signal is sent by hand to have the text
    // taken into the record.
    Q_EMIT okno.eOpis->editingFinished();
    EXPECT_TRUE(okno.Button2->isEnabled());
    statusZapisu = 500;
    okno.Button2->click();
    ASSERT_EQ(zapisy.size(), 2u);
    // Sub-account 11 goes out again although its first save was answered with 200: a successful
    // save disables the button but does not make the record count as unchanged.
    EXPECT_TRUE(zapisany(1).contains("<ID>11</ID>"));
    EXPECT_TRUE(zapisany(1).contains("<ID>12</ID>"));
    EXPECT_TRUE(zapisany(1).contains("<OP>drugi</OP>"));
    // a failed save keeps the button for another try
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Błąd zapisu sublicencji nr: 500")});
    EXPECT_TRUE(okno.Button2->isEnabled());
}

TEST_F(SublicencjeOkno, ABlankFromTimeBecomesMidnightWhenLeft)
{
    odpowiedz = sublGuiBlok(1, "a", 0);
    otworz();
    okno.eOdD->UstawDateTekst(QStringLiteral("26-05-14"));
    // -1 stands for a blank time. With the date already entered, leaving the field has to fill in
    // 00:00 both on screen and in the record.
    okno.eOdT->UstawCzas(-1);
    Q_EMIT okno.eOdT->OnExit(); // the field's exit after a change
    EXPECT_EQ(okno.eOdT->PobierzCzasTekst(), QStringLiteral("00:00"));
    EXPECT_EQ(Robocze::DataCzasTekstKrotki(okno.Logika.Biezaca()->R.TOD),
              QByteArray("26-05-14 00:00"));
    EXPECT_TRUE(okno.Button2->isEnabled());
}

TEST_F(SublicencjeOkno, CategoryDialogFromTheLoginOrTheAreasAndNoRestriction)
{
    odpowiedz = sublGuiBlok(1, "a", 0);
    otworz();
    // Written straight into the record so that both cases start from one chosen category, which is
    // in neither offered list.
    okno.Logika.Lista[0].R.K3 = {QStringLiteral("Stare")};
    struct Case
    {
        QStringList login;
        bool dodaj;
        QStringList offered;
    };
    kategorieObszarow
            = {QStringLiteral("Klient"), QStringLiteral("Baza"), QStringLiteral("Klient")};
    // With categories on the login, just those are offered and bDodaj is disabled. Without them
    // the areas' categories are offered, sorted and with the repeated "Klient" listed once, and
    // bDodaj is enabled.
    const Case cases[] = {
            {{QStringLiteral("Z1"), QStringLiteral("Z2")},
             false,
             {QStringLiteral("Z1"), QStringLiteral("Z2")}},
            {{}, true, {QStringLiteral("Baza"), QStringLiteral("Klient")}},
    };
    for (const Case &c : cases) {
        kategorieLogowania = c.login;
        // Runs in place of showing the dialog: the lambda gets it already filled, presses its
        // buttons and returns. The checks inside it are made during the Button7 click below.
        okno.pokazKategorie = [&c](TOKategorieDostepnychObszarow &d) {
            EXPECT_EQ(d.bDodaj->isEnabled(), c.dodaj);
            EXPECT_EQ(d.Dostepne, c.offered);
            EXPECT_EQ(d.Wybrane(), QStringList{QStringLiteral("Stare")});
            // "Wybierz" offers what is not chosen yet; the picked one joins the list
            d.wybierzKategorie = [&c](const QStringList &offered) {
                // The full list is still on offer because "Stare" is not part of it, so leaving
                // out the chosen ones removes nothing.
                EXPECT_EQ(offered, c.offered);
                return QStringList{offered.first()};
            };
            d.Button1->click();
            d.DodajWybrana(QStringLiteral("stare")); // already there, ignoring case
            d.bOk->click();
            return true;
        };
        okno.Button7->click();
        QStringList want{c.offered.first(), QStringLiteral("Stare")};
        want.sort(); // the chosen list box is sorted
        EXPECT_EQ(okno.Logika.Lista[0].R.K3, want);
        // The pick of this case has to go, or the next one would open the dialog with two
        // categories chosen instead of one.
        okno.Logika.Lista[0].R.K3 = {QStringLiteral("Stare")};
    }
    // "Brak ograniczeń" stores an empty list
    okno.pokazKategorie = [](TOKategorieDostepnychObszarow &d) {
        d.Button5->click();
        return true;
    };
    okno.Button7->click();
    EXPECT_TRUE(okno.Logika.Lista[0].R.K3.isEmpty());
    EXPECT_TRUE(okno.Logika.Lista[0].Zmieniona);
    // "Anuluj" keeps them
    okno.Logika.Lista[0].R.K3 = {QStringLiteral("Stare")};
    okno.pokazKategorie = [](TOKategorieDostepnychObszarow &d) {
        // The list is emptied before cancelling and the lambda returns true as in the other cases,
        // so it is the button pressed that keeps the old categories.
        d.lbWybrane->clear();
        d.Button4->click();
        return true;
    };
    okno.Button7->click();
    EXPECT_EQ(okno.Logika.Lista[0].R.K3, QStringList{QStringLiteral("Stare")});
}

TEST_F(SublicencjeOkno, MoreThanThousandVehiclesInTheAnswerShownOnceAndNeverSaved)
{
    // 1003 ids against 1000 places. The base gets 1100 vehicles below, so all the listed ids exist
    // in it.
    odpowiedz = sublGuiBlok(1, "duzo", 1003) + sublGuiBlok(2, "mala", 0);
    otworz(1100);
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().at(0).contains(QStringLiteral("duzo")));
    EXPECT_EQ(okno.Logika.Lista[0].R.LiczbaPojazdow(), 1000);
    okno.Button6->click();
    okno.Button2->click();
    // Even with all its vehicles removed, the shortened sub-account is not sent: the mark set on
    // loading counts, not the present number of vehicles.
    EXPECT_TRUE(zapisy.empty());
    okno.cbLicencjeClick(1);
    okno.EkranDblClick(0);
    okno.Button2->click();
    ASSERT_EQ(zapisy.size(), 1u);
    EXPECT_FALSE(zapisany(0).contains("<ID>1</ID>"));
    EXPECT_TRUE(zapisany(0).contains("<ID>2</ID>"));
    // Still the one message from loading; neither press of the save button repeated it.
    EXPECT_EQ(ui->messages().size(), 1);
}

TEST_F(SublicencjeOkno, LoginChangeSentAtOnceWithItsStatuses)
{
    odpowiedz = sublGuiBlok(31, "a", 0);
    otworz();
    std::vector<std::tuple<std::int32_t, QString, QString>> sent;
    int status = 200;
    // status is captured by reference, so each turn of the loop below sets the answer for its own
    // click.
    okno.zmienHasloSublicencji = [&](std::int32_t id, const QString &lg, const QString &hs) {
        sent.emplace_back(id, lg, hs);
        return status;
    };
    okno.podajLoginIHaslo = [] {
        return std::make_optional(
                std::make_pair(QStringLiteral("jan@5123"), QStringLiteral("abc")));
    };
    // 200 passes without a message, 206 has a text of its own for a login already taken, and 500
    // is shown by its number.
    const std::pair<int, const char *> cases[] = {
            {200, nullptr},
            {206, "Taki login już istnieje. Wprowadź inny"},
            {500, "Błąd zapisu nowego uwierzytelniania: 500"},
    };
    for (const auto &[st, text] : cases) {
        ui->clear();
        status = st;
        okno.Button1->click();
        EXPECT_EQ(ui->messages(), text ? QStringList{QString::fromUtf8(text)} : QStringList())
                << st;
    }
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], std::make_tuple(31, QStringLiteral("jan@5123"), QStringLiteral("abc")));
    // The new login goes through its own handler only. It neither sends the sub-account's lines
    // nor marks the record as changed, so the save button stays disabled.
    EXPECT_TRUE(zapisy.empty());
    EXPECT_FALSE(okno.Button2->isEnabled());
}
