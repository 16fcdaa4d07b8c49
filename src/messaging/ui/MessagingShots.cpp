/*
 * Registers messaging windows under their class names, pairing each name with a lambda that builds
 * the window and fills it with fixed sample data. The common path is to create the widget, write
 * straight into its public members, tell its model or list to refresh, and return the pointer. The
 * refresh has to follow the data, because filling a plain container tells no view that rows have
 * appeared. Times are day numbers with the hour as a fraction, so 46384 + 10.0 / 24 is ten in the
 * morning of day 46384.
 */
#include "messaging/ui/MessagingShots.h"

#include "messaging/ui/EV_RapKom_Opcje.h"
#include "messaging/ui/EV_RaportKomunikacjiShots.h"
#include "messaging/ui/KomRQ1Shots.h"
#include "messaging/ui/KomRQ2_Panel.h"
#include "messaging/ui/KomSMSPanel_Opcje.h"
#include "messaging/ui/KomSMS_MultiWys.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "messaging/ui/KomSMS_Raport.h"
#include "messaging/ui/MB_WyszCentralke.h"
#include "messaging/ui/RaportWyslanychSMS.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzDate.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeWidget>

namespace velmo {

void registerMessagingShots()
{
    registerKomRQ1Shots();
    registerCommunicationReportShots();
    registerKomRQ2PanelShot();
    registerShot(QStringLiteral("TOEV_RapKomunikacji_Opcje"), [] {
        auto *w = new TOEV_RapKomunikacji_Opcje();
        // Index 2 is the third button of the group; the other settings stay as the constructor
        // left them.
        w->rgWyswietlaj[2]->setChecked(true);
        return w;
    });
    registerShot(QStringLiteral("TOKomSMSPanel_Opcje"), [] {
        auto *w = new TOKomSMSPanel_Opcje();
        // a dispatcher's usual choice beside the defaults
        w->cbEnterWysyla->setChecked(true);
        return w;
    });
    registerShot(QStringLiteral("TOKomSMS_Panel"), [] {
        // a morning's exchange with two drivers and a vehicle, the received list open
        const TDateTime teraz = 46384 + 10.0 / 24;
        // The services are filled in before the panel exists, since they are handed over in its
        // constructor.
        TKomSMS_PanelDane::TUslugi u;
        u.uruchomWatek = false;
        // The panel's clock is pinned to the same teraz that the sample messages count back from,
        // so their age does not depend on when the picture is made.
        u.teraz = [teraz] {
            return teraz;
        };
        // One lambda serves both calls. It leaves the byte array untouched and returns 212, so no
        // message can arrive this way and mix with the samples.
        u.odbierzSMS = u.pobierzZleceniaSMS = [](TDateTime, QByteArray &) {
            return 212;
        };
        auto *w = new TOKomSMS_Panel(nullptr, u);
        w->show();
        // the phone book and the tables as a morning leaves them (the showing read the empty
        // files of the shot's folder)
        TOBXML_Pojazdy pojazdy;
        TOBXML_Kierowcy kierowcy;
        auto kierowca = [&](const QString &nazwa, const QString &tel) {
            auto k = kierowcy.NowyRekord();
            k->S_NZ = nazwa;
            k->S_T1 = tel;
            // k must not be used after the move.
            kierowcy.Dodaj(std::move(k));
        };
        kierowca(QStringLiteral("Jan Kowalski"), QStringLiteral("601 234 567"));
        kierowca(QStringLiteral("Anna Wiśniewska"), QStringLiteral("602 345 678"));
        auto p = std::make_unique<TRekPojazdy>();
        p->SN = 1001;
        p->NAZWA = QStringLiteral("WZ 4521K Scania");
        p->TK1 = QStringLiteral("603 456 789");
        pojazdy.Dodaj(std::move(p));
        // The book has to be built before odb runs, since odb asks it for the contact's name. The
        // tables hold 601 234 567 while the messages carry 48601234567, so a name appears only
        // where the lookup treats both forms as one number.
        w->KsiazkaTelefonow.Zbuduj(&pojazdy, &kierowcy);
        const double min = 1.0 / 1440;
        // t counts minutes back from teraz: 180 / 1440 of a day is three hours, which puts the
        // first message at 07:00 and the one with t = 12 at 09:48.
        auto wys = [&](double t, const char *nr, const QString &tr) {
            w->Dane->TabelaWyslanych.Dodaj(std::make_unique<TRekBXML_SMS>(
                    TRekBXML_SMS{teraz - t * min, QString::fromLatin1(nr), tr}));
        };
        // A received message goes into two places, the table and the display list, with the same
        // time, number and text. Filling just one would let the two disagree.
        auto odb = [&](double t, const char *nr, const QString &tr) {
            w->Dane->TabelaOdebranych.Dodaj(std::make_unique<TRekBXML_SMS>(
                    TRekBXML_SMS{teraz - t * min, QString::fromLatin1(nr), tr}));
            KomSMS::TRekEkran l;
            l.Rodzaj = 2;
            l.Czas = teraz - t * min;
            l.Numer = QString::fromLatin1(nr);
            l.Nazwa = w->KsiazkaTelefonow.NazwaDlaNumeru(l.Numer);
            l.Tresc = tr;
            w->Dane->ListaOdebranych.push_back(l);
        };
        wys(180, "48601234567",
            QStringLiteral("Dzien dobry, prosze o potwierdzenie godziny "
                           "rozladunku w Poznaniu."));
        odb(171, "48601234567", QStringLiteral("Rozladunek 10:30, brama 4. Jestem za Koninem."));
        wys(95, "48602345678", QStringLiteral("Zaladunek w Kutnie przesuniety na 13:00."));
        odb(88, "48602345678", QStringLiteral("OK, przyjelam."));
        wys(42, "48601234567",
            QStringLiteral("Po rozladunku prosze jechac do Swiecka (DE), "
                           "dokumenty w skrzynce."));
        odb(35, "48601234567", QStringLiteral("Zrozumialem, ruszam ok. 11:15."));
        wys(12, "48603456789", QStringLiteral("#stan##"));
        // the first fill of the tree, then a reply that came later for a collapsed contact
        w->Drzewo.Wyczysc();
        // The tree, its widget and both marks go back to zero together, so that the next
        // OdswiezRozmowe starts from nothing.
        w->tv->clear();
        w->OstatnioOdebrany = w->OstatnioWyslany = 0;
        w->eNrTel->setText(QStringLiteral("48601234567"));
        // The name is looked up from the text just placed in eNrTel, so the number has to be set
        // first.
        w->eNazwa->setText(w->KsiazkaTelefonow.NazwaDlaNumeru(w->eNrTel->text()));
        w->LicznikNumeru = 0;
        w->OdswiezRozmowe();
        // Added between two refreshes, so the second one has to bring it into a tree that already
        // exists. Moved up to the others, it would be drawn with the first fill.
        odb(2, "48602345678", QStringLiteral("Jestem na miejscu, czekam na rampe."));
        w->OdswiezRozmowe();
        w->Dane->PoOdebraniu();
        w->mTresc->setPlainText(QStringLiteral("Prosze o informacje po przekroczeniu granicy."));
        w->SpeedButton3Click();
        {
            // the open contact's node, opened without the lookup that a click starts
            const QSignalBlocker b(w->tv);
            // Index 1 is the second top-level node, so the tree must hold two contacts by now. The
            // blocker ends with this block, and PokazDrzewo runs with signals back on.
            w->tv->topLevelItem(1)->setExpanded(true);
        }
        w->PokazDrzewo();
        return w;
    });

    registerShot(QStringLiteral("TOKomSMS_MultiWys"), [] {
        // a group send half way: the first three recipients queued
        TKomSMS_PanelDane::TUslugi u;
        u.uruchomWatek = false;
        u.odbierzSMS = u.pobierzZleceniaSMS = [](TDateTime, QByteArray &) {
            return 212;
        };
        // The panel is not shown here; it exists because the group window is constructed on it.
        auto *panel = new TOKomSMS_Panel(nullptr, u);
        auto *w = new TOKomSMS_MultiWys(panel);
        const std::pair<const char *, const char *> odbiorcy[] = {
                {"601 234 567", "Jan Kowalski"},      {"602 345 678", "Anna Wiśniewska"},
                {"603 456 789", "WZ 4521K Scania"},   {"604 567 890", "Tomasz Lewandowski"},
                {"605 678 901", "WX 7731M Volvo FH"}, {"606 789 012", "Katarzyna Zielińska"},
                {"607 890 123", "Marek Wójcik"},
        };
        for (const auto &[n, nazwa] : odbiorcy) {
            TRekOdbiorcaSMS r;
            r.Numer = QString::fromLatin1(n);
            // The names contain Polish letters in UTF-8, which fromLatin1 would split into wrong
            // characters. The numbers are plain ASCII, so Latin-1 is enough for them.
            r.Nazwa = QString::fromUtf8(nazwa);
            w->Dane.Dodaj(r);
        }
        // Rows 0 to 2 of the seven are marked before the list is refreshed, so row 2, selected
        // below, is the last one marked.
        for (int i = 0; i < 3; ++i)
            w->Dane.Odbiorcy[std::size_t(i)]->Wyslano = true;
        w->OdswiezListe();
        w->Ekran->selectRow(2);
        // The panel has no parent, so its deletion is tied to the end of w.
        QObject::connect(w, &QObject::destroyed, panel, &QObject::deleteLater);
        w->setParent(nullptr, Qt::Window);
        return w;
    });
    registerShot(QStringLiteral("TOKomSMS_Raport"), [] {
        // a week's exchange with one driver
        auto *w = new TOKomSMS_Raport();
        w->eNrTel->setText(QStringLiteral("48601234567"));
        w->eOdD->UstawDate(46384);
        w->eDoD->UstawDate(46388);
        const double h = 1.0 / 24;
        // Kind 1 carries the dispatcher's texts and 2 the driver's, matching the 2 that received
        // messages get in the panel above. t is a full day number: 46384 + 7.7 * h is 07:42.
        auto wiersz = [&](std::uint8_t rodzaj, double t, const QString &tr) {
            w->Wiersze.push_back(TRekWierszSMS{rodzaj, t, tr});
        };
        wiersz(1, 46384 + 7.5 * h,
               QStringLiteral(
                       "Dzien dobry, prosze o potwierdzenie godziny rozladunku w Poznaniu."));
        wiersz(2, 46384 + 7.7 * h, QStringLiteral("Rozladunek 10:30, brama 4. Jestem za Koninem."));
        wiersz(1, 46384 + 12.1 * h, QStringLiteral("Po rozladunku prosze jechac do Swiecka."));
        wiersz(2, 46384 + 12.3 * h, QStringLiteral("Zrozumialem, ruszam ok. 13:15."));
        wiersz(1, 46385 + 6.9 * h, QStringLiteral("Zebranie kierowcow w piatek o 15:00"));
        wiersz(2, 46385 + 7.4 * h, QStringLiteral("OK, bede."));
        wiersz(2, 46386 + 9.0 * h, QStringLiteral("Jestem na miejscu, czekam na rampe."));
        wiersz(1, 46386 + 9.2 * h, QStringLiteral("Rampa 2 wolna od 9:30."));
        // The rows were pushed past the model, so it must be told. The cast is unchecked and holds
        // only while the model of Ekran is a TModelRaportuSMS.
        static_cast<TModelRaportuSMS *>(w->Ekran->model())->odswiez();
        w->resize(760, 360);
        return w;
    });
    registerShot(QStringLiteral("TORaportWyslanychSMS"), [] {
        auto *w = new TORaportWyslanychSMS();
        w->eOdD->UstawDate(46357);
        w->eDoD->UstawDate(46385);
        // The fraction is the time of day, 46358.40 being 09:36, and the days lie inside the range
        // set above.
        const std::pair<double, const char *> linie[] = {
                {46358.40, "*STAN#"}, {46361.62, "*GPS#"},   {46366.33, "*RESET#"},
                {46372.71, "*STAN#"}, {46379.45, "*WY1=1#"}, {46384.52, "*GPS#"},
        };
        // Goes up by one per row, so the six lines get 1001 to 1006.
        int sn = 1001;
        for (const auto &[t, cmd] : linie)
            w->Wiersze.push_back(
                    TRekWyslanySMS{t, QString::number(sn++), QString::fromLatin1(cmd)});
        static_cast<TModelWyslanychSMS *>(w->Ekran->model())->odswiez();
        w->lSMS->setText(QString::number(w->Wiersze.size()));
        return w;
    });
    registerShot(QStringLiteral("TOMB_WyszCentralke"), [] {
        // a serial number found in two customer databases
        auto *w = new TOMB_WyszCentralke();
        w->eNazwa->setText(QStringLiteral("Scania"));
        const TRekCentralka wyniki[] = {
                {1, QStringLiteral("1001"), QStringLiteral("WZ 4521K Scania"),
                 QStringLiteral("K1001"), QStringLiteral("48601000001")},
                {1, QStringLiteral("1004"), QStringLiteral("WX 7731M Scania R450"),
                 QStringLiteral("K1004"), QStringLiteral("48601000004")},
                {2, QStringLiteral("1001"), QStringLiteral("Przewozy Mazur - Scania"),
                 QStringLiteral("MZ-01"), QStringLiteral("48605110001")},
                {3, QStringLiteral("20417"), QStringLiteral("Scania; chłodnia Gdańsk"),
                 QStringLiteral("GD-17"), QStringLiteral("48605220017")},
        };
        // Wyniki and LEkran are filled in step, so row n of the list is result n.
        for (const TRekCentralka &c : wyniki) {
            w->Wyniki.push_back(c);
            w->LEkran->addItem(c.Linia());
        }
        // Row 2 is the second entry with serial 1001; it differs from row 0 in its first field.
        w->LEkran->setCurrentRow(2);
        return w;
    });
}

} // namespace velmo
