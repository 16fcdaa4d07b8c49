// "Panel komunikacji" sending from its controls with a fake server: Enter with "Enter - wysyła"
// takes the key and keeps a refused text (emptied only on success), "Wyślij" names the operator
// and title in their lists, a group send reports a failing part, the templates come back in the
// vehicle's form, "Odśwież wszystko" empties the table and the conversation, and the route and
// point blocks the tracking windows hand over.
#include "messaging/ui/KomRQ2_Panel.h"

#include "core/TextLines.h"
#include "messaging/KomSMSPanel_Opcje.h"
#include "messaging/ui/KomSMSPanel_Opcje.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"
#include "tables/BXML_SzablonySMS.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

constexpr TDateTime kNow = 46384 + 10.0 / 24;
constexpr std::int32_t kCiezarowka = 10, kDostawczy = 20;

// A test queues answers in statusy, drives the panel's own controls, and then compares wyslane
// (what left the panel) and okna (the messages it showed).
class Rq2PanelSending : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TKomRQ2_PanelDane::TUslugi u;
        u.folder = dir.path();
        u.teraz = [] {
            return kNow;
        };
        // The poll succeeds but leaves the buffer untouched, so no served record can disturb the
        // sending tests.
        u.odbierz = [](TDateTime, TDateTime, QByteArray &) {
            return 200;
        };
        u.nazwaPojazdu = [](std::int32_t sn) {
            return QStringLiteral("Pojazd %1").arg(sn);
        };
        u.idPojazdu = [](std::int32_t sn) {
            return sn;
        };
        u.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * {
            return nullptr;
        };
        u.formatowany = [](std::int32_t sn) {
            return sn == kCiezarowka;
        };
        u.listaDokumentow = [](std::int32_t, TDateTime, QList<QByteArray> &) {
            return 200;
        };
        u.pobierzPlik = [](const QByteArray &, int, QByteArray &) {
            return 200;
        };
        panel = std::make_unique<TOKomRQ2_Panel>(nullptr, u);
        panel->OdtworzDzwiek = [](const QString &) {
        };
        panel->UwagaPrzycisku = [](bool) {
        };
        // Each send is recorded before its status is chosen. Statuses are used up in order and an
        // empty queue means 200, so {212} refuses the first send and accepts the next.
        panel->UslugiWysylania.wyslijKomunikat
                = [this](QByteArrayView sn, const QString &t, TDateTime) {
                      wyslane.append({sn.toByteArray(), t});
                      return statusy.isEmpty() ? 200 : statusy.takeFirst();
                  };
        panel->UslugiWysylania.wyslijPlik
                = [](QByteArrayView, const QByteArray &, const QByteArray &) {
                      return 0;
                  };
        // Only the first argument is kept, so the tests compare that text and ignore the second
        // one.
        panel->UslugiWysylania.komunikat = [this](const QString &t, const QString &) {
            okna.append(t);
        };
        panel->resize(1000, 680);
        panel->show();
        // Tests start with the formatted vehicle selected; those that need the plain one switch to
        // it themselves.
        panel->WybierzPojazd(kCiezarowka);
    }
    // The event goes straight to the editor and is handled before sendEvent returns, so neither
    // focus nor an event loop is needed and the event can live on the stack.
    void enter()
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(panel->mTresc, &e);
    }
    // The option is changed on a copy and saved, so FormCreate has to run afterwards for the
    // panel's options to take it up. The helper returns void because ASSERT_TRUE requires it.
    void enterWysyla(bool on)
    {
        TKomSMSPanelOpcje o = panel->Opcje->Opcje();
        o.EnterWysyla = on;
        ASSERT_TRUE(o.Zapisz());
        panel->Opcje->FormCreate();
    }

    TempProgramFolder dir;
    ScopedScriptedUi ui;
    std::unique_ptr<TOKomRQ2_Panel> panel;
    QList<int> statusy;
    QList<std::pair<QByteArray, QString>> wyslane;
    QStringList okna;
};

} // namespace

TEST_F(Rq2PanelSending, EnterTakesTheKeyAndARefusedTextStaysInTheEditor)
{
    enterWysyla(true);
    panel->mTresc->setPlainText(QStringLiteral("Brama 4"));
    // Only one status is queued: the first Enter consumes 212, and the second finds the queue
    // empty and gets 200.
    statusy = {212};
    enter();
    ASSERT_EQ(wyslane.size(), 1);
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("Brama 4"))
            << "a refused message is not lost";
    EXPECT_EQ(okna, QStringList{QStringLiteral("Wystąpił błąd numer:212")});
    EXPECT_EQ(panel->Dane->Odliczanie, 2);

    enter(); // accepted now
    ASSERT_EQ(wyslane.size(), 2);
    EXPECT_TRUE(panel->mTresc->toPlainText().isEmpty());
    // Sending by Enter leaves the countdown at 2 whether refused or accepted, while the button in
    // the next test leaves it at 5.
    EXPECT_EQ(panel->Dane->Odliczanie, 2);

    // without the option Enter is a line break
    enterWysyla(false);
    // The count stays at the two earlier sends, so this key press must not add a third.
    panel->mTresc->setPlainText(QStringLiteral("a"));
    enter();
    EXPECT_EQ(wyslane.size(), 2);
}

TEST_F(Rq2PanelSending, SendingNamesTheOperatorAndTitleAndDropsAPlainVehiclesAttachments)
{
    panel->cbOper->setEditText(QStringLiteral("Marta"));
    panel->eTytul->setEditText(QStringLiteral("Trasa"));
    panel->mTresc->setPlainText(QStringLiteral("Jedź\nna Poznań"));
    panel->bWyslij->click();
    ASSERT_EQ(wyslane.size(), 1);
    EXPECT_EQ(wyslane[0].first, "10");
    // The formatted form is title, #, operator, then the text with each line break turned into a
    // bar.
    EXPECT_EQ(wyslane[0].second, QStringLiteral("Trasa#Marta|Jedź|na Poznań"));
    EXPECT_TRUE(panel->mTresc->toPlainText().isEmpty());
    EXPECT_EQ(panel->Dane->Odliczanie, 5);
    QStringList opers;
    // Sending also writes the operator to opers.txt, read back here as cp1250 lines.
    ASSERT_TRUE(velmo::czytajLinieCp1250(velmo::programPath(QStringLiteral("opers.txt")), opers));
    EXPECT_EQ(opers, QStringList{QStringLiteral("Marta")});
    EXPECT_EQ(panel->cbOper->currentText(), QStringLiteral("Marta"));

    panel->WybierzPojazd(kDostawczy);
    // The path does not exist, so an attempt to send it could show up as an error. For a plain
    // vehicle the attachment is expected to be dropped with no message.
    panel->DodajZalacznik(QStringLiteral("/nie/ma/takiego.jpg"));
    panel->mTresc->setPlainText(QStringLiteral("Jedź\nna Poznań"));
    panel->bWyslij->click();
    ASSERT_EQ(wyslane.size(), 2);
    // The plain form has no operator, though the box still holds Marta. The line break becomes a
    // semicolon and a blank, and Polish letters lose their marks: ź gives z and ń gives n.
    EXPECT_EQ(wyslane[1].second, QStringLiteral("Jedz; na Poznan"));
    EXPECT_EQ(panel->LiczbaZalacznikow(), 0);
    EXPECT_EQ(panel->bZal->text(), QStringLiteral("Zal:0"));
    EXPECT_TRUE(okna.isEmpty()) << "nothing was uploaded, so nothing failed";
}

TEST_F(Rq2PanelSending, AGroupSendWithAFailingPartShowsTheErrorAndKeepsTheText)
{
    panel->WybierzPojazdyGrupy = [] {
        return std::vector<std::int32_t>{kCiezarowka, kDostawczy};
    };
    panel->mTresc->setPlainText(QStringLiteral("Objazd"));
    panel->DodajZalacznik(QStringLiteral("/tmp/x.jpg"));
    // The first send fails and the second succeeds. Two recorded sends prove that a failure does
    // not stop the group, and the later 200 must not hide the earlier 211.
    statusy = {211, 200};
    panel->bWyslijGrupowo->click();
    ASSERT_EQ(wyslane.size(), 2);
    EXPECT_EQ(okna, QStringList{QStringLiteral("Wystąpił błąd numer:211")});
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("Objazd"));
    EXPECT_EQ(panel->LiczbaZalacznikow(), 1) << "a group send leaves the attachments";
    EXPECT_TRUE(panel->bWyslijGrupowo->isEnabled());
}

TEST_F(Rq2PanelSending, ATemplateComesBackInTheVehiclesForm)
{
    TOBXML_SzabSMS szablony;
    auto r = std::make_unique<TRekBXML_SzabSMS>();
    szablony.InicjujRekord(*r);
    r->NZ = QStringLiteral("Rozładunek");
    r->TR = QStringLiteral("Brama 4|po 10:00");
    // The list takes ownership of the record here, so its fields have to be filled in before the
    // move.
    szablony.Dodaj(std::move(r));
    ASSERT_TRUE(szablony.Zapisz());
    // An empty list answers -1, no choice, because index 0 would point at nothing.
    panel->WybierzZListy = [](const QString &, const QStringList &l) {
        return l.isEmpty() ? -1 : 0; // the first entry
    };
    panel->bSzablonCzytaj->click();
    // The same stored template is read twice: the formatted vehicle gets a line break for the bar,
    // while the plain one below keeps the bar as it was saved.
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("Brama 4\npo 10:00"));
    panel->WybierzPojazd(kDostawczy);
    panel->bSzablonCzytaj->click();
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("Brama 4|po 10:00"));

    // saving under a name that exists changes nothing and says so
    panel->PodajNazweSzablonu = [] {
        return std::optional<QString>(QStringLiteral("Rozładunek"));
    };
    panel->bSzablonZapisz->click();
    // This notice is counted in the scripted ui, not in okna, which collects only what goes
    // through the sending services.
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).size(), 1);
}

TEST_F(Rq2PanelSending, RoutesAndPointsFromOtherWindowsGoIntoTheText)
{
    using GeometriaTrasy::TPunktXY;
    // The calls go through the interface, so the test depends only on what the panel offers to
    // other windows.
    velmo::sledzenie::IPanelKomunikacjiRQ &p = *panel;
    p.WstawPunkt(52.4, 16.9);
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("<PUNKT>52.4,16.9</PUNKT>"));
    EXPECT_EQ(panel->eTytul->currentText(), QStringLiteral("Punkt"));
    TPunktXY a, b;
    a.X = 16.9;
    a.Y = 52.4;
    b.X = 21.0;
    b.Y = 52.2;
    // The points are written with Y first, so X 16.9 and Y 52.4 give 52.4,16.9, and 21.0 is
    // printed as 21. The block goes on a new line after the earlier point instead of replacing it,
    // and each point appears once though passed both as an end and in the list.
    p.WstawTrase(a, b, {a, b}, {});
    EXPECT_EQ(panel->mTresc->toPlainText(),
              QStringLiteral("<PUNKT>52.4,16.9</PUNKT>\n<TRASA>\n52.4,16.9\n52.2,21\n</TRASA>"));
    EXPECT_EQ(panel->eTytul->currentText(), QStringLiteral("Punkt")) << "the title was not empty";
}
