// A haulier's eight trucks recalculated for January and February in batches of three, the
// second batch failing once; the locked months in the list window; three weeks of archived and
// provisionally deleted days in the check table.
#include "fleet/ui/NarzedziaSerweraShots.h"

#include "core/DateTime.h"
#include "fleet/ui/PrzeliczanieDanych.h"
#include "fleet/ui/TestMemo2.h"
#include "fleet/ui/ZaufaneOkresy.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace velmo {

namespace narzedzia_shots {

const char *const kNazwy[]
        = {"DAF XF 480 WPR 2231A",   "Iveco S-Way EL 7K301",   "MAN TGX 18.510 WGM 441",
           "Mercedes Actros EPI 20", "Renault T 480 WND 8H21", "Scania R450 WX 1021M",
           "Volvo FH 460 WE 5T114",  "Volvo FH 500 WE 5T200"};

// Both the ids 1..8 and the serial offsets land on the same eight names: 1 gives index 0, 8 gives
// index 7, and 9 wraps round to index 0. An argument of 0 gives -1 % 8 = -1 in C++, hence the sign
// test and the empty name.
QString nazwa(std::int32_t idLubSn)
{
    const int i = (idLubSn - 1) % 8;
    return i >= 0 ? QString::fromUtf8(kNazwy[i]) : QString();
}

TOTechPrzeliczStyleJazdy *przeliczanie()
{
    const QString katalog = QDir::tempPath() + QStringLiteral("/velmo_shot_przeliczanie/");
    QDir().mkpath(katalog);
    // The queue file is removed before the window is built on this folder, so a file left there by
    // an earlier call cannot colour the picture.
    QFile::remove(katalog + QStringLiteral("przeliczkolejka.txt"));
    auto *w = new TOTechPrzeliczStyleJazdy(nullptr, katalog);
    TPrzeliczanieDanychLogika &l = w->Logika;
    // The clock and the attempt counter are shared pointers because the handlers below stay in the
    // window's logic after this function has returned.
    auto zegar = std::make_shared<std::uint32_t>(0);
    auto proby = std::make_shared<int>(0);
    // Time is simulated: each call moves the clock on by 3700 before returning it, so the first
    // reading is 3700 and the second 7400, whatever the machine's speed.
    l.Tick = [zegar] {
        return *zegar += 3700;
    };
    l.SNPojazdu = [](std::int32_t id) {
        return 204100 + id;
    };
    l.NazwaZSN = [](std::int32_t sn) {
        return nazwa(sn - 204100);
    };
    // Only the second call answers with an empty array, which is the one failure of the run; the
    // repeated attempt is call three and succeeds again.
    l.Serwer.Metadane = [proby](const QList<std::int32_t> &, TDateTime, TDateTime) {
        return ++*proby == 2 ? QByteArray() : QByteArray("WE17");
    };
    l.Serwer.StyleJazdy = [](const QByteArray &, TDateTime, TDateTime) {
        return 0;
    };
    l.Serwer.Zaufane = [](const QByteArray &, TDateTime, TDateTime, int) {
        return 0;
    };
    // Truck i gets (i % 3) + 1 months counted from January: truck 1 two, truck 2 three, truck 3
    // one, 17 entries in all. An entry reads <TE>204101;2026;1</TE>, with the same 204100 offset
    // that SNPojazdu uses.
    l.Serwer.PobierzZaufane = [](TDateTime, TDateTime, QByteArray &o) {
        o.clear();
        for (int i = 1; i <= 8; ++i)
            for (int m = 1; m <= (i % 3) + 1; ++m)
                o += "<TE>" + QByteArray::number(204100 + i) + ";2026;" + QByteArray::number(m)
                     + "</TE>\r\n";
        return 0;
    };
    l.Komunikat = [](const QString &, const QString &) {
    };
    // The year is kept as an offset from kPierwszyRok and the months from zero, so the same
    // numbers serve as combo box indexes further down.
    l.Rok = 2026 - TPrzeliczanieDanychLogika::kPierwszyRok;
    l.MiesOd = 0;
    l.MiesDo = 1;
    l.Meta = l.Style = l.Trusted = true;
    l.Ilosc = QStringLiteral("3");
    w->eIlosc->setText(QStringLiteral("3"));
    l.UstawWybrane({1, 2, 3, 4, 5, 6, 7, 8});
    w->ePojazd->setText(QStringLiteral("Wybrano: 8"));
    w->cbMeta->setChecked(true);
    w->cbStyle->setChecked(true);
    w->cbTrusted->setChecked(true);
    w->cbRok->setCurrentIndex(l.Rok);
    w->cbMiesOd->setCurrentIndex(0);
    w->cbMiesDo->setCurrentIndex(1);
    w->Button1Click();
    w->Timer1Timer();
    w->Timer1Timer(); // the second batch fails and the countdown starts
    l.Odliczanie = 1; // five minutes later
    // The ticks are called by hand instead of waiting for the timer. The limit of ten keeps the
    // shot from looping forever if the run does not end.
    for (int i = 0; i < 10 && l.TimerDziala; ++i)
        w->Timer1Timer();
    // Stopped so that no later tick changes the window after it has been handed over.
    w->Timer1.stop();
    return w;
}

std::vector<TRekTRMTC> tabela()
{
    TZaufaneOkresyLogika l;
    l.NazwaPojazdu = [](std::int32_t id) {
        return nazwa(id);
    };
    l.KategoriaPojazdu = [](std::int32_t id) {
        return id <= 4 ? QStringLiteral("Chłodnie") : QStringLiteral("Plandeki");
    };
    // Both ends count: 2 to 22 February is 21 days, matching d = 0..20 in the loop.
    const TDateTime od = fromQDate(QDate(2026, 2, 2)), do_ = fromQDate(QDate(2026, 2, 22));
    QByteArray odp;
    for (int id = 1; id <= 8; ++id)
        for (int d = 0; d < 21; ++d) {
            const QDate dzien = QDate(2026, 2, 2).addDays(d);
            const char *status = nullptr;
            // Trucks 3 and 6 have "A" for the first week only, the others for two weeks. Even ids
            // then go on with "U" up to d = 16. So truck 2 has "A" on 2-15 February and "U" on
            // 16-18, truck 6 has "A" on 2-8 and "U" on 9-18, and truck 3 has nothing after the
            // 8th.
            if (d < 14 && (id % 3 != 0 || d < 7))
                status = "A";
            else if (d < 17 && id % 2 == 0)
                status = "U";
            if (status)
                odp += "<TR>" + QByteArray::number(id) + ";"
                       + dzien.toString(QStringLiteral("yyMMdd")).toLatin1() + ";" + status
                       + "</TR>\r\n";
        }
    return l.Tabela(odp, od, do_);
}

} // namespace narzedzia_shots

void registerServerToolsShots()
{
    registerShot(QStringLiteral("TOTechPrzeliczStyleJazdy"),
                 [] { return narzedzia_shots::przeliczanie(); });
    registerShot(QStringLiteral("TOTestMemo2"), [] {
        // The recalculation window is built only for the list its logic returns from Sprawdz; the
        // list is handed over before the window is deleted, and no result gives an empty list.
        auto *w = narzedzia_shots::przeliczanie();
        auto *lista = new TOTestMemo2;
        lista->Ustaw(w->Logika.Sprawdz().value_or(QStringList()));
        delete w;
        return lista;
    });
    registerShot(QStringLiteral("TOTrustedRAWMagane"), [] {
        auto *w = new TOTrustedRAWMagane;
        // No run takes place here: a state of 4 done out of 6 is written by hand, into the logic
        // and into the widgets alike, so that the two agree.
        w->Logika.Wybrane = {1, 2, 3, 4, 5, 6};
        w->Button1->setText(w->Logika.TekstWyboru());
        w->eOdD->UstawDate(fromQDate(QDate(2026, 2, 2)));
        w->eDoD->UstawDate(fromQDate(QDate(2026, 2, 22)));
        w->rbUsunTmp->setChecked(true);
        w->Logika.Przycisk = QStringLiteral("...");
        w->Logika.PrzyciskAktywny = false;
        w->Logika.PostepMax = 6;
        w->Logika.Postep = 4;
        w->Button2->setText(w->Logika.Przycisk);
        w->Button2->setEnabled(false);
        w->pb->setRange(0, 6);
        w->pb->setValue(4);
        return w;
    });
    registerShot(QStringLiteral("TOTrustedRAWManage_TabCheck"), [] {
        auto *t = new TOTrustedRAWManage_TabCheck(narzedzia_shots::tabela());
        t->resize(960, 240);
        t->Ekran->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 1), true);
        return t;
    });
}

} // namespace velmo
