// The implements editor against the emulator over loopback: widths set in the editor are
// exported and take server identifiers and stamps, a second workstation's editor imports them
// under both import choices, rows of a vehicle it does not know are dropped, the denied and
// failed requests show their messages, and the window is disabled, not frozen, while it waits.
#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/ui/Roln_BazaKomponentow.h"
#include "e2e/TablesE2eSupport.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

const QString kRolnE2eOprysk = QStringLiteral("Opryskiwacz");
const QString kRolnE2ePlug = QStringLiteral("Pług");
const QString kRolnE2eNiedozwolona
        = QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi");

class FarmImplementsEditorServer : public velmo::test::TwoWorkstationsTest
{
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        // the server's stamps lie an hour back (a change made here is later than them) and move
        // on by a minute with every request
        server->setClock([this] {
            m_minuty += 1;
            return velmo::now() - 1.0 / 24 + m_minuty / 1440.0;
        });
        // workstation A's account: two tractors and a vehicle workstation B does not have
        pojazdy({{1, 100001}, {2, 100002}, {3, 555}});
        knowVehicles({100001, 100002});
        auto we = wejscia.NowyRekord();
        we->SN = 100001;
        we->NAZWA = kRolnE2eOprysk;
        we->I_LI = 1;
        we->I_MA = 1;
        wejscia.Dodaj(std::move(we));
        auto k = komponenty->NowyRekord();
        k->I_ID = 501;
        k->NAZWA = kRolnE2ePlug;
        komponenty->Dodaj(std::move(k));
    }
    void TearDown() override
    {
        TOQarn_Roln_BazaKomponentow::wybierzPojazd = nullptr;
        TwoWorkstationsTest::TearDown();
    }

    void pojazdy(const std::vector<std::pair<std::int32_t, std::int32_t>> &idSn)
    {
        std::vector<TRekPojazdSerwera> p;
        for (const auto &[id, sn] : idSn) {
            TRekPojazdSerwera r;
            r.ID = id;
            r.SN = sn;
            r.Nazwa = "Ciagnik " + QByteArray::number(id);
            p.push_back(r);
        }
        baza.ZbudujBaze(p, {}, false);
    }
    void importChoices(bool modSer, bool modLocal)
    {
        ASSERT_TRUE(dir.write(QStringLiteral("ExpImpXML.cfg"),
                              QByteArray("AutoImport_ModSer=\"") + (modSer ? "TAK" : "NIE")
                                      + "\"\r\nAutoImport_ModLocal=\"" + (modLocal ? "TAK" : "NIE")
                                      + "\"\r\n"));
    }
    std::size_t stored() { return server->tables().snapshot("demo").kinds[23].size(); }

    std::unique_ptr<TOQarn_Roln_BazaKomponentow> editor(const QString &folder)
    {
        auto w = std::make_unique<TOQarn_Roln_BazaKomponentow>(nullptr, folder);
        TRoln_BazaKomponentowLogika &l = w->Logika();
        l.Komponenty = [this] {
            return std::shared_ptr<const TOBXML_Komponenty>(komponenty);
        };
        l.Baza = [this] {
            return static_cast<const TOWarstwaBaz *>(&baza);
        };
        w->UstawWejsciaWirtualne(&wejscia);
        w->show();
        QApplication::processEvents();
        return w;
    }
    static void choose(TOQarn_Roln_BazaKomponentow &w, int id)
    {
        TOQarn_Roln_BazaKomponentow::wybierzPojazd = [id](int) {
            return id;
        };
        w.bWybierzPojazdClick();
    }
    static int row(TOQarn_Roln_BazaKomponentow &w, const QString &name)
    {
        for (int r = 0; r < w.cxGrid->proxy()->rowCount(); ++r)
            if (w.NazwaWWierszu(r) == name)
                return r;
        return -1;
    }
    // The user focuses the implement, types the width and presses "Zastosuj".
    static void setWidth(TOQarn_Roln_BazaKomponentow &w, const QString &name, int cm)
    {
        const int r = row(w, name);
        ASSERT_GE(r, 0) << name.toStdString();
        w.ZaznaczWiersze({r});
        w.cbSzerokoscRobocza->selectAll();
        QTest::keyClicks(w.cbSzerokoscRobocza, QString::number(cm));
        w.bZastosuj->click();
    }
    // The width box after focusing the implement.
    static QString shown(TOQarn_Roln_BazaKomponentow &w, const QString &name)
    {
        const int r = row(w, name);
        if (r < 0)
            return QStringLiteral("(none)");
        w.ZaznaczWiersze({r});
        return w.cbSzerokoscRobocza->text();
    }
    void exportFrom(TOQarn_Roln_BazaKomponentow &w)
    {
        ui->queueYesNo(true);
        w.bEksportuj->click();
    }
    void importInto(TOQarn_Roln_BazaKomponentow &w)
    {
        ui->queueYesNo(true);
        w.bImportuj->click();
    }
    // The last message shown, as text and caption ("" when none since the last clear).
    std::pair<QString, QString> lastMessage()
    {
        const auto m = ui->callsOf(QStringLiteral("message"));
        return m.isEmpty() ? std::pair<QString, QString>{}
                           : std::pair{m.last().text, m.last().caption};
    }

    velmo::test::ScopedScriptedUi ui;
    TOWarstwaBaz baza;
    TOBXML_WejsciaWirtualne wejscia;
    std::shared_ptr<TOBXML_Komponenty> komponenty = std::make_shared<TOBXML_Komponenty>();
    int m_minuty = 0;
};

TEST_F(FarmImplementsEditorServer, WidthsSetInTheEditorReachAnotherWorkstationUnderBothChoices)
{
    auto a = editor(workstationA);
    choose(*a, 1);
    setWidth(*a, kRolnE2eOprysk, 1800);
    setWidth(*a, kRolnE2ePlug, 250);
    choose(*a, 3);
    setWidth(*a, kRolnE2ePlug, 300);
    exportFrom(*a);
    EXPECT_EQ(lastMessage(), (std::pair{QStringLiteral("Eksport wykonany pomyślnie"),
                                        QStringLiteral("Wykonano")}));
    // every row of A: the input and the component of 100001, the component of 100002 and of 555
    EXPECT_EQ(stored(), 4u);
    for (const auto &r : a->Logika().Tabela().Rekordy) {
        EXPECT_GT(r->XID, 0) << r->NAZWA.toStdString();
        EXPECT_GT(r->XDATA, 0);
        EXPECT_EQ(r->XMODDATA, r->XDATA);
    }
    // nothing newer: nothing sent, nothing shown
    ui->clear();
    const std::size_t sent = seen("EksportujNaSerwer");
    exportFrom(*a);
    EXPECT_EQ(seen("EksportujNaSerwer"), sent);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("message")).isEmpty());

    // workstation B: an account without vehicle 555; its rows are made a second later than A's,
    // so that the imported rows come first in the table
    QTest::qWait(1100);
    pojazdy({{1, 100001}, {2, 100002}});
    auto b = editor(workstationB);
    choose(*b, 1);
    EXPECT_EQ(shown(*b, kRolnE2eOprysk), QStringLiteral("0"));
    importChoices(true, false);
    importInto(*b);
    EXPECT_EQ(lastMessage(),
              (std::pair{QStringLiteral("Import zakończony"), QStringLiteral("Wykonano")}));
    EXPECT_EQ(shown(*b, kRolnE2eOprysk), QStringLiteral("1800"));
    EXPECT_EQ(shown(*b, kRolnE2ePlug), QStringLiteral("250"));
    const TOQarn_BXML_KompRolnicze &tb = b->Logika().Tabela();
    EXPECT_EQ(tb.LiczbaRekordow(), 3); // the rebuilt rows replaced by the imported ones
    EXPECT_EQ(tb.LiczbaPrzyrzadow(555).komponenty, 0); // dropped
    for (const auto &r : tb.Rekordy)
        EXPECT_GT(r->XID, 0) << r->NAZWA.toStdString();

    // server newer: A changes the sprayer
    choose(*a, 1);
    setWidth(*a, kRolnE2eOprysk, 2000);
    exportFrom(*a);
    importChoices(false, false);
    importInto(*b);
    EXPECT_EQ(shown(*b, kRolnE2eOprysk), QStringLiteral("1800")); // kept, only the stamp taken
    importChoices(true, false);
    importInto(*b);
    EXPECT_EQ(shown(*b, kRolnE2eOprysk), QStringLiteral("2000"));

    // local newer: B changes the plough
    setWidth(*b, kRolnE2ePlug, 999);
    importChoices(true, false);
    importInto(*b);
    EXPECT_EQ(shown(*b, kRolnE2ePlug), QStringLiteral("999"));
    importChoices(true, true);
    importInto(*b);
    EXPECT_EQ(shown(*b, kRolnE2ePlug), QStringLiteral("250"));

    // the file holds what the editor shows
    TOQarn_BXML_KompRolnicze file(nullptr, workstationB);
    ASSERT_TRUE(file.Wczytaj());
    EXPECT_EQ(file.SzerokoscPrzyrzadu(100001, kRolnE2eOprysk), 2000);
    EXPECT_EQ(file.SzerokoscPrzyrzadu(100001, kRolnE2ePlug), 250);
}

TEST_F(FarmImplementsEditorServer, DeniedAndFailedRequestsShowTheirMessages)
{
    auto a = editor(workstationA);
    choose(*a, 1);
    setWidth(*a, kRolnE2eOprysk, 600);
    server->tables().setKindAllowed("demo", 23, false);
    exportFrom(*a);
    EXPECT_EQ(lastMessage(),
              (std::pair{kRolnE2eNiedozwolona, QStringLiteral("Usługa niedozwolona")}));
    ui->clear();
    importInto(*a);
    EXPECT_EQ(lastMessage(),
              (std::pair{kRolnE2eNiedozwolona, QStringLiteral("Usługa niedozwolona")}));
    server->tables().setKindAllowed("demo", 23, true);

    ui->clear();
    server->answerStatus("EksportujNaSerwer", 500);
    exportFrom(*a);
    EXPECT_TRUE(lastMessage().first.startsWith(QStringLiteral("Błąd eksportu: ")))
            << lastMessage().first.toStdString();
    EXPECT_EQ(lastMessage().second, QStringLiteral("Uwaga"));
    EXPECT_EQ(stored(), 0u);
    ui->clear();
    server->answerStatus("PobierzZSerwera", 500);
    importInto(*a);
    EXPECT_TRUE(lastMessage().first.startsWith(QStringLiteral("Błąd importu: ")))
            << lastMessage().first.toStdString();
    EXPECT_EQ(lastMessage().second, QStringLiteral("Uwaga"));
    // nothing was lost on the way
    EXPECT_EQ(shown(*a, kRolnE2eOprysk), QStringLiteral("600"));
    for (const auto &r : a->Logika().Tabela().Rekordy)
        EXPECT_LT(r->XID, 0);
}

TEST_F(FarmImplementsEditorServer, TheWindowIsDisabledButKeepsRunningWhileTheServerAnswers)
{
    auto a = editor(workstationA);
    choose(*a, 1);
    setWidth(*a, kRolnE2eOprysk, 1200);
    server->stallAnswer("EksportujNaSerwer");
    velmo::test::ReleaseHeldAnswers safety(*server);
    bool seenWaiting = false, enabledWhileWaiting = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (server->stalledNow() == 0)
            return;
        seenWaiting = true;
        enabledWhileWaiting = a->isEnabled();
        server->releaseStalled();
    });
    poll.start(20);
    exportFrom(*a);
    poll.stop();
    EXPECT_TRUE(seenWaiting); // the window's timers ran while it waited
    EXPECT_FALSE(enabledWhileWaiting);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(lastMessage().first, QStringLiteral("Eksport wykonany pomyślnie"));
}

} // namespace
