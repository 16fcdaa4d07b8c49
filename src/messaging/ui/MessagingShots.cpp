#include "messaging/ui/MessagingShots.h"

#include "messaging/ui/KomRQ1Shots.h"
#include "messaging/ui/KomRQ2_Panel.h"
#include "messaging/ui/KomSMSPanel_Opcje.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "platform/ui/Shots.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeWidget>

namespace velmo {

void registerMessagingShots()
{
    registerKomRQ1Shots();
    registerKomRQ2PanelShot();
    registerShot(QStringLiteral("TOKomSMSPanel_Opcje"), [] {
        auto *w = new TOKomSMSPanel_Opcje();
        // a dispatcher's usual choice beside the defaults
        w->cbEnterWysyla->setChecked(true);
        return w;
    });
    registerShot(QStringLiteral("TOKomSMS_Panel"), [] {
        // a morning's exchange with two drivers and a vehicle, the received list open
        const TDateTime teraz = 46384 + 10.0 / 24;
        TKomSMS_PanelDane::TUslugi u;
        u.uruchomWatek = false;
        u.teraz = [teraz] {
            return teraz;
        };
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
            kierowcy.Dodaj(std::move(k));
        };
        kierowca(QStringLiteral("Jan Kowalski"), QStringLiteral("601 234 567"));
        kierowca(QStringLiteral("Anna Wiśniewska"), QStringLiteral("602 345 678"));
        auto p = std::make_unique<TRekPojazdy>();
        p->SN = 1001;
        p->NAZWA = QStringLiteral("WZ 4521K Scania");
        p->TK1 = QStringLiteral("603 456 789");
        pojazdy.Dodaj(std::move(p));
        w->KsiazkaTelefonow.Zbuduj(&pojazdy, &kierowcy);
        const double min = 1.0 / 1440;
        auto wys = [&](double t, const char *nr, const QString &tr) {
            w->Dane->TabelaWyslanych.Dodaj(std::make_unique<TRekBXML_SMS>(
                    TRekBXML_SMS{teraz - t * min, QString::fromLatin1(nr), tr}));
        };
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
        w->tv->clear();
        w->OstatnioOdebrany = w->OstatnioWyslany = 0;
        w->eNrTel->setText(QStringLiteral("48601234567"));
        w->eNazwa->setText(w->KsiazkaTelefonow.NazwaDlaNumeru(w->eNrTel->text()));
        w->LicznikNumeru = 0;
        w->OdswiezRozmowe();
        odb(2, "48602345678", QStringLiteral("Jestem na miejscu, czekam na rampe."));
        w->OdswiezRozmowe();
        w->Dane->PoOdebraniu();
        w->mTresc->setPlainText(QStringLiteral("Prosze o informacje po przekroczeniu granicy."));
        w->SpeedButton3Click();
        {
            // the open contact's node, opened without the lookup that a click starts
            const QSignalBlocker b(w->tv);
            w->tv->topLevelItem(1)->setExpanded(true);
        }
        w->PokazDrzewo();
        return w;
    });
}

} // namespace velmo
