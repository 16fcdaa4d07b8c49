// "Edycja ustawień pojazdu" offscreen through its handlers: the showing from the three server
// reads, "Zapisz ustawienia" (ranges only when changed, the typed scale in bytes 1..3 of KS21, a
// failure keeping the dialog open), "Zapisz innym" (limits to the group without KS21, ranges
// always) and the editing right.
#include "fleet/UstawieniaKodowanie.h"
#include "fleet/ui/UstawieniaPojazdu.h"
#include "platform/ScriptedUiServices.h"
#include "server/WarstwaBaz.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace fl = velmo::flota;

namespace {

TRekPojazdSerwera upoPojazd(std::int32_t id, std::int32_t sn)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = "WZ " + QByteArray::number(4000 + id);
    return d;
}

// One recorded call of zapiszUstawienia. The SN list is kept as an owned QByteArray because the
// call passes only a view.
struct UpoZapisUstawien
{
    QByteArray sn;
    fl::TLimityUstawien limity;
    std::int32_t ks21 = 0;
    bool bezKS21 = false;
};

// byte 0 of KS21 holds the device's own bits, which the scale never changes
constexpr std::int32_t kUpoKS21 = (1000000 << 8) | 0x05;

// All server traffic and the vehicle picker go through dlg.uslugi, which SetUp fills with stubs.
// They record what is sent and return the status fields as they stand at the call, so a test sets
// a failure simply by changing a field before the handler runs.
class UstawieniaPojazduOkno : public ::testing::Test
{
protected:
    TOWarstwaBaz baza;
    velmo::ScriptedUiServices ui;
    TOEdycjaPojazdu_DefParams1 dlg;

    bool prawo = true;
    int statusUstawien = 200, statusNazw = 200, statusZakresow = 200, statusZapisu = 200;
    // Two numbers for each of six thermometers, minimum then maximum, so thermometer n (from 0)
    // has them at 2n and 2n + 1.
    fl::TZakresyTermometrow zakresy{-22, -18, 15, 28, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<QByteArrayList> wyslaneZakresy;
    std::vector<UpoZapisUstawien> zapisy;
    // Holds vehicle IDs. The dialog turns them into SNs, so 1, 2, 3 are sent as 500, 600, 700.
    std::optional<std::vector<std::int32_t>> wybor = std::vector<std::int32_t>{1, 2, 3};
    std::vector<std::vector<std::int32_t>> zaznaczonePrzyWyborze;

    void SetUp() override
    {
        baza.ZbudujBaze({upoPojazd(1, 500), upoPojazd(2, 600), upoPojazd(3, 700)}, {}, false);
        OWarstwaBaz = &baza;
        velmo::setUi(&ui);
        auto &u = dlg.uslugi;
        u.prawoEdycji = [this] {
            return prawo;
        };
        // The answer is filled in even when the status reports a failure. A dialog that used the
        // text without checking the status would then show 90 and not 0.
        u.pobierzUstawienia = [this](std::int32_t sn, QByteArray &odp) {
            EXPECT_EQ(sn, 500);
            odp = "<USTAWIENIA>\r\n <SN>500</SN>\r\n <MAXV>90</MAXV>\r\n <MAXRPM>2400</MAXRPM>\r\n"
                  " <MAXTEMP>8</MAXTEMP>\r\n <MINTEMP>-25</MINTEMP>\r\n <RPMJAL>700</RPMJAL>\r\n"
                  " <RPML>1000</RPML>\r\n <RPMH>1700</RPMH>\r\n <KS21>"
                  + QByteArray::number(kUpoKS21) + "</KS21>\r\n</USTAWIENIA>";
            return statusUstawien;
        };
        // An empty name means that the vehicle has no such thermometer, and its row is disabled.
        // Here two of the six are named.
        u.nazwyTermometrow = [this](std::int32_t, QStringList &nazwy) {
            nazwy = {QStringLiteral("Chłodnia"), QStringLiteral("Kabina"), {}, {}, {}, {}};
            return statusNazw;
        };
        u.pobierzZakresy = [this](std::int32_t, fl::TZakresyTermometrow &z) {
            z = zakresy;
            return statusZakresow;
        };
        // Saving ranges succeeds in every test here; only the limits save has a status that can be
        // changed.
        u.zapiszZakresy = [this](const QByteArrayList &linie) {
            wyslaneZakresy.push_back(linie);
            return 200;
        };
        u.zapiszUstawienia = [this](QByteArrayView sn, const fl::TLimityUstawien &l,
                                    std::int32_t ks21, bool bez) {
            zapisy.push_back({sn.toByteArray(), l, ks21, bez});
            return statusZapisu;
        };
        // Records which vehicles were ticked when the picker opened, then answers with wybor.
        u.wybierzPojazdy = [this](const std::vector<std::int32_t> &obecne) {
            zaznaczonePrzyWyborze.push_back(obecne);
            return wybor;
        };
    }
    void TearDown() override
    {
        velmo::setUi(nullptr);
        OWarstwaBaz = nullptr;
    }
};

} // namespace

TEST_F(UstawieniaPojazduOkno, ShowsTheSettingsTheNamedThermometersAndTheRanges)
{
    dlg.UstawSN(500);
    EXPECT_EQ(dlg.eMaxV->text(), QStringLiteral("90"));
    EXPECT_EQ(dlg.eMaxRPM->text(), QStringLiteral("2400"));
    EXPECT_EQ(dlg.eMinTemp->text(), QStringLiteral("-25"));
    EXPECT_EQ(dlg.eRPMH->text(), QStringLiteral("1700"));
    // The whole word is kept, byte 0 included, because a save needs those bits again.
    EXPECT_EQ(dlg.KS21, kUpoKS21);
    EXPECT_EQ(dlg.eLPalSkala->text(), QStringLiteral("1.0000000"));
    EXPECT_EQ(dlg.eTN[0]->text(), QStringLiteral("Chłodnia"));
    EXPECT_TRUE(dlg.eTMin[1]->isEnabled());
    EXPECT_FALSE(dlg.eTMin[2]->isEnabled());
    EXPECT_FALSE(dlg.eTN[5]->isEnabled());
    // Row 1 takes its minimum from position 2 of the ranges, row 0 its maximum from position 1,
    // and row 5 its maximum from position 11.
    EXPECT_EQ(dlg.eTMin[1]->text(), QStringLiteral("15"));
    EXPECT_EQ(dlg.eTMax[0]->text(), QStringLiteral("-18"));
    EXPECT_EQ(dlg.eTMax[5]->text(), QStringLiteral("0"));
    EXPECT_TRUE(dlg.bZapisz->isEnabled());
    EXPECT_TRUE(dlg.gObroty->isEnabled());
}

TEST_F(UstawieniaPojazduOkno, FailedReadsLeaveZerosAndDisabledRows)
{
    // All three reads fail while the stubs still hand over real values, so the zeros below show
    // that each status is checked.
    statusUstawien = 500;
    statusNazw = 212;
    statusZakresow = 211;
    dlg.UstawSN(500);
    EXPECT_EQ(dlg.eMaxV->text(), QStringLiteral("0"));
    EXPECT_EQ(dlg.KS21, 0);
    for (std::size_t n = 0; n < 6; ++n) {
        EXPECT_TRUE(dlg.eTN[n]->text().isEmpty());
        EXPECT_FALSE(dlg.eTMax[n]->isEnabled());
        EXPECT_EQ(dlg.eTMin[n]->text(), QStringLiteral("0"));
    }
    // The kept ranges are zero as well as the fields, so a later comparison with the fields finds
    // no change.
    EXPECT_EQ(dlg.Zakresy, fl::TZakresyTermometrow{});
}

TEST_F(UstawieniaPojazduOkno, SaveSendsRangesOnlyWhenChangedAndTheScaleInBytes1To3)
{
    struct Przypadek
    {
        const char *nazwa;
        QString skala;
        bool zmienionyZakres;
        // The expected word is this number shifted up by one byte, with the 0x05 the vehicle
        // already had. For "0,01" that is 10000 in bytes 1 to 3.
        std::int32_t skalaKS21; // the 24-bit number the scale gives
    } przypadki[] = {
            {"unchanged ranges, 0,01 L", QStringLiteral("0,01"), false, 10000},
            {"a changed range, 20 L", QStringLiteral("20"), true,
             UstawieniaKodowanie::kMaksSkalaKS21},
            {"unchanged ranges, empty scale", QString(), false, 1000000},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        wyslaneZakresy.clear();
        zapisy.clear();
        dlg.setResult(QDialog::Rejected);
        // Reading the vehicle again resets the fields and the ranges they are compared with, so a
        // range changed in one case does not count in the next.
        dlg.UstawSN(500);
        dlg.eLPalSkala->setText(p.skala);
        // One limit is changed and the others are left alone, to show that a save sends the full
        // set: 85 as typed and the idle speed 700 as read.
        dlg.eMaxV->setText(QStringLiteral("85"));
        if (p.zmienionyZakres)
            dlg.eTMax[1]->setText(QStringLiteral("30"));
        dlg.ZapiszClick();
        ASSERT_EQ(zapisy.size(), 1u);
        EXPECT_EQ(zapisy[0].sn, "500");
        EXPECT_FALSE(zapisy[0].bezKS21);
        EXPECT_EQ(zapisy[0].ks21, (p.skalaKS21 << 8) | 0x05);
        EXPECT_EQ(zapisy[0].limity.maxV, 85);
        EXPECT_EQ(zapisy[0].limity.rpmJalowe, 700);
        ASSERT_EQ(wyslaneZakresy.size(), p.zmienionyZakres ? 1u : 0u);
        if (p.zmienionyZakres) {
            fl::TZakresyTermometrow z = zakresy;
            // The maximum of the second thermometer is position 3; it goes from 28 to 30 and the
            // other eleven values are sent as they were read.
            z[3] = 30;
            EXPECT_EQ(wyslaneZakresy[0], fl::LinieZapisuZakresow("500", z));
        }
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

TEST_F(UstawieniaPojazduOkno, AFailedSaveShowsTheStatusAndKeepsTheDialogOpen)
{
    // The failure is set for the save alone, so the dialog first fills normally and the one
    // message comes from saving.
    statusZapisu = 500;
    dlg.UstawSN(500);
    dlg.ZapiszClick();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Wystąpił problem z zapisem: 500")});
    EXPECT_EQ(ui.callsOf(QStringLiteral("message")).front().caption, QStringLiteral("Uwaga"));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

TEST_F(UstawieniaPojazduOkno, SaveToOthersSendsLimitsWithoutKS21AndRangesAlways)
{
    struct Przypadek
    {
        const char *nazwa;
        bool limity, termometry;
        int status;
        QString komunikat, podpis;
    } przypadki[] = {
            {"both", true, true, 200, QStringLiteral("Zapisano ustawienia wybranym pojazdom"),
             QStringLiteral("Wykonano")},
            {"limits refused", true, false, 403, QStringLiteral("Wystąpił problem z zapisem: 403"),
             QStringLiteral("Uwaga")},
            {"ranges only", false, true, 200, QString(), QString()},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        wyslaneZakresy.clear();
        zapisy.clear();
        zaznaczonePrzyWyborze.clear();
        // The log is emptied for each case because the caption check below takes the first message
        // in it.
        ui.clear();
        statusZapisu = p.status;
        dlg.UstawSN(500);
        dlg.cbGrup1->setChecked(p.limity);
        dlg.cbGrupTermom->setChecked(p.termometry);
        dlg.eMaxV->setText(QStringLiteral("80"));
        dlg.ZapiszInnymClick();
        // the picker starts with this vehicle chosen
        EXPECT_EQ(zaznaczonePrzyWyborze, (std::vector<std::vector<std::int32_t>>{{1}}));
        ASSERT_EQ(zapisy.size(), p.limity ? 1u : 0u);
        if (p.limity) {
            // The dialog's own vehicle is in the list only because the picker returned it together
            // with the others.
            EXPECT_EQ(zapisy[0].sn, "500,600,700");
            // KS21 holds a scale and bits that belong to one device, so copying it to a group
            // would overwrite the others' own.
            EXPECT_TRUE(zapisy[0].bezKS21);
            EXPECT_EQ(zapisy[0].limity.maxV, 80);
        }
        // unchanged ranges go to the group all the same
        ASSERT_EQ(wyslaneZakresy.size(), p.termometry ? 1u : 0u);
        if (p.termometry) {
            EXPECT_EQ(wyslaneZakresy[0], fl::LinieZapisuZakresow("500,600,700", zakresy));
        }
        // A save of ranges alone reports nothing when it succeeds; the confirmation belongs to the
        // limits.
        EXPECT_EQ(ui.messages(), p.komunikat.isEmpty() ? QStringList{} : QStringList{p.komunikat});
        if (!p.komunikat.isEmpty()) {
            EXPECT_EQ(ui.callsOf(QStringLiteral("message")).front().caption, p.podpis);
        }
        // Saving to others leaves the dialog open even on success, unlike "Zapisz ustawienia".
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    }
}

TEST_F(UstawieniaPojazduOkno, SaveToOthersDoesNothingWithoutABoxOrAChoice)
{
    dlg.UstawSN(500);
    dlg.ZapiszInnymClick();
    EXPECT_TRUE(zaznaczonePrzyWyborze.empty()) << "no box ticked: no picker";
    dlg.cbGrup1->setChecked(true);
    dlg.cbGrupTermom->setChecked(true);
    // Three answers that leave nobody to write to: the picker cancelled, an empty list, and the ID
    // 99, which is not in the vehicle base.
    for (const auto &w : {std::optional<std::vector<std::int32_t>>{},
                          std::optional<std::vector<std::int32_t>>{std::vector<std::int32_t>{}},
                          std::optional<std::vector<std::int32_t>>{{99}}}) {
        wybor = w;
        dlg.ZapiszInnymClick();
    }
    // The picker did open each time, so it was its answer that stopped the save and not the boxes.
    EXPECT_EQ(zaznaczonePrzyWyborze.size(), 3u);
    EXPECT_TRUE(zapisy.empty());
    EXPECT_TRUE(wyslaneZakresy.empty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(UstawieniaPojazduOkno, WithoutTheRightTheLimitsAndButtonsAreDisabled)
{
    prawo = false;
    dlg.UstawSN(500);
    // The list names its element type because the widgets are of different classes and would not
    // deduce to one.
    for (QWidget *w : std::initializer_list<QWidget *>{dlg.gAlarmowe, dlg.gSkala, dlg.gObroty,
                                                       dlg.cbGrup1, dlg.bZapisz, dlg.bZapiszInnym})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_EQ(dlg.eMaxV->text(), QStringLiteral("90")) << "still shown";
}
