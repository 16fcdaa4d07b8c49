// The order editor's window with recording page hosts: what the pages' callbacks show in its
// boxes, the "Mapa" menu's switch and the page change's calls.
#include "maps/KontenerNagrywajacy.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "planning/ui/NW_EdycjaZlecenia.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Stands in for the order store: every save succeeds under a numbered name and every read returns
// 1 without touching its output, so the window never gets stored content back.
class TMagazynOknaMap : public TMagazynZlecen
{
public:
    int Wyslij(const QByteArray &, const QByteArray &name, const QByteArray &,
               QByteArray &stored) override
    {
        // Every '*' in the proposed name becomes the save's number. The counter goes up before
        // use, so a first save under "Z*" is stored as "Z1"; a name without '*' still uses up a
        // number.
        stored = name;
        stored.replace('*', QByteArray::number(++last));
        return 0;
    }
    int Pobierz(const QByteArray &, const QByteArray &, QByteArray &) override { return 1; }
    int last = 0;
};

// Builds the real window around two recording hosts. Tests play the page's part through Wywolaj
// and read what the window sent back through Skrypty.
class EdycjaZleceniaMapyOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::setUi(&ui);
        TNW_EdycjaZleceniaLogika::Uslugi u;
        // A successful listing with no files: no vehicle template is loaded, so the script lists
        // expected below hold only options and drawing.
        u.listaPlikow = [](const QByteArray &, const QByteArray &, QList<QByteArray> &l) {
            l.clear();
            return 0;
        };
        u.funkcjaAktywna = [](int) {
            return true;
        };
        u.nazwaPojazdu = u.nazwaKierowcy = [](std::int32_t) {
            return QString();
        };
        u.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) {
            return QString();
        };
        u.informacjeOPojezdzie = [](std::int32_t) {
            return TVehicleInfo{};
        };
        auto m = std::make_unique<TKontenerNagrywajacy>();
        auto e = std::make_unique<TKontenerNagrywajacy>();
        // The plain pointers have to be taken before the moves below, which leave m and e empty.
        mapa = m.get();
        etapy = e.get();
        okno = std::make_unique<TONW_EdycjaZlecenia>(nullptr, std::move(m), std::move(e), u,
                                                     &magazyn);
        // Replaces the loading of a page by a record "<map number> <address>", where 0 is the
        // order map and 1 the stages map.
        okno->Mapy().widok.nawiguj = [this](TNW_EdycjaZleceniaMapy::Mapa k, const QString &a) {
            nawigacje << QString::number(int(k)) + u' ' + a;
        };
        okno->Mapy().uslugi.adresStrony = [](const QString &s) {
            return QStringLiteral("http://strony.test/") + s;
        };
        okno->Mapy().uslugi.pobierzPliki
                = [](const QByteArray &, const QList<QByteArray> &, QByteArray &) {
                      return 1;
                  };
        mapa->PobierzOknoStrony();
        etapy->PobierzOknoStrony();
    }
    void TearDown() override
    {
        // The window goes while the scripted services are still installed, so nothing it does on
        // closing meets a null service.
        okno.reset();
        velmo::setUi(nullptr);
    }

    velmo::test::TempProgramFolder folder;
    velmo::ScriptedUiServices ui;
    TMagazynOknaMap magazyn;
    // Borrowed from the window, which owns both hosts; they must not be used after okno is reset.
    TKontenerNagrywajacy *mapa = nullptr, *etapy = nullptr;
    std::unique_ptr<TONW_EdycjaZlecenia> okno;
    QStringList nawigacje;
};

} // namespace

TEST_F(EdycjaZleceniaMapyOkno, TheOrderMapsCallbacksFillTheAddressAndClientBoxes)
{
    TNW_EdycjaZleceniaLogika &l = okno->Logika();
    ASSERT_TRUE(
            mapa->Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 1}));
    EXPECT_TRUE(okno->AddStageBtn->isEnabled());
    TNW_CommisionStage *s = l.Zlecenie.AddStage(QStringLiteral("Załadunek"));
    // A value other than -1, so that the reset at the end of the test can be seen.
    s->ClientId = 4;
    l.BiezacyEtap = s;
    okno->ClientComboBox->addItem(QStringLiteral("Hurtownia"));
    okno->ClientComboBox->setCurrentIndex(0);

    // QComboBox selects the first item put into an empty box and shows its text. Filling the list
    // must therefore restore what the user typed, which the last check of this block covers.
    okno->AddressComboBox->setEditText(QStringLiteral("Poznań, Gło"));
    ASSERT_TRUE(mapa->Wywolaj(QStringLiteral("SetPredictions"),
                              {QStringLiteral("Poznań, ul. Głogowska 1|Poznań, ul. Głogowska 2"),
                               QStringLiteral("a|b")}));
    ASSERT_EQ(okno->AddressComboBox->count(), 2);
    EXPECT_EQ(okno->AddressComboBox->itemText(1), QStringLiteral("Poznań, ul. Głogowska 2"));
    EXPECT_EQ(okno->AddressComboBox->currentText(), QStringLiteral("Poznań, Gło"));

    // Id 0 is the index of the current stage. The client's index was set from code and does not
    // count as a choice, so the new address removes the client from the box and from the stage
    // alike.
    ASSERT_TRUE(mapa->Wywolaj(QStringLiteral("SetMarkerData"),
                              {0, 52.4, 16.9, QStringLiteral("Poznań, ul. Głogowska 1")}));
    EXPECT_EQ(okno->AddressComboBox->currentText(), QStringLiteral("Poznań, ul. Głogowska 1"));
    EXPECT_EQ(okno->ClientComboBox->currentIndex(), -1);
    EXPECT_EQ(okno->ClientComboBox->currentText(), QString());
    EXPECT_EQ(s->ClientId, -1);
}

TEST_F(EdycjaZleceniaMapyOkno, TheMapMenuSwitchesBothPagesAndThePageChangeRedrawsTheStages)
{
    TNW_EdycjaZleceniaLogika &l = okno->Logika();
    ASSERT_EQ(l.RodzajMapy, 0);
    // The flags are set by hand instead of through "mapInitialized", because readiness sends
    // scripts of its own and the exact lists below would then hold more than the page change.
    l.MapaGotowa = l.MapaEtapowGotowa = true;
    l.Zlecenie.AddStage(QStringLiteral("Załadunek"))->Address = QStringLiteral("Kutno");

    // "Etapy" becomes active: the options to both ready pages, then the stages map redrawn
    okno->CommisionPageControl->setCurrentIndex(1);
    // The test sets neither a template nor an optimisation, so "0" and 50 are the values the
    // editor starts with.
    EXPECT_EQ(mapa->Skrypty(),
              (QStringList{QStringLiteral("setOptionValue(\"ptv-vt-init\",\"0\")"),
                           QStringLiteral("setOptionValue(\"ptv-optimization\",\"50\")")}));
    EXPECT_EQ(etapy->Skrypty(),
              (QStringList{QStringLiteral("setOptionValue(\"ptv-vt-init\",\"0\")"),
                           QStringLiteral("setOptionValue(\"ptv-optimization\",\"50\")")}
               + velmo::zlecenia::skrypt::RysowanieEtapow(l.Zlecenie, true, QStringLiteral("0"),
                                                          50)));

    // Both readiness flags drop at once, since the new documents have not reported yet;
    // PokazPoZmianieMapy stays set to remember the switch until they do.
    okno->GoogleMapMit->trigger();
    EXPECT_TRUE(okno->GoogleMapMit->isChecked());
    EXPECT_FALSE(okno->ptvMapMit->isChecked());
    EXPECT_EQ(l.RodzajMapy, 1);
    EXPECT_FALSE(l.MapaGotowa);
    EXPECT_FALSE(l.MapaEtapowGotowa);
    EXPECT_TRUE(l.PokazPoZmianieMapy);
    EXPECT_EQ(nawigacje,
              (QStringList{QStringLiteral("0 http://strony.test/google/gm_zlecenia_mod3.html"),
                           QStringLiteral("1 http://strony.test/google/gm_zlecenia_mod3.html")}));
    // choosing the kind shown already loads nothing
    nawigacje.clear();
    okno->GoogleMapMit->trigger();
    EXPECT_TRUE(nawigacje.isEmpty());
    // Triggering a checkable action can toggle it off, so the mark of the current kind is checked
    // as well as the missing navigation.
    EXPECT_TRUE(okno->GoogleMapMit->isChecked());
}
